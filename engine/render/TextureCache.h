// Textures by the full path of their file, plus the two textures the engine makes itself: a
// white pixel for flat shapes and a checker that stands in for missing pictures.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"

namespace engine {

class Image;
class Texture;

class TextureCache {
public:
    static TextureCache* getInstance();
    static void resetInstance();

    // Loads (once) the picture found through the asset search; null (logged once) when the file
    // is missing or is not a picture.
    Texture* addImage(const std::string& name);
    // A texture made from a decoded image, cached under `key`; null when the image is empty.
    Texture* addImage(const Image* image, const std::string& key);
    Texture* getTextureForKey(const std::string& name) const;
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();
    size_t textureCount() const { return textures_.size(); }

    Texture* getWhiteTexture();
    // 32 × 32, magenta and black squares of 8 pixels, aliased.
    Texture* getPlaceholderTexture();

    ~TextureCache();

private:
    TextureCache() = default;
    std::string keyFor(const std::string& name) const;

    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    RefPtr<Texture> white_;
    RefPtr<Texture> placeholder_;
};

}  // namespace engine

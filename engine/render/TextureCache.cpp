/*
 * Loads pictures once and hands out the same texture for later requests. A name is tried as a key
 * first and then resolved through the file search, so different names for one file share an entry
 * stored under its full path. Textures made from images in memory share the same map under the
 * caller's key. The white and checker textures are built on first use and live outside the map, so
 * clearing it leaves them alone.
 */
#include "engine/render/TextureCache.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

std::unique_ptr<TextureCache>& instanceSlot() {
    static std::unique_ptr<TextureCache> instance;
    return instance;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new TextureCache());
    return slot.get();
}

void TextureCache::resetInstance() { instanceSlot().reset(); }

TextureCache::~TextureCache() = default;

std::string TextureCache::keyFor(const std::string& name) const {
    // An existing key wins over the file search, so a texture stored under a caller's own key is
    // found without looking for a file.
    if (textures_.count(name)) return name;
    return FileUtils::getInstance()->isFileExist(name) ? FileUtils::getInstance()->fullPathForFilename(name)
                                                       : name;
}

Texture* TextureCache::addImage(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.get();
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) return nullptr;
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    auto* image = new Image();
    Texture* texture = nullptr;
    if (image->initWithImageFile(path)) {
        texture = Texture::createWithImage(image);
        if (texture) {
            texture->setPath(path);
            textures_.emplace(path, texture);
        }
    }
    // A failed load stores nothing, so the next request for the same name tries the file again.
    image->release();
    return texture;
}

Texture* TextureCache::addImage(const Image* image, const std::string& key) {
    // When the key is already taken, the cached texture is returned and the new image is ignored.
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    Texture* texture = Texture::createWithImage(image);
    if (texture) textures_.emplace(key, texture);
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(keyFor(name));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& name) { textures_.erase(keyFor(name)); }

void TextureCache::removeAllTextures() { textures_.clear(); }

Texture* TextureCache::getWhiteTexture() {
    if (!white_) white_ = Texture::createWithPixels(1, 1, {255, 255, 255, 255});
    return white_.get();
}

Texture* TextureCache::getPlaceholderTexture() {
    if (!placeholder_) {
        constexpr int kSize = 32, kCell = 8;
        std::vector<uint8_t> pixels(kSize * kSize * 4);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // The parity of the cell indices picks the colour: pixel (9, 3) is in cell (1, 0),
                // sum 1, so black; pixel (9, 10) is in cell (1, 1), sum 2, so magenta.
                bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
                uint8_t* p = &pixels[static_cast<size_t>(y * kSize + x) * 4];
                p[0] = magenta ? 255 : 0;
                p[1] = 0;
                p[2] = magenta ? 255 : 0;
                p[3] = 255;
            }
        }
        placeholder_ = Texture::createWithPixels(kSize, kSize, std::move(pixels));
        placeholder_->setAliasTexParameters();
    }
    return placeholder_.get();
}

}  // namespace engine

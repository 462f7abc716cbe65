// A picture ready to draw. The pixels stay in memory (RGBA, rows from the top) so the screen
// capture and pixel-accurate hit tests can read them; a drawing backend keeps its own copy in
// the texture's backend slot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Image;

class Texture : public Ref {
public:
    // Each returns null (logged) when the picture cannot be made.
    static Texture* createWithImage(const Image* image);
    static Texture* createWithPixels(int width, int height, std::vector<uint8_t> rgba);
    static Texture* createWithImageData(const uint8_t* data, size_t size);

    Texture() = default;
    bool init(const Image* image);
    bool init(int width, int height, std::vector<uint8_t> rgba);
    bool initWithImage(const Image* image);
    bool initWithPixels(int width, int height, std::vector<uint8_t> rgba);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // One texture pixel is one design unit.
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    // The pixel at (x, y), y down from the top-left; transparent outside the picture.
    Color4B getPixel(int x, int y) const;

    // Aliased textures are sampled without smoothing (character maps, pixel art).
    void setAliasTexParameters() { aliased_ = true; }
    void setAntiAliasTexParameters() { aliased_ = false; }
    bool isAliased() const { return aliased_; }

    // The path it was loaded from, when it came from a file.
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

    // --- backend slot ---
    // A backend stores its own object here; `destroy` is called with it when the texture dies,
    // and a backend that goes first clears the slot.
    using HandleDestroy = void (*)(void* owner, void* handle, const Texture* texture);
    void setBackendHandle(void* owner, void* handle, HandleDestroy destroy) const {
        backendOwner_ = owner;
        backendHandle_ = handle;
        backendDestroy_ = destroy;
    }
    void* getBackendHandle(const void* owner) const {
        return backendOwner_ == owner ? backendHandle_ : nullptr;
    }
    const void* getBackendOwner() const { return backendOwner_; }
    void clearBackendHandle() const { setBackendHandle(nullptr, nullptr, nullptr); }

protected:
    ~Texture() override;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    bool aliased_ = false;
    std::string path_;
    mutable void* backendOwner_ = nullptr;
    mutable void* backendHandle_ = nullptr;
    mutable HandleDestroy backendDestroy_ = nullptr;
};

}  // namespace engine

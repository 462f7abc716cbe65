/*
 * Turns pictures into RGBA buffers of width × height × 4 bytes, or records just a file's path and
 * measured size so that the pixels can come later. In the second case getPixels() asks
 * TextureCache to decode, and the result comes back through adoptPixels(). The pixels and the
 * backend slot are mutable, so all this happens behind const textures. A texture without a source
 * file refuses to drop its pixels, since nothing could restore them.
 */
#include "engine/render/Texture.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"

namespace engine {

Texture* Texture::createWithImage(const Image* image) { return createAutoreleased<Texture>(image); }

Texture* Texture::createWithPixels(int width, int height, std::vector<uint8_t> rgba) {
    return createAutoreleased<Texture>(width, height, std::move(rgba));
}

// The image is needed just for the call: the texture copies its pixels, so the image is released
// whether or not parsing succeeded.
Texture* Texture::createWithImageData(const uint8_t* data, size_t size) {
    auto* image = new Image();
    Texture* texture = image->initWithImageData(data, size) ? createWithImage(image) : nullptr;
    image->release();
    return texture;
}

Texture* Texture::createWithFile(const std::string& fullPath, int width, int height) {
    auto* texture = new Texture();
    if (texture->initWithFile(fullPath, width, height)) return static_cast<Texture*>(texture->autorelease());
    texture->release();
    return nullptr;
}

Texture::~Texture() { destroyBackendCopy(); }

void Texture::destroyBackendCopy() const {
    // The callback gets the handle before the slot is cleared. Clearing it afterwards makes a
    // second call do nothing, so unload() followed by the destructor destroys the copy once.
    if (backendDestroy_) backendDestroy_(backendOwner_, backendHandle_, this);
    clearBackendHandle();
}

bool Texture::init(const Image* image) { return initWithImage(image); }

bool Texture::initWithImage(const Image* image) {
    if (!image || image->getData().empty()) {
        log(LogLevel::Warning, "texture from an empty image");
        return false;
    }
    return initWithPixels(image->getWidth(), image->getHeight(), image->getData());
}

bool Texture::init(int width, int height, std::vector<uint8_t> rgba) {
    return initWithPixels(width, height, std::move(rgba));
}

bool Texture::initWithPixels(int width, int height, std::vector<uint8_t> rgba) {
    // Multiplied as size_t, so a large picture does not overflow int. A 2 × 3 picture must bring
    // exactly 24 bytes; on failure the members keep their values.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        logf(LogLevel::Warning, "texture of %d x %d with %zu bytes of pixels", width, height, rgba.size());
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    return true;
}

// Opens no file: the size is taken as given and compared with the decoded one in adoptPixels().
// Setting sourceFile_ is what makes the texture reloadable.
bool Texture::initWithFile(const std::string& fullPath, int width, int height) {
    if (fullPath.empty() || width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    sourceFile_ = fullPath;
    path_ = fullPath;
    return true;
}

const std::vector<uint8_t>& Texture::getPixels() const {
    // The failure flag keeps a broken file from being decoded again at every call. The result
    // refers to the member itself, so releasePixels() or unload() empties what the caller holds.
    if (pixels_.empty() && isReloadable() && !decodeFailed_) TextureCache::getInstance()->decodeNow(this);
    return pixels_;
}

Color4B Texture::getPixel(int x, int y) const {
    // Checked before getPixels(), so a point outside the picture never causes a decode.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::vector<uint8_t>& pixels = getPixels();
    if (pixels.empty()) return {0, 0, 0, 0};
    // Four bytes per pixel, row by row: in a picture 10 wide, (3, 2) starts at byte (2 × 10 + 3) ×
    // 4 = 92.
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool Texture::adoptPixels(int width, int height, std::vector<uint8_t> rgba) const {
    if (width != width_ || height != height_ ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    pixels_ = std::move(rgba);
    return true;
}

bool Texture::releasePixels() const {
    if (!isReloadable()) return false;
    // Swapping with an empty temporary frees the memory; clear() would keep the capacity.
    std::vector<uint8_t>().swap(pixels_);
    return true;
}

bool Texture::unload() const {
    if (!isReloadable()) return false;
    std::vector<uint8_t>().swap(pixels_);
    destroyBackendCopy();
    return true;
}

size_t Texture::uploadedBytes() const {
    // Counted from the size, not from pixels_, which may be gone while the backend's copy stays:
    // 32 × 32 gives 4096.
    return backendOwner_ ? static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4 : 0;
}

}  // namespace engine

// A picture ready to draw. A texture made from a file knows its size from the file's header
// and decodes its pixels (RGBA, rows from the top) only when something needs them: a drawing
// backend uploading it, the screen capture, a pixel-accurate hit test. Such a texture can let
// go of its pixels again (after an upload, or when memory runs short) and decodes them anew
// when they are next needed. A texture made from pixels keeps them for its whole life.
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
    // A texture of the picture file at a full path, of the size its header gives; nothing is
    // decoded yet.
    static Texture* createWithFile(const std::string& fullPath, int width, int height);

    Texture() = default;
    bool init(const Image* image);
    bool init(int width, int height, std::vector<uint8_t> rgba);
    bool initWithImage(const Image* image);
    bool initWithPixels(int width, int height, std::vector<uint8_t> rgba);
    bool initWithFile(const std::string& fullPath, int width, int height);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // One texture pixel is one design unit.
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // The pixels, decoded now if they are not in memory; empty (logged once) when the file can
    // no longer be decoded.
    const std::vector<uint8_t>& getPixels() const;
    // The pixel at (x, y), y down from the top-left; transparent outside the picture.
    Color4B getPixel(int x, int y) const;

    // --- memory ---
    // Whether the pixels are in memory right now.
    bool hasPixels() const { return !pixels_.empty(); }
    // Made from a file it can decode again, so its pixels may be let go.
    bool isReloadable() const { return !sourceFile_.empty(); }
    const std::string& getSourceFile() const { return sourceFile_; }
    // Lets go of the pixels of a reloadable texture (the backend's copy stays); false, and
    // nothing happens, for one that could not get them back.
    bool releasePixels() const;
    // Lets go of the pixels and of the backend's copy of a reloadable texture: it costs no
    // memory until it is next drawn.
    bool unload() const;
    // The bytes its pixels take, and the bytes a backend's copy takes (counted as RGBA).
    size_t pixelBytes() const { return pixels_.size(); }
    size_t uploadedBytes() const;
    // Pixels decoded elsewhere (a worker) for this texture; false when they do not match its size.
    bool adoptPixels(int width, int height, std::vector<uint8_t> rgba) const;
    // True once decoding failed; it is not tried again.
    bool hasFailedToDecode() const { return decodeFailed_; }
    void markDecodeFailed() const { decodeFailed_ = true; }
    // The frame in which it was last drawn (the director stamps what each frame draws).
    void markUsed(long frame) const { lastUsedFrame_ = frame; }
    long getLastUsedFrame() const { return lastUsedFrame_; }

    // Aliased textures are sampled without smoothing (character maps, pixel art).
    void setAliasTexParameters() { aliased_ = true; }
    void setAntiAliasTexParameters() { aliased_ = false; }
    bool isAliased() const { return aliased_; }

    // The path it was loaded from, when it came from a file.
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

    // --- backend slot ---
    // A backend stores its own object here; `destroy` is called with it when the texture dies
    // (or is unloaded), and a backend that goes first clears the slot.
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
    void destroyBackendCopy() const;

    int width_ = 0, height_ = 0;
    // Decoded on demand from a const texture: what is drawn is const, its pixels a cache.
    mutable std::vector<uint8_t> pixels_;
    std::string sourceFile_;
    mutable bool decodeFailed_ = false;
    mutable long lastUsedFrame_ = -1;
    bool aliased_ = false;
    std::string path_;
    mutable void* backendOwner_ = nullptr;
    mutable void* backendHandle_ = nullptr;
    mutable HandleDestroy backendDestroy_ = nullptr;
};

}  // namespace engine

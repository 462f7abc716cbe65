/*
 * Fills an Image with RGBA pixels from memory, a file or raw bytes, and writes them back out as
 * PNG. PNG input is recognised by its leading bytes and goes to the libpng decoder in ImageDecode;
 * other formats go through SDL_image and are converted by surfaceToRgba. The overload taking
 * limits leaves everything to decodePictureWithin, which accepts fewer formats. The static
 * functions touch no Image, and the init methods build on them.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageDecode.h"

namespace engine {
namespace {

// Pictures larger than this on a side are taken for damaged headers, not decoded.
constexpr uint32_t kMaxSide = 16384;

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

}  // namespace

bool Image::isPng(const uint8_t* data, size_t size) {
    // The size is tested first so that memcmp never reads past a short buffer.
    return data && size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0;
}

bool Image::readPngSize(const std::string& fullPath, int& width, int& height) {
    // Signature, then the IHDR chunk: length, type, width, height.
    uint8_t header[24];
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (!file) return false;
    // The 24 bytes are 8 of signature and four 4-byte fields; a shorter file gives a short read
    // and is refused.
    const bool read = std::fread(header, 1, sizeof header, file) == sizeof header;
    std::fclose(file);
    PictureHeader picture;
    // readPictureHeader accepts JPEG as well, so the format has to be checked.
    if (!read || !readPictureHeader(header, sizeof header, picture) || picture.format != PictureFormat::Png)
        return false;
    if (static_cast<uint32_t>(picture.width) > kMaxSide || static_cast<uint32_t>(picture.height) > kMaxSide)
        return false;
    // The outputs are written only once every check has passed.
    width = picture.width;
    height = picture.height;
    return true;
}

bool Image::decodePng(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
                      std::string& error) {
    return decodePngRgba(data, size, kMaxSide, width, height, rgba, error);
}

bool Image::decodePngFile(const std::string& fullPath, int& width, int& height, std::vector<uint8_t>& rgba,
                          std::string& error) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        error = "cannot open " + fullPath;
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodePng(bytes.data(), bytes.size(), width, height, rgba, error);
}

bool Image::initWithImageData(const uint8_t* data, size_t size) {
    // SDL_RWFromConstMem takes the size as an int, hence the upper bound.
    if (!data || size == 0 || size > static_cast<size_t>(std::numeric_limits<int>::max())) {
        log(LogLevel::Warning, "image data is empty");
        return false;
    }
    if (isPng(data, size)) {
        std::string error;
        if (decodePng(data, size, width_, height_, pixels_, error)) return true;
        logf(LogLevel::Warning, "image data cannot be decoded: %s", error.c_str());
        return false;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 hands the stream over: IMG_Load_RW closes it whether or not loading succeeds.
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!surface) {
        logf(LogLevel::Warning, "image data cannot be decoded: %s", IMG_GetError());
        return false;
    }
    bool ok = surfaceToRgba(surface, width_, height_, pixels_);
    SDL_FreeSurface(surface);
    if (!ok) logf(LogLevel::Warning, "image cannot be converted: %s", SDL_GetError());
    return ok && width_ > 0 && height_ > 0;
}

bool Image::initWithImageData(const uint8_t* data, size_t size, const PictureLimits& limits, std::string* why) {
    std::string reason;
    if (decodePictureWithin(data, size, limits, width_, height_, pixels_, reason)) return true;
    // A failed decode has already emptied the pixels but left the size alone, so a reused Image
    // would otherwise report its old size with no pixels behind it.
    width_ = height_ = 0;
    pixels_.clear();
    if (why) *why = reason;
    return false;
}

bool Image::initWithImageFile(const std::string& name) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) return false;
    int w = 0, h = 0;
    // The header probe picks the decoder by content, not by file extension.
    if (readPngSize(path, w, h)) {
        std::string error;
        if (decodePngFile(path, width_, height_, pixels_, error)) return true;
        logOnce("bad image:" + path, "not a picture: " + path + " (" + error + ")");
        return false;
    }
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        logOnce("bad image:" + path, "not a picture: " + path + " (" + IMG_GetError() + ")");
        return false;
    }
    bool ok = surfaceToRgba(surface, width_, height_, pixels_);
    SDL_FreeSurface(surface);
    return ok && width_ > 0 && height_ > 0;
}

bool Image::initWithRawData(int width, int height, std::vector<uint8_t> rgba) {
    // A 2 x 3 picture must bring exactly 2 * 3 * 4 = 24 bytes. The product is taken in size_t so
    // that large sides do not overflow int.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    return true;
}

bool Image::saveToPNG(const std::string& path) const {
    if (pixels_.empty()) return false;
    // The surface borrows pixels_ without copying, and the const_cast is there because SDL takes a
    // non-const pointer. Rows are packed, so the pitch is width * 4. Freeing the surface leaves
    // the pixels alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(pixels_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) logf(LogLevel::Error, "cannot write %s: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine

/*
 * Holds a picture as tightly packed RGBA bytes, filled from encoded memory, a file or raw pixels.
 * Both decoding paths let SDL_image build a surface and pass it to copySurface, which fixes the
 * format and drops row padding. The rest of the class relies on pixels_ being exactly width_ *
 * height_ * 4 bytes, and saveToPNG wraps that same buffer for writing.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Copies any SDL surface into tightly packed RGBA rows.
bool copySurface(SDL_Surface* source, int& width, int& height, std::vector<uint8_t>& pixels) {
    // Conversion makes a second surface, so this function frees the copy while the caller still
    // frees the source.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    width = rgba->w;
    height = rgba->h;
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const auto* row = static_cast<const uint8_t*>(rgba->pixels);
    // Rows are copied one by one because pitch may exceed width * 4: for width 3 the packed row is
    // 12 bytes, even if the surface starts its rows 16 bytes apart.
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * static_cast<size_t>(width) * 4],
                    row + static_cast<ptrdiff_t>(y) * rgba->pitch, static_cast<size_t>(width) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

bool Image::initWithImageData(const uint8_t* data, size_t size) {
    // SDL takes the length as an int, so a larger size must be refused before the cast below.
    if (!data || size == 0 || size > static_cast<size_t>(std::numeric_limits<int>::max())) {
        log(LogLevel::Warning, "image data is empty");
        return false;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The argument 1 makes IMG_Load_RW close the stream, even when decoding fails.
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!surface) {
        logf(LogLevel::Warning, "image data cannot be decoded: %s", IMG_GetError());
        return false;
    }
    bool ok = copySurface(surface, width_, height_, pixels_);
    SDL_FreeSurface(surface);
    if (!ok) logf(LogLevel::Warning, "image cannot be converted: %s", SDL_GetError());
    return ok && width_ > 0 && height_ > 0;
}

bool Image::initWithImageFile(const std::string& name) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) return false;
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        logOnce("bad image:" + path, "not a picture: " + path + " (" + IMG_GetError() + ")");
        return false;
    }
    bool ok = copySurface(surface, width_, height_, pixels_);
    SDL_FreeSurface(surface);
    return ok && width_ > 0 && height_ > 0;
}

bool Image::initWithRawData(int width, int height, std::vector<uint8_t> rgba) {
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
    // The surface borrows pixels_ without copying, so the vector must stay untouched until
    // SDL_FreeSurface, which leaves the borrowed memory alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(pixels_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) logf(LogLevel::Error, "cannot write %s: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine

/*
 * Paints a draw list into memory with a software renderer and saves the result as a PNG.
 * captureScreen settles the path and calls captureToFile, which takes the director's current draw
 * list, has renderToImage paint it and passes the image to writeImageReplacing. Failure travels
 * back as null or false, and captureScreen turns it into a callback queued for the main thread.
 */
#include "engine/render/ScreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/SdlDrawListRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// Recovers the whole mapping by probing three points: the origin gives the translation, and the
// unit steps minus the origin give the two columns. This holds only while the director's mapping
// is affine. With an 800 x 600 frame and a 1600 x 600 picture, sx is 2 and sy is 1, so only x
// values double.
AffineTransform designToPixels(Size pixelSize) {
    Director* director = Director::getInstance();
    Size frame = director->getFrameSize();
    float sx = frame.width > 0 ? pixelSize.width / frame.width : 1;
    float sy = frame.height > 0 ? pixelSize.height / frame.height : 1;
    Vec2 origin = director->convertDesignPointToFrame({0, 0});
    Vec2 unitX = director->convertDesignPointToFrame({1, 0}) - origin;
    Vec2 unitY = director->convertDesignPointToFrame({0, 1}) - origin;
    return {unitX.x * sx, unitX.y * sy, unitY.x * sx, unitY.y * sy, origin.x * sx, origin.y * sy};
}

}  // namespace

Image* renderToImage(const DrawList& list, Size pixelSize) {
    // Rounding comes before the check, so a side of 0.4 becomes 0 and is refused.
    const int width = static_cast<int>(std::lround(pixelSize.width));
    const int height = static_cast<int>(std::lround(pixelSize.height));
    if (width <= 0 || height <= 0) return nullptr;
    // Pictures not in memory are decoded for the capture, a few side by side on the workers, and
    // let go once the capture's renderer has its copy.
    std::vector<const Texture*> missing;
    // Each texture is listed once, however many commands use it. Those that already have pixels
    // are left out, because the ones listed here lose theirs after upload.
    for (const DrawCommand& command : list.commands())
        if (command.texture && command.texture->isReloadable() && !command.texture->hasPixels() &&
            std::find(missing.begin(), missing.end(), command.texture) == missing.end())
            missing.push_back(command.texture);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logf(LogLevel::Error, "capture: no surface of %d x %d: %s", width, height, SDL_GetError());
        return nullptr;
    }
    // The renderer draws into the surface but does not own it, so the surface must outlive it and
    // is freed separately.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        logf(LogLevel::Error, "capture: no software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    {
        // This block ends the drawer before the renderer is destroyed, since its destructor
        // destroys textures that belong to that renderer. Passing false keeps its copies out of
        // the textures' backend slots, which the window uses.
        SdlDrawListRenderer drawer(renderer, false);
        TextureCache* cache = TextureCache::getInstance();
        // With 3 workers and 10 missing pictures the batches are 4, 4 and 2. The extra one also
        // keeps the step above zero when there are no workers, so the loop still advances.
        const size_t batch = cache->workerCount() + 1;
        for (size_t first = 0; first < missing.size(); first += batch) {
            const std::vector<const Texture*> some(missing.begin() + static_cast<long>(first),
                                                   missing.begin() + static_cast<long>(std::min(missing.size(), first + batch)));
            cache->decodeAll(some);
            for (const Texture* texture : some) {
                drawer.setReleaseAfterUpload(true);
                drawer.upload(texture);
            }
        }
        // Switched off before drawing: draw uploads the textures that were in memory beforehand,
        // and those must keep their pixels.
        drawer.setReleaseAfterUpload(false);
        drawer.draw(list, designToPixels(pixelSize));
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);

    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    // Copied row by row because the surface's pitch may be wider than width * 4 bytes, while the
    // image takes tightly packed rows.
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * static_cast<size_t>(width) * 4],
                    static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
                    static_cast<size_t>(width) * 4);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    // A screenshot is opaque whatever the scene's alpha left behind.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;

    Image* image = Image::create();
    image->initWithRawData(width, height, std::move(pixels));
    return image;
}

bool captureToFile(const std::string& path, Size pixelSize) {
    if (path.empty()) return false;
    Director* director = Director::getInstance();
    // One side that is zero or negative replaces both, so 400 x 0 gives the full frame size.
    if (pixelSize.width <= 0 || pixelSize.height <= 0) pixelSize = director->getFrameSize();
    Image* image = renderToImage(director->buildDrawList(), pixelSize);
    return image && writeImageReplacing(*image, path);
}

bool writeImageReplacing(const Image& image, const std::string& path) {
    if (path.empty()) return false;
    FileUtils* files = FileUtils::getInstance();
    std::string target = FileUtils::isAbsolutePath(path) ? path : files->getWritablePath() + path;
    std::error_code error;
    std::filesystem::path folder = std::filesystem::path(target).parent_path();
    // The error code only keeps this call from throwing; it is not checked.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    // Written beside the target and renamed, so a reader never sees half a picture.
    std::string temporary = target + ".tmp.png";
    if (!image.saveToPNG(temporary)) {
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        logf(LogLevel::Error, "capture: cannot replace %s", target.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

void captureScreen(std::function<void(bool succeeded, const std::string& path)> afterCaptured,
                   const std::string& filename) {
    FileUtils* files = FileUtils::getInstance();
    std::string path = FileUtils::isAbsolutePath(filename) ? filename : files->getWritablePath() + filename;
    bool ok = captureToFile(path);
    if (!ok) logf(LogLevel::Warning, "screen capture into %s failed", path.c_str());
    // The outcome and path are copied into the closure because this function's locals are gone
    // when the callback runs.
    if (afterCaptured)
        runOnMainThread([callback = std::move(afterCaptured), ok, path] { callback(ok, path); });
}

}  // namespace engine

#include "engine/sdl/SdlRenderBackend.h"

#include <SDL.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/SdlDrawListRenderer.h"
#include "engine/scene/Director.h"

namespace engine {

SdlRenderBackend::SdlRenderBackend(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window, -1, flags);
    // No accelerated renderer (a virtual machine, a remote display): the software one still works.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        logf(LogLevel::Error, "no renderer for the window: %s", SDL_GetError());
        return;
    }
    drawer_ = std::make_unique<SdlDrawListRenderer>(renderer_, true);
}

SdlRenderBackend::~SdlRenderBackend() {
    // The drawer works on the renderer, so it must be gone before the renderer is destroyed.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

size_t SdlRenderBackend::uploadedTextureCount() const { return drawer_ ? drawer_->uploadedTextureCount() : 0; }

void SdlRenderBackend::upload(const Texture* texture) {
    if (drawer_ && texture) drawer_->upload(texture);
}

void SdlRenderBackend::present(const DrawList& list, Rect) {
    if (!renderer_) return;
    render(list);
    SDL_RenderPresent(renderer_);
}

Image* SdlRenderBackend::renderToImage(const DrawList& list) {
    if (!renderer_) return nullptr;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (width <= 0 || height <= 0) return nullptr;
    // Drawn again without being shown, then read back: the renderer has every picture already.
    render(list);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
        logf(LogLevel::Warning, "cannot read the window's picture back: %s", SDL_GetError());
        return nullptr;
    }
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    Image* image = Image::create();
    if (!image->initWithRawData(width, height, std::move(pixels))) return nullptr;
    return image;
}

void SdlRenderBackend::render(const DrawList& list) {
    Director* director = Director::getInstance();
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    Size frame = director->getFrameSize();
    // The director maps design units to frame pixels; a high-density output scales that again.
    float sx = frame.width > 0 ? static_cast<float>(outputW) / frame.width : 1;
    float sy = frame.height > 0 ? static_cast<float>(outputH) / frame.height : 1;
    Vec2 origin = director->convertDesignPointToFrame({0, 0});
    Vec2 unitX = director->convertDesignPointToFrame({1, 0}) - origin;
    Vec2 unitY = director->convertDesignPointToFrame({0, 1}) - origin;
    AffineTransform toPixels{unitX.x * sx, unitX.y * sy, unitY.x * sx, unitY.y * sy, origin.x * sx, origin.y * sy};

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // The letterbox: nothing is drawn outside the design area.
    Size win = director->getWinSize();
    Vec2 bottomLeft = toPixels.apply({0, 0});
    Vec2 topRight = toPixels.apply({win.width, win.height});
    SDL_Rect clip{static_cast<int>(std::lround(std::fmin(bottomLeft.x, topRight.x))),
                  static_cast<int>(std::lround(std::fmin(bottomLeft.y, topRight.y))),
                  static_cast<int>(std::lround(std::fabs(topRight.x - bottomLeft.x))),
                  static_cast<int>(std::lround(std::fabs(topRight.y - bottomLeft.y)))};
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderFillRect(renderer_, &clip);
    drawer_->draw(list, toPixels);
}

}  // namespace engine

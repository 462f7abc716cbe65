// The window's renderer: draws each frame's draw list with SDL's geometry rendering, the
// design area letterboxed into the window as the director's resolution policy says.
#pragma once

#include <memory>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class Image;
class SdlDrawListRenderer;

class SdlRenderBackend final : public RenderBackend {
public:
    // Null renderer (logged) when SDL cannot make one for the window.
    explicit SdlRenderBackend(SDL_Window* window, bool vsync = true);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    bool isReady() const { return renderer_ != nullptr; }
    SDL_Renderer* getRenderer() const { return renderer_; }
    void setClearColor(Color4B color) { clear_ = color; }
    // Textures uploaded to the renderer and still alive.
    size_t uploadedTextureCount() const;

    void present(const DrawList& list, Rect visibleRect) override;
    void upload(const Texture* texture) override;
    // The draw list as the window shows it, read back from the renderer (autoreleased), at the
    // window's pixel size; null when the renderer cannot read back. Nothing is decoded again.
    Image* renderToImage(const DrawList& list);

private:
    void render(const DrawList& list);

    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawListRenderer> drawer_;
    Color4B clear_{0, 0, 0, 255};
};

}  // namespace engine

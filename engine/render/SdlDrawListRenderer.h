// Draws a draw list through an SDL renderer: shared by the window backend and the screen
// capture. Engine-internal; only forward declarations of SDL types appear here.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/base/Types.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class DrawList;
class Texture;

class SdlDrawListRenderer {
public:
    // With `useTextureSlots`, uploaded textures are kept in each texture's backend slot and live
    // as long as the texture (the window); otherwise they live as long as this renderer (a
    // one-off capture).
    SdlDrawListRenderer(SDL_Renderer* renderer, bool useTextureSlots);
    ~SdlDrawListRenderer();
    SdlDrawListRenderer(const SdlDrawListRenderer&) = delete;
    SdlDrawListRenderer& operator=(const SdlDrawListRenderer&) = delete;

    // Draws every command; `toPixels` maps design units to the renderer's pixels.
    void draw(const DrawList& list, const AffineTransform& toPixels);
    size_t uploadedTextureCount() const;

private:
    SDL_Texture* upload(const Texture* texture);
    static void forgetTexture(void* owner, void* handle, const Texture* texture);

    SDL_Renderer* renderer_;
    bool useSlots_;
    bool software_ = false;  // SDL's software renderer, which needs turned quads drawn apart
    std::unordered_map<const Texture*, SDL_Texture*> textures_;
    std::vector<float> xy_;
};

}  // namespace engine

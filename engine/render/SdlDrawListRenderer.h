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
    // The renderer's copy of a texture, made now if there is none; null when the texture cannot
    // be decoded or the renderer refuses it. With texture slots a reloadable texture then lets
    // go of its pixels.
    SDL_Texture* upload(const Texture* texture);
    // A renderer for one capture that lets go of the pixels of reloadable textures it has
    // copied (they were not in memory before, or the window has its own copy).
    void setReleaseAfterUpload(bool release) { releaseAfterUpload_ = release; }

private:
    static void forgetTexture(void* owner, void* handle, const Texture* texture);

    SDL_Renderer* renderer_;
    bool useSlots_;
    bool software_ = false;
    bool releaseAfterUpload_ = false;  // SDL's software renderer, which needs turned quads drawn apart
    std::unordered_map<const Texture*, SDL_Texture*> textures_;
    std::vector<float> xy_;
};

}  // namespace engine

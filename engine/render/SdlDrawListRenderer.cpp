#include "engine/render/SdlDrawListRenderer.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer, bool useTextureSlots)
    : renderer_(renderer), useSlots_(useTextureSlots) {}

SdlDrawListRenderer::~SdlDrawListRenderer() {
    for (auto& [texture, handle] : textures_) {
        if (useSlots_ && texture->getBackendOwner() == this) texture->clearBackendHandle();
        SDL_DestroyTexture(handle);
    }
}

size_t SdlDrawListRenderer::uploadedTextureCount() const { return textures_.size(); }

void SdlDrawListRenderer::forgetTexture(void* owner, void* handle, const Texture* texture) {
    auto* self = static_cast<SdlDrawListRenderer*>(owner);
    self->textures_.erase(texture);
    SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
}

SDL_Texture* SdlDrawListRenderer::upload(const Texture* texture) {
    if (useSlots_) {
        if (void* handle = texture->getBackendHandle(this)) return static_cast<SDL_Texture*>(handle);
    } else if (auto it = textures_.find(texture); it != textures_.end()) {
        return it->second;
    }
    SDL_Texture* handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                            texture->getPixelsWide(), texture->getPixelsHigh());
    if (!handle) {
        logOnce("texture upload failed", std::string("cannot make a renderer texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(handle, nullptr, texture->getPixels().data(), texture->getPixelsWide() * 4);
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(handle, texture->isAliased() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (useSlots_) {
        // A texture held by another renderer moves to this one.
        if (texture->getBackendOwner() && texture->getBackendOwner() != this) {
            SDL_Texture* other = static_cast<SDL_Texture*>(
                texture->getBackendHandle(texture->getBackendOwner()));
            static_cast<SdlDrawListRenderer*>(const_cast<void*>(texture->getBackendOwner()))
                ->textures_.erase(texture);
            SDL_DestroyTexture(other);
        }
        texture->setBackendHandle(this, handle, &SdlDrawListRenderer::forgetTexture);
    }
    textures_[texture] = handle;
    return handle;
}

void SdlDrawListRenderer::draw(const DrawList& list, const AffineTransform& toPixels) {
    const std::vector<Vertex>& vertices = list.vertices();
    if (vertices.empty()) return;
    xy_.resize(vertices.size() * 2);
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vec2 p = toPixels.apply(vertices[i].position);
        xy_[2 * i] = p.x;
        xy_[2 * i + 1] = p.y;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const auto count = static_cast<int>(vertices.size());
    const auto* colors = reinterpret_cast<const SDL_Color*>(&vertices[0].color);
    const float* uv = &vertices[0].u;
    static_assert(sizeof(Color4B) == sizeof(SDL_Color), "colours are passed to SDL as they are");
    for (const DrawCommand& command : list.commands()) {
        if (command.indexCount == 0) continue;
        SDL_Texture* texture = command.texture ? upload(command.texture) : nullptr;
        if (command.texture && !texture) continue;
        SDL_RenderGeometryRaw(renderer_, texture, xy_.data(), 2 * sizeof(float), colors, sizeof(Vertex), uv,
                              sizeof(Vertex), count, &list.indices()[command.firstIndex],
                              static_cast<int>(command.indexCount), sizeof(uint32_t));
    }
}

}  // namespace engine

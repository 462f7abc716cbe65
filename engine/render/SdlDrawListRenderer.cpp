#include "engine/render/SdlDrawListRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Whether the quad of draw-list indices at `q` (bl, br, tl, tl, br, tr as DrawList writes them)
// lies square on the screen with its picture turned a quarter: its bottom edge runs along one
// screen axis while the texture changes along the other. SDL's software renderer takes any
// two triangles that make a screen-aligned rectangle as a plain copy of the texture
// rectangle, which loses the turn (frames stored turned in a sheet, nodes turned 90°).
bool isTurnedSquareQuad(const uint32_t* q, const float* xy, std::span<const Vertex> vertices) {
    if (q[3] != q[2] || q[4] != q[1] || q[1] != q[0] + 1 || q[2] != q[0] + 2 || q[5] != q[0] + 3)
        return false;
    const float* p0 = &xy[2 * q[0]];
    const float* p1 = &xy[2 * q[1]];
    const float* p2 = &xy[2 * q[2]];
    const Vertex& v0 = vertices[q[0]];
    const Vertex& v1 = vertices[q[1]];
    const bool bottomHorizontal = p0[1] == p1[1] && p0[0] != p1[0];
    const bool bottomVertical = p0[0] == p1[0] && p0[1] != p1[1];
    const bool sideVertical = p0[0] == p2[0];
    const bool sideHorizontal = p0[1] == p2[1];
    if (!((bottomHorizontal && sideVertical) || (bottomVertical && sideHorizontal))) return false;
    // Square on the screen: the texture must run along the same axes.
    const bool uAlongBottom = v0.u != v1.u && v0.v == v1.v;
    const bool vAlongBottom = v0.v != v1.v && v0.u == v1.u;
    return bottomHorizontal ? !uAlongBottom : !vAlongBottom;
}

// Draws a turned square quad as the software renderer draws pictures best: a copy of the
// texture rectangle turned by a quarter (and mirrored where need be) into the quad's place. Its
// triangle path reads past the edge of a page for a picture that touches it and crashes, so
// turned frames never go that way. False when no copy reproduces the quad (it is drawn as
// triangles then).
bool copyTurnedQuad(SDL_Renderer* renderer, SDL_Texture* texture, const uint32_t* q, const float* xy,
                    std::span<const Vertex> vertices) {
    int textureWide = 0, textureHigh = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &textureWide, &textureHigh) != 0) return false;
    const uint32_t corners[4] = {q[0], q[1], q[2], q[5]};
    float minX = xy[2 * corners[0]], maxX = minX, minY = xy[2 * corners[0] + 1], maxY = minY;
    float minU = vertices[corners[0]].u, maxU = minU, minV = vertices[corners[0]].v, maxV = minV;
    for (uint32_t c : corners) {
        minX = std::min(minX, xy[2 * c]), maxX = std::max(maxX, xy[2 * c]);
        minY = std::min(minY, xy[2 * c + 1]), maxY = std::max(maxY, xy[2 * c + 1]);
        minU = std::min(minU, vertices[c].u), maxU = std::max(maxU, vertices[c].u);
        minV = std::min(minV, vertices[c].v), maxV = std::max(maxV, vertices[c].v);
    }
    if (maxU <= minU || maxV <= minV) return false;
    const float centreX = (minX + maxX) / 2, centreY = (minY + maxY) / 2;
    // Before its quarter turn the copy is as high as the quad is wide, and as wide as it is high.
    const float wide = maxY - minY, high = maxX - minX;
    struct Way { double angle; SDL_RendererFlip flip; };
    constexpr Way kWays[] = {{90, SDL_FLIP_NONE}, {270, SDL_FLIP_NONE}, {90, SDL_FLIP_HORIZONTAL}, {270, SDL_FLIP_HORIZONTAL}};
    for (const Way& way : kWays) {
        const float cosA = 0, sinA = way.angle == 90 ? 1.0f : -1.0f;
        bool matches = true;
        for (uint32_t c : corners) {
            float sx = (vertices[c].u - minU) / (maxU - minU);
            const float sy = (vertices[c].v - minV) / (maxV - minV);
            if (way.flip == SDL_FLIP_HORIZONTAL) sx = 1 - sx;
            const float lx = sx * wide - wide / 2, ly = sy * high - high / 2;
            // Clockwise on a screen whose y runs down, as the renderer turns.
            const float x = centreX + lx * cosA - ly * sinA, y = centreY + lx * sinA + ly * cosA;
            if (std::fabs(x - xy[2 * c]) > 0.5f || std::fabs(y - xy[2 * c + 1]) > 0.5f) {
                matches = false;
                break;
            }
        }
        if (!matches) continue;
        const SDL_Rect source{static_cast<int>(std::lround(minU * static_cast<float>(textureWide))),
                              static_cast<int>(std::lround(minV * static_cast<float>(textureHigh))),
                              static_cast<int>(std::lround((maxU - minU) * static_cast<float>(textureWide))),
                              static_cast<int>(std::lround((maxV - minV) * static_cast<float>(textureHigh)))};
        const SDL_FRect target{centreX - wide / 2, centreY - high / 2, wide, high};
        const Color4B tint = vertices[corners[0]].color;
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        // Texel by texel, as the triangles it stands in for are drawn: the turn's own smoothing
        // would bleed neighbouring texels into the picture.
        SDL_ScaleMode mode = SDL_ScaleModeLinear;
        SDL_GetTextureScaleMode(texture, &mode);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        SDL_RenderCopyExF(renderer, texture, &source, &target, way.angle, nullptr, way.flip);
        SDL_SetTextureScaleMode(texture, mode);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        return true;
    }
    return false;
}

}  // namespace

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer, bool useTextureSlots)
    : renderer_(renderer), useSlots_(useTextureSlots) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && SDL_strcmp(info.name, "software") == 0;
}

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
    const std::vector<uint8_t>& pixels = texture->getPixels();  // decoded now if need be
    if (pixels.empty()) return nullptr;  // a picture that cannot be decoded (logged) draws nothing
    SDL_Texture* handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                            texture->getPixelsWide(), texture->getPixelsHigh());
    if (!handle) {
        logOnce("texture upload failed", std::string("cannot make a renderer texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(handle, nullptr, pixels.data(), texture->getPixelsWide() * 4);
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
    // The renderer keeps its copy; a picture that can be decoded again needs no other.
    if ((useSlots_ || releaseAfterUpload_) && texture->isReloadable()) texture->releasePixels();
    textures_[texture] = handle;
    return handle;
}

void SdlDrawListRenderer::draw(const DrawList& list, const AffineTransform& toPixels) {
    const std::span<const Vertex> vertices = list.vertices();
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
    const uint32_t* indices = list.indices().data();
    auto drawRun = [&](SDL_Texture* texture, uint32_t first, uint32_t indexCount) {
        if (indexCount == 0) return;
        SDL_RenderGeometryRaw(renderer_, texture, xy_.data(), 2 * sizeof(float), colors, sizeof(Vertex), uv,
                              sizeof(Vertex), count, &indices[first], static_cast<int>(indexCount),
                              sizeof(uint32_t));
    };
    for (const DrawCommand& command : list.commands()) {
        if (command.indexCount == 0) continue;
        SDL_Texture* texture = command.texture ? upload(command.texture) : nullptr;
        if (command.texture && !texture) continue;
        if (!software_ || !texture) {
            drawRun(texture, command.firstIndex, command.indexCount);
            continue;
        }
        // Turned quads go as turned copies (or else one triangle a call), so the software
        // renderer keeps their turn.
        const uint32_t end = command.firstIndex + command.indexCount;
        uint32_t runStart = command.firstIndex;
        for (uint32_t q = command.firstIndex; q + 6 <= end; q += 6) {
            if (!isTurnedSquareQuad(&indices[q], xy_.data(), vertices)) continue;
            drawRun(texture, runStart, q - runStart);
            if (!copyTurnedQuad(renderer_, texture, &indices[q], xy_.data(), vertices)) {
                drawRun(texture, q, 3);
                drawRun(texture, q + 3, 3);
            }
            runStart = q + 6;
        }
        drawRun(texture, runStart, end - runStart);
    }
}

}  // namespace engine

#include "engine/ui/ClippedShape.h"

#include <array>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

struct Corner {
    Vec2 p;
    Vec2 uv;
};

// One clipping pass of a convex polygon against the half-plane `inside`; `cross` gives the
// fraction along an edge where it meets the boundary.
template <class Inside, class Cross>
void clipAgainst(std::vector<Corner>& poly, Inside inside, Cross cross) {
    if (poly.empty()) return;
    std::vector<Corner> out;
    out.reserve(poly.size() + 2);
    for (size_t i = 0; i < poly.size(); ++i) {
        const Corner& a = poly[i];
        const Corner& b = poly[(i + 1) % poly.size()];
        bool ina = inside(a.p), inb = inside(b.p);
        if (ina) out.push_back(a);
        if (ina != inb) {
            float t = cross(a.p, b.p);
            out.push_back({a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t});
        }
    }
    poly.swap(out);
}

}  // namespace

void addClippedPolygon(DrawList& list, const Texture* texture, const PolygonInfo& shape,
                       const Rect& clip, const Vec2& offset, const AffineTransform& toWorld,
                       const Color4B& color) {
    if (clip.size.width <= 0 || clip.size.height <= 0 || color.a == 0) return;
    const float x0 = clip.getMinX(), x1 = clip.getMaxX(), y0 = clip.getMinY(), y1 = clip.getMaxY();
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<Corner> poly;
    for (size_t t = 0; t + 2 < shape.indices.size(); t += 3) {
        poly.clear();
        for (size_t k = 0; k < 3; ++k) {
            uint16_t i = shape.indices[t + k];
            if (i >= shape.vertices.size() || i >= shape.texCoords.size()) return;
            poly.push_back({shape.vertices[i], shape.texCoords[i]});
        }
        clipAgainst(poly, [&](Vec2 p) { return p.x >= x0; },
                    [&](Vec2 a, Vec2 b) { return (x0 - a.x) / (b.x - a.x); });
        clipAgainst(poly, [&](Vec2 p) { return p.x <= x1; },
                    [&](Vec2 a, Vec2 b) { return (x1 - a.x) / (b.x - a.x); });
        clipAgainst(poly, [&](Vec2 p) { return p.y >= y0; },
                    [&](Vec2 a, Vec2 b) { return (y0 - a.y) / (b.y - a.y); });
        clipAgainst(poly, [&](Vec2 p) { return p.y <= y1; },
                    [&](Vec2 a, Vec2 b) { return (y1 - a.y) / (b.y - a.y); });
        if (poly.size() < 3) continue;
        auto base = static_cast<uint16_t>(vertices.size());
        for (const Corner& c : poly)
            vertices.push_back({toWorld.apply(c.p + offset), c.uv.x, c.uv.y, color});
        for (size_t k = 1; k + 1 < poly.size(); ++k) {
            indices.push_back(base);
            indices.push_back(static_cast<uint16_t>(base + k));
            indices.push_back(static_cast<uint16_t>(base + k + 1));
        }
    }
    if (indices.empty()) return;
    list.addTriangles(texture, vertices.data(), static_cast<uint32_t>(vertices.size()),
                      indices.data(), static_cast<uint32_t>(indices.size()));
}

void addClippedSprite(DrawList& list, const Sprite& sprite, const Rect& clip, const Vec2& offset,
                      const AffineTransform& toWorld, const Color4B& color) {
    const Texture* texture = sprite.getTexture();
    if (!texture) texture = TextureCache::getInstance()->getWhiteTexture();
    addClippedPolygon(list, texture, sprite.getPolygonInfo(), clip, offset, toWorld, color);
}

}  // namespace engine

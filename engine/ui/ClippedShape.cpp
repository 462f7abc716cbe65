/*
 * Cuts textured triangles to an axis-aligned rectangle and hands what is left to a DrawList. Each
 * triangle becomes a small convex polygon, is cut by the four edges in turn with its other values
 * interpolated at each crossing, and is then split into a fan around its first corner. One route
 * starts from a shape in its own space and transforms only the corners that survive. The other
 * takes triangles that are already built, tests them in the clip's space and outputs them in world
 * space.
 */
#include "engine/ui/ClippedShape.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// Carries no colour, since addClippedPolygon gives every output vertex the same one.
struct Corner {
    Vec2 p;
    Vec2 uv;
};

// One clipping pass of a convex polygon against the half-plane `inside`; `cross` gives the
// fraction along an edge where it meets the boundary.
template <class Inside, class Cross>
void clipAgainst(std::vector<Corner>& poly, Inside inside, Cross cross) {
    // An earlier pass may have cut everything away; the polygon then stays empty through the
    // remaining passes.
    if (poly.empty()) return;
    std::vector<Corner> out;
    out.reserve(poly.size() + 2);
    // Walks the edges a to b, keeping inner corners and adding one where an edge crosses. Keeping
    // x >= 5 of (0,0), (10,0), (10,10) gives (5,0), (10,0), (10,10), (5,5): a triangle can become
    // a quad.
    for (size_t i = 0; i < poly.size(); ++i) {
        const Corner& a = poly[i];
        const Corner& b = poly[(i + 1) % poly.size()];
        bool ina = inside(a.p), inb = inside(b.p);
        if (ina) out.push_back(a);
        if (ina != inb) {
            // Reached only when the ends lie on different sides, so their coordinates on this axis
            // differ and the division in `cross` is not by zero.
            float t = cross(a.p, b.p);
            out.push_back({a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t});
        }
    }
    poly.swap(out);
}

// Pairs the tested position with the vertex to output. An affine map keeps ratios along a line, so
// one fraction t cuts both at the same point.
struct Corner4 {
    Vec2 p;  // in the clip space
    Vertex v;
};

uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    float x = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
    // Adding 0.5 before the cast rounds to nearest: 10 to 20 at t 0.25 gives 12.5, then 13. The
    // clamp keeps the value in a byte's range.
    return static_cast<uint8_t>(std::clamp(x + 0.5f, 0.0f, 255.0f));
}

Corner4 lerpCorner(const Corner4& a, const Corner4& b, float t) {
    Corner4 c;
    c.p = a.p + (b.p - a.p) * t;
    c.v.position = a.v.position + (b.v.position - a.v.position) * t;
    c.v.u = a.v.u + (b.v.u - a.v.u) * t;
    c.v.v = a.v.v + (b.v.v - a.v.v) * t;
    c.v.color = {lerpByte(a.v.color.r, b.v.color.r, t), lerpByte(a.v.color.g, b.v.color.g, t),
                 lerpByte(a.v.color.b, b.v.color.b, t), lerpByte(a.v.color.a, b.v.color.a, t)};
    return c;
}

// Cuts the convex polygon by one edge of the rectangle: `axis` 0 is x, 1 is y; `keepBelow`
// keeps the side below `limit`.
void cutBy(std::vector<Corner4>& poly, std::vector<Corner4>& scratch, int axis, float limit,
           bool keepBelow) {
    // The result is built in `scratch` and swapped in, so both buffers keep their storage from one
    // triangle to the next.
    scratch.clear();
    auto coord = [axis](const Corner4& c) { return axis == 0 ? c.p.x : c.p.y; };
    // The limit itself counts as inside, so a corner exactly on the edge is kept.
    auto inside = [&](const Corner4& c) { return keepBelow ? coord(c) <= limit : coord(c) >= limit; };
    for (size_t i = 0; i < poly.size(); ++i) {
        const Corner4& a = poly[i];
        const Corner4& b = poly[(i + 1) % poly.size()];
        bool ina = inside(a), inb = inside(b);
        if (ina) scratch.push_back(a);
        if (ina != inb) scratch.push_back(lerpCorner(a, b, (limit - coord(a)) / (coord(b) - coord(a))));
    }
    poly.swap(scratch);
}

}  // namespace

void appendClippedDrawList(DrawList& out, const DrawList& in, const Rect& clip,
                           const AffineTransform& worldToClip) {
    const float x0 = clip.getMinX(), x1 = clip.getMaxX(), y0 = clip.getMinY(), y1 = clip.getMaxY();
    const auto& vertices = in.vertices();
    const auto& indices = in.indices();
    std::vector<Corner4> poly, scratch;
    std::vector<Vertex> outVertices;
    std::vector<uint16_t> outIndices;
    // Commands are handled in order and flushed one by one, so the drawing order and each
    // command's texture are kept.
    for (const DrawCommand& command : in.commands()) {
        outVertices.clear();
        outIndices.clear();
        // Indices count from the start of the batch, so vertices and indices must be sent and
        // cleared together.
        auto flush = [&] {
            if (outIndices.empty()) return;
            out.addTriangles(command.texture, outVertices.data(),
                             static_cast<uint32_t>(outVertices.size()), outIndices.data(),
                             static_cast<uint32_t>(outIndices.size()));
            outVertices.clear();
            outIndices.clear();
        };
        uint32_t end = command.firstIndex + command.indexCount;
        // One or two indices left over at the end of a command form no triangle and are skipped.
        for (uint32_t t = command.firstIndex; t + 2 < end && t + 2 < indices.size(); t += 3) {
            poly.clear();
            int inside = 0;
            // A triangle wholly beyond one edge cannot touch the rectangle. Having no corner
            // inside is not enough to drop it: a large triangle may cover the whole rectangle.
            bool allLeft = true, allRight = true, allBelow = true, allAbove = true;
            for (uint32_t k = 0; k < 3; ++k) {
                const Vertex& v = vertices[indices[t + k]];
                Vec2 p = worldToClip.apply(v.position);
                poly.push_back({p, v});
                bool in = p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
                inside += in;
                allLeft &= p.x < x0;
                allRight &= p.x > x1;
                allBelow &= p.y < y0;
                allAbove &= p.y > y1;
            }
            if (allLeft || allRight || allBelow || allAbove) continue;
            // The rectangle is convex, so three inner corners mean the whole triangle is inside
            // and needs no cutting.
            if (inside < 3) {
                cutBy(poly, scratch, 0, x0, false);
                cutBy(poly, scratch, 0, x1, true);
                cutBy(poly, scratch, 1, y0, false);
                cutBy(poly, scratch, 1, y1, true);
                if (poly.size() < 3) continue;
            }
            // Triangle indices are 16-bit: hand the batch over before it would overflow.
            if (outVertices.size() + poly.size() > 0xffff) flush();
            // Must be read after the possible flush, which empties the vertices and restarts the
            // numbering at zero.
            auto base = static_cast<uint16_t>(outVertices.size());
            for (const Corner4& c : poly) outVertices.push_back(c.v);
            // A fan is enough because the cut polygon is still convex: five corners give (0,1,2),
            // (0,2,3) and (0,3,4), each moved up by `base`.
            for (size_t k = 1; k + 1 < poly.size(); ++k) {
                outIndices.push_back(base);
                outIndices.push_back(static_cast<uint16_t>(base + k));
                outIndices.push_back(static_cast<uint16_t>(base + k + 1));
            }
        }
        flush();
    }
}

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
            // One index out of range drops the whole shape, because nothing reaches the list until
            // every triangle has been cut.
            if (i >= shape.vertices.size() || i >= shape.texCoords.size()) return;
            poly.push_back({shape.vertices[i], shape.texCoords[i]});
        }
        // The cuts come before `offset` and `toWorld`, because `clip` is in the shape's own space;
        // the result may then be rotated freely.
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
    // A sprite without a texture borrows the white one, so its shape still shows in `color`.
    if (!texture) texture = TextureCache::getInstance()->getWhiteTexture();
    addClippedPolygon(list, texture, sprite.getPolygonInfo(), clip, offset, toWorld, color);
}

}  // namespace engine

#include "ui/VisibleShape.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

namespace visibleshape {

bool isPointInTriangle(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
    // s and t are the unnormalised barycentric weights of c and b, A twice the signed area.
    float s = a.y * c.x - a.x * c.y + (c.y - a.y) * p.x + (a.x - c.x) * p.y;
    float t = a.x * b.y - a.y * b.x + (a.y - b.y) * p.x + (b.x - a.x) * p.y;
    float area = -b.y * c.x + a.y * (c.x - b.x) + a.x * (b.y - c.y) + b.x * c.y;
    if (area == 0) return false;  // a flat triangle covers nothing
    // A clockwise triangle has a negative area and weights of the same sign as it; turning
    // all three round gives one test in which a weight of 0 (a point on an edge) is inside
    // whichever way the triangle winds.
    if (area < 0) s = -s, t = -t, area = -area;
    return s >= 0 && t >= 0 && s + t <= area;
}

namespace {

// Whether the texel under p, found by interpolating the triangle's texture coordinates, has
// any coverage at all.
bool opaqueAt(const engine::Texture& texture, engine::Vec2 p, engine::Vec2 a, engine::Vec2 b,
              engine::Vec2 c, engine::Vec2 ta, engine::Vec2 tb, engine::Vec2 tc) {
    const double area = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                        (static_cast<double>(c.x) - a.x) * (static_cast<double>(b.y) - a.y);
    if (area == 0) return true;  // a degenerate triangle: nothing to look up, trust the shape
    const double wb = ((static_cast<double>(p.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                       (static_cast<double>(c.x) - a.x) * (static_cast<double>(p.y) - a.y)) / area;
    const double wc = ((static_cast<double>(b.x) - a.x) * (static_cast<double>(p.y) - a.y) -
                       (static_cast<double>(p.x) - a.x) * (static_cast<double>(b.y) - a.y)) / area;
    const double wa = 1 - wb - wc;
    const double u = wa * ta.x + wb * tb.x + wc * tc.x;
    const double v = wa * ta.y + wb * tb.y + wc * tc.y;
    const int width = texture.getPixelsWide(), height = texture.getPixelsHigh();
    const int x = std::clamp(static_cast<int>(std::floor(u * width)), 0, width - 1);
    const int y = std::clamp(static_cast<int>(std::floor(v * height)), 0, height - 1);
    return texture.getPixel(x, y).a != 0;
}

}  // namespace

bool hits(const engine::PolygonInfo& shape, const engine::Texture* texture, engine::Vec2 p) {
    const bool pixels = texture && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0 &&
                        !texture->getPixels().empty() && shape.texCoords.size() == shape.vertices.size();
    const size_t n = shape.vertices.size();
    for (size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
        const size_t ia = shape.indices[i], ib = shape.indices[i + 1], ic = shape.indices[i + 2];
        if (ia >= n || ib >= n || ic >= n) continue;
        const engine::Vec2 a = shape.vertices[ia], b = shape.vertices[ib], c = shape.vertices[ic];
        if (!isPointInTriangle(p, a, b, c)) continue;
        if (!pixels) return true;
        if (opaqueAt(*texture, p, a, b, c, shape.texCoords[ia], shape.texCoords[ib], shape.texCoords[ic]))
            return true;
    }
    return false;
}

}  // namespace visibleshape

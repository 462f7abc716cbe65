// The accurate hit test shared by SmartButton and SmartSprite: a point hits a picture when it
// lies in one of the triangles the picture is drawn with and the texture is not fully
// transparent there. Sheets that trim pictures to a tight polygon leave the empty corners out
// of the triangles; sheets that pack plain rectangles leave them in as transparent pixels, so
// both kinds of sheet give the shape a player sees.
#pragma once

#include "engine/base/Types.h"

namespace engine {
struct PolygonInfo;
class Texture;
}  // namespace engine

namespace visibleshape {

// True when p lies in the triangle abc; points on an edge count as inside. Either winding.
bool isPointInTriangle(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c);

// `p` is in the polygon's own space. Without a texture (or with one whose pixels are not
// kept) the triangles alone decide.
bool hits(const engine::PolygonInfo& shape, const engine::Texture* texture, engine::Vec2 p);

}  // namespace visibleshape

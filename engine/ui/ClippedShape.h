// Drawing part of a picture: the piece of a textured shape that lies inside a rectangle, with
// its texture coordinates cut to match. Progress bars and slider tracks fill this way, and
// scroll views cut what their content draws to the view.
#pragma once

#include "engine/base/Types.h"

namespace engine {

class DrawList;
class Sprite;
class Texture;
struct PolygonInfo;

// Adds the part of `sprite`'s shape inside `clip` (in the sprite's own space) to the list,
// moved by `offset` and then by `toWorld`, in `color`. The sprite is used only as the source of
// the shape and texture; its own placement is ignored.
void addClippedSprite(DrawList& list, const Sprite& sprite, const Rect& clip, const Vec2& offset,
                      const AffineTransform& toWorld, const Color4B& color);

// The same for a bare shape and texture (null: flat colour).
void addClippedPolygon(DrawList& list, const Texture* texture, const PolygonInfo& shape,
                       const Rect& clip, const Vec2& offset, const AffineTransform& toWorld,
                       const Color4B& color);

// Appends to `out` the part of every triangle of `in` that falls inside `clip`, a rectangle in
// the space that `worldToClip` maps world points into (a view's own space). Positions,
// texture coordinates and colours are cut to match; triangles wholly inside are copied as
// they are, triangles wholly outside are dropped.
void appendClippedDrawList(DrawList& out, const DrawList& in, const Rect& clip,
                           const AffineTransform& worldToClip);

}  // namespace engine

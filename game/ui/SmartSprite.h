// SmartSprite: a picture that can be hit-tested against its visible shape (the triangles it is
// drawn with and the pixels they cover) instead of its whole rectangle.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"

class SmartSprite : public engine::Sprite {
public:
    static SmartSprite* create();
    static SmartSprite* create(const std::string& file);
    static SmartSprite* create(const engine::PolygonInfo& polygon);
    static SmartSprite* create(const std::string& file, const engine::Rect& rect);
    static SmartSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    static SmartSprite* createWithSpriteFrameName(const std::string& name);
    static SmartSprite* createWithTexture(engine::Texture* texture);
    static SmartSprite* createWithTexture(engine::Texture* texture, const engine::Rect& rect,
                                          bool rotated = false);

    void setIgnoreTransparent(bool ignore) { ignoreTransparent_ = ignore; }
    bool isIgnoreTransparent() const { return ignoreTransparent_; }

    // `point` is in the parent's space (where a touch handler of the parent has it): inside the
    // bounding box and, with ignoreTransparent, on the visible shape.
    bool hitTest(const engine::Vec2& point) const;
    bool transparentHitTest(const engine::Vec2& point) const { return hitTest(point); }

private:
    template <class Init>
    static SmartSprite* make(Init init);

    bool ignoreTransparent_ = false;
};

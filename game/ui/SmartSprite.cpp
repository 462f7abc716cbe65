/*
 * Builds sprites with an optional hit test on the visible picture. Each create function passes an
 * engine initialiser to make, which returns an autoreleased sprite or null. hitTest tries the
 * bounding box first and, with ignoreTransparent_ set, asks visibleshape::hits about the polygon
 * and the texture.
 */
#include "ui/SmartSprite.h"

#include "ui/VisibleShape.h"

// The sprite goes to the autorelease pool only once init has succeeded; otherwise the reference
// from new is released here and the caller gets null.
template <class Init>
SmartSprite* SmartSprite::make(Init init) {
    auto* sprite = new SmartSprite();
    if (init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    sprite->release();
    return nullptr;
}

SmartSprite* SmartSprite::create() {
    return make([](SmartSprite* s) { return s->init(); });
}

SmartSprite* SmartSprite::create(const std::string& file) {
    return make([&](SmartSprite* s) { return s->initWithFile(file); });
}

SmartSprite* SmartSprite::create(const engine::PolygonInfo& polygon) {
    return make([&](SmartSprite* s) { return s->initWithPolygon(polygon); });
}

SmartSprite* SmartSprite::create(const std::string& file, const engine::Rect& rect) {
    return make([&](SmartSprite* s) { return s->initWithFile(file, rect); });
}

SmartSprite* SmartSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    return make([&](SmartSprite* s) { return s->initWithSpriteFrame(frame); });
}

SmartSprite* SmartSprite::createWithSpriteFrameName(const std::string& name) {
    return make([&](SmartSprite* s) { return s->initWithSpriteFrameName(name); });
}

SmartSprite* SmartSprite::createWithTexture(engine::Texture* texture) {
    return make([&](SmartSprite* s) { return s->initWithTexture(texture); });
}

SmartSprite* SmartSprite::createWithTexture(engine::Texture* texture, const engine::Rect& rect, bool rotated) {
    return make([&](SmartSprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

bool SmartSprite::hitTest(const engine::Vec2& point) const {
    if (!getBoundingBox().containsPoint(point)) return false;
    if (!ignoreTransparent_) return true;
    // hits expects the polygon's own space, while the point came in the parent's.
    const engine::Vec2 local = getParentToNodeTransform().apply(point);
    return visibleshape::hits(getPolygonInfo(), getTexture(), local);
}

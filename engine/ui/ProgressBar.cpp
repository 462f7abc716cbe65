/*
 * Turns a percentage into a rectangle of a picture and draws just that part. The setters clamp
 * what they store, progressBarFraction works in fractions of the picture, and getVisibleRect
 * scales its result by the bar's content size, which setSprite takes from the picture. Nothing is
 * cached: draw works the rectangle out afresh.
 */
#include "engine/ui/ProgressBar.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "engine/ui/ClippedShape.h"

namespace engine {

Rect progressBarFraction(float percent, const Vec2& midpoint, const Vec2& rate) {
    float p = std::clamp(percent, 0.0f, 100.0f) / 100;
    auto axis = [p](float mid, float r, float& lo, float& extent) {
        mid = std::clamp(mid, 0.0f, 1.0f);
        r = std::clamp(r, 0.0f, 1.0f);
        // At 25 percent with rate 1 and midpoint 0.5, the extent is 0.25 and starts at 0.375,
        // leaving equal gaps on both sides.
        extent = 1 - r * (1 - p);
        lo = mid * (1 - extent);
    };
    float x, w, y, h;
    axis(midpoint.x, rate.x, x, w);
    axis(midpoint.y, rate.y, y, h);
    return {x, y, w, h};
}

ProgressBar* ProgressBar::create(Sprite* picture) { return createAutoreleased<ProgressBar>(picture); }

ProgressBar::ProgressBar() = default;

bool ProgressBar::init(Sprite* picture) {
    if (!picture || !Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(picture);
    return true;
}

void ProgressBar::setSprite(Sprite* picture) {
    // A null picture is ignored, so the bar keeps the one it has.
    if (!picture) return;
    picture_.reset(picture);
    setContentSize(picture->getContentSize());
}

void ProgressBar::setMidpoint(const Vec2& midpoint) {
    midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressBar::setBarChangeRate(const Vec2& rate) {
    rate_ = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

void ProgressBar::setPercentage(float percent) { percent_ = std::clamp(percent, 0.0f, 100.0f); }

Rect ProgressBar::getVisibleRect() const {
    Rect f = progressBarFraction(percent_, midpoint_, rate_);
    const Size& s = getContentSize();
    return {f.origin.x * s.width, f.origin.y * s.height, f.size.width * s.width,
            f.size.height * s.height};
}

void ProgressBar::draw(RenderContext& context, const AffineTransform& world) {
    if (!context.list || !picture_ || getDisplayedOpacity() == 0) return;
    // The picture is held but not added as a child, so the bar passes on its own displayed colour
    // and opacity.
    Color4B color(getDisplayedColor(), getDisplayedOpacity());
    addClippedSprite(*context.list, *picture_, getVisibleRect(), {}, world, color);
}

}  // namespace engine

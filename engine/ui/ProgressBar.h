// A bar that shows part of a picture: a gauge or a hit-point meter. The shown part is a
// rectangle of the picture chosen by the percentage, the midpoint (where the bar grows from)
// and the change rate (which axes grow).
//
// Along each axis the shown extent is 1 - rate × (1 - percent/100) of the picture: the whole
// picture where the rate is 0, the percentage of it where the rate is 1. The extent sits at the
// midpoint: a midpoint of 0 grows from the left (or bottom), 1 from the right, 0.5 from the
// middle out.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class ProgressBar : public Node {
public:
    enum class Type { Bar };

    // Null when the picture is null.
    static ProgressBar* create(Sprite* picture);
    ProgressBar();
    bool init(Sprite* picture);

    void setSprite(Sprite* picture);
    Sprite* getSprite() const { return picture_.get(); }
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return rate_; }
    // 0 to 100; values outside are brought inside.
    void setPercentage(float percent);
    float getPercentage() const { return percent_; }

    // The part of the picture shown, in the bar's own space.
    Rect getVisibleRect() const;

    void draw(RenderContext& context, const AffineTransform& worldTransform) override;

private:
    RefPtr<Sprite> picture_;  // the source of the shape; never on stage itself
    Type type_ = Type::Bar;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    float percent_ = 0;
};

// The rectangle of [0, 1] × [0, 1] that a bar shows; the rule of ProgressBar.
Rect progressBarFraction(float percent, const Vec2& midpoint, const Vec2& rate);

}  // namespace engine

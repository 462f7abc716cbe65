// Actions that change a node over a fixed time: moves, jumps, curves, scales, turns, fades,
// tints, blinks, and an action aimed at another node.
//
// "By" actions add their change to whatever else moves the node: each step they pick up what
// other actions (or the game) did to the node since their last step, so two moves by (10, 0)
// running together end 20 points away. "To" actions of scale, angle, opacity and colour start
// from the node's value when they start and end exactly at their target.
//
// Sections: moves · jumps · curves · scales · turns · fades · tints · blink · targeted.
#pragma once

#include <cstdint>

#include "engine/action/Action.h"
#include "engine/base/Types.h"

namespace engine {

// --- moves -----------------------------------------------------------------------------------

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec2 delta_;
    Vec2 start_, end_, previous_;
};

// Moves to a point; the way is fixed when it starts, and other moves add to it as for MoveBy.
class MoveTo final : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }

private:
    Vec2 position_;
};

// --- jumps -----------------------------------------------------------------------------------

// Moves by `delta` while hopping `jumps` times `height` points up (down when negative).
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    Vec2 delta_;
    float height_ = 0;
    int jumps_ = 1;
    Vec2 start_, end_, previous_;
};

class JumpTo final : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }

private:
    Vec2 position_;
};

// --- curves ----------------------------------------------------------------------------------

// A cubic Bézier curve: two control points and an end point.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Follows the curve with every point taken relative to where the node starts.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

protected:
    BezierConfig config_;
    // The curve's four points in the parent's space.
    Vec2 p0_, p1_, p2_, p3_;
    Vec2 previous_;
};

// Follows the curve given in the parent's space, from wherever the node starts.
class BezierTo final : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }
};

// --- scales ----------------------------------------------------------------------------------

class ScaleTo final : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

private:
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the node's scale by the factors over the time.
class ScaleBy final : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleBy* clone() const override;
    // Divides by the factors; none when a factor is 0.
    ScaleBy* reverse() const override;

private:
    float factorX_ = 1, factorY_ = 1;
    Vec2 start_, end_, previous_;  // x and y scales
};

// --- turns -----------------------------------------------------------------------------------

// Turns to an angle (degrees, clockwise). The node's current angle is first brought within one
// turn of zero, which does not change how it looks, and the turn then goes by the plain
// difference: a turn to 720 repeated spins twice a round, a turn to 0 from 350 goes back 350.
class RotateTo final : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    float end_ = 0, start_ = 0;
};

class RotateBy final : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float degrees_ = 0;
    float start_ = 0, end_ = 0, previous_ = 0;
};

// --- fades -----------------------------------------------------------------------------------

// Fades from the node's opacity when it starts to `opacity`.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    uint8_t end_ = 255, start_ = 255;
};

class FadeIn final : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

class FadeOut final : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

// --- tints -----------------------------------------------------------------------------------

class TintTo final : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) {
        return create(duration, Color3B(r, g, b));
    }
    bool init(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

private:
    Color3B end_, start_;
};

// Adds to the colour's channels over the time; each channel stays within 0..255.
class TintBy final : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
    bool init(float duration, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

private:
    int16_t delta_[3] = {0, 0, 0};
    float start_[3] = {0, 0, 0};
    Color3B previous_;
};

// --- blink -----------------------------------------------------------------------------------

// Hides and shows the node `blinks` times; it ends (or stops) with the visibility it had.
class Blink final : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    bool init(float duration, int blinks);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;
    Blink* reverse() const override { return clone(); }

private:
    int blinks_ = 1;
    bool originallyVisible_ = true;
};

// --- targeted --------------------------------------------------------------------------------

// Runs an action on another node, as a part of a sequence run by some node. The other node is
// kept alive while this action exists.
class TargetedAction final : public ActionInterval {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    bool init(Node* target, FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void update(float t) override;
    void stop() override;
    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;
    Node* getForcedTarget() const { return forced_; }
    FiniteTimeAction* getAction() const { return action_; }
    ~TargetedAction() override;

private:
    Node* forced_ = nullptr;
    FiniteTimeAction* action_ = nullptr;
    bool innerRunning_ = false;
};

}  // namespace engine

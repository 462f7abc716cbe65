/*
 * Turns a progress value t, running from 0 to 1, into changes of a node's position, scale, angle,
 * opacity, colour or visibility. Creation stores only the wanted change; startWithTarget reads the
 * node's present value and works out the start of the run from it, so it has to come before the
 * first update. Actions that keep previous_ remember the value they last wrote, take a different
 * reading at the next update as a change made elsewhere, and shift their run by it. The others
 * compute each value from ends fixed at the start and overwrite what happened in between.
 * TargetedAction changes nothing itself and passes start, steps and stop on to another action.
 */
#include "engine/action/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Written so that t = 0 gives exactly a and t = 1 gives exactly b: actions end on their
// target to the last bit, whatever the values.
float lerp(float a, float b, float t) { return a * (1 - t) + b * t; }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// Rounds first and clamps afterwards, while the value is still a long: 127.5 becomes 128, and 300
// becomes 255 where a direct cast could not hold it. The bounds are written as longs because
// std::clamp needs all three arguments to have one type.
uint8_t toChannel(float value) {
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

// --- moves -----------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

// previous_ has to equal the node's position here, or the first update would take the difference
// for drift and shift the whole move by it.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    previous_ = start_ = target->getPosition();
    end_ = start_ + delta_;
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever moved the node since the last step shifts the rest of this move with it.
    Vec2 drift = target_->getPosition() - previous_;
    // Both ends shift by the same amount, so the length of the move stays as it was. For a move
    // from 0 to 10, t = 0.5 writes 5; if something else then pushes the node to 10, the drift is
    // 5, the ends become 5 and 15, and t = 1 writes 15.
    start_ += drift;
    end_ += drift;
    previous_ = lerp(start_, end_, t);
    target_->setPosition(previous_);
}

// Copies take the duration and the delta but nothing of the current run, so a clone made halfway
// through still describes the full move.
MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    position_ = position;
    return initWithDuration(duration);
}

// Calls the ActionInterval version directly, since MoveBy's would set end_ from delta_, which is
// not known before the start. The inherited update works from start_ and end_ alone, so drift
// shifts end_ too: if something else adds (5, 0) during a move to (100, 0), the node ends at (105,
// 0).
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    previous_ = start_ = target->getPosition();
    end_ = position_;
    delta_ = end_ - start_;
}

MoveTo* MoveTo::clone() const { return create(duration_, position_); }

// --- jumps -----------------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    // A count of 0 keeps phase at 0 in update, so the hop is always 0 and the action becomes a
    // plain move.
    jumps_ = std::max(0, jumps);
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    previous_ = start_ = target->getPosition();
    end_ = start_ + delta_;
}

void JumpBy::update(float t) {
    if (!target_) return;
    Vec2 drift = target_->getPosition() - previous_;
    start_ += drift;
    end_ += drift;
    // Each hop is a parabola over its share of the time; whole hops end on the ground.
    float phase = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // The factor 4 makes the peak equal height_, as phase * (1 - phase) is at most 0.25, at phase
    // 0.5. With two jumps, t = 0.25 gives phase 0.5 and the full height, t = 0.5 gives phase 0 and
    // the ground, and t = 1 gives phase 0 again, so the action ends exactly on end_.
    float hop = height_ * 4 * phase * (1 - phase);
    // The hop is part of previous_, so the next update does not mistake this action's own height
    // for drift.
    previous_ = lerp(start_, end_, t) + Vec2(0, hop);
    target_->setPosition(previous_);
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    position_ = position;
    // The delta passed here is a placeholder; startWithTarget replaces it once the node's position
    // is known. The call still matters for the height, the duration and the lower limit on jumps.
    return JumpBy::init(duration, Vec2(), height, jumps);
}

// Skips JumpBy's version, which would derive end_ from the placeholder delta. The inherited update
// then hops along the line from start_ to end_.
void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    previous_ = start_ = target->getPosition();
    end_ = position_;
    delta_ = end_ - start_;
}

JumpTo* JumpTo::clone() const { return create(duration_, position_, height_, jumps_); }

// --- curves ----------------------------------------------------------------------------------

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

// The config holds offsets, and here they become points by adding the node's position. config_
// itself stays untouched, so the action can be cloned, reversed or started again from another
// place.
void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    previous_ = p0_ = target->getPosition();
    p1_ = p0_ + config_.controlPoint1;
    p2_ = p0_ + config_.controlPoint2;
    p3_ = p0_ + config_.endPosition;
}

void BezierBy::update(float t) {
    if (!target_) return;
    Vec2 drift = target_->getPosition() - previous_;
    // All four points shift together, which moves the curve without changing its shape.
    p0_ += drift;
    p1_ += drift;
    p2_ += drift;
    p3_ += drift;
    float u = 1 - t;
    // The cubic Bernstein weights, which add up to 1. At t = 0 only w0 is 1 and at t = 1 only w3
    // is, so the curve begins on p0_ and ends on p3_; at t = 0.5 they are 0.125, 0.375, 0.375 and
    // 0.125.
    float w0 = u * u * u, w1 = 3 * t * u * u, w2 = 3 * t * t * u, w3 = t * t * t;
    previous_ = {w0 * p0_.x + w1 * p1_.x + w2 * p2_.x + w3 * p3_.x,
                 w0 * p0_.y + w1 * p1_.y + w2 * p2_.y + w3 * p3_.y};
    target_->setPosition(previous_);
}

BezierBy* BezierBy::clone() const { return create(duration_, config_); }

// Swaps the control points and measures each from the old end. With control points (0, 10) and
// (10, 10) and end (10, 0), the result has control points (0, 10) and (-10, 10) and end (-10, 0),
// which leads back to the start.
BezierBy* BezierBy::reverse() const {
    // The same curve walked backwards, seen from its end.
    BezierConfig r{config_.controlPoint2 - config_.endPosition,
                   config_.controlPoint1 - config_.endPosition, -config_.endPosition};
    return create(duration_, r);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierTo>(duration, config);
}

// Takes the configured points as they stand, where BezierBy would add the node's position to them.
// Only p0_ comes from the node; init and update are inherited.
void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    previous_ = p0_ = target->getPosition();
    p1_ = config_.controlPoint1;
    p2_ = config_.controlPoint2;
    p3_ = config_.endPosition;
}

BezierTo* BezierTo::clone() const { return create(duration_, config_); }

// --- scales ----------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

// Keeps no previous_, so a scale set by anything else during the run is overwritten at the next
// update.
void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    return initWithDuration(duration);
}

// The factors are applied once, to the scale found here; from then on the action works with a
// fixed difference. A scale of 2 with factor 3 runs from 2 to 6.
void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    previous_ = start_ = {target->getScaleX(), target->getScaleY()};
    end_ = {start_.x * factorX_, start_.y * factorY_};
}

void ScaleBy::update(float t) {
    if (!target_) return;
    // Drift is added and not multiplied. With a run from 1 to 2 that has written 1.5, an outside
    // change to 2.5 is a drift of 1, and the run then ends at 3.
    Vec2 drift = Vec2(target_->getScaleX(), target_->getScaleY()) - previous_;
    start_ += drift;
    end_ += drift;
    previous_ = lerp(start_, end_, t);
    target_->setScale(previous_.x, previous_.y);
}

ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

ScaleBy* ScaleBy::reverse() const {
    // A zero factor has no reciprocal to undo it with, so the caller has to be ready for null.
    // Otherwise a factor of 4 reverses to 0.25.
    if (factorX_ == 0 || factorY_ == 0) return nullptr;
    return create(duration_, 1 / factorX_, 1 / factorY_);
}

// --- turns -----------------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // fmod keeps the sign, so 370 becomes 10 and -370 becomes -10. The target angle is not
    // reduced, which is what lets a turn to 720 make whole spins.
    start_ = std::fmod(target->getRotation(), 360.0f);
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(lerp(start_, end_, t));
}

RotateTo* RotateTo::clone() const { return create(duration_, end_); }

RotateBy* RotateBy::create(float duration, float degrees) {
    return createAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    degrees_ = degrees;
    return initWithDuration(duration);
}

// Uses the angle unreduced, unlike RotateTo: a node at 350 turned by 20 ends at 370, and further
// turns go on adding from there.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    previous_ = start_ = target->getRotation();
    end_ = start_ + degrees_;
}

void RotateBy::update(float t) {
    if (!target_) return;
    float drift = target_->getRotation() - previous_;
    start_ += drift;
    end_ += drift;
    previous_ = lerp(start_, end_, t);
    target_->setRotation(previous_);
}

RotateBy* RotateBy::clone() const { return create(duration_, degrees_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -degrees_); }

// --- fades -----------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // Works in float and rounds only the value written, so rounding errors do not build up from
    // step to step: from 0 to 255, t = 0.5 gives 127.5 and writes 128.
    if (target_) target_->setOpacity(toChannel(lerp(start_, end_, t)));
}

FadeTo* FadeTo::clone() const { return create(duration_, end_); }

// Fixes only the end value. The fade starts from the opacity the node has at that moment, so a
// node already at 255 shows no change unless it is made transparent first.
FadeIn* FadeIn::create(float duration) {
    return createAutoreleased<FadeIn>(duration, static_cast<uint8_t>(255));
}
FadeIn* FadeIn::clone() const { return create(duration_); }
// Fades down to 0 whatever the opacity was before the fade in, so a node that began at 100 does
// not return to 100.
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>(duration, static_cast<uint8_t>(0));
}
FadeOut* FadeOut::clone() const { return create(duration_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

// --- tints -----------------------------------------------------------------------------------

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createAutoreleased<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
    end_ = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor({toChannel(lerp(start_.r, end_.r, t)), toChannel(lerp(start_.g, end_.g, t)),
                       toChannel(lerp(start_.b, end_.b, t))});
}

TintTo* TintTo::clone() const { return create(duration_, end_); }

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return createAutoreleased<TintBy>(duration, dr, dg, db);
}

bool TintBy::init(float duration, int16_t dr, int16_t dg, int16_t db) {
    // The deltas are signed and wider than a channel, because a change may go down as well as up,
    // by as much as a whole channel.
    delta_[0] = dr;
    delta_[1] = dg;
    delta_[2] = db;
    return initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    previous_ = target->getColor();
    start_[0] = previous_.r;
    start_[1] = previous_.g;
    start_[2] = previous_.b;
}

void TintBy::update(float t) {
    if (!target_) return;
    const Color3B& now = target_->getColor();
    const uint8_t current[3] = {now.r, now.g, now.b};
    const uint8_t previous[3] = {previous_.r, previous_.g, previous_.b};
    uint8_t next[3];
    for (int i = 0; i < 3; ++i) {
        // previous_ holds the colour after rounding and clamping, so neither shows up here as
        // drift; only changes made elsewhere do.
        start_[i] += static_cast<float>(current[i] - previous[i]);
        // start_ and the sum stay unclamped, and only the written value is limited. A channel at
        // 200 with a delta of 100 gives 250 at t = 0.5 and 255 at t = 1, where the sum is 300.
        next[i] = toChannel(start_[i] + static_cast<float>(delta_[i]) * t);
    }
    previous_ = {next[0], next[1], next[2]};
    target_->setColor(previous_);
}

TintBy* TintBy::clone() const { return create(duration_, delta_[0], delta_[1], delta_[2]); }

TintBy* TintBy::reverse() const {
    return create(duration_, static_cast<int16_t>(-delta_[0]), static_cast<int16_t>(-delta_[1]),
                  static_cast<int16_t>(-delta_[2]));
}

// --- blink -----------------------------------------------------------------------------------

Blink* Blink::create(float duration, int blinks) { return createAutoreleased<Blink>(duration, blinks); }

bool Blink::init(float duration, int blinks) {
    // At least one blink, as with 0 the phase would stay at 0 and the node would be hidden until
    // the end.
    blinks_ = std::max(1, blinks);
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originallyVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_) return;
    // The end needs its own case: at t = 1 the phase is back at 0, which below means hidden.
    // Restoring the saved state also returns a node that was hidden at the start to hidden.
    if (t >= 1) {
        target_->setVisible(originallyVisible_);
        return;
    }
    // Each blink is a hidden half followed by a shown half.
    float phase = std::fmod(t * static_cast<float>(blinks_), 1.0f);
    // With 3 blinks, t = 0.1 gives phase 0.3 and hides the node, and t = 0.25 gives phase 0.75 and
    // shows it.
    target_->setVisible(phase >= 0.5f);
}

// Without this, stopping during a hidden half would leave the node invisible. The visibility is
// restored before the base class ends the run, while target_ is still at hand.
void Blink::stop() {
    if (target_) target_->setVisible(originallyVisible_);
    ActionInterval::stop();
}

Blink* Blink::clone() const { return create(duration_, blinks_); }

// --- targeted --------------------------------------------------------------------------------

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    return createAutoreleased<TargetedAction>(target, action);
}

// Both pointers are checked before anything is retained, so after a refusal the members are still
// null and the destructor releases nothing. The duration is read once, here.
bool TargetedAction::init(Node* target, FiniteTimeAction* action) {
    if (!target || !action) return false;
    forced_ = target;
    forced_->retain();
    action_ = action;
    action_->retain();
    return initWithDuration(action->getDuration());
}

TargetedAction::~TargetedAction() {
    if (action_) action_->release();
    if (forced_) forced_->release();
}

// The base class gets the node that runs this action, while the inner action gets forced_; the two
// may differ.
void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    action_->startWithTarget(forced_);
    innerRunning_ = true;
}

// Steps the inner action directly without going through update, so the inner action decides when
// the end has come. It returns the time left unused: 0 while the inner action runs, the inner
// action's leftover on the step where it finishes, and the whole dt after that.
float TargetedAction::step(float dt) {
    if (done_) return dt;
    // No inner action is running, so there is nothing to wait for: finish at once and hand back
    // all the time.
    if (!innerRunning_) {
        done_ = true;
        return dt;
    }
    elapsed_ += dt;
    float leftover = action_->step(dt);
    if (!action_->isDone()) return 0;
    action_->stop();
    innerRunning_ = false;
    // The inner action may have ended at another time than the duration read in init, so elapsed_
    // is set to match a finished action.
    elapsed_ = duration_;
    done_ = true;
    return leftover;
}

void TargetedAction::update(float t) {
    // Reached when an easing drives this action by its progress instead of by time.
    if (!innerRunning_) return;
    if (auto* interval = dynamic_cast<ActionInterval*>(action_)) {
        // An inner interval follows t directly, and its own clock does not advance. It stays
        // marked as running until stop ends it.
        interval->update(t);
    } else if (t >= 1 && !action_->isDone()) {
        // Other inner actions have no progress to show, so they get a single step of zero length
        // at the end; the isDone check keeps a repeated t = 1 from running them twice.
        action_->step(0);
    }
}

void TargetedAction::stop() {
    // step has already stopped an inner action that finished, and the flag keeps it from being
    // stopped a second time.
    if (innerRunning_) {
        action_->stop();
        innerRunning_ = false;
    }
    ActionInterval::stop();
}

// The inner action is cloned, since it carries the state of a run, but the copy aims at the same
// node.
TargetedAction* TargetedAction::clone() const {
    auto* copy = static_cast<FiniteTimeAction*>(action_->clone());
    return create(forced_, copy);
}

// Some actions, such as MoveTo, return null from reverse; this one then has no reverse either.
TargetedAction* TargetedAction::reverse() const {
    FiniteTimeAction* r = action_->reverse();
    return r ? create(forced_, r) : nullptr;
}

}  // namespace engine

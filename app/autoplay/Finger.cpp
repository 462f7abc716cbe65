/*
 * Plays one gesture at a time as touch events: land sends the beginning, step the moves, and lift
 * the end. A hold or swipe needs step called until its time is up, or the touch stays down.
 */
#include "app/autoplay/Finger.h"

#include <algorithm>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace autoplay {
namespace {

// Asked for at each touch, never kept: the director's services are rebuilt when it is reset.
engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

void Finger::land(engine::Vec2 point) {
    // Must come before the fields are overwritten, so that the old touch ends at its own last
    // place.
    lift();
    from_ = to_ = at_ = point;
    seconds_ = elapsed_ = 0;
    down_ = true;
    dispatcher()->dispatchTouchBegan(id_, point);
}

void Finger::tap(engine::Vec2 point) {
    land(point);
    lift();
}

void Finger::hold(engine::Vec2 point, float seconds) {
    land(point);
    seconds_ = std::max(0.0f, seconds);
}

void Finger::swipe(engine::Vec2 from, engine::Vec2 to, float seconds) {
    land(from);
    to_ = to;
    seconds_ = std::max(0.0f, seconds);
}

void Finger::step(float dt) {
    if (!down_) return;
    elapsed_ += dt;
    const bool done = elapsed_ >= seconds_;
    if (to_ != from_) {
        // The last step uses exactly 1, so a frame that overshoots the time still ends the swipe
        // on its target, with that move sent before the lift.
        const float t = done || seconds_ <= 0 ? 1.0f : elapsed_ / seconds_;
        const engine::Vec2 next = from_ + (to_ - from_) * t;
        if (next != at_) {
            at_ = next;
            dispatcher()->dispatchTouchMoved(id_, at_);
        }
    }
    if (done) lift();
}

void Finger::lift() {
    if (!down_) return;
    // Cleared before the event goes out, so a listener that calls lift again does not send a
    // second end.
    down_ = false;
    dispatcher()->dispatchTouchEnded(id_, at_);
}

}  // namespace autoplay

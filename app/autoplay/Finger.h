// A finger on the screen, played through the director's touch dispatcher as the window's mouse
// is: a tap (lands and lifts at once), a hold (lands, lifts after a time) and a swipe (lands,
// moves a little every frame, lifts at the end after a time). Gestures that take time are moved
// on by step(dt), once per frame before the frame runs, so they play across frames as a real
// finger would.
//
// The finger has a touch id of its own, never 0 (the window's mouse), so a person's mouse and
// the autoplayer do not take each other's touches. Points are in design units, origin at the
// bottom left (the running scene's space).
#pragma once

#include "engine/base/Types.h"

namespace autoplay {

class Finger {
public:
    static constexpr int kTouchId = 77;

    explicit Finger(int touchId = kTouchId) : id_(touchId) {}

    // Each gesture starts at once; one still playing is lifted first, where it is.
    void tap(engine::Vec2 point);
    void hold(engine::Vec2 point, float seconds);
    void swipe(engine::Vec2 from, engine::Vec2 to, float seconds);

    // Moves the gesture in progress on by dt: a swipe to its place at that time, and a hold or
    // swipe whose time is up lifts.
    void step(float dt);
    // Lifts the finger where it is, ending a gesture early.
    void lift();

    bool isDown() const { return down_; }
    int touchId() const { return id_; }
    engine::Vec2 position() const { return at_; }

private:
    void land(engine::Vec2 point);

    int id_;
    bool down_ = false;
    engine::Vec2 from_, to_, at_;
    float seconds_ = 0, elapsed_ = 0;
};

}  // namespace autoplay

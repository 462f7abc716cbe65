/*
 * Finds and touches nodes by name in a fresh look at the running scene, and plays timed gestures
 * to their end by running the director's frames itself.
 */
#include "app/autoplay/Touches.h"

#include "app/autoplay/Screen.h"
#include "engine/scene/Director.h"

namespace autoplay {

engine::Node* findShownNode(std::string_view name) {
    const Screen screen = Screen::look();
    const Screen::Shown* s = screen.find(name);
    // The node belongs to the scene, not to the look, so it may be returned after the look is
    // gone.
    return s ? s->node : nullptr;
}

bool tapNode(std::string_view name, Finger& finger) {
    const Screen screen = Screen::look();
    const Screen::Shown* s = screen.findTappable(name);
    if (!s) return false;
    finger.tap(Screen::centre(*s));
    return true;
}

bool tapNode(std::string_view name) {
    Finger finger;
    return tapNode(name, finger);
}

void tapPoint(engine::Vec2 point) { Finger().tap(point); }

void playGesture(Finger& finger, float dt) {
    auto* director = engine::Director::getInstance();
    // dt must be above 0, or a timed gesture would not end. With 1 s and a dt of 0.25 the fourth
    // step lifts, and its frame still runs after the lift.
    while (finger.isDown()) {
        finger.step(dt);
        director->mainLoop(dt);
    }
}

void holdPoint(engine::Vec2 point, float seconds, float dt) {
    Finger finger;
    finger.hold(point, seconds);
    playGesture(finger, dt);
}

void swipe(engine::Vec2 from, engine::Vec2 to, float seconds, float dt) {
    Finger finger;
    finger.swipe(from, to, seconds);
    playGesture(finger, dt);
}

}  // namespace autoplay

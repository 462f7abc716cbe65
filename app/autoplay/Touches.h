// Touches by node name, for the tests and anyone else who drives the running scene as a player:
// find what shows, tap it where it shows, hold, swipe, and run the frames a gesture takes. They
// use the autoplayer's own finger and its idea of what shows (Screen), so a test touches the
// screen exactly as the autoplayer does.
#pragma once

#include <string_view>

#include "app/autoplay/Finger.h"
#include "engine/base/Types.h"

namespace engine {
class Node;
}

namespace autoplay {

// The first shown node of that name in the running scene, or null.
engine::Node* findShownNode(std::string_view name);
// Taps the centre of the shown part of the first shown, enabled node of that name; false (and
// nothing touched) when there is none.
bool tapNode(std::string_view name, Finger& finger);
bool tapNode(std::string_view name);
// Taps a point of the screen (design units).
void tapPoint(engine::Vec2 point);
// Runs frames of dt until the finger's gesture has played out: the finger moves on first, then
// the frame runs, as the hosts do.
void playGesture(Finger& finger, float dt = 1.0f / 60);
// A hold or a swipe, played out over frames of dt.
void holdPoint(engine::Vec2 point, float seconds, float dt = 1.0f / 60);
void swipe(engine::Vec2 from, engine::Vec2 to, float seconds, float dt = 1.0f / 60);

}  // namespace autoplay

// Work handed to the engine's main thread from any thread. The director drains the queue at
// the start of every frame; replies of the network, the platform and the audio device arrive
// through it, so game objects are only ever touched on the main thread.
#pragma once

#include <functional>

namespace engine {

void runOnMainThread(std::function<void()> task);
// Runs every task queued so far (and those they queue in turn are left for the next frame).
// Returns the number run. Called by the director; tests call it to deliver replies.
int drainMainThreadQueue();
// Marks the calling thread as the engine's main thread (the first caller of drain otherwise).
void setMainThread();
bool isMainThread();

}  // namespace engine

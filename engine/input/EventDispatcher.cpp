#include "engine/input/EventDispatcher.h"

namespace engine {

void EventDispatcher::removeEventListenersForTarget(Node*) {}

}  // namespace engine

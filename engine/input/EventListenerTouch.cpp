/*
 * Makes touch listeners, either fresh or as unregistered copies of another.
 */
#include "engine/input/EventListenerTouch.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    EventListenerTouchOneByOne* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    // The node, priority, order and paused state keep their defaults, so the copy can be added
    // elsewhere.
    copy->swallow_ = swallow_;
    copy->enabled_ = enabled_;
    return copy;
}

}  // namespace engine

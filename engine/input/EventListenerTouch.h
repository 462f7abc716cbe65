// Touch listeners, asked one touch at a time. A listener answers onTouchBegan with true to
// claim the touch: it then gets the touch's moves and its end (or cancellation). A swallowing
// listener that claims a touch keeps the listeners below it from seeing that touch at all.
//
//     auto* listener = EventListenerTouchOneByOne::create();
//     listener->setSwallowTouches(true);
//     listener->onTouchBegan = [this](Touch* touch, Event*) {
//         return isPointInNode(this, touch->getLocation());
//     };
//     listener->onTouchEnded = [this](Touch*, Event*) { click(); };
//     director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Ref.h"

namespace engine {

class Node;
class Touch;

// What a listener's callback learns about the event besides the touch.
class Event {
public:
    enum class Type { TouchBegan, TouchMoved, TouchEnded, TouchCancelled };

    Event(Type type, Node* currentTarget) : type_(type), currentTarget_(currentTarget) {}
    Type getType() const { return type_; }
    // The node the called listener is attached to (null for a fixed-priority listener).
    Node* getCurrentTarget() const { return currentTarget_; }
    // No further listener hears of this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    Node* currentTarget_;
    bool stopped_ = false;
};

class EventListenerTouchOneByOne final : public Ref {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    // Returns true to claim the touch. A listener without it never claims one.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    // A disabled listener is passed over, also for touches it claimed earlier.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isPaused() const { return paused_; }
    // True between its addition to the dispatcher and its removal.
    bool isRegistered() const { return registered_; }
    // The node it is attached to, null for a fixed-priority listener or when not registered.
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    // The same callbacks and swallowing, not registered (a listener serves one node).
    EventListenerTouchOneByOne* clone() const;

private:
    friend class EventDispatcher;

    bool swallow_ = false;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    uint64_t order_ = 0;  // order of addition
};

}  // namespace engine

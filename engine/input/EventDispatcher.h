// Delivers touches to listeners.
//
// Order: a touch's start is offered to fixed-priority listeners below 0 (lowest first), then to
// listeners attached to nodes, the node drawn on top first, then to fixed-priority listeners
// above 0. "On top" follows the drawing walk of the running scene: later siblings and higher
// z-orders above earlier and lower ones, a node above its children of negative z-order and below
// the others. Listeners of one node are asked in the order they were added.
//
// A node's listeners are passed over while the node is hidden (it or any ancestor invisible),
// while it is not part of the running scene, and while they are paused. A claimed touch's moves
// and end go to the listeners that claimed it, as long as their node stays in the running scene.
// Listeners and nodes may be added, removed or destroyed from inside any callback.
//
// Sections: listeners · touches from the host.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    // --- listeners ---------------------------------------------------------------------------
    // The listener is kept until removed or until its node is destroyed. A listener serves one
    // place at a time; adding a registered one again is refused (clone it instead).
    void addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* listener, Node* node);
    // `priority` must not be 0: below 0 hears touches before every node, above 0 after them.
    void addEventListenerWithFixedPriority(EventListenerTouchOneByOne* listener, int priority);
    void removeEventListener(EventListenerTouchOneByOne* listener);
    // With `recursive`, also the listeners of every node below.
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    // While disabled, touches from the host are dropped.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    size_t getListenerCount() const { return listeners_.size(); }

    // --- touches from the host ---------------------------------------------------------------
    // Points are in design units (Director::convertFramePointToDesign). Began returns true when
    // some listener claimed the touch. A began for an id that is still down cancels it first.
    bool dispatchTouchBegan(int id, const Vec2& point);
    void dispatchTouchMoved(int id, const Vec2& point);
    void dispatchTouchEnded(int id, const Vec2& point);
    void dispatchTouchCancelled(int id, const Vec2& point);
    // Cancels every touch that is down (the application leaves the foreground).
    void cancelAllTouches();
    bool isTouchDown(int id) const { return touches_.count(id) != 0; }

private:
    using Listener = EventListenerTouchOneByOne;
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<RefPtr<Listener>> claimants;
    };

    bool addListener(Listener* listener);
    void unregister(Listener* listener);
    void forgetClaims(const Listener* listener);
    void setPaused(Node* target, bool recursive, bool paused);
    // The listeners that hear a touch begin, in the order they are asked.
    std::vector<Listener*> listenersInTouchOrder() const;
    void collectInDrawOrder(Node* node, std::vector<Node*>& out) const;
    bool isListening(const Listener* listener, bool requireVisible) const;
    void finishTouch(int id, const Vec2& point, bool cancelled);

    std::vector<Listener*> listeners_;  // retained, in order of addition
    std::unordered_map<const Node*, std::vector<Listener*>> byNode_;
    std::map<int, ActiveTouch> touches_;
    uint64_t nextOrder_ = 1;
    bool enabled_ = true;
};

}  // namespace engine

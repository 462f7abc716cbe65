/*
 * Keeps the registered touch listeners and routes each touch to them. A began call asks the
 * listeners in order and records those that claim the touch under its id; moved, ended and
 * cancelled calls then go to these claimants alone. Since callbacks may change listeners, nodes
 * and touches, each dispatch walks a retained snapshot and checks every listener again just before
 * calling it. The listener list, the per-node index and the claims must agree, so removal of a
 * listener goes through unregister(), which updates all three.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

EventDispatcher::~EventDispatcher() {
    // Dropping the touches first means no cancel callback runs during destruction.
    touches_.clear();
    removeAllEventListeners();
}

// --- listeners -------------------------------------------------------------------------------

bool EventDispatcher::addListener(Listener* listener) {
    assert(listener && "adding a null listener");
    if (!listener) return false;
    if (listener->registered_) {
        log(LogLevel::Error, "a touch listener was added twice; clone it to use it again");
        return false;
    }
    // This reference is the one unregister() gives back. The list and the per-node index hold bare
    // pointers and rely on it.
    listener->retain();
    listener->registered_ = true;
    listener->paused_ = false;
    listener->order_ = nextOrder_++;
    listeners_.push_back(listener);
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(Listener* listener, Node* node) {
    assert(node && "a scene-graph listener needs a node");
    // The node is not retained, so its listeners must be removed before it is destroyed, or the
    // index would keep a dangling key.
    if (!node || !addListener(listener)) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    byNode_[node].push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(Listener* listener, int priority) {
    assert(priority != 0 && "fixed priority 0 belongs to the scene graph");
    // Zero is refused because isListening() takes any other priority to mean that no node needs
    // checking.
    if (priority == 0 || !addListener(listener)) return;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
}

// Removes the listener from every touch but keeps the touch records, so an id stays down until its
// end arrives even with no claimant left.
void EventDispatcher::forgetClaims(const Listener* listener) {
    for (auto& [id, record] : touches_) {
        auto& c = record.claimants;
        c.erase(std::remove_if(c.begin(), c.end(), [&](const RefPtr<Listener>& l) { return l.get() == listener; }),
                c.end());
    }
}

void EventDispatcher::unregister(Listener* listener) {
    if (!listener || !listener->registered_) return;
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    // Cleared early, so a snapshot that still holds this listener skips it and a repeated removal
    // returns at once.
    listener->registered_ = false;
    forgetClaims(listener);
    listeners_.erase(it);
    if (Node* node = listener->node_) {
        auto found = byNode_.find(node);
        if (found != byNode_.end()) {
            auto& list = found->second;
            list.erase(std::remove(list.begin(), list.end(), listener), list.end());
            // No empty list may stay behind, since the draw-order walk takes a node's presence in
            // the index to mean it has listeners.
            if (list.empty()) byNode_.erase(found);
        }
    }
    listener->node_ = nullptr;
    // Last, since freeing the listener frees what its callbacks hold, which may call back here.
    listener->release();
}

void EventDispatcher::removeEventListener(Listener* listener) { unregister(listener); }

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    if (recursive) {
        // The children are alive (the target is not being destroyed when asked for its tree).
        std::vector<RefPtr<Node>> children(target->getChildren().begin(), target->getChildren().end());
        for (auto& child : children) removeEventListenersForTarget(child, true);
    }
    auto found = byNode_.find(target);
    if (found == byNode_.end()) return;
    // unregister() edits this very list and erases it once empty, so the loop needs its own
    // retained copy.
    std::vector<RefPtr<Listener>> doomed(found->second.begin(), found->second.end());
    for (auto& listener : doomed) unregister(listener);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<Listener>> doomed(listeners_.begin(), listeners_.end());
    for (auto& listener : doomed) unregister(listener);
    // No touch has anyone left to hear of it.
    touches_.clear();
}

// Sets the flag only on listeners attached at this moment; one added later starts unpaused.
void EventDispatcher::setPaused(Node* target, bool recursive, bool paused) {
    if (!target) return;
    if (recursive)
        for (Node* child : target->getChildren()) setPaused(child, true, paused);
    auto found = byNode_.find(target);
    if (found == byNode_.end()) return;
    for (Listener* listener : found->second) listener->paused_ = paused;
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    setPaused(target, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    setPaused(target, recursive, false);
}

// --- order -----------------------------------------------------------------------------------

void EventDispatcher::collectInDrawOrder(Node* node, std::vector<Node*>& out) const {
    // The same walk as drawing: hidden subtrees are skipped, negative z-orders come first.
    if (!node->isVisible()) return;
    // Both loops below need the children sorted by z-order, so that the negative ones form the
    // front of the list.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collectInDrawOrder(children[i], out);
    // The node itself is drawn between its negative children and the rest, so it is listed at this
    // point.
    if (byNode_.count(node)) out.push_back(node);
    for (; i < children.size(); ++i) collectInDrawOrder(children[i], out);
}

// Builds the order afresh on each call, so changes in the tree count from the next touch on. Fixed
// priorities 5, -1 and -3 plus some nodes give -3, -1, the nodes from top to bottom, then 5. The
// sort is stable, so equal priorities keep the order of addition.
std::vector<EventDispatcher::Listener*> EventDispatcher::listenersInTouchOrder() const {
    std::vector<Listener*> fixed;
    for (Listener* l : listeners_)
        if (!l->node_) fixed.push_back(l);
    std::stable_sort(fixed.begin(), fixed.end(),
                     [](const Listener* a, const Listener* b) { return a->fixedPriority_ < b->fixedPriority_; });

    std::vector<Listener*> ordered;
    ordered.reserve(listeners_.size());
    for (Listener* l : fixed)
        if (l->fixedPriority_ < 0) ordered.push_back(l);
    Scene* scene = Director::getInstance()->getRunningScene();
    // Without a running scene only fixed-priority listeners are asked.
    if (scene && !byNode_.empty()) {
        std::vector<Node*> drawn;
        collectInDrawOrder(scene, drawn);
        // Walked backwards, since the node drawn last is on top. The lookup cannot fail because
        // only nodes found in the index were collected.
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
            for (Listener* l : byNode_.at(*it)) ordered.push_back(l);
    }
    for (Listener* l : fixed)
        if (l->fixedPriority_ > 0) ordered.push_back(l);
    return ordered;
}

bool EventDispatcher::isListening(const Listener* listener, bool requireVisible) const {
    if (!listener->registered_ || !listener->enabled_ || listener->paused_) return false;
    if (listener->fixedPriority_ != 0) return true;
    const Node* node = listener->node_;
    // Visibility is required only for a touch's start: a node hidden in mid-drag still hears the
    // moves and the end.
    return node && node->isRunning() && (!requireVisible || node->isVisibleInTree());
}

// --- touches from the host -------------------------------------------------------------------

namespace {

// What a dispatch keeps alive while it calls out: callbacks may remove or destroy both.
struct Held {
    RefPtr<EventListenerTouchOneByOne> listener;
    RefPtr<Node> node;
};

}  // namespace

bool EventDispatcher::dispatchTouchBegan(int id, const Vec2& point) {
    if (!enabled_) return false;
    // An id that is still down is first cancelled at its last known place, so its old claimants
    // are not left waiting for an end.
    if (auto stale = touches_.find(id); stale != touches_.end())
        finishTouch(id, stale->second.touch->getLocation(), true);

    RefPtr<Touch> touch(Touch::create(id, point));
    std::vector<Held> held;
    for (Listener* l : listenersInTouchOrder()) held.push_back({l, l->node_});
    // Recorded before any callback runs, so that a callback can already end or cancel this touch.
    touches_[id] = ActiveTouch{touch, {}};

    for (const Held& h : held) {
        Listener* l = h.listener.get();
        // Checked at each listener's turn, because an earlier callback may have removed, paused or
        // hidden it.
        if (!l->onTouchBegan || !isListening(l, true)) continue;
        Event event(Event::Type::TouchBegan, l->node_);
        bool claims = l->onTouchBegan(touch.get(), &event);
        // A callback may have ended this touch or started another with the same id.
        auto record = touches_.find(id);
        // Comparing the Touch pointer tells this touch from a new one with the same id; the
        // reference held here keeps its address from being reused.
        if (record == touches_.end() || record->second.touch.get() != touch.get()) return claims;
        // A listener that removed itself inside its own callback must not become a claimant, as
        // its claims were already cleared.
        if (claims && l->registered_) record->second.claimants.push_back(l);
        // Swallowing takes effect only together with a claim, while a stopped event ends the round
        // either way.
        if ((claims && l->swallow_) || event.isStopped()) break;
    }
    auto record = touches_.find(id);
    if (record == touches_.end() || record->second.touch.get() != touch.get()) return false;
    // With no claimant the record is dropped, so later moves and ends of this id are ignored.
    if (record->second.claimants.empty()) {
        touches_.erase(record);
        return false;
    }
    return true;
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& point) {
    auto record = touches_.find(id);
    if (!enabled_ || record == touches_.end()) return;
    // This reference keeps the touch alive if a callback ends it and its record is erased.
    RefPtr<Touch> touch = record->second.touch;
    touch->moveTo(point);
    std::vector<Held> held;
    // Copied because a callback that removes a listener edits the claimant list.
    for (const auto& l : record->second.claimants) held.push_back({l, l->node_});
    for (const Held& h : held) {
        Listener* l = h.listener.get();
        if (!l->onTouchMoved || !isListening(l, false)) continue;
        Event event(Event::Type::TouchMoved, l->node_);
        l->onTouchMoved(touch.get(), &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& point) { finishTouch(id, point, false); }

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& point) { finishTouch(id, point, true); }

void EventDispatcher::finishTouch(int id, const Vec2& point, bool cancelled) {
    auto record = touches_.find(id);
    if (record == touches_.end()) return;
    // The touch is over before anyone hears of it, so a callback that starts a new touch with
    // the same id starts it cleanly.
    ActiveTouch finished = std::move(record->second);
    touches_.erase(record);
    // While disabled the id is still freed, but no listener is called.
    if (!enabled_) return;
    finished.touch->moveTo(point);
    std::vector<Held> held;
    for (const auto& l : finished.claimants) held.push_back({l, l->node_});
    for (const Held& h : held) {
        Listener* l = h.listener.get();
        // Ended and cancelled touches share this path and differ only in the callback and event
        // type chosen.
        const auto& callback = cancelled ? l->onTouchCancelled : l->onTouchEnded;
        if (!callback || !isListening(l, false)) continue;
        Event event(cancelled ? Event::Type::TouchCancelled : Event::Type::TouchEnded, l->node_);
        callback(finished.touch.get(), &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::cancelAllTouches() {
    // The ids are copied because finishing a touch erases its map entry.
    std::vector<int> ids;
    for (const auto& [id, record] : touches_) ids.push_back(id);
    for (int id : ids) {
        auto record = touches_.find(id);
        // A callback for an earlier id may already have ended this one.
        if (record != touches_.end()) finishTouch(id, record->second.touch->getLocation(), true);
    }
}

}  // namespace engine

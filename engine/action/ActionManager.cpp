#include "engine/action/ActionManager.h"

#include <algorithm>
#include <cassert>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace engine {

void ActionManager::addAction(Action* action, Node* target) {
    assert(action && target);
    if (action->isAttached()) return;  // an action runs on one node at a time
    auto& list = target->runningActionsForManager();
    if (target->actionSlot_ < 0) {
        target->actionSlot_ = static_cast<int>(targets_.size());
        targets_.push_back(target);
    }
    action->retain();
    action->setAttached(true);
    list.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::detach(Node* target, size_t index) {
    auto& list = target->runningActionsForManager();
    Action* action = list[index];
    list.erase(list.begin() + static_cast<long>(index));
    action->setAttached(false);
    if (action->getTarget()) action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->isAttached()) return;
    Node* target = action->getOriginalTarget();
    if (!target) return;
    auto& list = target->runningActionsForManager();
    auto it = std::find(list.begin(), list.end(), action);
    if (it != list.end()) detach(target, static_cast<size_t>(it - list.begin()));
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto& list = target->runningActionsForManager();
    while (!list.empty()) detach(target, list.size() - 1);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto& list = target->runningActionsForManager();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->getTag() == tag) {
            detach(target, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    auto& list = target->runningActionsForManager();
    for (size_t i = list.size(); i-- > 0;)
        if (i < list.size() && list[i]->getTag() == tag) detach(target, i);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (Action* a : const_cast<Node*>(target)->runningActionsForManager())
        if (a->getTag() == tag) return a;
    return nullptr;
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<int>(const_cast<Node*>(target)->runningActionsForManager().size());
}

void ActionManager::forgetTarget(Node* target) {
    removeAllActionsFromTarget(target);
    if (target->actionSlot_ >= 0) dropTarget(static_cast<size_t>(target->actionSlot_));
}

void ActionManager::dropTarget(size_t index) {
    targets_[index]->actionSlot_ = -1;
    targets_[index] = nullptr;
    ++holes_;
    // Closing the holes at once would make tearing down a scene of n nodes take n² steps.
    if (!updating_ && holes_ * 2 > targets_.size()) compact();
}

void ActionManager::compact() {
    size_t out = 0;
    for (size_t i = 0; i < targets_.size(); ++i) {
        Node* t = targets_[i];
        if (!t) continue;
        t->actionSlot_ = static_cast<int>(out);
        targets_[out++] = t;
    }
    targets_.resize(out);
    holes_ = 0;
}

// The targets are far apart in memory and their actions further still: what the steps a few
// targets ahead will read is asked for in stages, each stage reading only what an earlier one
// brought in (the node, then its list of actions, then the actions).
void ActionManager::prefetchAhead(size_t ti) const {
    const size_t count = targets_.size();
    if (ti + 4 < count && targets_[ti + 4]) {
        const char* node = reinterpret_cast<const char*>(targets_[ti + 4]);
        __builtin_prefetch(node);
        __builtin_prefetch(node + 128);
        __builtin_prefetch(node + 192);
    }
    if (ti + 2 < count && targets_[ti + 2])
        __builtin_prefetch(targets_[ti + 2]->runningActionsForManager().data());
    if (ti + 1 < count && targets_[ti + 1])
        for (const Action* action : targets_[ti + 1]->runningActionsForManager()) __builtin_prefetch(action);
}

void ActionManager::update(float dt) {
    updating_ = true;
    const size_t count = targets_.size();
    for (size_t ti = 0; ti < count; ++ti) {
        prefetchAhead(ti);
        Node* target = targets_[ti];
        if (!target) continue;
        if (target->isRunning() && !target->isPaused() && !target->runningActionsForManager().empty()) {
            stepActions(target, dt);
            if (targets_[ti] != target) continue;  // the node was destroyed by its own actions
        }
        // Nodes without actions leave the list so the walk stays short.
        if (target->runningActionsForManager().empty()) dropTarget(ti);
    }
    updating_ = false;
    if (holes_ > 0) compact();
}

void ActionManager::stepActions(Node* target, float dt) {
    auto& list = target->runningActionsForManager();
    target->retain();  // a callback may remove the node from the scene
    const size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Action* action = list[i];
        action->retain();
        action->step(dt);
        // The action may have been stopped, or the list changed, inside its own step.
        if (action->isAttached() && action->isDone()) {
            auto it = std::find(list.begin(), list.end(), action);
            if (it != list.end()) {
                size_t at = static_cast<size_t>(it - list.begin());
                detach(target, at);
                if (at <= i) --i;
            }
        } else if (i < list.size() && list[i] != action) {
            auto it = std::find(list.begin(), list.end(), action);
            i = it == list.end() ? i - 1 : static_cast<size_t>(it - list.begin());
        }
        action->release();
    }
    target->release();
}

size_t ActionManager::targetCount() const { return targets_.size() - holes_; }

}  // namespace engine

/*
 * Runs per-frame node updates and keyed timers, both held in vectors that code called from
 * update() may change while it is being walked. Removal therefore only marks an entry: a node's
 * slot becomes null, a timer gets its removed flag, and compact() drops both once no walk is
 * running. Each scheduled node stores its own index in schedulerSlot_, so unscheduling needs no
 * search. Targets are raw pointers that update() dereferences, so a node must be unscheduled
 * before it is destroyed.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace engine {

void Scheduler::scheduleUpdate(Node* target) {
    // A slot of 0 or more means the node is already listed, so a second call neither duplicates it
    // nor changes its place.
    if (target->schedulerSlot_ >= 0) return;
    target->schedulerSlot_ = static_cast<int>(updates_.size());
    updates_.push_back(target);
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (target->schedulerSlot_ < 0) return;
    updates_[static_cast<size_t>(target->schedulerSlot_)] = nullptr;
    target->schedulerSlot_ = -1;
    holes_ = true;
    // During a walk the hole stays, because compacting would shift nodes under the loop index and
    // one would be skipped.
    if (!updating_) compact();
}

Scheduler::Timer* Scheduler::find(const std::string& key, const Node* target) const {
    for (const auto& t : timers_)
        if (!t->removed && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::schedule(Callback callback, Node* target, float interval, int repeat, float delay,
                         const std::string& key) {
    // An equal key and target replaces the old timer; the new one starts from zero at the end of
    // the list.
    if (Timer* old = find(key, target)) old->removed = true;
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval < 0 ? 0 : interval;
    timer->repeat = repeat;
    timer->delay = delay < 0 ? 0 : delay;
    timer->delayDone = timer->delay <= 0;
    timers_.push_back(std::move(timer));
    holes_ = true;
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    if (Timer* t = find(key, target)) {
        t->removed = true;
        holes_ = true;
    }
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    return find(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (auto& t : timers_)
        if (t->target == target) t->removed = true;
    holes_ = true;
}

void Scheduler::unscheduleAll() {
    for (Node* n : updates_)
        if (n) n->schedulerSlot_ = -1;
    // Keeps the length, so a walk in progress still indexes valid slots and finds only nulls.
    updates_.assign(updates_.size(), nullptr);
    for (auto& t : timers_) t->removed = true;
    holes_ = true;
    if (!updating_) compact();
}

void Scheduler::compact() {
    size_t out = 0;
    for (Node* n : updates_) {
        if (!n) continue;
        // Moving a node down changes its index, so its stored slot must follow or a later
        // unschedule would clear another node.
        n->schedulerSlot_ = static_cast<int>(out);
        updates_[out++] = n;
    }
    updates_.resize(out);
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->removed; });
    holes_ = false;
}

void Scheduler::update(float dt) {
    updating_ = true;
    // The count is fixed first: nodes added by an update wait for the next frame.
    const size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        Node* n = updates_[i];
        if (!n || !n->isRunning() || n->isPaused()) continue;
        n->update(dt);
    }
    // Timers added while running start next frame; each one fires at most once per interval
    // of elapsed time, and a long frame fires an interval timer as often as it has elapsed.
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer* t = timers_[i].get();
        // Tested before the target is touched, as the target of a removed timer may be gone.
        if (t->removed) continue;
        if (t->target && (!t->target->isRunning() || t->target->isPaused())) continue;
        t->elapsed += dt;
        if (!t->delayDone) {
            if (t->elapsed + kActionTimeEpsilon < t->delay) continue;
            // Time past the delay counts towards the interval: delay 1 reached at 1.2 leaves 0.2.
            t->elapsed -= t->delay;
            t->delayDone = true;
            t->elapsed = std::max(0.0, t->elapsed);
            t->runs++;
            if (t->repeat >= 0 && t->runs > t->repeat) t->removed = true;
            t->callback(static_cast<float>(t->delay));
            if (t->interval <= 0) t->elapsed = 0;
            continue;
        }
        if (t->interval <= 0) {
            float frame = static_cast<float>(t->elapsed);
            t->elapsed = 0;
            t->runs++;
            if (t->repeat >= 0 && t->runs > t->repeat) t->removed = true;
            t->callback(frame);
            continue;
        }
        while (!t->removed && t->elapsed + kActionTimeEpsilon >= t->interval) {
            t->elapsed -= t->interval;
            t->runs++;
            // Set before the callback, so isScheduled() is already false in the last run. With
            // repeat 2, the third run makes runs 3 and ends the timer.
            if (t->repeat >= 0 && t->runs > t->repeat) t->removed = true;
            t->callback(t->interval);
        }
    }
    updating_ = false;
    if (holes_) compact();
}

}  // namespace engine

/*
 * Advances timed and instant actions on a node and combines them in order, side by side or in
 * repeated rounds. An action is given its target by startWithTarget, then driven by step until
 * isDone; step returns the time it did not need, which sequences and repeats feed to the next part
 * so that no time is lost between parts. The four containers retain their children in init and
 * release them in the destructor. A null target_ marks a stopped action, and the containers test
 * it after stepping a child because a callback may have stopped them meanwhile.
 */
#include "engine/action/Action.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Node.h"

namespace engine {

// --- base classes ----------------------------------------------------------------------------

void Action::startWithTarget(Node* target) {
    originalTarget_ = target_ = target;
    done_ = false;
}

// Clears only target_: originalTarget_ still holds the last node and done_ keeps its value.
void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(float duration) {
    // A negative duration becomes zero, which step completes on its first call.
    duration_ = duration < 0 ? 0 : duration;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

// With a duration of 0.5 and 0.49 elapsed, a dt of 0.02 reaches 0.51: update gets exactly 1 and
// about 0.01 is returned for whatever follows.
float ActionInterval::step(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    // The tolerance ends an action whose summed steps fall just short of the duration through
    // rounding, instead of costing it one more frame. The leftover could then be slightly
    // negative, hence the clamp to zero. Testing for zero duration first also keeps the division
    // below from dividing by zero.
    if (duration_ <= 0 || elapsed_ + kActionTimeEpsilon >= duration_) {
        float leftover = duration_ <= 0 ? dt : static_cast<float>(std::max(0.0, elapsed_ - duration_));
        elapsed_ = duration_;
        update(1.0f);
        done_ = true;
        return leftover;
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

float ActionInstant::step(float dt) {
    if (done_) return dt;
    // Set before execute, so that a callback which starts this action again leaves done_ false and
    // the new run stands.
    done_ = true;
    execute();
    return dt;
}

namespace {

template <class T>
void retainAll(const std::vector<T*>& actions) {
    for (auto* a : actions) a->retain();
}
template <class T>
void releaseAll(std::vector<T*>& actions) {
    for (auto* a : actions) a->release();
    actions.clear();
}
// The copies are not retained here; the create call that receives the list does that.
template <class T>
std::vector<FiniteTimeAction*> cloneAll(const std::vector<T*>& actions) {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions.size());
    for (auto* a : actions) copies.push_back(a->clone());
    return copies;
}

}  // namespace

// --- Sequence --------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

// Nulls are refused before anything is stored or retained, so after a failed init the destructor
// finds an empty list. An empty list is accepted: its duration is zero and step finishes at once,
// returning all of dt.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0;
    for (auto* a : actions) {
        if (!a) return false;
        total += a->getDuration();
    }
    actions_ = actions;
    retainAll(actions_);
    return initWithDuration(total);
}

Sequence::~Sequence() { releaseAll(actions_); }

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// With two parts of 0.5 and a first dt of 0.6, the first part ends and returns 0.1, and the second
// starts and advances by that 0.1 in the same call.
float Sequence::step(float dt) {
    if (done_) return dt;
    float remaining = dt;
    // Each part takes what it needs; what it leaves goes to the next part in the same step.
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            // Each part starts only when its turn comes, so one that records the node's state at
            // its start sees what the earlier parts left.
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        remaining = action->step(remaining);
        // Run again from inside this step (a callback that starts it over): the new run
        // starts with the next step, from its first part.
        if (!currentStarted_) return 0;
        if (!action->isDone()) return 0;
        action->stop();
        ++current_;
        currentStarted_ = false;
        if (done_ || !target_) return remaining;  // stopped from inside a callback
    }
    done_ = true;
    return remaining;
}

void Sequence::stop() {
    // Only the part in progress needs stopping: step has already stopped the earlier ones, and the
    // later ones have not started.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    ActionInterval::stop();
}

Sequence* Sequence::clone() const { return create(cloneAll(actions_)); }

// Both the order and each part are reversed: A then B becomes reversed B then reversed A. One part
// without a reverse makes the whole result null.
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

// --- Spawn -----------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (auto* a : actions) {
        if (!a) return false;
        longest = std::max(longest, a->getDuration());
    }
    actions_ = actions;
    retainAll(actions_);
    return initWithDuration(longest);
}

Spawn::~Spawn() { releaseAll(actions_); }

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Sized here to match actions_, since step indexes it without a check; startWithTarget must
    // therefore come before step.
    finished_.assign(actions_.size(), false);
    for (auto* a : actions_) a->startWithTarget(target);
}

// Every unfinished child gets the full dt and its own leftover is ignored. The leftover returned
// is measured against the longest child: with durations 0.2 and 0.5 and 0.6 elapsed, it is 0.1.
float Spawn::step(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    bool all = true;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        actions_[i]->step(dt);
        if (actions_[i]->isDone()) {
            actions_[i]->stop();
            finished_[i] = true;
        } else {
            all = false;
        }
        if (!target_) return 0;  // stopped from inside a callback
    }
    if (!all) return 0;
    done_ = true;
    return static_cast<float>(std::max(0.0, elapsed_ - duration_));
}

void Spawn::stop() {
    // The size test covers a stop before the first start, when finished_ is still empty.
    for (size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

Spawn* Spawn::clone() const { return create(cloneAll(actions_)); }

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto* a : actions_) {
        FiniteTimeAction* r = a->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

// --- Repeat ----------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    inner_ = action;
    inner_->retain();
    times_ = times;
    // Zero times gives a zero duration; the inner action is then never started, and step completes
    // without touching it.
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

// With an inner duration of 0.5, three times and a first dt of 1.2, two rounds finish and the
// third is left 0.2 in.
float Repeat::step(float dt) {
    if (done_) return dt;
    float remaining = dt;
    while (completed_ < times_) {
        remaining = inner_->step(remaining);
        if (!inner_->isDone()) return 0;
        inner_->stop();
        ++completed_;
        if (!target_) return remaining;
        // Rounds that take no time (instants) all run in the step that reaches them: their
        // number is fixed, so the loop ends.
        if (completed_ < times_) inner_->startWithTarget(target_);
    }
    done_ = true;
    return remaining;
}

void Repeat::stop() {
    // While completed_ is below times_ a round is under way; once they are equal, step has already
    // stopped the last one.
    if (completed_ < times_) inner_->stop();
    ActionInterval::stop();
}

// The inner action is cloned too, because its progress and target cannot be shared by two running
// repeats.
Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r, times_) : nullptr;
}

// --- RepeatForever ---------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) return false;
    inner_ = action;
    inner_->retain();
    return true;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

// done_ is never set and no leftover is ever returned, so anything placed after this action in a
// sequence is not reached.
float RepeatForever::step(float dt) {
    float remaining = dt;
    // A round that takes no time runs once per step: a loop of instants never spins. Nor does
    // a round shorter than the end tolerance, whose leftover may round back to the whole step.
    for (int rounds = 0; target_; ++rounds) {
        remaining = inner_->step(remaining);
        if (!inner_->isDone() || !target_) return 0;
        inner_->stop();
        // Restarted before the leftover is examined, so every return that follows leaves the inner
        // action ready for the next step.
        inner_->startWithTarget(target_);
        if (remaining <= 0 || (inner_->getDuration() <= kActionTimeEpsilon && rounds > 0)) return 0;
    }
    return 0;
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r) : nullptr;
}

// --- delay and call --------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAutoreleased<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

void CallFunc::execute() {
    // Calling an empty std::function would throw, so an action created without a function does
    // nothing.
    if (function_) function_();
}

}  // namespace engine

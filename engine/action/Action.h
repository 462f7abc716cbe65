// Actions: things a node does over time. Every action consumes the time it needs from a step
// and hands the rest back, so a sequence ends exactly when the sum of its parts says, whatever
// the frame length.
//
// Sections: base classes · composition (sequence, spawn, repeat) · delay and call.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Times closer than this to an action's end count as the end: frame times summed in floating
// point must not push an action one frame late.
inline constexpr double kActionTimeEpsilon = 1e-6;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    // Called when the action ends or is stopped; the target is forgotten.
    virtual void stop();
    // Not virtual: asked after every step of every action. An action that never ends (a
    // repeat for ever) simply never sets done_.
    bool isDone() const { return done_; }
    // Advances the action by dt seconds; returns the part of dt it did not need (0 while it
    // is still running).
    virtual float step(float dt) = 0;
    virtual Action* clone() const = 0;
    // The reverse action, or null when there is none.
    virtual Action* reverse() const { return nullptr; }

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTarget(Node* target) { target_ = target; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // Bookkeeping of the node that runs it.
    bool isAttached() const { return attached_; }
    void setAttached(bool attached) { attached_ = attached; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    bool done_ = false;

private:
    int tag_ = kInvalidTag;
    bool attached_ = false;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float duration_ = 0;
};

// An action that lasts a fixed time. Subclasses implement update(t) for t from 0 to 1.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    // Moves the action to its state at t (0 at the start, 1 at the end).
    virtual void update(float t) = 0;
    double getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    double elapsed_ = 0;
};

// An action that happens at once: it takes no time and hands the whole step back.
class ActionInstant : public FiniteTimeAction {
public:
    float step(float dt) override;
    virtual void execute() = 0;
    ActionInstant* clone() const override = 0;
};

// --- composition -----------------------------------------------------------------------------

// Runs its actions one after another.
class Sequence final : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void update(float) override {}
    void stop() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;
    ~Sequence() override;

private:
    std::vector<FiniteTimeAction*> actions_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions at the same time; done when the longest is.
class Spawn final : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void update(float) override {}
    void stop() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;
    ~Spawn() override;

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<bool> finished_;
};

// Runs an action a given number of times.
class Repeat final : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void update(float) override {}
    void stop() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_; }
    ~Repeat() override;

private:
    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 0;
    unsigned completed_ = 0;
};

// Runs an action again and again until it is stopped.
class RepeatForever final : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_; }
    ~RepeatForever() override;

private:
    FiniteTimeAction* inner_ = nullptr;
};

// --- delay and call --------------------------------------------------------------------------

class DelayTime final : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    void update(float) override {}
    DelayTime* clone() const override { return create(duration_); }
    DelayTime* reverse() const override { return create(duration_); }
};

class CallFunc final : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);
    void execute() override;
    CallFunc* clone() const override { return create(function_); }
    CallFunc* reverse() const override { return create(function_); }

private:
    std::function<void()> function_;
};

}  // namespace engine

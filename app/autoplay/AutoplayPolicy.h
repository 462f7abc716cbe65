// A policy plays one part of the game the way a player would: looking at the screen and the
// facts the game publishes, it answers with what the finger should do next, or with nothing.
// The autoplayer asks its policies in priority order each time it may act; the first that
// answers acts, and the others wait for the next turn.
//
// A policy is a small class of its own (app/autoplay/policies/), made by a factory function
// declared in Policies.h and listed once, at its priority, in PolicyList.cpp.
#pragma once

#include <optional>
#include <string_view>

#include "engine/base/Types.h"

namespace engine {
class Facts;
class Node;
}  // namespace engine

namespace autoplay {

class Screen;

// What the finger does.
struct AutoplayAction {
    enum class Kind {
        Tap,    // lands on `at` and lifts at once
        Hold,   // lands on `at` and lifts after `seconds`
        Swipe,  // lands on `at`, slides to `to` and lifts there after `seconds`
        Wait,   // touches nothing; no other policy acts for `seconds` (waiting for the screen
                // to settle after a tap, as a player would)
    };
    Kind kind = Kind::Tap;
    engine::Vec2 at, to;
    float seconds = 0;
    // The node aimed at, when the action aims at one: policies that watch panels learn from it
    // which panel is being worked in. Valid only while the action is announced.
    const engine::Node* target = nullptr;

    static AutoplayAction tap(engine::Vec2 at, const engine::Node* target = nullptr) {
        return {Kind::Tap, at, at, 0, target};
    }
    static AutoplayAction hold(engine::Vec2 at, float seconds, const engine::Node* target = nullptr) {
        return {Kind::Hold, at, at, seconds, target};
    }
    static AutoplayAction swipe(engine::Vec2 from, engine::Vec2 to, float seconds) {
        return {Kind::Swipe, from, to, seconds, nullptr};
    }
    static AutoplayAction wait(float seconds) { return {Kind::Wait, {}, {}, seconds, nullptr}; }
};

// What a policy is told when it is asked.
struct AutoplayTurn {
    const Screen& screen;
    const engine::Facts& facts;
    float dt;    // the time of this frame, in seconds
    double now;  // game time since the autoplayer started, in seconds
    // The player's sittings: the first is 0, and each return from the background starts the
    // next one at `sittingStart` (game time, as `now`).
    int sitting = 0;
    double sittingStart = 0;
};

class AutoplayPolicy {
public:
    virtual ~AutoplayPolicy() = default;

    // The name the run's summary counts its actions under ("summon", "footerTour").
    virtual std::string_view name() const = 0;
    // Every turn, before any policy is asked: for policies that keep an eye on the screen
    // (how long something has shown) whether or not they end up acting.
    virtual void watch(const AutoplayTurn&) {}
    // What to do on this screen now, or nothing.
    virtual std::optional<AutoplayAction> next(const AutoplayTurn& turn) = 0;
    // An action is about to start: this policy's own (`mine`) or another's.
    virtual void noticeAction(const AutoplayTurn&, const AutoplayAction&, bool /*mine*/) {}
};

}  // namespace autoplay

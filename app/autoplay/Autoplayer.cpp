/*
 * Drives one finger from a list of policies, on a clock that is the sum of the frame times it is
 * given. In each frame the clock and finger move first, then mayAct decides whether there is a
 * turn; in a turn one look at the screen serves every policy, and at most one action starts. The
 * counts kept along the way become the closing summary, so that must be collected before
 * uninstall.
 */
#include "app/autoplay/Autoplayer.h"

#include <utility>

#include "app/autoplay/Policies.h"
#include "app/autoplay/Screen.h"
#include "engine/base/JsonText.h"
#include "engine/platform/Facts.h"
#include "engine/scene/Node.h"

namespace autoplay {

// The counts are sized from the member, not the moved-from parameter, which relies on policies_
// being declared before counts_.
Autoplayer::Autoplayer(PolicyList policies) : policies_(std::move(policies)), counts_(policies_.size(), 0) {}

void Autoplayer::frame(float dt) {
    now_ += dt;
    finger_.step(dt);
    // Facts are watched in every frame, even while a gesture or wait blocks a turn; the screen is
    // looked at only in a turn.
    features_.watchFacts(engine::Facts::get(), now_);
    if (!mayAct()) return;
    const Screen screen = Screen::look();
    features_.watchScreen(screen);
    const AutoplayTurn turn{screen, engine::Facts::get(), dt, now_, sitting_, sittingStart_};
    // A separate pass, since the asking below stops at the first answer and later policies would
    // miss the turn.
    for (auto& policy : policies_) policy->watch(turn);
    for (size_t i = 0; i < policies_.size(); ++i) {
        const std::optional<AutoplayAction> action = policies_[i]->next(turn);
        if (!action) continue;
        // Everyone hears of it before the touch, while the node it aims at surely still exists.
        for (size_t j = 0; j < policies_.size(); ++j) policies_[j]->noticeAction(turn, *action, i == j);
        // counts_ runs parallel to policies_, so `i` picks the policy's own count.
        if (action->kind != AutoplayAction::Kind::Wait) ++counts_[i];
        if (action->target && (action->kind == AutoplayAction::Kind::Tap || action->kind == AutoplayAction::Kind::Hold))
            features_.noticeTap(action->target->getName(), now_);
        start(*action);
        return;
    }
}

void Autoplayer::beginSitting() {
    if (finger_.isDown()) finger_.lift();
    ++sitting_;
    sittingStart_ = now_;
    // Drops a wait left from the last sitting. lastStart_ stays, so the gap between actions still
    // holds across the return.
    waitUntil_ = 0;
}

bool Autoplayer::mayAct() const {
    if (finger_.isDown() || now_ < waitUntil_) return false;
    // The gap runs from start to start: after an action at 1.0 the next may start from 1.2.
    // started_ lets the very first action go without a gap.
    return !started_ || now_ - lastStart_ >= kActionGap;
}

void Autoplayer::start(const AutoplayAction& action) {
    using Kind = AutoplayAction::Kind;
    if (action.kind == Kind::Wait) {
        // A wait leaves lastStart_ and total_ alone: one of 0.5 seconds at 3.0 simply blocks turns
        // until 3.5.
        waitUntil_ = now_ + action.seconds;
        return;
    }
    ++total_;
    started_ = true;
    lastStart_ = now_;
    switch (action.kind) {
        case Kind::Tap: finger_.tap(action.at); break;
        case Kind::Hold: finger_.hold(action.at, action.seconds); break;
        case Kind::Swipe: finger_.swipe(action.at, action.to, action.seconds); break;
        case Kind::Wait: break;
    }
}

// Sums over every policy with this name; an unknown name gives 0.
long Autoplayer::actionsBy(std::string_view policy) const {
    long n = 0;
    for (size_t i = 0; i < policies_.size(); ++i)
        if (policies_[i]->name() == policy) n += counts_[i];
    return n;
}

engine::SummaryMembers Autoplayer::summary() const {
    std::string by;
    for (size_t i = 0; i < policies_.size(); ++i) {
        if (i) by += ',';
        by += engine::jsonQuoted(policies_[i]->name()) + ":" + std::to_string(counts_[i]);
    }
    // The value is finished JSON text, because the headless host pastes it after the key unquoted.
    engine::SummaryMembers members{{"autoplay", "{\"actions\":" + std::to_string(total_) + ",\"byPolicy\":{" + by + "}}"}};
    for (auto& member : features_.summary(now_)) members.push_back(std::move(member));
    return members;
}

std::shared_ptr<Autoplayer> makeAutoplayer() { return std::make_shared<Autoplayer>(makePolicies()); }

void install(std::shared_ptr<Autoplayer> autoplayer) {
    // Both lambdas share ownership, so the autoplayer lives on after the caller lets go of its
    // pointer.
    engine::setAutoplayer([autoplayer](float dt) { autoplayer->frame(dt); });
    engine::addSummaryProvider("autoplay", [autoplayer] { return autoplayer->summary(); });
}

void uninstall() {
    engine::setAutoplayer({});
    engine::addSummaryProvider("autoplay", {});
}

}  // namespace autoplay

// The autoplayer: plays the running scene like a patient person, through one finger. Once per
// frame, before the frame runs, the host calls frame(dt); a gesture in progress moves on, and
// when the finger is free and the last action started at least kActionGap seconds of game time
// ago, the policies are shown the screen and asked in priority order; the first that answers
// acts.
//
// It sees only the engine: the running scene's named nodes (Screen) and the facts board, and it
// acts only through the touch dispatcher, so it plays any screen that names what a player can
// touch, and plays it as a player can.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/autoplay/AutoplayPolicy.h"
#include "app/autoplay/Features.h"
#include "app/autoplay/Finger.h"
#include "engine/platform/HostHooks.h"

namespace autoplay {

using PolicyList = std::vector<std::unique_ptr<AutoplayPolicy>>;

class Autoplayer {
public:
    // A person cannot tap faster than this, and neither does the autoplayer.
    static constexpr double kActionGap = 0.2;

    explicit Autoplayer(PolicyList policies);

    void frame(float dt);
    // The game came back from the background: the player picks the phone up again. A gesture
    // still down is lifted (the finger left the screen with the player).
    void beginSitting();
    int sitting() const { return sitting_; }

    // Actions started, in all and by one policy (waits are not actions: nothing is touched).
    long actions() const { return total_; }
    long actionsBy(std::string_view policy) const;
    // The summary members: "autoplay":{"actions":N,"byPolicy":{"summon":n,...}}, every policy
    // named in priority order, and the feature log's "features" and "stuck" (Features.h).
    engine::SummaryMembers summary() const;

    const PolicyList& policies() const { return policies_; }
    const Finger& finger() const { return finger_; }
    const FeatureLog& features() const { return features_; }
    double now() const { return now_; }

private:
    bool mayAct() const;
    void start(const AutoplayAction& action);

    PolicyList policies_;
    std::vector<long> counts_;
    long total_ = 0;
    Finger finger_;
    double now_ = 0;
    double lastStart_ = 0;
    bool started_ = false;
    double waitUntil_ = 0;
    int sitting_ = 0;
    double sittingStart_ = 0;
    FeatureLog features_;
};

// The game's autoplayer with every policy of PolicyList.cpp.
std::shared_ptr<Autoplayer> makeAutoplayer();
// Makes the hosts' per-frame autoplayer this one (replacing whatever the game set) and adds its
// counts to the closing summary under "autoplay".
void install(std::shared_ptr<Autoplayer> autoplayer);
// Takes it out of the hosts and the summary again.
void uninstall();

}  // namespace autoplay

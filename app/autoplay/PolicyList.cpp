// The one list of the autoplayer's policies, first asked first. A new screen's policy goes in
// as one line at its priority:
//   - closing what was left open comes first, as a pop-up over the battle would take its taps;
//   - then what the screen asks for now (a boss that waits, a chest, rewards to collect);
//   - then the visits a player makes now and then, and the spending of the coins;
//   - the endless tapping of the battle comes last: it always has something to do.
#include "app/autoplay/Policies.h"

namespace autoplay {

PolicyList makePolicies() {
    using Factory = std::unique_ptr<AutoplayPolicy> (*)();
    static constexpr Factory kPolicies[] = {
        [] { return makeDismissPolicy(); },
        makeBossPolicy,
        makeChestPolicy,
        makeAchievementsPolicy,
        makeQuestsPolicy,
        [] { return makeFooterTourPolicy(); },
        makeTopFloorPolicy,
        makeBuyingPolicy,
        makeSummonPolicy,
    };
    PolicyList list;
    for (Factory make : kPolicies) list.push_back(make());
    return list;
}

}  // namespace autoplay

// The one list of the autoplayer's policies, first asked first. A new screen's policy goes in
// as one line at its priority:
//   - the day's log-in bonus comes before anything else, and the day's trade right after it;
//   - then the panels between two stretches of play (a clear's results, the rest panel, the
//     notices at start-up), and closing what was left open, as a pop-up over the battle would
//     take its taps;
//   - then the scenes before and between the main scenes (a language, a title page, the lines
//     of a skit, the map), which take the whole screen;
//   - then what the screen asks for now (a boss that waits, a chest, rewards to collect);
//   - then the tutorial's pointer and the reset, ahead of the visits a player makes now and
//     then and the spending of the coins;
//   - the endless tapping of the battle comes last: it always has something to do.
#include "app/autoplay/Policies.h"

namespace autoplay {

PolicyList makePolicies() {
    using Factory = std::unique_ptr<AutoplayPolicy> (*)();
    static constexpr Factory kPolicies[] = {
        makeLoginBonusPolicy,
        [] { return makeTradePolicy(); },
        makeTowerPanelsPolicy,
        [] { return makeDismissPolicy(); },
        makeVideoPolicy,
        makeCrossPromotionPolicy,
        makeLanguagePolicy,
        makeTitlePolicy,
        makeSkitPolicy,
        makeMapPolicy,
        makeBossPolicy,
        makeChestPolicy,
        makeAchievementsPolicy,
        makeQuestsPolicy,
        makeTutorialPolicy,
        [] { return makeResetPolicy(); },
        makeSharePolicy,
        makeGachaPolicy,
        makeShopVideoPolicy,
        makeAlbumPolicy,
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

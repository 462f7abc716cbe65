// The policies of the main screen, each in a file of its own under policies/, and the list the
// game's autoplayer asks (PolicyList.cpp). A new screen's policy adds its factory here and one
// line to that list, at its priority.
#pragma once

#include <memory>

#include "app/autoplay/AutoplayPolicy.h"
#include "app/autoplay/Autoplayer.h"

namespace autoplay {

// Every policy of the game, in the order they are asked.
PolicyList makePolicies();

// "loginBonus": whenever the day's log-in bonus is up, takes it ("loginGet") and closes it
// ("loginClose").
std::unique_ptr<AutoplayPolicy> makeLoginBonusPolicy();
// "trade": when the trade button ("tradeButton") shows and the header's diamonds
// ("headerDiamond") reach `price`, opens the offer, takes it ("tradeYes", or "tradeLater" when it
// cannot be paid) and closes the result ("tradeResultClose"). The game offers it once a day.
std::unique_ptr<AutoplayPolicy> makeTradePolicy(long long price = 5);

// "dismiss": taps a close button ("...Close", "footerClose2") that has shown for `afterSeconds`
// with no action in its panel: a panel or pop-up left open that no policy is handling.
std::unique_ptr<AutoplayPolicy> makeDismissPolicy(double afterSeconds = 10);
// "boss": while "bossAlert" shows (a boss waits for the finishing tap), taps the hero band.
std::unique_ptr<AutoplayPolicy> makeBossPolicy();
// "chest": taps a blue chest ("blueChest") in view; else the header's chest pointer
// ("headerChestPointer"), then waits for the view to bring the chest.
std::unique_ptr<AutoplayPolicy> makeChestPolicy();

// "footerTour": now and then opens each footer panel ("footerBtn<i>", then "footerPanel<i>"
// shows), looks at it and closes it ("footerClose<i>").
struct FooterTourTiming {
    double minGap = 60, maxGap = 120;  // game seconds between tours, drawn between these
    double look = 1;                   // how long an opened panel is looked at
    double patience = 2;               // how long a panel may take to open or to go
};
std::unique_ptr<AutoplayPolicy> makeFooterTourPolicy(FooterTourTiming timing = {});

// "topFloor": taps the header's top-floor pointer ("headerTopPointer") while the view is below
// the top floor ("headerTopFloor").
std::unique_ptr<AutoplayPolicy> makeTopFloorPolicy();
// "summon": taps the hero band of the page in view while the heroes ("heroCountLabel") are
// below their limit ("heroLimitLabel").
std::unique_ptr<AutoplayPolicy> makeSummonPolicy();

}  // namespace autoplay

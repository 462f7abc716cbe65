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

// "towerPanels" (TowerPolicies.cpp): on the clear panel one tap on its tap area ("clearSkip") to
// show the rest of its results, then "clearClose"; closes the rest panel ("restClose") and the
// start-up notices ("noticeEndClose", "noticeTowersClose") once they stand at full size.
std::unique_ptr<AutoplayPolicy> makeTowerPanelsPolicy();
// "dismiss": taps a close button ("...Close", "footerClose2") that has shown for `afterSeconds`
// with no action in its panel: a panel or pop-up left open that no policy is handling.
std::unique_ptr<AutoplayPolicy> makeDismissPolicy(double afterSeconds = 10);
// "boss": while "bossAlert" shows (a boss waits for the finishing tap), taps the hero band.
std::unique_ptr<AutoplayPolicy> makeBossPolicy();
// "chest": taps a blue chest ("blueChest") in view; else the header's chest pointer
// ("headerChestPointer"), then waits for the view to bring the chest.
std::unique_ptr<AutoplayPolicy> makeChestPolicy();

// The flow before and between the main scenes (FlowPolicies.cpp):
// "language": on the language choice (its "langBtn..." buttons), taps the button the scene names for the
// device's language ("language.deviceButton") when it is offered, else the first one.
std::unique_ptr<AutoplayPolicy> makeLanguagePolicy();
// "title": taps the opening's title page ("openingTap" while "opening.phase" is "title" or
// "titleShown") to show its lines, then to start the story; and the logo after the second-part
// opening ("logo"), to go on.
std::unique_ptr<AutoplayPolicy> makeTitlePolicy();
// "skit": taps the lines of a story, an opening or the ending ("storyTap", "endingTap",
// "openingTap" while "opening.phase" is "story") every 0.6 s, and waits in between; a replay's
// close button is left alone.
std::unique_ptr<AutoplayPolicy> makeSkitPolicy();
// "map": while the tower map shows ("mapView"), waits: the hero walks by himself.
std::unique_ptr<AutoplayPolicy> makeMapPolicy();
// "achievements": while the game says rewards wait ("achiClaimable"), with no other pop-up up,
// opens the achievements ("btnAchievements"), taps each lit "achiGet<k>" once the panel is
// fully open, and closes it ("achiClose"); rewards out of view come up on the next opening.
std::unique_ptr<AutoplayPolicy> makeAchievementsPolicy();
// "quests": while the quest badge ("questBadge") shows or the line can be reset
// ("questCanReset"), with no other pop-up up, opens the quest panel ("btnQuest"), visits each
// unlocked room ("questRoom<r>", the maps turned with "questArrowRight"), taps each lit
// "questGet<n>" and "questRewardYes", runs a reset through "questReset", "questResetYes" and
// "questResetDone", and closes it ("questClose"); at most a visit a minute.
std::unique_ptr<AutoplayPolicy> makeQuestsPolicy();

// "tutorial": taps the tutorial's pointer ("tutorPointer") once it stands still (at most every
// 2 s, so the battle's taps come in between), and while the swipe band ("tutorBand") shows,
// swipes the floors ("battleView") a page to the left.
std::unique_ptr<AutoplayPolicy> makeTutorialPolicy();
// "reset" (TowerPolicies.cpp): when the game says the round may be reset ("canReset") and no new
// floor came ("topFloor" unchanged) for `stillSeconds`, opens the items ("footerBtn3"), taps the
// reset row's button ("itemResetBtn"), the offer's "resetOk" and the confirmation's
// "resetConfirmOk".
std::unique_ptr<AutoplayPolicy> makeResetPolicy(double stillSeconds = 600);
// "video": the ads. Closes a stand-in ad once it has played to its end ("adStandInClose";
// never "adStandInLeave") and waits while one plays; closes the video panels' results
// ("movieResultClose", "movieCantPlayClose", "sleepCoinResultClose"); watches the video of a
// video panel ("movieWatch") and of the welcome-back panel ("sleepCoinWatch"), taking the
// coins without one ("sleepCoinTake") when none comes; with no other pop-up up, taps the video
// button ("movieButton") once it hangs still.
std::unique_ptr<AutoplayPolicy> makeVideoPolicy();
// "crossPromotion": closes the cross promotion ("crossPromotionClose") once looked at.
std::unique_ptr<AutoplayPolicy> makeCrossPromotionPolicy();
// "share": with no pop-up up, taps the share button ("btnShare") while its badge
// ("shareBadge") says a share bonus is due; at most every two minutes.
std::unique_ptr<AutoplayPolicy> makeSharePolicy();
// "gacha": when a turn can be had ("gachaFree", "gachaAffordable"), with nothing else up and no
// boss waiting, visits the prize machine ("btnGacha"): reads each line of the keeper's first
// talk for a second ("gachaSkip"), taps the machine ("gachaMachine") until its pop-up opens,
// turns ten times when lit ("gachaTen"), else once ("gachaOnce"), looks at each prize
// ("gachaNext", "gachaMore" while lit), closes ("gachaResultClose", "gachaClose") and goes back.
std::unique_ptr<AutoplayPolicy> makeGachaPolicy();
// "shopVideo": when the shop's video is ready ("shopVideoReady") and nothing else is up, opens
// the shop ("footerBtn4"), taps its video ("shopVideoBtn"), watches it to the end
// ("movieWatch", "adStandInClose", "movieResultClose" or, with no video to be had,
// "movieCantPlayClose") and closes the shop ("footerClose4").
std::unique_ptr<AutoplayPolicy> makeShopVideoPolicy();
// "album": when the album's badge shows ("albumBadge") and nothing else is up, opens the album
// ("btnAlbum"), pages through it ("albumNext"), opens the profile of the entry unlocked last
// ("albumNew", "albumCell<nnn>", going back with "albumBack"), once a run replays a story from
// a profile ("albumStory"; the special characters' when the newest has none), else goes back
// ("albumProfileBack") and closes it ("albumClose").
std::unique_ptr<AutoplayPolicy> makeAlbumPolicy();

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
// "buying": fires ready skills and spends the coins: visits the party, training and support
// panels in turn and taps their cheapest lit buy button, or the hero's level-up when cheaper,
// reading prices and lit states from the rows' facts (game/menus/MenuFacts.h). Adds the
// summary member "buying" (boughtHero, boughtParty, boughtTraining, boughtSupport,
// skillsFired: taps, by any policy, that raised a level or fired a skill).
std::unique_ptr<AutoplayPolicy> makeBuyingPolicy();
// "summon": taps the hero band of the page in view while the heroes ("heroCountLabel") are
// below their limit ("heroLimitLabel").
std::unique_ptr<AutoplayPolicy> makeSummonPolicy();

}  // namespace autoplay

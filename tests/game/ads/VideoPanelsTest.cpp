// The video panels on the real main scene, played by touches over the scriptable network: the
// video button's timing, a video watched, left, failed or missing, the interstitial in its
// place, skip tickets, the three kinds, the welcome-back panel's ways, and payouts cut short by
// a stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/MovieNode.h"
#include "ads/MovieSleepCoin.h"
#include "ads/VideoRewards.h"
#include "engine/base/MainThread.h"
#include "engine/scene/Label.h"
#include "engine/storage/SettingsStore.h"
#include "platform/LocaleManager.h"
#include "rewards/GachaScene.h"
#include "support/FaultyVfs.h"
#include "support/MainSceneFixture.h"
#include "support/TempDir.h"
#include "ui/SmartButton.h"

namespace {

using VideoRewards::Pending;

// What the network reports, as the device side hands it on.
enum Report { kStarted, kReward, kClosed, kFailed, kIStarted, kIReward, kIClosed, kIFailed };

// Turns one value of a test's list into the matching callback of the device side. The tests can
// then write a video's course as data, and the order of the list is the order of the callbacks.
void report(CommonFunction& device, Report r) {
    switch (r) {
        case kStarted: device.onAdsVideoStarted(); break;
        case kReward: device.onAdsVideoReward(); break;
        case kClosed: device.onAdsVideoClosed(); break;
        case kFailed: device.onAdsVideoFailed(); break;
        case kIStarted: device.onAdsInterstitialStarted(); break;
        case kIReward: device.onAdsInterstitialReward(); break;
        case kIClosed: device.onAdsInterstitialClosed(); break;
        case kIFailed: device.onAdsInterstitialFailed(); break;
    }
}

// A typical test saves a player, launches, opens a panel, taps one of its buttons, feeds in the
// network's reports and then compares coins, diamonds and the pending note. The balance in memory
// and the one in the store are often checked separately, because a reward that is only in memory
// would be lost at a stop.
class VideoPanelsTest : public MainSceneTest {
protected:
    // Game time and the clock move on together, as in a real run.
    void play(float seconds, float dt = 1.0f / 60) {
        // The half rounds to the nearest frame, so a quotient just below a whole number loses
        // none: 1.2 s at 1/60 gives 72 frames.
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the frame, so code run in the frame already reads the time at
            // its end.
            clock->advance(dt);
            engine::Director::getInstance()->mainLoop(dt);
        }
    }
    // Finds hidden nodes as well, unlike shows(). A null result therefore means that a panel is
    // really gone, not just invisible.
    engine::Node* find(const std::string& name) const {
        auto* running = engine::Director::getInstance()->getRunningScene();
        return running ? running->findDescendantByName(name) : nullptr;
    }
    bool shows(const std::string& name) const { return autoplay::findShownNode(name) != nullptr; }
    // A missing node, or one that is no label, gives an empty text, so a comparison fails instead
    // of crashing.
    std::string textOf(const std::string& name) const {
        auto* label = dynamic_cast<engine::Label*>(find(name));
        return label ? label->getString() : "";
    }
    // A video panel of `kind`, popped in.
    void openPanel(int kind) {
        // Goes past the video button and its waiting times. The assertion below leaves only this
        // helper when it fails; the calling test runs on.
        scene->createMovieRewardNode(kind);
        runSeconds(0.3f);
        ASSERT_TRUE(shows("movieWatch"));
    }
    // The network's reports, handled.
    void network(std::initializer_list<Report> reports) {
        for (Report r : reports) report(*bridge, r);
        // Frames run before returning, so a check right after the call sees what the reports did.
        runFrames(2);
    }
    void fresh() {
        TearDown();
        SetUp();
        clearCalls();
    }
    // Compares whole strings, so a call logged with arguments must be given with them.
    int count(const std::string& call) const { return static_cast<int>(std::count(calls().begin(), calls().end(), call)); }
    // The fallback "?" tells a note that was never written from one that was written and then
    // emptied, which reads as "".
    std::string pendingNote() const {
        return DataManager::getInstance()->loadData(KEY_PENDING_VIDEO_REWARD, std::string("?"), true);
    }
};


// --- The video button ----------------------------------------------------------------------------

TEST_F(VideoPanelsTest, TheFirstVideoButtonWaitsForThreeMinutesSinceTheFirstLaunchAndThreeOfBattle) {
    // The two waits follow one another here, 180 s and 180 s, so the button is due at about 360 s:
    // still hidden at 359, visible at 362.
    saveFinishedPlayer();
    launchIntoBattle();
    // The first launch stamped its time: the battle's three minutes count once those have passed.
    play(359);
    EXPECT_FALSE(scene->movieButton->isVisible());
    play(3);
    EXPECT_TRUE(scene->movieButton->isVisible());

    // A player whose first launch lies long ago waits for the three minutes of battle only.
    fresh();
    saveFinishedPlayer();
    // 10000 s is far beyond the first wait, which leaves only the 180 s of battle, checked at 178
    // and 181.
    save(LAST_MOVIE_ADS_TIME_KEY, std::to_string(clock->now() - 10000));
    launchIntoBattle();
    play(178);
    EXPECT_FALSE(scene->movieButton->isVisible());
    play(3);
    EXPECT_TRUE(scene->movieButton->isVisible());
}

TEST_F(VideoPanelsTest, AfterATapTheVideoButtonComesBackNoSoonerThanSevenMinutes) {
    saveFinishedPlayer();
    // With the first-time wait over and the last video 1000 s back, more than the 420 s asked for,
    // the button is due as soon as the battle runs.
    save(FIRST_TIME_MOVIE_BTN_KEY, false);
    save(LAST_MOVIE_ADS_TIME_KEY, std::to_string(clock->now() - 1000));
    launchIntoBattle();
    play(1.2f);  // slid in
    ASSERT_TRUE(shows("movieButton"));
    ASSERT_TRUE(tapNode("movieButton"));
    runFrames(1);
    EXPECT_TRUE(game->videoButtonPressed);
    EXPECT_EQ(stored(LAST_MOVIE_ADS_TIME_KEY).empty(), false);
    // The stamp is taken at the tap, not at the end of a video, so the next wait counts from here.
    EXPECT_EQ(game->lastMovieAdsTime, clock->now());
    ASSERT_NE(scene->movieNode, nullptr);
    EXPECT_EQ(scene->movieNode->getKind(), VideoRewards::KIND_COINS);
    // It takes no second tap on its way out.
    tapNode("movieButton");
    runFrames(1);
    int panels = 0;
    // The scene's movieNode pointer could hide a second panel, so the children themselves are
    // counted, each match adding 1.
    for (engine::Node* child : scene->getChildren()) panels += child->getName() == "movieNode";
    EXPECT_EQ(panels, 1);
    play(0.6f);
    EXPECT_FALSE(scene->movieButton->isVisible());
    ASSERT_TRUE(tapNode("movieClose"));  // not watched: the wait starts all the same
    play(0.5f);
    EXPECT_EQ(find("movieNode"), nullptr);
    EXPECT_FALSE(game->videoButtonPressed);
    // Since the tap about 0.6 + 0.5 + 418 = 419 s have gone by, just short of the 420 s; the next
    // 3 s carry it over.
    play(418);
    EXPECT_FALSE(scene->movieButton->isVisible());
    play(3);
    EXPECT_TRUE(scene->movieButton->isVisible());
}

TEST_F(VideoPanelsTest, TheVideoButtonWaitsOutATowersClear) {
    saveFinishedPlayer();
    save(FIRST_TIME_MOVIE_BTN_KEY, false);
    save(LAST_MOVIE_ADS_TIME_KEY, std::to_string(clock->now() - 1000));
    // Plain launch() leaves time to set gameClear before the battle begins.
    launch();
    game->gameClear = true;  // its panel could not be watched while the boss's defeat runs
    play(1.6f);
    // Makes sure the battle is running, so that the hidden button is due to the clear and not to a
    // late start.
    ASSERT_TRUE(game->battleStarted);
    EXPECT_FALSE(scene->movieButton->isVisible());
    game->gameClear = false;
    play(0.1f);
    EXPECT_TRUE(scene->movieButton->isVisible());
}

TEST_F(VideoPanelsTest, WithTheGachaPageOpenTheVideoButtonTakesNoTap) {
    saveFinishedPlayer();
    save(FIRST_TIME_MOVIE_BTN_KEY, false);
    save(LAST_MOVIE_ADS_TIME_KEY, std::to_string(clock->now() - 1000));
    launchIntoBattle();
    play(1.2f);
    scene->getGachaScene()->setVisible(true);
    // The callback is called directly as well as through a touch. It must refuse by itself, and
    // not merely because the open page catches the touch.
    scene->movieBtnCallback(scene->movieButton);
    tapNode("movieButton");
    runFrames(2);
    EXPECT_EQ(find("movieNode"), nullptr);
    EXPECT_FALSE(game->videoButtonPressed);
    // The refused tap does not use the button up; it stays for when the page is closed.
    EXPECT_TRUE(scene->movieButton->isVisible());
}

// --- A video watched, left, failed or missing ----------------------------------------------------

TEST_F(VideoPanelsTest, AVideoWatchedToItsEndPaysOnce) {
    saveFinishedPlayer();
    launchIntoBattle();
    bridge->setVideoReady(true);
    openPanel(VideoRewards::KIND_COINS);
    const TrillionNumber before = game->coin;
    // The expected amount is worked out before the video, from the same state the payout will
    // start from.
    const TrillionNumber reward = game->calMovieReward();
    const int64_t now = clock->now();

    ASSERT_TRUE(tapNode("movieWatch"));
    EXPECT_EQ(count("CommonFunction::showAnyThinkVideo"), 1);
    EXPECT_TRUE(game->videoPlaying);
    // The counter goes up with the press, before the network has reported anything.
    EXPECT_EQ(game->questShowVideoCount, 1);
    tapNode("movieWatch");  // a tap through whatever shows the video does nothing
    EXPECT_EQ(count("CommonFunction::showAnyThinkVideo"), 1);
    EXPECT_EQ(game->questShowVideoCount, 1);
    network({kStarted, kReward});
    EXPECT_EQ(pendingNote(), "movie:0") << "seen to its end: noted before the close";
    network({kClosed});
    runSeconds(0.4f);
    EXPECT_TRUE(shows("movieResult"));
    EXPECT_FALSE(game->videoPlaying);
    EXPECT_EQ(game->coin, before + reward);
    // The cleared note is stored as an empty text under its key, not removed: the raw entry is
    // still there while the note reads back as "".
    EXPECT_EQ(stored(KEY_PENDING_VIDEO_REWARD).empty(), false);
    EXPECT_EQ(pendingNote(), "");
    EXPECT_EQ(DataManager::getInstance()->loadData(CURR_COIN_KEY, std::string(), true), game->coin.toNumString());
    EXPECT_EQ(DataManager::getInstance()->loadData(QUEST_COUNTER_MAX_VIDEO_COIN_KEY, std::string(), true),
              reward.toNumString());
    EXPECT_EQ(DataManager::getInstance()->loadData(LAST_MOVIE_ADS_TIME_KEY, std::string(), true), std::to_string(now));
    EXPECT_EQ(count("AttributionAnalytics::logEvent(movTegami)"), 1);
    // The line shows the shortened form of the amount, so the text is searched for that and not
    // for the full number.
    EXPECT_NE(textOf("movieResultLine").find(reward.toUnitString(2)), std::string::npos);

    // The network reports twice: nothing more is paid.
    network({kReward, kClosed});
    runSeconds(0.3f);
    EXPECT_EQ(game->coin, before + reward);
    // The repeated reports are not even counted, since the panel stopped listening once it had its
    // result.
    EXPECT_EQ(AdsManager::getInstance()->counts().videoRewards, 1);

    ASSERT_TRUE(tapNode("movieResultClose"));
    runSeconds(0.4f);
    EXPECT_EQ(find("movieNode"), nullptr);
    EXPECT_EQ(scene->movieNode, nullptr);
    // With no listener left, a late report cannot reach the panel that has been removed.
    EXPECT_EQ(AdsManager::getInstance()->getAdsVideoListener(), nullptr);
}

TEST_F(VideoPanelsTest, LeavingAVideoEarlyPaysNothingAndKeepsThePanel) {
    saveFinishedPlayer();
    launchIntoBattle();
    bridge->setVideoReady(true);
    openPanel(VideoRewards::KIND_COINS);
    const TrillionNumber before = game->coin;
    ASSERT_TRUE(tapNode("movieWatch"));
    // A close with no reward before it is how leaving early looks; nothing else tells it from a
    // watched video.
    network({kStarted, kClosed});
    EXPECT_FALSE(game->videoPlaying);
    EXPECT_EQ(game->coin, before);
    EXPECT_TRUE(shows("movieWatch")) << "another try";
    // The listener is withdrawn while the panel stays, so the second press has to register it
    // again.
    EXPECT_EQ(AdsManager::getInstance()->getAdsVideoListener(), nullptr);
    ASSERT_TRUE(tapNode("movieWatch"));
    EXPECT_EQ(game->questShowVideoCount, 2) << "both presses count as shown videos";
    EXPECT_EQ(count("CommonFunction::showAnyThinkVideo"), 2);
    network({kStarted, kReward, kClosed});
    runSeconds(0.4f);
    EXPECT_GT(game->coin, before);
}

TEST_F(VideoPanelsTest, APanelThatGoesWhileItsVideoShowsLeavesTheGameRunning) {
    saveFinishedPlayer();
    launchIntoBattle();
    bridge->setVideoReady(true);
    openPanel(VideoRewards::KIND_COINS);
    ASSERT_TRUE(tapNode("movieWatch"));
    ASSERT_TRUE(game->videoPlaying);
    // The panel goes with its scene and no close is ever reported. Its removal alone has to clear
    // videoPlaying and the listener, or the next scene would stay held back.
    engine::Director::getInstance()->replaceScene(GameScene::create());
    runFrames(2);
    EXPECT_FALSE(game->videoPlaying);
    EXPECT_EQ(AdsManager::getInstance()->getAdsVideoListener(), nullptr);
    network({kStarted, kReward, kClosed});  // the network's late reports reach no panel
    // The note is written for a reward only while a panel listens, so here the key is not written
    // at all.
    EXPECT_EQ(stored(KEY_PENDING_VIDEO_REWARD), "") << "nobody was listening for this reward";
}

TEST_F(VideoPanelsTest, AFailedVideoSaysSoAndPaysNothing) {
    saveFinishedPlayer();
    launchIntoBattle();
    bridge->setVideoReady(true);
    openPanel(VideoRewards::KIND_DIAMONDS);
    const int diamonds = game->diamond;
    ASSERT_TRUE(tapNode("movieWatch"));
    // The failure comes after the start, so videoPlaying was already set and must be cleared on
    // this way too.
    network({kStarted, kFailed});
    runSeconds(0.4f);
    EXPECT_TRUE(shows("movieResult"));
    EXPECT_EQ(textOf("movieResultLine"), LocalizedString(MovieNode::kFailedTextKey));
    EXPECT_EQ(game->diamond, diamonds);
    EXPECT_FALSE(game->videoPlaying);
    EXPECT_EQ(AdsManager::getInstance()->getAdsVideoListener(), nullptr);
    // Unlike a video left early, a failed one gives no second try: closing the message removes the
    // panel.
    ASSERT_TRUE(tapNode("movieResultClose"));
    runSeconds(0.4f);
    EXPECT_EQ(find("movieNode"), nullptr);
}

TEST_F(VideoPanelsTest, WithNoAdToBeHadEachKindIsPaidThroughCannotPlay) {
    // Neither a video nor an interstitial is made ready, so the press finds nothing to show and
    // the panel pays at once.
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        fresh();
        saveFinishedPlayer();
        save(indexedKey(SKILL_LEVEL_KEY, 1).c_str(), 2);  // one support skill learned
        launchIntoBattle();
        // Only skill 1 is learned, so the payout for kind 2 clears its 500 and leaves the 400 of
        // skill 2 alone. The check for more than 390 leaves room for the frames played in between.
        game->skillCooldown[1] = 500;
        game->skillCooldown[2] = 400;  // never learned: left as it is
        const TrillionNumber coins = game->coin, reward = game->calMovieReward();
        const int diamonds = game->diamond, videos = game->achiVideoCount;
        // Kept for the stamps: each kind writes its own time on payout, and the clock must still
        // show this second then.
        const int64_t now = clock->now();
        openPanel(kind);
        clearCalls();
        ASSERT_TRUE(tapNode("movieWatch"));
        runSeconds(0.4f);
        EXPECT_TRUE(shows("movieCantPlay"));
        EXPECT_FALSE(game->videoPlaying);
        EXPECT_EQ(indexOf("CommonFunction::showAnyThinkVideo"), -1);
        // The three events belong to videos that were really shown, so their sum must be 0
        // whichever kind is open.
        EXPECT_EQ(count("AttributionAnalytics::logEvent(movTegami)") + count("AttributionAnalytics::logEvent(movBadge)") +
                      count("AttributionAnalytics::logEvent(movCoolDown)"),
                  0);
        auto& data = *DataManager::getInstance();
        switch (kind) {
            case 0:
                EXPECT_EQ(game->coin, coins + reward);
                EXPECT_EQ(data.loadData(LAST_MOVIE_ADS_TIME_KEY, std::string(), true), std::to_string(now));
                EXPECT_EQ(game->questMaxVideoCoin, TrillionNumber()) << "no quest counter without a video";
                break;
            case 1:
                EXPECT_EQ(game->diamond, diamonds + 3);
                EXPECT_EQ(game->achiVideoCount, videos + 1);
                EXPECT_EQ(game->lastShopMovieAdsTime, now);
                EXPECT_EQ(game->readTime, now);
                EXPECT_LT(game->secondsSinceRead, 1) << "counted again from the payout by the shop's frames";
                EXPECT_EQ(data.loadData(LAST_SHOP_MOVIE_ADS_TIME_KEY, std::string(), true), std::to_string(now));
                // The fallback -1 cannot be mistaken for a balance, so a payout that was never
                // saved fails here.
                EXPECT_EQ(data.loadData(DIAMOND_KEY, -1, true), diamonds + 3);
                break;
            case 2:
                EXPECT_EQ(game->skillCooldown[1], 0);
                EXPECT_GT(game->skillCooldown[2], 390) << "a skill never learned keeps its cooldown";
                EXPECT_EQ(game->lastRefreshTime, now);
                EXPECT_EQ(data.loadData(LAST_REFRESH_TIME_KEY, std::string(), true), std::to_string(now));
                break;
        }
        ASSERT_TRUE(tapNode("movieCantPlayClose"));
        runSeconds(0.4f);
        EXPECT_EQ(find("movieNode"), nullptr);
    }
}

TEST_F(VideoPanelsTest, AnInterstitialStandsInForAMissingVideo) {
    struct Case {
        const char* name;
        std::vector<Report> reports;
        bool paid, result, panelKept;
    };
    // The three flags are whether coins are paid, whether the result shows and whether the offer
    // stays. A failure still ends in a result, but one with the failure text and no coins; only a
    // close without reward brings the offer back.
    const Case cases[] = {
        {"watched", {kIStarted, kIReward, kIClosed}, true, true, false},
        {"closed without its reward", {kIStarted, kIClosed}, false, false, true},
        {"failed", {kIFailed}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        saveFinishedPlayer();
        launchIntoBattle();
        // The video is left not ready, which makes the press fall back to the interstitial.
        bridge->setInterstitialReady(true);
        openPanel(VideoRewards::KIND_COINS);
        const TrillionNumber before = game->coin;
        ASSERT_TRUE(tapNode("movieWatch"));
        EXPECT_EQ(count("CommonFunction::showAnyThinkInterstitial(dev-anythink-interstitial,1)"), 1);
        EXPECT_TRUE(game->videoPlaying);
        // The reports arrive with no frame between them, so the panel must cope with start, reward
        // and close all at once.
        for (Report r : c.reports) report(*bridge, r);
        runSeconds(0.4f);
        EXPECT_FALSE(game->videoPlaying) << "the game is never left held back";
        // Compared as two truth values, so an unexpected payment fails just as a missing one does.
        EXPECT_EQ(game->coin > before, c.paid);
        EXPECT_EQ(shows("movieResult"), c.result);
        EXPECT_EQ(shows("movieWatch"), c.panelKept);
        // Made a std::string so that the characters are compared and not two pointers.
        if (c.name == std::string("failed")) {
            EXPECT_EQ(textOf("movieResultLine"), LocalizedString(MovieNode::kFailedTextKey));
        }
        if (!c.panelKept) {
            EXPECT_EQ(AdsManager::getInstance()->getAdsInterstitialListener(), nullptr);
        }
        runSeconds(1);
        EXPECT_GT(game->towerPlayTime, 0);
    }
}

TEST_F(VideoPanelsTest, ASkipTicketPaysOnceAndWithoutOneTheSkipPaysNothing) {
    struct Case {
        int tickets, taps;
        bool paid;
        int left;
    };
    // With two tickets and two taps the second tap comes one frame after the first, while the
    // panel is on its way out. It must neither take the second ticket nor pay again: one ticket is
    // left and the gain is 3 diamonds, not 6.
    for (const Case c : {Case{0, 1, false, 0}, Case{1, 1, true, 0}, Case{2, 2, true, 1}}) {
        SCOPED_TRACE(testing::Message() << c.tickets << " tickets, " << c.taps << " taps");
        fresh();
        saveFinishedPlayer();
        save(KEY_SKIP_TICKET, c.tickets);
        launchIntoBattle();
        openPanel(VideoRewards::KIND_DIAMONDS);
        const int diamonds = game->diamond;
        for (int i = 0; i < c.taps; ++i) {
            // The result is ignored because the second tap may find no button any more.
            tapNode("movieSkip");
            runFrames(1);
        }
        runSeconds(0.4f);
        EXPECT_EQ(game->diamond, diamonds + (c.paid ? 3 : 0));
        EXPECT_EQ(game->skipTicket, c.left);
        EXPECT_EQ(DataManager::getInstance()->loadData(KEY_SKIP_TICKET, -1, true), c.left);
        EXPECT_EQ(shows("movieResult"), c.paid);
        EXPECT_EQ(indexOf("CommonFunction::showAnyThinkVideo"), -1);
    }
}

// --- The welcome-back panel ----------------------------------------------------------------------

TEST_F(VideoPanelsTest, TheWelcomeBackPanelWaitsForTheLogInBonus) {
    saveFinishedPlayer();
    save(LOGIN_BONUS_RECEIVED_KEY, false);
    launchIntoBattle();
    // The amount is set by hand in the running game, in place of a real absence.
    game->sleepCoin = TrillionNumber(5000);
    runSeconds(0.4f);
    ASSERT_TRUE(shows("loginGet"));
    EXPECT_FALSE(shows("sleepCoinTake")) << "not behind the bonus, where it cannot be read";
    ASSERT_TRUE(tapNode("loginGet"));
    // Taking the bonus is not enough; the welcome-back panel comes only after the bonus panel has
    // been closed.
    ASSERT_TRUE(tapNode("loginClose"));
    runSeconds(0.4f);
    EXPECT_TRUE(shows("sleepCoinTake"));
}

TEST_F(VideoPanelsTest, TheWelcomeBackPanelPaysBySeveralWays) {
    struct Case {
        const char* name;
        bool videoReady;
        const char* button;
        std::vector<Report> reports;
        bool withBonus, paid;
        int ticketsLeft;
    };
    // A failed video pays here with the bonus, unlike on the video panel. Taking or closing pays
    // the base alone, while leaving early or finding no video pays nothing and keeps the offer
    // open. Only the skip uses up the ticket.
    const Case cases[] = {
        {"a video watched", true, "sleepCoinWatch", {kStarted, kReward, kClosed}, true, true, 1},
        {"a video that fails", true, "sleepCoinWatch", {kStarted, kFailed}, true, true, 1},
        {"a video left early", true, "sleepCoinWatch", {kStarted, kClosed}, false, false, 1},
        {"no video to be had", false, "sleepCoinWatch", {}, false, false, 1},
        {"a skip ticket", false, "sleepCoinSkip", {}, true, true, 0},
        {"taken without a video", false, "sleepCoinTake", {}, false, true, 1},
        {"closed", false, "sleepCoinClose", {}, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        saveFinishedPlayer();
        save(KEY_SKIP_TICKET, 1);
        launchIntoBattle();
        bridge->setVideoReady(c.videoReady);
        game->sleepCoin = TrillionNumber(5000);
        runSeconds(0.4f);
        ASSERT_TRUE(shows(c.button));
        MovieSleepCoin* panel = scene->getMovieSleepCoin();
        // Both amounts are read before the tap, because a payout sets sleepCoin back to zero.
        const TrillionNumber base = panel->getBaseAmount(), bonus = panel->getBonusAmount();
        EXPECT_EQ(base, TrillionNumber(5000));
        EXPECT_EQ(bonus, game->calMovieReward());
        const TrillionNumber before = game->coin;
        clearCalls();
        ASSERT_TRUE(tapNode(c.button));
        if (std::string(c.button) == "sleepCoinWatch") {
            EXPECT_EQ(count("CommonFunction::showAnyThinkVideo"), c.videoReady ? 1 : 0);
        }
        // In the table each row with a ready video also presses the watch button, so readiness
        // alone tells whether a video now runs.
        EXPECT_EQ(game->videoPlaying, c.videoReady);
        for (Report r : c.reports) report(*bridge, r);
        runSeconds(0.4f);
        EXPECT_FALSE(game->videoPlaying);
        // With a base of 5000, closing the panel gives before + 5000, and a watched video adds
        // calMovieReward() on top.
        EXPECT_EQ(game->coin, c.paid ? before + base + (c.withBonus ? bonus : TrillionNumber()) : before);
        EXPECT_EQ(game->skipTicket, c.ticketsLeft);
        EXPECT_EQ(shows("sleepCoinResult"), c.paid);
        // The amount is cleared only together with its payment; otherwise it is still there to be
        // offered.
        EXPECT_EQ(game->sleepCoin == TrillionNumber(), c.paid);
        if (c.paid) {
            EXPECT_EQ(count("AttributionAnalytics::logEvent(movRestart)"), 1);
            EXPECT_EQ(DataManager::getInstance()->loadData(CURR_COIN_KEY, std::string(), true), game->coin.toNumString());
            ASSERT_TRUE(tapNode("sleepCoinResultClose"));
            runSeconds(0.5f);
            EXPECT_FALSE(panel->isVisible()) << "not offered again for the same absence";
        }
        // A press on the watch button counts even when no video could be shown, so that row
        // expects 1 as well.
        EXPECT_EQ(game->questShowVideoCount, std::string(c.button) == "sleepCoinWatch" ? 1 : 0);
    }
}

TEST_F(VideoPanelsTest, TheChineseMarketBuildOffersNoSkipWithoutATicket) {
    for (int tickets : {0, 1}) {
        fresh();
        // Set before launch(), so the panel is built with the market already known.
        bridge->chinaRelease = true;
        saveFinishedPlayer();
        save(KEY_SKIP_TICKET, tickets);
        launchIntoBattle();
        game->sleepCoin = TrillionNumber(10);
        runSeconds(0.4f);
        EXPECT_EQ(shows("sleepCoinSkip"), tickets > 0) << tickets;
        ASSERT_NE(find("sleepCoinWatch"), nullptr);
        // Without the skip button beside it the watch button stands in the middle, at x = 0; with
        // a ticket it moves aside to make room.
        EXPECT_EQ(find("sleepCoinWatch")->getPositionX() == 0, tickets == 0);
    }
}

// --- Payouts cut short ---------------------------------------------------------------------------

TEST_F(VideoPanelsTest, AVideoSeenBeforeTheGameStoppedIsPaidOnceAtTheNextStart) {
    struct Case {
        const char* name;
        bool sleep;
    };
    for (const Case c : {Case{"the video panel", false}, Case{"the welcome-back panel", true}}) {
        SCOPED_TRACE(c.name);
        fresh();
        saveFinishedPlayer();
        launchIntoBattle();
        bridge->setVideoReady(true);
        TrillionNumber amount;
        if (c.sleep) {
            game->sleepCoin = TrillionNumber(777);
            runSeconds(0.4f);
            // The sum is fixed before the tap. After the restart this same amount has to be paid,
            // though nothing of the old panel is left.
            amount = game->sleepCoin + game->calMovieReward();
            ASSERT_TRUE(tapNode("sleepCoinWatch"));
        } else {
            openPanel(VideoRewards::KIND_COINS);
            amount = game->calMovieReward();
            ASSERT_TRUE(tapNode("movieWatch"));
        }
        // The reward without the close: the note is stored, but no coins have been paid yet, so
        // the balance read next is the one before payment.
        network({kStarted, kReward});
        const TrillionNumber before = game->coin;
        // The process ends before the video's close.
        engine::Director::resetInstance();
        // The director went first and took the scene with it, so no close ever arrived. The new
        // start has only the save to go by.
        restartGame();
        launch();
        runSeconds(0.5f);
        EXPECT_EQ(game->coin, before + amount);
        EXPECT_TRUE(shows(c.sleep ? "sleepCoinResult" : "movieResult"));
        EXPECT_EQ(pendingNote(), "");
        // The second restart shows that the emptied note is not paid again.
        const TrillionNumber paid = game->coin;
        engine::Director::resetInstance();
        restartGame();
        launch();
        runSeconds(0.5f);
        EXPECT_EQ(game->coin, paid) << "once only";
    }
}

TEST_F(VideoPanelsTest, APayoutStoppedAtAnyWriteIsMadeWholeOrLeftToTheNote) {
    // The process stops after every possible number of log writes of the payout after a video,
    // up to a few past the one that stores it; after the restart the reward has been paid
    // exactly once, whole, with its stamp.
    const engine::SettingsStore::Options noCheckpoints = testsupport::faultyStoreWithoutCheckpoints();
    int pastThePayout = 0;
    // Goes on until three budgets in a row were large enough to store the payout. The limit of 40
    // ends the loop if that never happens, and the count after the loop then fails.
    for (long writes = 0; pastThePayout < 3 && writes < 40; ++writes) {
        SCOPED_TRACE(testing::Message() << "stopped after " << writes << " log writes");
        testsupport::TempDir folder;
        // The old scene and game are dropped before the store is exchanged, so nothing of the last
        // round works on the new folder.
        engine::Director::resetInstance();
        restartGame();
        engine::SettingsStore::openShared(folder.path(), noCheckpoints);
        saveFinishedPlayer();
        launchIntoBattle();
        bridge->setVideoReady(true);
        openPanel(VideoRewards::KIND_DIAMONDS);
        const int diamonds = game->diamond, videos = game->achiVideoCount;
        ASSERT_TRUE(tapNode("movieWatch"));
        // The note is written here, before the budget is set, so even a budget of 0 leaves it in
        // the store.
        network({kStarted, kReward});
        const int64_t paidAt = clock->now();
        // Only the writes that follow the close are counted. With 0 none of them gets through; -1
        // further down lifts the limit again.
        testsupport::setLogWriteBudget(writes);
        network({kClosed});
        runSeconds(0.2f);
        testsupport::setLogWriteBudget(-1);

        engine::Director::resetInstance();
        restartGame();
        // Closing and opening the folder again makes the checks read what reached the disk, not
        // what the old store held in memory.
        engine::SettingsStore::closeShared();
        engine::SettingsStore::openShared(folder.path());
        // What the stop left: the payout stored whole (the note gone with it), or the note.
        const bool stored = pendingNote().empty();
        // Just two states are allowed: the note gone and 3 diamonds more, or the note kept and the
        // old balance. A kept note with a raised balance would pay twice at the next start, and a
        // lost note with the old one would never pay.
        if (stored) {
            ++pastThePayout;
            EXPECT_EQ(DataManager::getInstance()->loadData(DIAMOND_KEY, -1, true), diamonds + 3);
        } else {
            // The fallback is the old balance, because a stop this early may have left no diamond
            // entry at all.
            EXPECT_EQ(DataManager::getInstance()->loadData(DIAMOND_KEY, diamonds, true), diamonds);
        }
        // Five seconds pass so that a payout made at the restart gets a later stamp than one made
        // before the stop; the check on the stamp therefore accepts paidAt or later.
        clock->advance(5);
        launch();
        runSeconds(0.5f);
        EXPECT_EQ(game->diamond, diamonds + 3);
        EXPECT_EQ(game->achiVideoCount, videos + 1);
        EXPECT_GE(game->lastShopMovieAdsTime, paidAt);
        EXPECT_EQ(pendingNote(), "");
        engine::Director::resetInstance();
        restartGame();
        engine::SettingsStore::closeShared();
        // Ends at the first failing budget instead of repeating the same failure for the larger
        // ones.
        if (HasFailure()) break;
    }
    EXPECT_EQ(pastThePayout, 3);
    // The last round closed the shared store and its folder is gone, so a store in memory is put
    // back for the fixture's tear-down.
    engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
}

}  // namespace

// The ad manager over the scriptable network: the launch counter, the configuration and its
// failures, the set-up of each build and device, the readiness order, shows and their flags,
// listeners and reports from other threads, banners, and the cross promotion's answer.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdsBanner.h"
#include "ads/AdsManager.h"
#include "core/BuildSettings.h"
#include "core/Game.h"
#include "core/GameApplication.h"
#include "core/SavedKeys.h"
#include "engine/base/MainThread.h"
#include "engine/platform/Application.h"
#include "persistence/DataEncryptor.h"
#include "persistence/DataManager.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace {

// Every network of the format, each with the ids the manager asks for.
constexpr char kEveryNetwork[] = R"({"android": {
  "adfurikun": {"interstitials": {"default": {"appid": "furi-i"}}, "videos": {"default": {"appid": "furi-v"}}},
  "admob": {"interstitials": {"default": {"unitid": "mob-i"}}, "videos": {"default": {"unitid": "mob-v"}}},
  "nend": {"interstitials": {"video": {"apikey": "k", "spotid": "nend-v"},
                             "default": {"apikey": "k", "spotid": "nend-d", "fullboard": {"apikey": "k", "spotid": "nend-fb"}}}},
  "imobile": {"pid": "p", "mid": "m", "interstitials": {"default": {"sid": "imo"}}},
  "ironsource": {"appkey": "iron", "interstitials": {"default": {"placement": "iron-i"}},
                 "videos": {"default": {"placement": "iron-v"}}},
  "mintegral": {"appid": "a", "apikey": "b", "interstitials": {"default": {"placement": "min-i", "unitid": "min-iu"}},
                "videos": {"default": {"placement": "min-v", "unitid": "min-vu"}}},
  "fluct": {"videos": {"default": {"groupid": "g", "unitid": "flu-v"}}},
  "anythink": {"appid": "at", "appkey": "atk", "banners": {"banner": {"placement": "at-b"}, "iab": {"placement": "at-r"}},
               "interstitials": {"default": {"placement": "at-i"}}, "videos": {"default": {"placement": "at-v"}}},
  "adgeneration": {"banners": {"banner": {"unitid": "adg-b"}, "iab": {"unitid": "adg-r"}}}
}})";

// Gives the tests enciphered configuration files, a manager loaded from them and a filtered view
// of the calls recorded by the fixture's bridge. The manager is a singleton, so tests that need a
// fresh one reset it themselves.
class AdsManagerTest : public GameFixture {
protected:
    // Also called in the middle of a test that restarts the fixture for each of its cases, so it
    // has to leave everything ready for another SetUp.
    void TearDown() override {
        BuildSettings::reload();
        GameFixture::TearDown();
    }
    // `plain` enciphered as the build step does, in a file of its own.
    std::string configFile(const std::string& plain, const std::string& name = "config_ad.json") {
        const std::string path = dir.file(name);
        // Binary mode keeps the enciphered bytes unchanged. The stream is a temporary that closes
        // at the end of the statement, so the file is complete before its path is handed out.
        std::ofstream(path, std::ios::binary) << DataEncryptor::getInstance()->encrypt(plain, BuildSettings::get("adConfigKey"));
        return path;
    }
    AdsManager* loaded(const std::string& plain = kEveryNetwork) {
        auto* ads = AdsManager::getInstance();
        // An EXPECT is used because gtest's ASSERT macros return without a value and cannot stand
        // in a function that returns one.
        EXPECT_TRUE(ads->loadConfigFile(configFile(plain)));
        return ads;
    }
    // The readiness questions the network was asked, in order.
    std::vector<std::string> readinessAsked() const {
        // Keeps the recorded calls with "Ready" in them and drops the class in front:
        // "CommonFunction::isFluctVideoReady" becomes "isFluctVideoReady". Clear the calls before
        // the question under test, or earlier questions are listed too.
        std::vector<std::string> asked;
        for (const auto& c : calls())
            if (c.find("Ready") != std::string::npos) asked.push_back(c.substr(c.find("::") + 2));
        return asked;
    }
    testsupport::TempDir dir;
};

// Listens to both kinds of ad with one shared list, so the order between video and interstitial
// reports can be checked as well.
struct Heard : AdsVideoListener, AdsInterstitialListener {
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    // Both vectors grow together: threads[i] is the thread on which events[i] was heard.
    void note(const char* e) {
        events.emplace_back(e);
        threads.push_back(std::this_thread::get_id());
    }
    void onAdsVideoReady() override { note("videoReady"); }
    void onAdsVideoStarted() override { note("videoStarted"); }
    void onAdsVideoReward() override { note("videoReward"); }
    void onAdsVideoClosed() override { note("videoClosed"); }
    void onAdsVideoFailed() override { note("videoFailed"); }
    void onAdsInterstitialReady() override { note("interstitialReady"); }
    void onAdsInterstitialStarted() override { note("interstitialStarted"); }
    void onAdsInterstitialReward() override { note("interstitialReward"); }
    void onAdsInterstitialClosed() override { note("interstitialClosed"); }
    void onAdsInterstitialFailed() override { note("interstitialFailed"); }
};

// --- The launch counter --------------------------------------------------------------------------

TEST_F(AdsManagerTest, TheCrossPromotionCounterStartsAtZeroThenCyclesOneToSix) {
    // Zero comes only at the first launch. The seventh start after it wraps from 6 to 1, not to 0,
    // so 0 keeps meaning a first launch.
    const int expected[] = {0, 1, 2, 3, 4, 5, 6, 1};
    for (int launch = 0; launch < 8; ++launch) {
        // Dropping the singleton stands for a restart: the next getInstance builds a manager that
        // reads the saved count and moves it on by one.
        AdsManager::resetInstance();
        EXPECT_EQ(AdsManager::getInstance()->getCrossPromotionCounter(), expected[launch]) << "launch " << launch;
        // The count must already be saved when the manager exists. The fallback -9 can never be a
        // real count, so a missing key cannot pass for one.
        EXPECT_EQ(DataManager::getInstance()->loadData(KEY_ADS_CROSSPROMOTION_LC, -9, true), expected[launch]);
    }
    // Damaged or foreign values: below -1 counts as -1, past the cycle starts it again.
    for (const auto& [stored, next] : std::vector<std::pair<int, int>>{{-7, 0}, {-1, 0}, {6, 1}, {40, 1}}) {
        // Stored -7 is taken as -1 and moves on to 0, the same as a first launch; 6 and 40 both
        // lead to 1.
        DataManager::getInstance()->saveData(KEY_ADS_CROSSPROMOTION_LC, stored, true);
        AdsManager::resetInstance();
        EXPECT_EQ(AdsManager::getInstance()->getCrossPromotionCounter(), next) << stored;
    }
}

// --- The configuration ---------------------------------------------------------------------------

TEST_F(AdsManagerTest, AConfigurationThatCannotBeUsedMakesNoAdsAndNoneReady) {
    // The bridge claims that ads are ready, so a false answer further down can come only from the
    // configuration.
    bridge->setVideoReady(true);
    bridge->setInterstitialReady(true);
    // Loading and being usable are separate. The last two cases are proper enciphered JSON objects
    // and load, but their parts of the wrong kind count as absent, so they yield no ads either.
    struct Case {
        const char* name;
        std::string file;  // "" : no such file
        bool loads;
    };
    std::ofstream(dir.file("plain.json")) << kEveryNetwork;
    const Case cases[] = {
        {"missing", dir.file("absent.json"), false},
        {"not enciphered", dir.file("plain.json"), false},
        {"enciphered under another key", "", false},
        {"not an object", configFile("[1, 2]", "array.json"), false},
        {"not JSON", configFile("{\"android\": ", "cut.json"), false},
        {"android not an object", configFile(R"({"android": "anythink"})", "string.json"), true},
        {"ids of the wrong kind",
         configFile(R"({"android": {"anythink": {"appid": 7, "appkey": "k", "videos": {"default": {"placement": 3}},
                       "banners": {"banner": {"placement": ["at-b"]}}}}})", "typed.json"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = c.file;
        // An empty name picks the case whose file is made here: a good configuration enciphered
        // with a key other than the build's, so that only the key is wrong.
        if (file.empty()) {
            file = dir.file("other.json");
            std::ofstream(file) << DataEncryptor::getInstance()->encrypt(kEveryNetwork, "SomeOtherKey16ch");
        }
        // A new manager for each case keeps ids from an earlier file out of this one. The calls
        // are cleared as well, since the check at the end looks at all that were recorded.
        AdsManager::resetInstance();
        clearCalls();
        auto* ads = AdsManager::getInstance();
        EXPECT_EQ(ads->loadConfigFile(file), c.loads);
        // Every kind of ad is asked for whatever the load returned; without usable ids these calls
        // must do nothing, not fail.
        ads->initAnyThink();
        ads->createVideoAnyThink("default");
        ads->createInterstitialAnyThink("default", false);
        ads->createBannerAnyThink(0, "banner", 320, 25, 320, 50, 640, 1136, 720, 1280, false);
        EXPECT_FALSE(ads->isVideoReady());
        EXPECT_FALSE(ads->isInterstitialReady());
        EXPECT_TRUE(ads->getBanners().empty());
        EXPECT_EQ(indexOf("CommonFunction::showAnyThinkVideo"), -1);
        // Stricter than the check above: no call that names AnyThink may reach the bridge, be it a
        // set-up, a creation or a show.
        for (const auto& call : calls()) EXPECT_EQ(call.find("AnyThink"), std::string::npos) << call;
    }
}

TEST_F(AdsManagerTest, EachBuildAndDeviceSetsUpItsOwnNetworksAndBanners) {
    GameApplication app;  // the device's language comes from the application
    // One row is one kind of build and device, with the banner network and the rectangle's place
    // expected for it. The China build is decided by its own flag, not by the language: a zh
    // device with another build gets the ordinary set-up.
    struct Case {
        const char* name;
        bool china;
        const char* language;
        const char* country;
        const char* bannerNetwork;
        bool rectangleLow;  // the medium rectangle sits low (above the bottom banner)
    };
    const Case cases[] = {
        {"Chinese-market build", true, "zh", "CN", "AnyThink", true},
        {"Japanese device", false, "ja", "JP", "AdGeneration", false},
        {"English device", false, "en", "US", "AnyThink", false},
        {"Chinese device, other build", false, "zh", "TW", "AnyThink", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ads are set up once per process, so each case restarts the fixture. TearDown comes
        // first because gtest has already called SetUp, and the last SetUp is matched by gtest's
        // own TearDown.
        TearDown();
        SetUp();
        clearCalls();
        // The build flag and the locale must be in place before initAds, which picks networks and
        // positions from them.
        bridge->chinaRelease = c.china;
        engine::Application::setDeviceLocale(c.language, c.country);
        Game* game = Game::getInstance();
        game->initAds();
        game->initAds();  // once per process
        // An ASSERT, since the lines below index both banners.
        ASSERT_EQ(bridge->bannersMade.size(), 2u);
        // Slot 0 is the 320 x 50 strip and slot 1 the 300 x 250 rectangle; only the rectangle
        // carries the flag.
        for (int slot = 0; slot < 2; ++slot) {
            const auto& b = bridge->bannersMade[static_cast<size_t>(slot)];
            EXPECT_EQ(b.network, c.bannerNetwork);
            EXPECT_EQ(b.slot, slot);
            EXPECT_EQ(b.flag, slot == 1);
            EXPECT_FLOAT_EQ(b.geometry.x, Game::SCREEN_CENTER.x);
            EXPECT_FLOAT_EQ(b.geometry.width, slot == 0 ? 320.0f : 300.0f);
            EXPECT_FLOAT_EQ(b.geometry.height, slot == 0 ? 50.0f : 250.0f);
            EXPECT_FLOAT_EQ(b.geometry.screenWidth, Game::SCREEN_SIZE.width);
            EXPECT_FLOAT_EQ(b.geometry.frameHeight, Game::SCREEN_GL_SIZE.height);
        }
        EXPECT_FLOAT_EQ(bridge->bannersMade[0].geometry.y, Game::SCREEN_SAFE_BOTTOM + 50);
        // The Chinese-market build places the rectangle 250 above the safe bottom; the others
        // place it 20 below the screen's centre.
        EXPECT_FLOAT_EQ(bridge->bannersMade[1].geometry.y,
                        c.rectangleLow ? Game::SCREEN_SAFE_BOTTOM + 250 : Game::SCREEN_CENTER.y - 20);
        // Two calls were made and one was recorded, so the second did nothing.
        EXPECT_EQ(std::count(calls().begin(), calls().end(), "Game::initAds"), 1);
        // Compares two truths: AdGeneration is set up exactly when the banners come from it, so a
        // needless set-up fails as well as a missing one.
        EXPECT_EQ(indexOf("CommonFunction::initAdGeneration") >= 0, std::string(c.bannerNetwork) == "AdGeneration");
        // Videos and interstitials come from AnyThink in every row, the Japanese one included;
        // only the placement differs, with one set for the Chinese market and one for the rest.
        EXPECT_GE(indexOf(std::string("CommonFunction::createAnyThinkVideo(") +
                          (c.china ? "dev-anythink-cn-video)" : "dev-anythink-video)")),
                  0);
        EXPECT_GE(indexOf(std::string("CommonFunction::createAnyThinkInterstitial(") +
                          (c.china ? "dev-anythink-cn-interstitial)" : "dev-anythink-interstitial)")),
                  0);
        EXPECT_NE(AdsManager::getInstance()->getCrossPromotion(), nullptr);
    }
    // The locale is not tied to `app` and would stay as the last case left it, so it is set to a
    // plain value for later tests.
    engine::Application::setDeviceLocale("en", "US");
}

// --- Readiness and shows -------------------------------------------------------------------------

TEST_F(AdsManagerTest, InterstitialsAreAskedForInTheirOrderUntilOneIsReady) {
    // The order is the rule under test. Nend is asked twice, for its video and then for its full
    // board, and AnyThink comes last. An id in brackets shows that the question carried the
    // configured id.
    const std::vector<std::string> order = {
        "isAdfurikunInterstitialReady(furi-i)", "isAdmobInterstitialReady(mob-i)",
        "isNendInterstitialVideoReady(nend-v)", "isNendFullBoardReady(nend-fb)",
        "isImobileReady(imo)",                  "isIronSourceInterstitialReady",
        "isMintegralInterstitialReady",         "isAnyThinkInterstitialReady(at-i)"};
    auto* ads = loaded();
    // The loop runs one past the end on purpose: in the last round no network is ready, so all are
    // asked and the answer is false.
    for (size_t ready = 0; ready <= order.size(); ++ready) {
        SCOPED_TRACE(ready);
        bridge->adsReady.clear();
        // The bridge keys readiness by method name alone, so "isImobileReady(imo)" is cut to
        // "isImobileReady". A name without brackets is kept whole, because substr accepts npos as
        // a length.
        if (ready < order.size()) bridge->adsReady[order[ready].substr(0, order[ready].find('('))] = true;
        clearCalls();
        EXPECT_EQ(ads->isInterstitialReady(), ready < order.size());
        // Networks are asked up to and including the first ready one: with index 2 ready there are
        // 3 questions. With none ready, min(9, 8) keeps the count at 8.
        const size_t asked = std::min(ready + 1, order.size());
        EXPECT_EQ(readinessAsked(), std::vector<std::string>(order.begin(), order.begin() + static_cast<long>(asked)));
    }
}

TEST_F(AdsManagerTest, VideosAreAskedForInTheirOrderUntilOneIsReady) {
    // Not the interstitials' order: here Admob is asked before Adfurikun. These questions carry no
    // id, so the names serve as readiness keys as they are.
    const std::vector<std::string> order = {"isAdmobVideoReady",     "isAdfurikunVideoReady", "isFluctVideoReady",
                                            "isMintegralVideoReady", "isIronSourceVideoReady", "isAnyThinkVideoReady"};
    auto* ads = loaded();
    for (size_t ready = 0; ready <= order.size(); ++ready) {
        SCOPED_TRACE(ready);
        bridge->adsReady.clear();
        if (ready < order.size()) bridge->adsReady[order[ready]] = true;
        clearCalls();
        EXPECT_EQ(ads->isVideoReady(), ready < order.size());
        const size_t asked = std::min(ready + 1, order.size());
        EXPECT_EQ(readinessAsked(), std::vector<std::string>(order.begin(), order.begin() + static_cast<long>(asked)));
    }
    // A network missing from the configuration is not even asked.
    auto* bare = AdsManager::getInstance();
    // `bare` is the same singleton as `ads`; loading again must replace the earlier configuration,
    // or the networks from it would still be asked.
    ASSERT_TRUE(bare->loadConfigFile(configFile(R"({"android": {"anythink": {"videos": {"default": {"placement": "v"}}}}})")));
    clearCalls();
    bare->isVideoReady();
    // The loop ended with no network ready, so the list is short because the others are not
    // configured, not because one of them said yes.
    EXPECT_EQ(readinessAsked(), std::vector<std::string>{"isAnyThinkVideoReady"});
}

TEST_F(AdsManagerTest, ASecondShowWaitsUntilTheFirstHasClosedOrFailed) {
    auto* ads = loaded();
    // Counts exact matches of the whole recorded text, arguments included.
    auto shows = [&](const std::string& call) { return std::count(calls().begin(), calls().end(), call); };
    ads->showVideo();
    // Refused, because the first video still counts as showing. No readiness was set, so the flag
    // alone makes the difference between the two calls.
    ads->showVideo();
    EXPECT_EQ(shows("CommonFunction::showAnyThinkVideo"), 1);
    EXPECT_TRUE(ads->isVideoShowing());
    bridge->onAdsVideoClosed();
    ads->showVideo();
    EXPECT_EQ(shows("CommonFunction::showAnyThinkVideo"), 1) << "the close counts once it is handled";
    // The bridge only posts the close; the flag changes when the main thread handles it. Until
    // then a new show is still refused.
    engine::drainMainThreadQueue();
    ads->showVideo();
    EXPECT_EQ(shows("CommonFunction::showAnyThinkVideo"), 2);
    // A failure has to end the show as a close does, or no later video could ever start.
    bridge->onAdsVideoFailed();
    engine::drainMainThreadQueue();
    EXPECT_FALSE(ads->isVideoShowing());

    ads->showInterstitial(true, false);
    ads->showInterstitial(true, false);
    EXPECT_EQ(shows("CommonFunction::showAnyThinkInterstitial(at-i,0)"), 1);
    // The second argument forces the show past the flag while the first interstitial is still up.
    // It also reaches the network as the 1 at the end of the recorded call.
    ads->showInterstitial(true, true);
    EXPECT_EQ(shows("CommonFunction::showAnyThinkInterstitial(at-i,1)"), 1) << "a forced show goes through";
    bridge->onAdsInterstitialFailed();
    engine::drainMainThreadQueue();
    EXPECT_FALSE(ads->isInterstitialShowing());
}

// --- Listeners and reports -----------------------------------------------------------------------

TEST_F(AdsManagerTest, AListenerSetWhileAnAdIsReadyHearsSoOnTheMainThread) {
    auto* ads = loaded();
    Heard heard;
    ads->setAdsVideoListener(&heard);
    ads->setAdsInterstitialListener(&heard);
    // Draining first makes the empty list mean something: a wrongly posted report would have
    // arrived by now.
    engine::drainMainThreadQueue();
    EXPECT_TRUE(heard.events.empty()) << "nothing is ready";

    bridge->setVideoReady(true);
    bridge->setInterstitialReady(true);
    // Setting a listener asks about readiness each time, even for the one already set, so a screen
    // that registers late still learns of a waiting ad.
    ads->setAdsVideoListener(&heard);
    ads->setAdsInterstitialListener(&heard);
    EXPECT_TRUE(heard.events.empty()) << "told through a posted report, as a network's";
    engine::drainMainThreadQueue();
    // The video listener was set first, so its report was posted first.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"videoReady", "interstitialReady"}));
    // `heard` lives on this test's stack while the manager goes on, so it must be taken off before
    // the test returns.
    ads->setAdsVideoListener(nullptr);
    ads->setAdsInterstitialListener(nullptr);
}

TEST_F(AdsManagerTest, ReportsFromOtherThreadsReachTheListenerOfTheMomentOnTheMainThread) {
    auto* ads = loaded();
    Heard first, second;
    ads->setAdsVideoListener(&first);
    ads->setAdsInterstitialListener(&first);
    // Delivers whatever registering may have posted, so that only the network's reports are in the
    // queue afterwards.
    engine::drainMainThreadQueue();
    std::thread network([&] {
        bridge->onAdsVideoStarted();
        bridge->onAdsVideoReward();
        bridge->onAdsVideoClosed();
        bridge->onAdsInterstitialStarted();
        bridge->onAdsInterstitialReward();
        bridge->onAdsInterstitialClosed();
    });
    // After the join all six reports are posted and the other thread is done, so the checks below
    // race with nothing.
    network.join();
    EXPECT_TRUE(first.events.empty());
    // The listener changed after the reports came: they go to the one registered now.
    ads->setAdsVideoListener(&second);
    ads->setAdsInterstitialListener(&second);
    engine::drainMainThreadQueue();
    EXPECT_TRUE(first.events.empty());
    // The queue keeps the order in which the reports were posted, across both kinds of ad.
    EXPECT_EQ(second.events, (std::vector<std::string>{"videoStarted", "videoReward", "videoClosed",
                                                       "interstitialStarted", "interstitialReward",
                                                       "interstitialClosed"}));
    for (const auto& id : second.threads) EXPECT_EQ(id, std::this_thread::get_id());
    // One comes from the video's reward and one from the interstitial's; starting and closing add
    // nothing.
    EXPECT_EQ(ads->counts().videos, 2) << "two ads were watched to their reward";

    // With no listener the flags still change.
    ads->setAdsVideoListener(nullptr);
    ads->showVideo();
    // The flag belongs to the manager, not to the listener. Were it cleared only when someone
    // listens, this failure would block the next show.
    bridge->onAdsVideoFailed();
    engine::drainMainThreadQueue();
    EXPECT_FALSE(ads->isVideoShowing());
    // `second` was still registered for interstitials, and it ends with this test.
    ads->setAdsInterstitialListener(nullptr);
}

// --- Banners -------------------------------------------------------------------------------------

TEST_F(AdsManagerTest, BannersComeBackOnlyWhenTheyWereWanted) {
    auto* ads = loaded();
    // Only the slot and the placement differ between the banners; the geometry plays no part here.
    auto make = [&](int slot, const char* placement) {
        ads->createBannerAnyThink(slot, placement, 320, 25, 320, 50, 640, 1136, 720, 1280, false);
    };
    make(0, "banner");
    make(1, "iab");
    make(1, "banner");  // a second banner on slot 1
    // Banners are listed as they were made: index 0 is slot 0, index 1 the first on slot 1, index
    // 2 the second on slot 1. The checks below rely on these places.
    ASSERT_EQ(ads->getBanners().size(), 3u);
    auto count = [&](const std::string& call) { return std::count(calls().begin(), calls().end(), call); };

    clearCalls();
    // The argument's type matters: false speaks to all banners, while the integer 0 names slot 0.
    // Do not swap one for the other.
    ads->showBanner(false);  // nothing was wanted yet
    EXPECT_EQ(count("CommonFunction::showAnyThinkBanner(0)") + count("CommonFunction::showAnyThinkBanner(1)"), 0);

    ads->showBanner(0);
    ads->showBanner(1);
    EXPECT_TRUE(ads->getBanners()[1]->isVisible());
    EXPECT_FALSE(ads->getBanners()[2]->isVisible()) << "a slot's first banner only";
    // Hiding a slot by its number also withdraws the wish to see it, which is why it stays away
    // when the others come back.
    ads->hideBanner(1);
    EXPECT_FALSE(ads->getBanners()[1]->isVisible());

    // Hidden all for a while (the cross promotion), then back: exactly the wanted ones.
    clearCalls();
    // Hides all banners without touching what is wanted. Slot 1 gets two calls because it holds
    // two banners, even though neither was wanted at that point.
    ads->hideBanner(false);
    EXPECT_EQ(count("CommonFunction::hideAnyThinkBanner(0)"), 1);
    EXPECT_EQ(count("CommonFunction::hideAnyThinkBanner(1)"), 2);
    // isVisible tells what is wanted, not what is on the screen at the moment: the hide has just
    // gone out and it is still true.
    EXPECT_TRUE(ads->getBanners()[0]->isVisible()) << "still wanted";
    ads->showBanner(false);
    EXPECT_EQ(count("CommonFunction::showAnyThinkBanner(0)"), 1);
    // Neither banner of slot 1 returns: the first was hidden by its slot and the second was never
    // shown.
    EXPECT_EQ(count("CommonFunction::showAnyThinkBanner(1)"), 0);

    // An unknown slot has to be ignored by both calls; reaching the end of the test is the check.
    ads->showBanner(7);  // no banner on that slot
    ads->hideBanner(7);
}

// --- The cross promotion's answer ----------------------------------------------------------------

TEST_F(AdsManagerTest, TheCrossPromotionAnswerIsReadWithItsTypesChecked) {
    using Entry = AdsManager::CrossPromotionEntry;
    // `entries` holds what was found in the order App1, App2, App3. An app that is absent or of
    // the wrong kind leaves no gap, so App1 and App3 give two entries. An app that is an object
    // counts even with nothing in it, as a pair of empty strings, and a broken answer gives an
    // empty list.
    struct Case {
        const char* name;
        std::string answer;
        std::vector<Entry> entries;
    };
    const Case cases[] = {
        {"App1 and App3", R"({"App1": {"img": "https://i/1.png", "URL": "https://s/1"}, "App3": {"img": "https://i/3.png", "URL": "https://s/3"}})",
         {{"https://i/1.png", "https://s/1"}, {"https://i/3.png", "https://s/3"}}},
        {"absent members are empty", R"({"App2": {}})", {{"", ""}}},
        {"an app of the wrong kind counts as absent", R"({"App1": "x", "App2": [1], "App3": {"img": "i"}})", {{"i", ""}}},
        {"members of the wrong kind count as absent", R"({"App1": {"img": 5, "URL": {"a": 1}}})", {{"", ""}}},
        {"App4 and beyond are not read", R"({"App4": {"img": "i"}})", {}},
        {"not an object", R"(["App1"])", {}},
        {"not JSON", R"({"App1": )", {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdsManager::readCrossPromotionAnswer(c.answer.data(), c.answer.size()), c.entries) << c.name;
    // The body is read with its length: what follows it is not part of it.
    const std::string padded = std::string(R"({"App1": {"img": "i"}})") + "garbage";
    // The 7 is the length of "garbage". Read past the given size, the text would no longer be JSON
    // and the list would come back empty.
    EXPECT_EQ(AdsManager::readCrossPromotionAnswer(padded.data(), padded.size() - 7), (std::vector<Entry>{{"i", ""}}));
}

TEST_F(AdsManagerTest, NoCrossPromotionIsAskedForWithoutDialogAdsAFirstLaunchOrAPresenter) {
    // This is the first manager with no saved count, so its counter is 0. Dialog ads and the
    // presenter are then set up, which leaves the first launch as the only reason to refuse.
    auto* ads = AdsManager::getInstance();
    EXPECT_EQ(ads->getCrossPromotionCounter(), 0);
    ads->setHasDialogAds(true);
    ads->initCrossPromotionAd();
    EXPECT_FALSE(ads->createCrossPromotionAd("https://127.0.0.1/ad/top/banner.php?os=Android")) << "first launch";
    // The second manager counts 1 and so passes the launch check. The dialog flag does not carry
    // over from the first one, and that alone now stops the request.
    AdsManager::resetInstance();
    ads = AdsManager::getInstance();
    ads->initCrossPromotionAd();
    EXPECT_FALSE(ads->createCrossPromotionAd("https://127.0.0.1/ad")) << "no dialog ads";
    ads->setHasDialogAds(true);
    AdsManager::resetInstance();
    ads = AdsManager::getInstance();
    // With the flag set and the counter past 0, only the skipped initCrossPromotionAd is left to
    // stop the request.
    ads->setHasDialogAds(true);
    EXPECT_FALSE(ads->createCrossPromotionAd("https://127.0.0.1/ad")) << "no presenter";
    // A refused request must leave the state as it was, so that nobody waits for an answer that
    // will not come.
    EXPECT_EQ(ads->getCrossPromotionState(), AdsManager::CrossPromotion::NotAsked);
}

}  // namespace

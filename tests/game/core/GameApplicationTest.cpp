/*
 * Checks when the application starts services, schedules reminders, saves and pays rewards as it
 * launches, leaves the screen and returns. Small tables test the pure rules first: screen policy,
 * reminder delay and the reading of a saved time. The fixture tests then drive one application
 * object through its life cycle, with launch() before any trip to the background. They judge it by
 * the recorded calls and their order, the reminders held by the bridge, and the stored data. Time
 * comes from a clock that the tests set, so delays and dates are exact. The last test covers
 * launches that must be refused without touching the save.
 */
#include "core/GameApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/BuildSettings.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataManager.h"
#include "support/GameFixture.h"

namespace {

using engine::ResolutionPolicy;

// Whether `expected` appears in `calls` in this order (other calls may come between).
testing::AssertionResult inOrder(const std::vector<std::string>& calls,
                                 const std::vector<std::string>& expected) {
    auto it = calls.begin();
    for (const std::string& want : expected) {
        it = std::find(it, calls.end(), want);
        if (it == calls.end()) {
            std::string all;
            for (const auto& c : calls) all += "\n  " + c;
            return testing::AssertionFailure() << "missing or out of order: " << want << "\ncalls:" << all;
        }
        // Steps past the match, so a name wanted twice needs two separate calls.
        ++it;
    }
    return testing::AssertionSuccess();
}

int count(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// The index list a text was asked for with, from a recorded "LocaleManager::getString(KEY,[i])".
int askedIndex(const std::vector<std::string>& calls, const std::string& key) {
    // Matches the start of the record up to the bracket; stoi then reads the digits and stops at
    // the closing bracket. The first matching call counts, and -1 means the text was not asked
    // for.
    const std::string head = "LocaleManager::getString(" + key + ",[";
    for (const auto& c : calls)
        if (c.rfind(head, 0) == 0) return std::stoi(c.substr(head.size()));
    return -1;
}

}  // namespace

// --- Resolution policy ------------------------------------------------------------------------------

TEST(GameApplicationPolicy, DesignWidthFillsTallScreensAndHeightFillsTheRest) {
    struct Case {
        float w, h;
        ResolutionPolicy policy;
    };
    // The limit is a width to height ratio of 0.625. At or below it the width is fixed: 640 / 1024
    // is exactly 0.625. 1001 / 1600 is just above it, so the height is fixed.
    constexpr Case kCases[] = {
        {1536, 2048, ResolutionPolicy::FixedHeight},  // 3:4 tablet
        {1080, 2340, ResolutionPolicy::FixedWidth},   // 9:19.5 phone
        {1000, 1600, ResolutionPolicy::FixedWidth},   // exactly 10:16
        {640, 1024, ResolutionPolicy::FixedWidth},    // the design itself
        {1001, 1600, ResolutionPolicy::FixedHeight},  // a hair wider than 10:16
        {1024, 1024, ResolutionPolicy::FixedHeight},  // square
        {2048, 1536, ResolutionPolicy::FixedHeight},  // landscape tablet
        {2340, 1080, ResolutionPolicy::FixedHeight},  // landscape phone
    };
    for (const Case& c : kCases)
        EXPECT_EQ(GameApplication::resolutionPolicyFor({c.w, c.h}), c.policy) << c.w << "x" << c.h;
}

TEST(GameApplicationPolicy, DailyReminderFallsAt2100OfTheNextDay) {
    struct Case {
        int hour, minute, delay;
    };
    // The reminder belongs to tomorrow even when 21:00 is still ahead today. At 20:59 that is 1 +
    // 1440 = 1441 minutes, at 00:00 it is 1260 + 1440 = 2700, and at 23:59 it is 1 minute plus 21
    // hours, 1261.
    constexpr Case kCases[] = {{20, 59, 1441}, {21, 0, 1440}, {23, 59, 1261}, {0, 0, 2700}, {12, 30, 1950}};
    for (const Case& c : kCases)
        EXPECT_EQ(GameApplication::dailyReminderDelayMinutes(c.hour, c.minute), c.delay)
            << c.hour << ":" << c.minute;
}

TEST(GameApplicationPolicy, AnUnreadableLastSaveTimeCountsAsNow) {
    struct Case {
        const char* text;
        int64_t read;
    };
    constexpr int64_t kNow = 1713000000;
    // A text counts only if all of it is a positive number that fits: leading digits as in
    // "1712ab" are not enough, and the long row exceeds 64 bits. Falling back to now makes the
    // absence zero seconds long.
    constexpr Case kCases[] = {{"1712999000", 1712999000}, {"", kNow},   {"abc", kNow},
                               {"1712ab", kNow},           {"-5", kNow}, {"0", kNow},
                               {"99999999999999999999", kNow}};
    for (const Case& c : kCases)
        EXPECT_EQ(GameApplication::lastSaveTimeFrom(c.text, kNow), c.read) << c.text;
}

// --- The three sequences ------------------------------------------------------------------------------

class GameApplicationTest : public GameFixture {
protected:
    void launch() {
        app.initGLContextAttrs();
        // A failed ASSERT returns from this helper only; the calling test is marked as failed but
        // runs on.
        ASSERT_TRUE(app.applicationDidFinishLaunching());
    }
    // Marks the tutorial and opening as finished in the save, as a returning player has them.
    void saveFinishedPlayer() {
        // Has to run before launch(), which loads the save.
        DataManager::getInstance()->saveData(TUTOR_FINISHED_KEY, true, true);
        DataManager::getInstance()->saveData(OPENING_FINISHED_KEY, true, true);
    }
    GameApplication app;
};

TEST_F(GameApplicationTest, LaunchStartsTheServicesInOrderAndRunsTheSplash) {
    // Narrower than 10:16, which is why the policy checked further down is FixedWidth.
    setFrame({1080, 2340});
    launch();
    EXPECT_TRUE(inOrder(calls(), {
        "AttributionAnalytics::setDeveloperKey",
        "AttributionAnalytics::start",
        // Game::initInstance
        "PluginKit::configure(config/plugin_config.json)",
        "PluginKit::initStoreReview",
        "PluginKit::initGameServices",
        "CommonFunction::initLoadingIndicator",
        "CommonFunction::initGameShare",
        "ZEROV::logIn",
        "AudioManager::loadConfigFile(config/config_sound.json)",
        "Game::updateArmyValue",
        "QuestManager::QuestManager",
        "QuestManager::nextDay",  // a first start is a new day
        // after initInstance
        "CommonFunction::cancelAllNotifications",
        "TimeManager::resume",
        "SplashScene::create",
        // the splash settles the consent: no privacy region here, so it is given
        "CommonFunction::initUserConsent",
        "CommonFunction::setUserConsent(1)",
    }));
    // The first saved value is read inside initInstance, after the analytics started.
    EXPECT_LT(indexOf("AttributionAnalytics::start"), indexOf("Game::updateArmyValue"));
    // indexOf gives -1 for a call that was not recorded.
    EXPECT_EQ(indexOf("Game::actionDuringSleep"), -1) << "a new player gets no offline reward";

    auto* director = engine::Director::getInstance();
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_EQ(director->getDesignResolutionSize().width, 640);
    EXPECT_EQ(director->getDesignResolutionSize().height, 1024);
    EXPECT_EQ(director->getResolutionPolicy(), ResolutionPolicy::FixedWidth);
    ASSERT_NE(director->getRunningScene(), nullptr);
    const auto& paths = engine::FileUtils::getInstance()->getSearchPaths();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.back(), "artworks");
    EXPECT_TRUE(Game::getInstance()->initialised);

    const auto attrs = engine::Application::getGLContextAttrs();
    // These values were set by initGLContextAttrs, which launch() calls ahead of the launch
    // itself.
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    EXPECT_EQ(attrs.multisamplingCount, 0);
}

TEST_F(GameApplicationTest, BackgroundSchedulesBothRemindersThenSaves) {
    launch();
    Game* game = Game::getInstance();
    // Changed in memory only, after the launch; finding the same digits in the store later proves
    // that going to the background wrote the current state.
    game->coin = std::string_view("123456789");
    setLocalTime(2024, 4, 13, 20, 59);
    const int64_t now = clock->now();
    // The texts are drawn from the game generator: first the daily one, then the day-one one.
    engine::Random::seed(77);
    // The expected choices are found by drawing from the same seed and then seeding again. This
    // holds only while the daily text draws first, from 2, and the day-one text second, from 8;
    // one more draw in between would shift the results.
    const int wantDaily = engine::Random::next() % 2;
    const int wantDayOne = engine::Random::next() % 8;
    engine::Random::seed(77);
    // Drops the launch's records, so the searches below can find only what the background step
    // did.
    clearCalls();

    app.applicationDidEnterBackground();

    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(inOrder(calls(), {
        "AdsManager::pause",
        "TimeManager::pause",
        "CommonFunction::scheduleNotification(DAILY_2100)",
        "CommonFunction::scheduleNotification(DAY_1)",
        "AttributionAnalytics::onEnterBackground",
    }));
    const int dailyIndex = askedIndex(calls(), "TEXT_NOTIFICATION_DAILY_2100");
    const int dayOneIndex = askedIndex(calls(), "TEXT_NOTIFICATION_DAY_1");
    EXPECT_EQ(dailyIndex, wantDaily);
    EXPECT_EQ(dayOneIndex, wantDayOne);
    // Both texts are fetched before the first reminder is scheduled: even the day-one text comes
    // ahead of the daily schedule call.
    EXPECT_LT(indexOf("LocaleManager::getString(TEXT_NOTIFICATION_DAY_1,[" + std::to_string(wantDayOne) + "])"),
              indexOf("CommonFunction::scheduleNotification(DAILY_2100)"));

    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(bridge->scheduled.size(), 2u);
    const auto& daily = bridge->scheduled[0];
    EXPECT_EQ(daily.identifier, "DAILY_2100");
    EXPECT_EQ(daily.delayMinutes, 1441);  // 21:00 tomorrow
    EXPECT_EQ(daily.second, 0);
    EXPECT_TRUE(daily.repeat);
    EXPECT_EQ(daily.repeatIntervalMinutes, 1440);
    const auto& dayOne = bridge->scheduled[1];
    EXPECT_EQ(dayOne.identifier, "DAY_1");
    // The day-one reminder comes 24 hours after leaving, whatever the local time, and does not
    // repeat.
    EXPECT_EQ(dayOne.delayMinutes, 1440);
    EXPECT_FALSE(dayOne.repeat);
    EXPECT_EQ(dayOne.repeatIntervalMinutes, 0);

    // Saved, and the absence is measured from this save.
    DataManager* data = DataManager::getInstance();
    EXPECT_EQ(data->loadData(LAST_SAVE_TIME_KEY, "", true), std::to_string(now));
    EXPECT_EQ(data->loadData(CURR_COIN_KEY, "", true), "123456789");
    EXPECT_EQ(game->lastSaveTime, now);
}

TEST_F(GameApplicationTest, ReminderDelaysFollowTheLocalClock) {
    launch();
    struct Case {
        int hour, minute, delay;
    };
    constexpr Case kCases[] = {{20, 59, 1441}, {21, 0, 1440}, {23, 59, 1261}, {0, 0, 2700}};
    for (const Case& c : kCases) {
        setLocalTime(2024, 4, 13, c.hour, c.minute);
        app.applicationDidEnterBackground();
        ASSERT_EQ(bridge->scheduled.size(), 2u);
        EXPECT_EQ(bridge->scheduled[0].delayMinutes, c.delay) << c.hour << ":" << c.minute;
        // Needed between rows as well as being checked: it empties the schedule, so the next row
        // again finds exactly two reminders.
        app.applicationWillEnterForeground();
        EXPECT_TRUE(bridge->scheduled.empty()) << "coming back cancels both reminders";
    }
}

// A zone with summer time: UTC+1, and UTC+2 from 31 March 01:00 to 27 October 01:00 UTC (2024).
class SummerTimeClock final : public engine::Clock {
public:
    static constexpr int64_t kSummerFrom = 1711846800;  // 2024-03-31 01:00 UTC
    static constexpr int64_t kSummerTo = 1729990800;    // 2024-10-27 01:00 UTC
    double nowPrecise() const override { return static_cast<double>(seconds); }
    engine::LocalTime localTime(int64_t t) const override {
        // The start second already belongs to summer time and the end second no longer does. Only
        // the 2024 period is known, so dates in other years get UTC+1.
        const bool summer = t >= kSummerFrom && t < kSummerTo;
        engine::LocalTime local = engine::localTimeAtOffset(t, summer ? 7200 : 3600);
        local.daylightSaving = summer;
        return local;
    }
    int64_t seconds = 0;
};

TEST_F(GameApplicationTest, TheDailyReminderKeepsTo2100WhenSummerTimeBeginsOrEnds) {
    launch();
    auto summer = std::make_shared<SummerTimeClock>();
    // Installed after the launch. The test keeps its own pointer to the same clock and moves time
    // by writing its seconds.
    engine::Clock::install(summer);
    struct Case {
        const char* when;
        int64_t now;  // UTC
        int delay;
    };
    // From 20:00 on a plain day the wait is 60 + 1440 = 1500 minutes. The night summer time begins
    // takes an hour away, giving 1440, and the night it ends adds one, giving 1560. From 00:30 the
    // plain wait is 2670, less the lost hour 2610.
    const Case kCases[] = {
        {"20:00 the evening before summer time", engine::epochFromUtc(2024, 3, 30, 19, 0, 0), 1440},
        {"00:30 of the night summer time begins", engine::epochFromUtc(2024, 3, 30, 23, 30, 0), 2610},
        {"20:00 the evening before winter time", engine::epochFromUtc(2024, 10, 26, 18, 0, 0), 1560},
        {"20:00 in midsummer", engine::epochFromUtc(2024, 6, 1, 18, 0, 0), 1500},
        {"20:00 in midwinter", engine::epochFromUtc(2024, 12, 1, 19, 0, 0), 1500},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.when);
        summer->seconds = c.now;
        app.applicationDidEnterBackground();
        ASSERT_EQ(bridge->scheduled.size(), 2u);
        const int delay = bridge->scheduled[0].delayMinutes;
        EXPECT_EQ(delay, c.delay);
        const engine::LocalTime from = summer->localTime(c.now);
        // Turns the delay back into local time, which checks the result without relying on the
        // table's numbers.
        const engine::LocalTime at = summer->localTime(c.now + int64_t{delay} * 60);
        EXPECT_EQ(at.hour, 21);
        EXPECT_EQ(at.minute, 0);
        // Both dates are taken as midnight UTC, so neighbouring days differ by exactly 86400
        // seconds even when the local day has 23 or 25 hours.
        EXPECT_EQ(engine::epochFromUtc(at.year, at.month, at.day, 0, 0, 0) -
                      engine::epochFromUtc(from.year, from.month, from.day, 0, 0, 0),
                  86400) << "the next calendar day";
        app.applicationWillEnterForeground();
    }
    // Puts the fixture's own clock back for whatever still runs after this test.
    engine::Clock::install(clock);
}

TEST_F(GameApplicationTest, RemindersSwitchedOffStillSave) {
    // Only the reminders depend on this setting; the save time must be written either way.
    engine::SettingsStore::shared().setBool(KEY_NOTIF, false);
    launch();
    setLocalTime(2024, 4, 13, 18, 0);
    app.applicationDidEnterBackground();
    EXPECT_TRUE(bridge->scheduled.empty());
    EXPECT_EQ(DataManager::getInstance()->loadData(LAST_SAVE_TIME_KEY, "", true),
              std::to_string(clock->now()));
}

TEST_F(GameApplicationTest, ForegroundCancelsRemindersFirstThenPaysAndLogsIn) {
    struct Case {
        bool tutorFinished, openingFinished, nextDay;
        bool offlineReward, dailyLogin;
    };
    // The offline reward needs both the tutorial and the opening finished. The daily log-in
    // depends on the calendar date alone, so it also happens for a player who has finished
    // neither.
    constexpr Case kCases[] = {
        {true, true, false, true, false},   // same calendar day: no daily log-in
        {true, true, true, true, true},
        {true, false, true, false, true},   // the opening is not finished: no offline reward
        {false, true, false, false, false},
        {false, false, true, false, true},
    };
    for (const Case& c : kCases) {
        // Each row needs a new world, so the fixture is taken down and set up by hand; the
        // framework's own TearDown closes the last one. The two flags must be saved after SetUp
        // and before launch().
        TearDown();
        SetUp();
        DataManager::getInstance()->saveData(TUTOR_FINISHED_KEY, c.tutorFinished, true);
        DataManager::getInstance()->saveData(OPENING_FINISHED_KEY, c.openingFinished, true);
        setLocalTime(2024, 4, 13, 22, 0);
        launch();
        app.applicationDidEnterBackground();
        if (c.nextDay) {
            // Two hours and five minutes away cross midnight here, while the other branch stays
            // away almost as long on the same date. The date decides, not the length of the
            // absence.
            setLocalTime(2024, 4, 14, 0, 5);
        } else {
            setLocalTime(2024, 4, 13, 23, 55);
        }
        // The launch has already recorded a nextDay call, as a first start counts as a new day.
        // Left in the list, it would pass for a log-in on return.
        clearCalls();

        app.applicationWillEnterForeground();

        SCOPED_TRACE(testing::Message() << "tutor " << c.tutorFinished << " opening "
                                        << c.openingFinished << " next day " << c.nextDay);
        EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
        EXPECT_TRUE(bridge->appSession);
        EXPECT_TRUE(inOrder(calls(), {
            "CommonFunction::setAppSession(1)",
            "AdsManager::resume",
            "TimeManager::resume",
            "CommonFunction::cancelAllNotifications",
            "Game::showSocialMediaPromotion",
            "AttributionAnalytics::start",
        }));
        // inOrder allows further calls after its last match, so this separately shows that the
        // analytics start closes the whole sequence, after any reward or log-in.
        EXPECT_EQ(calls().back(), "AttributionAnalytics::start");
        const int sleep = indexOf("Game::actionDuringSleep");
        const int login = indexOf("QuestManager::nextDay");
        EXPECT_EQ(sleep >= 0, c.offlineReward);
        EXPECT_EQ(login >= 0, c.dailyLogin);
        if (c.offlineReward) {
            // The army values and the price of skill 7 are brought up to date before the reward is
            // worked out.
            EXPECT_TRUE(inOrder(calls(), {"Game::showSocialMediaPromotion", "Game::updateArmyValue",
                                          "Game::updateSkillPrice(7)", "Game::actionDuringSleep"}));
        }
        if (c.offlineReward && c.dailyLogin) {
            EXPECT_LT(sleep, login);
        }
        // The date is kept as one number, year * 10000 + month * 100 + day, and stays at the 13th
        // when the player returns before midnight.
        EXPECT_EQ(Game::getInstance()->loginDate, c.nextDay ? 20240414 : 20240413);
    }
}

TEST_F(GameApplicationTest, EachTripAwayIsMeasuredFromItsOwnSave) {
    saveFinishedPlayer();
    launch();
    Game* game = Game::getInstance();
    clearCalls();
    for (int trip = 0; trip < 3; ++trip) {
        clock->advance(3600);
        app.applicationDidEnterBackground();
        // Read before the clock moves again, so it shows the moment of leaving. Were an older save
        // used, a later trip would also count the hour spent in the game.
        EXPECT_EQ(game->lastSaveTime, clock->now());
        clock->advance(600);
        app.applicationWillEnterForeground();
    }
    EXPECT_EQ(count(calls(), "Game::actionDuringSleep"), 3);
}

TEST(GameApplicationFactory, MakesTheGamesApplication) {
    auto app = createGameApplication();
    // The cast gives null unless the object really is a GameApplication.
    EXPECT_NE(dynamic_cast<GameApplication*>(app.get()), nullptr);
}

// --- A build without its store key ------------------------------------------------------------------

class LaunchRefusalTest : public GameApplicationTest {
protected:
    void TearDown() override {
        // Restores the real settings even if the test stopped halfway, so later tests do not run
        // with the last broken text.
        BuildSettings::reload();
        GameApplicationTest::TearDown();
    }
};

TEST_F(LaunchRefusalTest, NoStoreKeyRefusesTheLaunchAndLeavesTheSaveAlone) {
    struct Case { const char* name; const char* settings; };
    // Four ways for the key to be unusable: unreadable settings, a missing key, an empty one and
    // one of the wrong type. Each must end in the same refusal.
    const Case kCases[] = {
        {"settings that are not a JSON object", "not json"},
        {"no store key", R"({"adConfigKey":"k"})"},
        {"an empty store key", R"({"storeCipherKey":""})"},
        {"a store key that is not text", R"({"storeCipherKey":7})"},
    };
    engine::SettingsStore::shared().setString(HERO_LEVEL_KEY, "from a real build");
    // The whole store is compared as text, so any key written, changed or removed by a refused
    // launch would show up.
    const std::string before = engine::SettingsStore::shared().exportJson();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BuildSettings::loadFromText(c.settings);
        // The restart follows the new settings, and the call list is cleared last, so anything
        // recorded afterwards comes from the refused launch.
        restartGame();
        clearCalls();
        // Every row gets its own application; the fixture's app stays unused until the normal
        // launch at the end.
        GameApplication refused;
        refused.initGLContextAttrs();
        EXPECT_FALSE(refused.applicationDidFinishLaunching());
        EXPECT_NE(refused.launchFailureReason().find("store key"), std::string::npos);
        // The streamed message is evaluated only when the check fails, so front() is not reached
        // on an empty list.
        EXPECT_TRUE(calls().empty()) << "nothing was started: " << calls().front();
        EXPECT_EQ(engine::SettingsStore::shared().exportJson(), before);
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
    }
    BuildSettings::reload();
    restartGame();
    // With the real settings back, the launch must succeed, which shows that the refusals left
    // nothing behind that blocks a later start.
    launch();
}

// The device clock moved, the time zone changed, midnight passed, the game killed in between:
// one table of rows, each played through the real application (launch, trips to the
// background and back, play, restarts) on the fixture's manual clock (UTC+9). Everything that
// reads the clock is watched on every step: the offline reward, the support-skill timers, the
// daily log-in, the social-media invitation, the daily reminder and the trusted clock (the
// video button's wait has a table of its own). In every row no reward is negative, none is
// larger than its cap, none is paid twice; after a move back the next honest day pays
// normally; after a move forward and back, nothing pays until the clock passes the furthest
// time already paid for.
//
// The log-in bonus is taken whenever it is offered (through its buttons, as a player would):
// every row pays exactly one bonus per new log-in date, and the bonus day follows them. The
// day's trade is taken too whenever its button shows: never twice on one log-in date, and
// marked taken exactly while a trade of the current date has been made.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/autoplay/Touches.h"
#include "core/GameApplication.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "persistence/TimeManager.h"
#include "support/MainSceneFixture.h"

namespace {

constexpr double kHour = 3600, kDay = 86400, kYear = 365 * kDay;

struct Step {
    enum Kind {
        Play,       // seconds of play in the foreground
        Away,       // to the background, the clock moves by `seconds` (back when negative), and back
        Shift,      // the clock is moved by `seconds` while the game plays
        Zone,       // to the background, the time zone becomes `zone` hours, and back
        Kill,       // the process is killed while playing and started again
        KillAway,   // to the background, the clock moves by `seconds`, killed there, started again
    };
    Kind kind;
    double seconds = 0;
    int zone = 0;
};
Step play(double s) { return {Step::Play, s}; }
Step away(double s) { return {Step::Away, s}; }
Step shift(double s) { return {Step::Shift, s}; }
Step zone(int hours) { return {Step::Zone, 0, hours}; }
Step kill() { return {Step::Kill}; }
Step killAway(double s) { return {Step::KillAway, s}; }

struct ClockRow {
    const char* name;
    int startHour, startMinute, startSecond;  // on 2024-04-13, UTC+9
    std::vector<Step> steps;
    std::vector<int> paidMinutes;  // each offline reward, in minutes of coins (360 is the cap)
    int logins;                    // daily log-ins over the row (the first start's day was taken before)
    int invitations;               // social-media invitations shown
    int trades;                    // day's trades made (offered after 8 s of play on a new date)
};

const ClockRow kRows[] = {
    // Moved back: nothing for the move, and the honest time after it pays as it passes.
    {"clock back 1 s", 10, 0, 0, {play(20), away(-1), play(20), away(kHour)}, {60}, 0, 0, 1},
    {"clock back 1 h", 10, 0, 0, {play(20), away(-kHour), away(kHour), away(kHour)}, {60}, 0, 0, 1},
    {"clock back 28 h, then the next honest day", 10, 0, 0,
     {play(20), away(-28 * kHour), play(20), away(28 * kHour), away(kDay), play(20)}, {360}, 1, 1, 2},
    // Moved forward: paid once, within the cap, and nothing again until the clock passes it.
    {"clock forward 1 h", 10, 0, 0, {play(20), away(kHour)}, {60}, 0, 0, 1},
    {"clock forward 10 days, back, then the real days", 10, 0, 0,
     {play(20), away(10 * kDay), play(20), away(-10 * kDay), play(20), away(kDay), away(9 * kDay), away(kDay),
      play(20)},
     {360, 360}, 2, 1, 3},
    {"clock forward 10 years and back", 10, 0, 0,
     {play(20), away(10 * kYear), play(20), away(-10 * kYear), away(kDay)}, {360}, 1, 0, 2},
    // Moved while playing: nothing was paid for the move, so the honest hour after it pays.
    {"clock forward 10 days while playing, then back while playing", 10, 0, 0,
     {play(20), shift(10 * kDay), play(20), shift(-10 * kDay), play(20), away(kHour)}, {60}, 0, 0, 1},
    // Time zones: the instant stays, the local date moves.
    {"zone east to +14 across midnight, and back", 21, 30, 0,
     {play(20), zone(14), zone(9), away(3 * kHour), away(kDay)}, {180, 360}, 2, 1, 1},
    {"zone west to -11, and back", 21, 30, 0, {play(20), zone(-11), zone(9), away(3 * kHour)}, {180}, 1, 0, 1},
    // Midnight while playing: the new day is one log-in, whenever it is noticed.
    {"midnight passed during play", 23, 59, 30, {play(120), away(60), play(60)}, {}, 1, 0, 2},
    // Killed and started again in between: nothing is paid twice for one absence.
    {"killed while playing, after a paid absence", 10, 0, 0, {play(20), away(2 * kHour), play(20), kill(), play(20)},
     {120}, 0, 0, 1},
    {"killed in the background, clock forward 10 days", 10, 0, 0,
     {play(20), killAway(10 * kDay), play(20), kill(), away(kHour)}, {360, 60}, 1, 0, 2},
    {"clock forward, killed, back, killed", 10, 0, 0,
     {play(20), away(10 * kDay), kill(), away(-10 * kDay), kill(), away(kDay)}, {360}, 1, 0, 1},
};

// The trusted clock's one reader of durations: the time slept, never negative.
struct SleepListener : TimeUpdateListener {
    std::vector<long long> slept;
    void onTimeUpdated(SmartTime) override {}
    void onTimeUpdateFailed() override {}
    void onSleepTimeUpdated(long long seconds) override { slept.push_back(seconds); }
};

class ClockTricksTest : public MainSceneTest {
protected:
    void startRow(const ClockRow& row) {
        setLocalTime(2024, 4, 13, row.startHour, row.startMinute, row.startSecond);
        saveFinishedPlayer();
        save(CURR_TOP_FLOOR_KEY, 12);  // difficulty 11: 2822 coins a minute away
        save(RESET_COUNT_KEY, 1);      // the trade is offered after a reset
        save(DIAMOND_KEY, 200);
        save(indexedKey(SKILL_COOLDOWN_KEY, 0).c_str(), 500.0f);
        save(indexedKey(SKILL_ACTIVE_KEY, 1).c_str(), 40.0f);
        start();
    }
    void start() {
        launch();
        TimeManager::getInstance()->setTimeUpdateListener(&sleeper);
        afterReturn("launch");
    }
    void run(const Step& step) {
        switch (step.kind) {
            case Step::Play:
                // The clock runs with the frames, as on a device.
                for (int f = 0; f < static_cast<int>(step.seconds * 60 + 0.5); ++f) {
                    engine::Director::getInstance()->mainLoop(1.0f / 60);
                    clock->advance(1.0 / 60);
                    if (f % 600 == 599) {
                        takeBonusIfOffered();
                        takeTradeIfOffered();
                    }
                }
                takeBonusIfOffered();
                takeTradeIfOffered();
                break;
            case Step::Shift:
                clock->advance(step.seconds);
                runFrames(1);
                break;
            case Step::Away:
                noteTimers();
                goToBackground();
                clock->advance(step.seconds);
                comeBack();
                break;
            case Step::Zone:
                goToBackground();
                clock->setUtcOffset(step.zone * 3600);
                comeBack();
                break;
            case Step::Kill:
                endProcess();
                start();
                break;
            case Step::KillAway:
                goToBackground();
                clock->advance(step.seconds);
                endProcess();
                start();
                break;
        }
        checkAlways();
    }

    void goToBackground() {
        app.applicationDidEnterBackground();
        engine::Director::getInstance()->mainLoop(0);
        // The daily reminder falls at 21:00 of the next local day, whatever the clock says.
        const auto& reminders = bridge->scheduled;
        auto daily = std::find_if(reminders.begin(), reminders.end(),
                                  [](const auto& r) { return r.identifier == "DAILY_2100"; });
        ASSERT_NE(daily, reminders.end());
        const int64_t now = clock->now();
        const engine::LocalTime today = clock->localTime(now);
        const engine::LocalTime fires = clock->localTime(now - today.second + int64_t{daily->delayMinutes} * 60);
        EXPECT_EQ(fires.hour, 21);
        EXPECT_EQ(fires.minute, 0);
        EXPECT_EQ(engine::epochFromUtc(fires.year, fires.month, fires.day, 0, 0, 0) -
                      engine::epochFromUtc(today.year, today.month, today.day, 0, 0, 0),
                  86400);
    }
    void comeBack() {
        app.applicationWillEnterForeground();
        runFrames(1);
        afterReturn("return");
    }
    // The process ends without a word: what was saved is all there is.
    void endProcess() {
        TimeManager::getInstance()->setTimeUpdateListener(nullptr);
        engine::Director::resetInstance();
        restartGame();
    }

    // The day's log-in bonus, taken through its panel when it is up; a second get pays nothing.
    void takeBonusIfOffered() {
        runFrames(30);  // the panel opens with its animation
        if (!tapNode("loginGet")) return;
        runFrames(2);
        const int taken = game->questLoginBonusCount;
        tapNode("loginGet");
        runFrames(2);
        EXPECT_EQ(game->questLoginBonusCount, taken) << "the bonus paid twice";
        ++bonusesTaken;
        tapNode("loginClose");
        runFrames(30);
    }
    // The coins of an absence, taken through the welcome-back panel without a video: paid
    // once, and the panel is not offered again for them.
    void takeOfflineCoins(const TrillionNumber& coins) {
        runFrames(30);  // the panel pops up
        const TrillionNumber before = game->coin;
        ASSERT_TRUE(tapNode("sleepCoinClose"));
        runFrames(30);
        ASSERT_TRUE(tapNode("sleepCoinResultClose"));
        runFrames(2);
        EXPECT_EQ(game->coin, before + coins);
        EXPECT_EQ(game->sleepCoin, TrillionNumber());
        EXPECT_FALSE(tapNode("sleepCoinClose")) << "the panel offered the same coins again";
    }
    // The day's trade, taken through its offer when its button shows; it costs diamonds.
    void takeTradeIfOffered() {
        if (!tapNode("tradeButton")) return;
        runFrames(2);
        const int diamonds = game->diamond;
        if (!tapNode("tradeYes")) return;
        EXPECT_EQ(game->diamond, diamonds - 5);
        ++tradesOn[game->loginDate];
        EXPECT_LE(tradesOn[game->loginDate], 1) << "a second trade on " << game->loginDate;
        ++tradesTaken;
        tapNode("tradeResultClose");
        runFrames(40);
    }
    // What a return paid: the offline coins are taken as the player takes them. The time paid
    // up to, as saved, never goes back from one return to the next (saves while playing may
    // follow a clock moved back: nothing was paid for those times).
    void afterReturn(const char* when) {
        SCOPED_TRACE(when);
        const int64_t paidUpTo = savedLastSaveTime();
        EXPECT_GE(paidUpTo, lastPaidUpTo) << "the time paid up to went back";
        lastPaidUpTo = paidUpTo;
        // The day's bonus comes first: its panel stands in front of the welcome-back one.
        takeBonusIfOffered();
        const TrillionNumber coins = game->sleepCoin;
        const TrillionNumber perMinute = Game::coinsPerMonster(game->sleepDifficulty());
        EXPECT_LE(coins, perMinute * 360.0f) << "above the six-hour cap";
        if (coins > TrillionNumber()) {
            int minutes = -1;
            for (int m = 0; m <= 360 && minutes < 0; ++m)
                if (perMinute * static_cast<float>(m) == coins) minutes = m;
            EXPECT_GE(minutes, 15) << coins.toNumString();
            paid.push_back(minutes);
            takeOfflineCoins(coins);
        }
        for (int s = 0; s < SKILL_COUNT; ++s) {
            EXPECT_GE(game->skillCooldown[s], 0);
            EXPECT_GE(game->skillActive[s], 0);
            if (timersSeen) {
                // (A timer the skill bar has just run past zero waits for the bar's next frame.)
                EXPECT_LE(game->skillCooldown[s], std::max(cooldownBefore[s], 0.0f)) << "a timer grew while away";
                EXPECT_LE(game->skillActive[s], std::max(activeBefore[s], 0.0f)) << "a timer grew while away";
            }
        }
    }
    void noteTimers() {
        for (int s = 0; s < SKILL_COUNT; ++s) {
            cooldownBefore[s] = game->skillCooldown[s];
            activeBefore[s] = game->skillActive[s];
        }
        timersSeen = true;
    }
    // What must hold after any step.
    void checkAlways() {
        EXPECT_GE(game->loginDate, lastLoginDate) << "the log-in date only moves forward";
        if (game->loginDate == lastLoginDate) {
            EXPECT_EQ(game->achiLoginCount, lastLogins) << "a second log-in on one date";
        }
        EXPECT_LE(game->achiLoginCount - lastLogins, 1) << "one step, at most one log-in";
        lastLoginDate = game->loginDate;
        lastLogins = game->achiLoginCount;
        EXPECT_EQ(game->tradeCoinTraded, tradesOn[game->loginDate] > 0)
            << "the trade is marked taken exactly on the date it was made";
        for (long long s : sleeper.slept) EXPECT_GE(s, 0);
        EXPECT_FALSE(game->coin.toNumString().starts_with("-"));
        EXPECT_GE(game->diamond, 0);
    }
    int64_t savedLastSaveTime() {
        return std::stoll(DataManager::getInstance()->loadData(LAST_SAVE_TIME_KEY, "0", true));
    }
    // Each invitation shown is counted in the save.
    int invitationsShown() { return DataManager::getInstance()->loadData(KEY_SOCIAL_MEDIA_PROMOTION_SHOW_COUNT, 0, false); }

    SleepListener sleeper;
    std::vector<int> paid;
    int bonusesTaken = 0;
    int tradesTaken = 0;
    std::map<int, int> tradesOn;  // trades made, by log-in date
    int lastLoginDate = 0, lastLogins = 0;
    int64_t lastPaidUpTo = 0;
    float cooldownBefore[SKILL_COUNT] = {}, activeBefore[SKILL_COUNT] = {};
    bool timersSeen = false;
};

TEST_F(ClockTricksTest, EveryRowPaysWithinItsCapsAndNothingTwice) {
    for (const ClockRow& row : kRows) {
        SCOPED_TRACE(row.name);
        endProcess();
        engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
        clock->setUtcOffset(kUtcOffset);
        clearCalls();
        paid.clear();
        sleeper.slept.clear();
        lastLoginDate = lastLogins = 0;
        lastPaidUpTo = 0;
        timersSeen = false;
        bonusesTaken = 0;
        tradesTaken = 0;
        tradesOn.clear();
        startRow(row);
        checkAlways();
        for (const Step& step : row.steps) {
            run(step);
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(paid, row.paidMinutes);
        EXPECT_EQ(game->achiLoginCount, row.logins);
        EXPECT_EQ(bonusesTaken, row.logins) << "one bonus for each new log-in date";
        EXPECT_EQ(game->loginBonusDayCount, 1 + row.logins % 5);
        EXPECT_EQ(invitationsShown(), row.invitations);
        EXPECT_EQ(tradesTaken, row.trades);
        TimeManager::getInstance()->setTimeUpdateListener(nullptr);
    }
    endProcess();
}

// The video button's wait after the clock moves: a video was just watched, then the clock moves
// while the game is away. The button never waits longer than its seven minutes of play (nor is
// it offered sooner after a move back), whatever the move.
TEST_F(ClockTricksTest, TheVideoButtonNeverWaitsLongerThanItsSevenMinutes) {
    struct Case {
        const char* name;
        double watchedAt;  // where the clock stood at the video, from now
        double move;
        int zone;
    };
    const Case cases[] = {
        {"clock back 1 s", 0, -1, 9},
        {"clock back 1 h", 0, -kHour, 9},
        {"clock back 28 h", 0, -28 * kHour, 9},
        {"clock forward 1 h", 0, kHour, 9},
        {"clock forward 10 days", 0, 10 * kDay, 9},
        {"watched 10 days ahead, clock back to the real date", 10 * kDay, 0, 9},
        {"watched 10 years ahead, clock back to the real date", 10 * kYear, 0, 9},
        {"zone east to +14", 0, 0, 14},
        {"zone west to -11", 0, 0, -11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        endProcess();
        engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
        setLocalTime(2024, 4, 13, 10, 0);
        clock->setUtcOffset(kUtcOffset);
        saveFinishedPlayer();
        save(FIRST_TIME_MOVIE_BTN_KEY, false);
        save(LAST_MOVIE_ADS_TIME_KEY, std::to_string(clock->now() + static_cast<int64_t>(c.watchedAt)));
        launch();
        app.applicationDidEnterBackground();
        engine::Director::getInstance()->mainLoop(0);
        clock->advance(c.move);
        clock->setUtcOffset(c.zone * 3600);
        app.applicationWillEnterForeground();
        int shownAfter = -1;
        for (int f = 0; f < 430 * 60 && shownAfter < 0; ++f) {
            engine::Director::getInstance()->mainLoop(1.0f / 60);
            clock->advance(1.0 / 60);
            if (f % 60 == 59 && autoplay::findShownNode("movieButton")) shownAfter = f / 60 + 1;
        }
        EXPECT_GE(shownAfter, 0) << "no video button after seven minutes of play";
        EXPECT_LE(shownAfter, 425);
        if (shownAfter >= 0 && (c.move < 0 || c.watchedAt > 0)) {
            EXPECT_GE(shownAfter, 420) << "offered before its wait";
        }
    }
    endProcess();
}

// The trusted clock's own rule, on the same moves: a move back counts only with a change of
// zone and within 27 hours, so the reference never follows the clock back otherwise.
TEST_F(ClockTricksTest, TheTrustedClockFollowsOnlyPlausibleReadings) {
    struct Case {
        const char* name;
        double move;
        int zone;
        bool followed;
    };
    const Case cases[] = {
        {"forward 1 h", kHour, 9, true},        {"forward 10 days", 10 * kDay, 9, true},
        {"forward 10 years", 10 * kYear, 9, true}, {"back 1 s", -1, 9, false},
        {"back 1 h", -kHour, 9, false},         {"back 28 h", -28 * kHour, 9, false},
        {"back 1 h to zone -11", -kHour, -11, true}, {"back 28 h to zone -11", -28 * kHour, -11, false},
        {"zone east to +14", 0, 14, false},     {"zone west to -11", 0, -11, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setLocalTime(2024, 4, 13, 10, 0);
        clock->setUtcOffset(kUtcOffset);
        restartGame();
        auto* trusted = TimeManager::getInstance();
        // The reference: a reading in zone +9 (a fresh store's reference is zone 0).
        DataManager::getInstance()->saveData(KEY_TIMESTAMP, std::string("20240413100000"), true);
        DataManager::getInstance()->saveData(KEY_TIMEZONE, 9, true);
        TimeManager::resetInstance();
        trusted = TimeManager::getInstance();
        clock->advance(c.move);
        clock->setUtcOffset(c.zone * 3600);
        trusted->updateTime(TimeStateUpdate);
        const std::string stamp = DataManager::getInstance()->loadData(KEY_TIMESTAMP, "0", true);
        EXPECT_EQ(stamp != "20240413100000", c.followed) << stamp;
    }
}

}  // namespace

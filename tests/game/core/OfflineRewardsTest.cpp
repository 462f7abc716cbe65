// The time away and the bonus rewards: skill timers, offline coins with their 15-minute floor
// and 6-hour cap, the difficulty index, the video and share rewards and the share bonus, and
// the social-media invitation.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataManager.h"
#include "platform/CommonFunction.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

// A whole number far below the limit of exact doubles, so sums and differences of seconds carry no
// rounding error and can be compared with ==.
constexpr double kStart = 1.8e9;

// Works on a constructed game that never runs initInstance(), so the tests set fields directly and
// call the method under test without start-up repairs or a daily log-in in between.
class OfflineRewardsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The memory store and the manual clock go in before the singletons are reset, so the new
        // DataManager and Game work with them from their first call.
        previousStore = engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
        previousClock = engine::Clock::install(clock);
        DataManager::resetInstance();
        Game::resetInstance();
        game = Game::getInstance();
        // Derives the prices and the hero limit that the reward tests read; construction alone
        // does not run these updates.
        game->updateGameValue();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the singletons go while the test's store and clock are still
        // installed, and only then do the earlier ones return.
        Game::resetInstance();
        DataManager::resetInstance();
        engine::Clock::install(previousClock);
        engine::SettingsStore::installShared(std::move(previousStore));
        EngineTest::TearDown();
    }
    // Sends the game away for `seconds` and brings it back.
    void away(double seconds) {
        // Setting the save time to now makes the absence exactly the given number of seconds,
        // whatever earlier cases did to the clock.
        game->lastSaveTime = clock->now();
        clock->advance(seconds);
        game->actionDuringSleep();
    }
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(kStart);
    std::shared_ptr<engine::Clock> previousClock;
    std::unique_ptr<engine::SettingsStore> previousStore;
    // Not owned: the singleton holds the object, and the pointer is dead once resetInstance() has
    // run.
    Game* game = nullptr;
};

TEST_F(OfflineRewardsTest, CoinsNeedFifteenMinutesAndStopAtSixHours) {
    struct Case { double seconds; int coins; };
    // Tower 0, floor 1: 85 coins a minute.
    const Case cases[] = {{899, -1}, {900, 85 * 15}, {3600, 85 * 60}, {36000, 85 * 360}};
    for (const auto& c : cases) {
        // The 7 tells a balance left alone from one overwritten with zero.
        game->sleepCoin = TrillionNumber(-1 == c.coins ? 7 : 0);
        away(c.seconds);
        EXPECT_EQ(game->sleepCoin, TrillionNumber(c.coins < 0 ? 7 : c.coins)) << c.seconds;
        // The save time moves on even when nothing is paid, so the same short absence is not
        // counted again next time.
        EXPECT_EQ(DataManager::getInstance()->loadData(LAST_SAVE_TIME_KEY, 0L, true), clock->now());
    }
}

TEST_F(OfflineRewardsTest, DifficultyCountsTheFloorsOfClimbedTowers) {
    struct Case { int tower, floor, difficulty; int coinsPerMonster; };
    // The index is the floors of the towers already climbed plus the current floor less one, but
    // at least 1. Tower 2, floor 5 gives 30 + 30 + 4 = 64; its price of -1 means that only the
    // index is checked.
    const Case cases[] = {{0, 1, 1, 85}, {0, 2, 1, 85}, {0, 11, 10, 2520}, {0, 12, 11, 2822}, {2, 5, 64, -1}};
    for (const auto& c : cases) {
        game->curTower = c.tower;
        game->curTopFloor = c.floor;
        EXPECT_EQ(game->sleepDifficulty(), c.difficulty) << c.tower << "/" << c.floor;
        if (c.coinsPerMonster > 0) {
            EXPECT_EQ(Game::coinsPerMonster(c.difficulty), TrillionNumber(c.coinsPerMonster));
        }
    }
}

TEST_F(OfflineRewardsTest, TimersMoveOnAndAnExpiredSkillNoLongerRaisesTheHeroLimit) {
    game->skillLevel[4] = 2;
    game->skillActive[4] = 100;
    game->skillCooldown[1] = 5000;
    // Writing the fields directly recomputes nothing, so the raised limit has to be asked for
    // here. After the absence the game must lower it by itself.
    game->updateMaxHero();
    EXPECT_EQ(game->maxHero, 40);
    away(3600);
    // A timer that runs out stops at 0 and does not go to 100 - 3600; the cooldown keeps its
    // remainder, 5000 - 3600.
    EXPECT_EQ(game->skillActive[4], 0.0f);
    EXPECT_EQ(game->skillCooldown[1], 1400.0f);
    EXPECT_EQ(game->maxHero, 5);
}

TEST_F(OfflineRewardsTest, AClockMovedBackChangesNothing) {
    game->skillCooldown[0] = 50;
    game->sleepCoin = TrillionNumber(9);
    // The save time lies in the future, so the elapsed time is -5000. Subtracting that would
    // lengthen the cooldown from 50 to 5050 seconds.
    game->lastSaveTime = clock->now() + 5000;
    game->actionDuringSleep();
    EXPECT_EQ(game->skillCooldown[0], 50.0f);
    EXPECT_EQ(game->sleepCoin, TrillionNumber(9));
}

TEST_F(OfflineRewardsTest, AnAbsenceDuringAVideoIsIgnored) {
    game->videoPlaying = true;
    game->skillCooldown[0] = 50;
    // 4000 seconds would otherwise be enough to end the cooldown and to pay coins.
    away(4000);
    EXPECT_EQ(game->skillCooldown[0], 50.0f);
}

TEST_F(OfflineRewardsTest, VideoRewardIsNineTimesTheDearestNextLevel) {
    EXPECT_EQ(game->calMovieReward(), game->heroPrice * 9.0f);  // nobody recruited
    game->charLevel[3] = 2;
    // The price of the next level depends on the level just set, so it must be recomputed before
    // the reward is read.
    game->updateArmyValue();
    EXPECT_EQ(game->calMovieReward(), game->charPrice[3] * 9.0f);
    EXPECT_EQ(game->movieReward, game->charPrice[3] * 9.0f);
}

TEST_F(OfflineRewardsTest, ShareFactorsAndTheThreeHourBonus) {
    game->charLevel[2] = 1;
    game->updateArmyValue();
    EXPECT_TRUE(game->haveShareBonus());
    EXPECT_EQ(game->calShareReward(), game->charPrice[2] * 5.0f);  // the first share
    clock->advance(1800);
    EXPECT_EQ(game->calShareReward(), TrillionNumber(0));  // half an hour later
    // The unpaid call at 1800 seconds restarts the wait: 12599 seconds after the first share, well
    // over three hours, the bonus is still one second short.
    clock->advance(10799);
    EXPECT_FALSE(game->haveShareBonus());
    clock->advance(1);
    EXPECT_TRUE(game->haveShareBonus());
    EXPECT_EQ(game->calShareReward(), game->charPrice[2] * 3.0f);
}

TEST_F(OfflineRewardsTest, AnUnreadableShareTimeCountsAsLongAgo) {
    DataManager::getInstance()->saveData(SHARE_TIME_KEY, "garbage", true);
    EXPECT_TRUE(game->haveShareBonus());
    // With nobody recruited the base is three times the hero price. The factor is the later 3 and
    // not the first-share 5, since a record exists even though it cannot be read.
    EXPECT_EQ(game->calShareReward(), (game->heroPrice * 3.0f) * 3.0f);
}

TEST_F(OfflineRewardsTest, InvitationWaitsADayMoreEachTimeAndStopsAfterThree) {
    auto& data = *DataManager::getInstance();
    game->showSocialMediaPromotion();  // the first return starts the wait
    EXPECT_EQ(data.loadData(KEY_SOCIAL_MEDIA_PROMOTION_TIME, 0LL, false), clock->now());
    EXPECT_EQ(data.loadData(KEY_SOCIAL_MEDIA_PROMOTION_SHOW_COUNT, 0, false), 0);
    int shown = 0;
    // Shown on days 1, 3 and 6, after waits of one, two and three days. A fourth wait would end on
    // day 10, so running to day 12 proves that the invitations stop.
    for (int day = 1; day <= 12; ++day) {
        clock->advance(86400);
        game->showSocialMediaPromotion();
        const int count = data.loadData(KEY_SOCIAL_MEDIA_PROMOTION_SHOW_COUNT, 0, false);
        if (count > shown) {
            shown = count;
            EXPECT_TRUE(day == 1 || day == 3 || day == 6) << day;
        }
    }
    EXPECT_EQ(shown, 3);
}

TEST_F(OfflineRewardsTest, InvitationCountInTheStoresOwnIntegerFormIsMovedToText) {
    engine::SettingsStore::shared().setString(KEY_SOCIAL_MEDIA_PROMOTION_SHOW_COUNT, "x");
    game->showSocialMediaPromotion();
    // The default of 5 would come back if the key were missing, so 0 shows that a count was really
    // written.
    EXPECT_EQ(DataManager::getInstance()->loadData(KEY_SOCIAL_MEDIA_PROMOTION_SHOW_COUNT, 5, false), 0);
}

}  // namespace

namespace {

TEST_F(OfflineRewardsTest, AnalyticsEventsAreAppendedToTheirFile) {
    testsupport::TempDir dir;
    // Must come before the first event, so that the file is written to this test's folder.
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
    game->logAnalyticsEvent("Tower3_finish");
    game->logAnalyticsEvent("movTegami");
    std::ifstream in(dir.file("analytics.jsonl"));
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    rapidjson::Document doc;
    doc.Parse(first.c_str());
    // Stops the test here if the line did not parse, because the member lookups below need an
    // object.
    ASSERT_TRUE(doc.IsObject());
    EXPECT_STREQ(doc["event"].GetString(), "Tower3_finish");
    EXPECT_STREQ(doc["params"]["Tower3_finish"].GetString(), "Tower3_finish");
    EXPECT_EQ(doc["time"].GetInt64(), clock->now());
    // The first event is still on the first line and the second follows it, so the file is
    // appended to and not rewritten.
    EXPECT_NE(second.find("\"movTegami\""), std::string::npos);
    // The file helper is shared, so it is reset to keep later tests from writing to this folder.
    engine::FileUtils::resetInstance();
}

}  // namespace

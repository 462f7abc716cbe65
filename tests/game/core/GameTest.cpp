/*
 * Exercises the game state singleton from construction through start-up, daily log-in and small
 * operations such as coins, resets and opening the store page. Construction alone zeroes the
 * fields, seeds the random generator and measures the screen, while initInstance reads the save,
 * creates the quest manager and runs the log-in for a new day. Tests therefore arrange the clock,
 * frame, bridge or saved keys first and build or start the game afterwards. Results are read from
 * the public fields, from the store through the data manager, and from the fixture's list of
 * recorded calls, which also shows order and absence.
 */
#include "core/Game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/BuildSettings.h"
#include "core/GameApplication.h"
#include "core/SavedKeys.h"
#include "core/SocialShareListener.h"
#include "engine/base/MainThread.h"
#include "engine/base/Random.h"
#include "engine/platform/OpenUrl.h"
#include "engine/scene/Director.h"
#include "persistence/DataManager.h"
#include "platform/PluginKit.h"
#include "support/GameFixture.h"

namespace {

// Takes the number as text so that a test can use values no built-in integer holds, such as the
// twenty nines in the coin test, which are above the 64-bit limit of about 1.8e19.
TrillionNumber big(const char* text) { return TrillionNumber(std::string_view(text)); }

DataManager& data() { return *DataManager::getInstance(); }

class GameStateTest : public GameFixture {
protected:
    // Saved keys and bridge flags must be set before this call, because initInstance reads them
    // and does its work just once per Game object. Tests that need only a constructed game call
    // Game::getInstance() directly, and then questManager is still null.
    Game* start() {
        Game* game = Game::getInstance();
        game->initInstance();
        return game;
    }
};

// Counts results instead of acting on them. The counters move only once the main thread queue is
// drained, so a test must drain before it checks them.
struct RecordingShareListener : SocialShareListener {
    int successes = 0, failures = 0;
    void onSocialShareSuccess() override { ++successes; }
    void onSocialShareFailed() override { ++failures; }
};

}  // namespace

// --- Construction -------------------------------------------------------------------------------------

TEST_F(GameStateTest, ConstructionStartsFromZeroWithTheFixedExceptions) {
    Game* game = Game::getInstance();
    // The fields below still hold their construction values because nothing has read the save yet;
    // the first start test shows heroLevel going from 0 to 1 and skipTicket from 0 to 3.
    EXPECT_FALSE(game->initialised);
    EXPECT_EQ(game->lastTower, -1);
    EXPECT_EQ(game->maxHero, 5);
    EXPECT_EQ(game->heroLevel, 0);
    EXPECT_EQ(game->coin, 0);
    EXPECT_EQ(game->skipTicket, 0);
    EXPECT_FALSE(game->firstClearStage[0]);
    EXPECT_EQ(game->questManager, nullptr);
}

TEST_F(GameStateTest, ConstructionSeedsTheGeneratorFromTheClock) {
    // The time has to be set before the first getInstance(), since the seed is taken while the
    // object is being constructed.
    clock->set(1712999999);  // 3 * (now div 10) = 5138999997
    Game::getInstance();
    // Both numbers are drawn before the generator is seeded again below; they are the sequence
    // that the game's own seeding produced.
    const int32_t first = engine::Random::next(), second = engine::Random::next();
    // The integer division comes first and drops the last digit: 1712999999 / 10 is 171299999, and
    // three times that is 513899997. All times within the same ten seconds therefore give the same
    // seed.
    engine::Random::seed(static_cast<uint32_t>(3 * (int64_t{1712999999} / 10)));
    EXPECT_EQ(engine::Random::next(), first);
    EXPECT_EQ(engine::Random::next(), second);
}

// The safe area is the part of the visible area that layouts may rely on. Along the long side it
// is limited to a cap and centred; along the short side it is the whole rounded length.
TEST_F(GameStateTest, ScreenMetricsFitTheFrame) {
    struct Case {
        float frameW, frameH;
        float baseW, baseH;
        float cap;  // the capped long side, 0 when the safe area is not above its cap
    };
    const Case kCases[] = {
        {1080, 2340, 640, 1136, 1266},  // tall phone, fixed width: about 1387 high
        {1536, 2048, 640, 1136, 0},     // 3:4 tablet, fixed height: 1024 high, below 1136
        {640, 1136, 640, 1136, 0},      // ratio 1.775 is tall; 1136 is below 1266
        {768, 1280, 640, 1136, 0},      // ratio 1.67 is wide; 1067 high is below 1136
        {2340, 1080, 1136, 640, 1246},  // landscape phone: about 2219 wide
        {2048, 1536, 1136, 640, 852},   // landscape tablet: about 1365 wide
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.frameW << "x" << c.frameH);
        // The order matters: the frame decides the resolution policy, the policy decides the
        // visible size, and the constructor derives the metrics from that. Without rebuildGame()
        // the getInstance() call would return the game measured for the previous case.
        setFrame({c.frameW, c.frameH});
        auto* director = engine::Director::getInstance();
        director->setDesignResolutionSize(640, 1024, GameApplication::resolutionPolicyFor({c.frameW, c.frameH}));
        rebuildGame();
        Game::getInstance();
        const engine::Size visible = director->getVisibleSize();
        const bool landscape = c.frameW > c.frameH;
        EXPECT_FLOAT_EQ(Game::SCREEN_SIZE.width, visible.width);
        EXPECT_FLOAT_EQ(Game::SCREEN_SIZE.height, visible.height);
        EXPECT_FLOAT_EQ(Game::SCREEN_CENTER.x, visible.width / 2);
        EXPECT_FLOAT_EQ(Game::SCREEN_CENTER.y, visible.height / 2);
        EXPECT_EQ(Game::SCREEN_GL_SIZE.width, c.frameW);
        EXPECT_EQ(Game::SCREEN_BASE_SIZE.width, c.baseW);
        EXPECT_EQ(Game::SCREEN_BASE_SIZE.height, c.baseH);
        const float longSide = landscape ? visible.width : visible.height;
        // For 1080x2340 the visible height is 640 * 2340 / 1080, about 1386.67, so the bottom edge
        // is (1386.67 - 1266) / 2, about 60.33, and the top edge about 1326.33. These capped edges
        // are not rounded.
        const float low = c.cap > 0 ? (longSide - c.cap) / 2 : 0;
        // Without a cap the area starts at 0 and ends at the rounded long side: 768x1280 gives a
        // height of about 1066.67 and a top edge of 1067.
        const float high = c.cap > 0 ? low + c.cap : std::round(longSide);
        const float shortSide = std::round(landscape ? visible.height : visible.width);
        if (landscape) {
            EXPECT_FLOAT_EQ(Game::SCREEN_SAFE_LEFT, low);
            EXPECT_FLOAT_EQ(Game::SCREEN_SAFE_RIGHT, high);
            EXPECT_FLOAT_EQ(Game::SCREEN_SAFE_BOTTOM, 0);
            EXPECT_FLOAT_EQ(Game::SCREEN_SAFE_TOP, shortSide);
        } else {
            EXPECT_FLOAT_EQ(Game::SCREEN_SAFE_BOTTOM, low);
            EXPECT_FLOAT_EQ(Game::SCREEN_SAFE_TOP, high);
            EXPECT_FLOAT_EQ(Game::SCREEN_SAFE_LEFT, 0);
            EXPECT_FLOAT_EQ(Game::SCREEN_SAFE_RIGHT, shortSide);
        }
        EXPECT_FLOAT_EQ(Game::SCREEN_SAFE_WIDTH, Game::SCREEN_SAFE_RIGHT - Game::SCREEN_SAFE_LEFT);
        EXPECT_FLOAT_EQ(Game::SCREEN_SAFE_HEIGHT, Game::SCREEN_SAFE_TOP - Game::SCREEN_SAFE_BOTTOM);
    }
}

TEST_F(GameStateTest, DeviceEventsBeforeStartUpAreDropped) {
    RecordingShareListener listener;
    Game* game = Game::getInstance();
    game->setSocialShareListener(&listener);
    bridge->onCommonCallback("GameShare", "1");
    // Draining before the check makes the zero meaningful: the event was dropped, not left waiting
    // in the queue.
    engine::drainMainThreadQueue();
    EXPECT_EQ(listener.successes, 0);

    game->initInstance();
    bridge->onCommonCallback("GameShare", "1");
    bridge->onCommonCallback("GameShare", "0");
    engine::drainMainThreadQueue();
    // Exactly one success also shows that the event sent before start-up was not kept and
    // delivered late.
    EXPECT_EQ(listener.successes, 1);
    EXPECT_EQ(listener.failures, 1);

    // A listener that went away before the posted event ran is not called.
    bridge->onCommonCallback("GameShare", "1");
    // The listener is looked up when the queued event runs, not when it is posted. Clearing it
    // here also leaves the game without a pointer to this local object.
    game->setSocialShareListener(nullptr);
    engine::drainMainThreadQueue();
    EXPECT_EQ(listener.successes, 1);
}

// --- Start-up ---------------------------------------------------------------------------------------

TEST_F(GameStateTest, FirstStartWithAnEmptyStore) {
    Game* game = Game::getInstance();
    game->videoPlaying = true;  // transient flags do not survive a start-up
    game->battleStarted = true;
    game->newItemFound = true;
    game->initInstance();
    EXPECT_FALSE(game->videoPlaying);
    EXPECT_FALSE(game->battleStarted);
    EXPECT_FALSE(game->newItemFound);
    EXPECT_TRUE(game->initialised);
    EXPECT_EQ(game->heroLevel, 1);
    EXPECT_EQ(game->skipTicket, 3);
    EXPECT_EQ(game->curTopFloor, 1);
    EXPECT_EQ(game->allRdTopFloor, 1);
    EXPECT_EQ(game->birthFloor, 1);
    EXPECT_EQ(game->lastBoss, 1);
    EXPECT_EQ(game->lastTower, -1);
    EXPECT_EQ(game->loginBonusDayCount, 1);
    EXPECT_TRUE(game->firstGacha);
    EXPECT_TRUE(game->firstTimeMovieBtn);
    for (bool stage : game->firstClearStage) EXPECT_TRUE(stage);
    EXPECT_EQ(game->blueChestFloor, -1);
    EXPECT_FLOAT_EQ(game->tabletScale, 1.0f);
    ASSERT_NE(game->questManager, nullptr);
    // Written during start-up: the first video timer and the log-in date; the daily log-in ran.
    EXPECT_EQ(data().loadData(LAST_MOVIE_ADS_TIME_KEY, "", true), std::to_string(clock->now()));
    EXPECT_EQ(data().loadData(LOGIN_DATE_KEY, "", true), "20240413");
    EXPECT_EQ(game->loginDate, 20240413);
    EXPECT_EQ(game->achiLoginCount, 1);
    // An empty store holds no earlier session, so start-up must not run the step for time spent
    // away.
    EXPECT_EQ(indexOf("Game::actionDuringSleep"), -1);
}

TEST_F(GameStateTest, StartUpRunsOnceAndFollowsTheBuild) {
    // Both flags are set before start() because start-up reads the device and build type to choose
    // the scale, the plugin file and the listeners.
    bridge->tablet = true;
    bridge->chinaRelease = true;
    Game* game = start();
    EXPECT_FLOAT_EQ(game->tabletScale, 0.85f);
    EXPECT_EQ(PluginKit::configuredFile(), PluginKit::kChinaConfigFile);
    EXPECT_EQ(PluginKit::storeReviewListener(), nullptr);
    EXPECT_EQ(PluginKit::gameServicesListener(), nullptr);
    EXPECT_NE(indexOf("CommonFunction::setGameShareInfo(Content,https://quenmoor.invalid/share,#Quenmoor,share.png)"),
              -1);

    // Comparing the length of the call list catches any recorded work in the second
    // initInstance(), whichever call it would be.
    const size_t before = calls().size();
    game->initInstance();
    EXPECT_EQ(calls().size(), before) << "a second start-up does nothing";
}

TEST_F(GameStateTest, StartUpRepairsTheSpecialCharactersOfFinishedPlayers) {
    data().saveData(TUTOR_FINISHED_KEY, true, true);
    data().saveData(indexedKey(SP_CHAR_UNLOCKED_KEY, 0).c_str(), true, true);
    data().saveData(indexedKey(UNLOCKED_ALBUM_KEY, 54).c_str(), true, true);
    data().saveData(indexedKey(UNLOCKED_ALBUM_KEY, 3).c_str(), true, true);
    Game* game = start();
    // Entries 3 and 54 come from the save and 55 from the repair, which makes 3. The repair thus
    // has to be reflected in the count, not just in the flags.
    EXPECT_EQ(game->unlockedAlbumCount, 3) << "entry 55 unlocked by the repair counts too";
    EXPECT_TRUE(game->spCharUnlocked[0]);
    EXPECT_TRUE(game->spCharUnlocked[1]);
    EXPECT_TRUE(game->albumUnlocked[54]);
    EXPECT_TRUE(game->albumUnlocked[55]);
    // The default passed is false, so a true result can only come from the store: the repair is
    // saved as well as applied in memory. Other checks here that expect false pass true as the
    // default for the same reason.
    EXPECT_TRUE(data().loadData(indexedKey(SP_CHAR_UNLOCKED_KEY, 1).c_str(), false, true));
    EXPECT_TRUE(data().loadData(indexedKey(UNLOCKED_ALBUM_KEY, 55).c_str(), false, true));
}

TEST_F(GameStateTest, ReadingTheSaveAgainReplacesRatherThanAdds) {
    for (int i : {3, 7, 9}) data().saveData(indexedKey(UNLOCKED_ALBUM_KEY, i).c_str(), true, true);
    Game* game = start();
    EXPECT_EQ(game->unlockedAlbumCount, 3);
    // initData() can run again on a live game, so it must reset its counters before counting;
    // adding to the old count would give 6 here.
    game->initData();  // as after a cloud copy replaced the save
    EXPECT_EQ(game->unlockedAlbumCount, 3);
    ASSERT_NE(game->questManager, nullptr);
}

// A save is migrated when it stands at tower 7 and does not carry the check flag. Either a
// different tower or the flag alone leaves it as it was.
TEST_F(GameStateTest, TowerExtensionMigratesOnlySavesFromBeforeIt) {
    struct Case {
        int curTower;
        bool checked;
        bool migrated;
    };
    constexpr Case kCases[] = {{7, false, true}, {7, true, false}, {9, false, false}};
    for (const Case& c : kCases) {
        // Each case needs a fresh store and game. The framework has already called SetUp() once
        // and will call TearDown() after the last case, so tearing down first keeps the calls
        // paired.
        TearDown();
        SetUp();
        data().saveData(GAME_FINISHED_KEY, true, true);
        data().saveData(OPENING_FINISHED_KEY, true, true);
        data().saveData(CURR_TOWER_KEY, c.curTower, true);
        data().saveData(indexedKey(TRAIN_LEVEL_KEY, 0).c_str(), 4, true);
        if (c.checked) data().saveData(CHECK_0413_UPDATE_KEY, true, true);
        Game* game = start();
        SCOPED_TRACE(testing::Message() << "tower " << c.curTower << " checked " << c.checked);
        if (c.migrated) {
            EXPECT_EQ(game->curTower, 8);
            EXPECT_EQ(game->lastTower, 7);
            EXPECT_EQ(game->allRdTopFloor, 361);
            EXPECT_EQ(game->lastBoss, 37);
            // The saved training level of 4 is wiped by the migration, and the birth floor that
            // depends on it goes back to 1.
            EXPECT_EQ(game->trainLevel[0], 0);
            EXPECT_EQ(game->birthFloor, 1);
            EXPECT_FALSE(game->gameFinished);
            EXPECT_FALSE(game->openingFinished) << "the new opening plays";
            EXPECT_EQ(data().loadData(CURR_TOWER_KEY, 0, true), 8);
            EXPECT_FALSE(data().loadData(GAME_FINISHED_KEY, true, true));
            EXPECT_TRUE(data().loadData(OPENING_FINISHED_KEY, false, true)) << "memory only";
        } else {
            EXPECT_EQ(game->curTower, c.curTower);
            EXPECT_TRUE(game->gameFinished);
            EXPECT_EQ(game->trainLevel[0], 4);
            EXPECT_TRUE(game->openingFinished);
        }
    }
}

// --- Daily log-in ---------------------------------------------------------------------------------

TEST_F(GameStateTest, DateTextIsTheLocalDate) {
    struct Case {
        int year, month, day, hour, minute, second;
        int date;
    };
    constexpr Case kCases[] = {
        {2024, 4, 13, 12, 0, 0, 20240413},
        {2024, 4, 13, 0, 0, 0, 20240413},   // local midnight is still UTC's previous day
        {2024, 12, 31, 23, 59, 59, 20241231},
        {2025, 1, 1, 0, 0, 0, 20250101},
        {2024, 2, 29, 8, 0, 0, 20240229},
    };
    Game* game = Game::getInstance();
    for (const Case& c : kCases) {
        setLocalTime(c.year, c.month, c.day, c.hour, c.minute, c.second);
        // The date is a number built as year * 10000 + month * 100 + day, so 13 April 2024 is
        // 20240413. Later dates are larger numbers, which lets start-up detect an advance by
        // comparing.
        EXPECT_EQ(game->getDateTxt(), c.date) << c.date;
    }
}

TEST_F(GameStateTest, DateTextStoresTheDateOnlyWhenNoneWasEver) {
    Game* game = Game::getInstance();
    EXPECT_EQ(game->getDateTxt(), 20240413);
    EXPECT_EQ(data().loadData(LOGIN_DATE_KEY, "", true), "20240413");
    setLocalTime(2024, 4, 20, 9, 0);
    // The new date is returned but the stored one stays. Start-up compares today with the stored
    // date, so overwriting it here would hide the new day from that check.
    EXPECT_EQ(game->getDateTxt(), 20240420);
    EXPECT_EQ(data().loadData(LOGIN_DATE_KEY, "", true), "20240413");
}

TEST_F(GameStateTest, DailyLoginMovesTheBonusOnOnlyWhenTaken) {
    struct Case {
        int day;
        bool taken;
        int nextDay;
    };
    // The bonus days run from 1 to 5. A taken day moves on by one, 5 wraps to 1, and a count
    // outside the range also becomes 1; a day not taken is offered again.
    constexpr Case kCases[] = {
        {5, true, 1}, {5, false, 5}, {1, true, 2}, {4, true, 5}, {3, false, 3},
        {6, true, 1},   // past the cycle
        {-1, true, 1},  // a damaged count starts the cycle again
    };
    // A full start is needed because dailyLogin() reaches the quest manager, which does not exist
    // on a game that is only constructed. The same game serves all cases, so each one sets the
    // fields it depends on.
    Game* game = start();
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "day " << c.day << " taken " << c.taken);
        game->loginBonusDayCount = c.day;
        game->loginBonusReceived = c.taken;
        game->tradeCoinTraded = true;
        const int logins = game->achiLoginCount;
        clearCalls();
        // One day in seconds, so that the log-in date really changes between cases.
        clock->advance(86400);

        game->dailyLogin();

        EXPECT_EQ(game->loginBonusDayCount, c.nextDay);
        EXPECT_FALSE(game->loginBonusReceived);
        EXPECT_FALSE(game->tradeCoinTraded);
        EXPECT_EQ(game->achiLoginCount, logins + 1);
        EXPECT_EQ(data().loadData(ACHI_LOGIN_COUNT_KEY, 0, true), logins + 1);
        EXPECT_FALSE(data().loadData(TRADE_COIN_TRADED_KEY, true, true));
        EXPECT_EQ(game->loginDate, game->getDateTxt());
        // The date is read as an integer here and as text in other tests; the store has to serve
        // both forms.
        EXPECT_EQ(data().loadData(LOGIN_DATE_KEY, 0, true), game->loginDate);
        // The loop sets the day in memory only, so on a day not taken the store may still hold the
        // value of an earlier case: before {5, false} it holds the 1 written by {5, true}.
        if (c.taken) {
            EXPECT_EQ(data().loadData(LOGIN_BONUS_DAY_COUNT_KEY, 0, true), c.nextDay);
            EXPECT_FALSE(data().loadData(LOGIN_BONUS_RECEIVED_KEY, true, true));
        }
        EXPECT_NE(indexOf("QuestManager::nextDay"), -1);
    }
}

TEST_F(GameStateTest, StartUpLogsInOnlyWhenTheDateHasAdvanced) {
    struct Case {
        int year, month, day;
        bool login;
    };
    constexpr Case kCases[] = {
        {2024, 4, 13, false},  // the same day
        {2024, 4, 14, true},
        {2024, 4, 12, false},  // the clock was moved back
        {2025, 1, 1, true},
    };
    start();  // the first start logs in on 13 April
    for (const Case& c : kCases) {
        setLocalTime(c.year, c.month, c.day, 9, 0);
        // Start-up works once per object, so every case needs a new Game; the store outlives it
        // and supplies the date to compare with.
        rebuildGame();
        clearCalls();
        Game* game = start();
        EXPECT_EQ(indexOf("QuestManager::nextDay") != -1, c.login) << c.year << c.month << c.day;
        EXPECT_EQ(game->achiLoginCount, c.login ? 2 : 1);
        // Back to one log-in on 13 April for the next case.
        data().saveData(LOGIN_DATE_KEY, std::string("20240413"), true);
        // Without this the last case would start from the 2 left by 14 April and reach 3 instead
        // of 2.
        data().saveData(ACHI_LOGIN_COUNT_KEY, 1, true);
    }
}

// --- Small operations --------------------------------------------------------------------------

TEST_F(GameStateTest, ResetNeedsTwentyOneFloorsThenTenMorePerReset) {
    struct Case {
        int resetCount, topFloor;
        bool can;
        int required, diamonds;
    };
    // The required floor is 21 + 10 * resetCount, so two resets give 41. The diamonds match the
    // top floor divided by 6 and rounded down: 20 gives 3, 31 gives 5, 361 gives 60 and 1 gives 0.
    constexpr Case kCases[] = {
        {0, 20, false, 21, 3}, {0, 21, true, 21, 3}, {1, 30, false, 31, 5},
        {1, 31, true, 31, 5},  {2, 361, true, 41, 60}, {0, 1, false, 21, 0},
    };
    Game* game = Game::getInstance();
    for (const Case& c : kCases) {
        game->resetCount = c.resetCount;
        game->allRdTopFloor = c.topFloor;
        // This call also fills resetRequiredFloor and resetDiamond, even when it returns false, so
        // it has to come before the two checks below.
        EXPECT_EQ(game->canReset(), c.can) << c.resetCount << " " << c.topFloor;
        EXPECT_EQ(game->resetRequiredFloor, c.required);
        EXPECT_EQ(game->resetDiamond, c.diamonds);
    }
}

TEST_F(GameStateTest, CoinsAddToTheBalanceAndEveryTotal) {
    Game* game = Game::getInstance();
    // The starting values make the single coin carry through every digit of 9999 and of the twenty
    // nines, while the later zero must change nothing.
    game->coin = big("9999");
    game->curRdTotalCoin = big("100000000");
    game->allRdTotalCoin = big("99999999999999999999");
    game->towerTotalCoin = big("0");
    game->addCoin(big("1"));
    game->addCoin(big("0"));
    EXPECT_EQ(game->coin.toNumString(), "10000");
    EXPECT_EQ(game->curRdTotalCoin.toNumString(), "100000001");
    EXPECT_EQ(game->allRdTotalCoin.toNumString(), "100000000000000000000");
    EXPECT_EQ(game->towerTotalCoin.toNumString(), "1");
}

TEST_F(GameStateTest, DerivedValuesAreRecomputedInTheirOrder) {
    Game* game = Game::getInstance();
    game->trainLevel[0] = 3;
    game->updateGameValue();
    // Level 3 gives floor 31, where a first start at level 0 gives floor 1.
    EXPECT_EQ(game->birthFloor, 31);
    std::vector<std::string> expected = {"Game::updateArmyValue", "Game::updateMaxHero"};
    for (int i = 0; i < 14; ++i) expected.push_back("Game::updateTrainPrice(" + std::to_string(i) + ")");
    for (int i = 0; i < 8; ++i) expected.push_back("Game::updateSkillPrice(" + std::to_string(i) + ")");
    // The whole list is compared without clearing it first, so this also requires that
    // construction records no calls. Army values come first, then the hero limit, then the 14
    // training prices and the 8 skill prices in index order.
    EXPECT_EQ(calls(), expected);
}

TEST_F(GameStateTest, TheStorePageCarriesThePackageNameEscaped) {
    // Records the addresses instead of opening a browser. The previous opener is kept and put back
    // at the end; the check before that is an EXPECT, so a failure still reaches the restore.
    auto opener = std::make_shared<engine::RecordingUrlOpener>();
    auto previous = engine::installUrlOpener(opener);
    bridge->packageName = "com.tallowbrook.quenmoor";
    Game::getInstance()->review();
    // These characters have a meaning inside a query string: unescaped, the & would end the id and
    // start another parameter. They must arrive as %26, %3D and %20.
    bridge->packageName = "a&b=c d";
    Game::getInstance()->review();
    bridge->chinaRelease = true;
    Game::getInstance()->review();  // no store page in the China release
    // Three calls but two addresses: the China call adds none. The second address also shows that
    // the package name is read again on each call.
    EXPECT_EQ(opener->urls(), (std::vector<std::string>{
                                  BuildSettings::get("storeUrl") + "/store/apps/details?id=com.tallowbrook.quenmoor",
                                  BuildSettings::get("storeUrl") + "/store/apps/details?id=a%26b%3Dc%20d"}));
    engine::installUrlOpener(previous);
}

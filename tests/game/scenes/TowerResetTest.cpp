// The reset on the real main scene, headless, through touches on its named nodes: the offer's
// figures, what a reset changes and what it keeps, a double tap, the closes, and a reset stopped
// at every write.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/storage/SettingsStore.h"
#include "support/FaultyVfs.h"
#include "support/MainSceneFixture.h"
#include "support/TempDir.h"
#include "ui/ResetNode.h"

namespace {

// Counts exact matches only, so a recorded call whose text differs in any way is not counted.
int count(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Each test writes its save first and launches afterwards, so the scene starts from these values.
// The saved helpers then read the store back, which lets a test compare the game's memory with
// what was written.
class ResetTest : public MainSceneTest {
protected:
    // A finished player deep in a round: tower 3 at floor 25 of its 50, the round at floor 145,
    // with levels, timers, coins and things a reset keeps.
    void saveRound(int resets, bool gameFinished) {
        // Comes first, so that the saves below win wherever both write the same key.
        saveFinishedPlayer();
        save(RESET_COUNT_KEY, resets);
        save(GAME_FINISHED_KEY, gameFinished);
        save(CHECK_0413_UPDATE_KEY, true);
        save(CURR_TOWER_KEY, 3);
        save(LAST_TOWER_KEY, 2);
        save(CURR_TOP_FLOOR_KEY, 25);
        save(ALL_RD_TOP_FLOOR_KEY, 145);
        save(BIRTH_FLOOR_KEY, 21);
        save(LAST_BOSS_KEY, 15);
        save(HERO_LEVEL_KEY, 77);
        save(DIAMOND_KEY, 3);
        // Coin amounts are stored as text, which is why they are read back with savedText and not
        // savedInt.
        save(CURR_COIN_KEY, std::string("987654321"));
        save(CURR_RD_TOTAL_COIN_KEY, std::string("123456789"));
        save(ALL_RD_TOTAL_COIN_KEY, std::string("555555555"));
        save(TOWER_TOTAL_COIN_KEY, std::string("444444"));
        save(ALL_RD_TOTAL_PLAY_TIME_KEY, 9000LL);
        // Levels run 0, 1, 2, 0, 1, 2 and so on, so character 2 starts at level 2.
        for (int i = 0; i < CHAR_COUNT; ++i) save(indexedKey(CHAR_LEVEL_KEY, i).c_str(), i % 3);
        for (int i = 0; i < 10; ++i) save(indexedKey(CHAR_UNLOCKED_KEY, i).c_str(), true);
        for (int i = 0; i < SP_CHAR_COUNT; ++i) save(indexedKey(SP_CHAR_LEVEL_KEY, i).c_str(), 4);
        // Training 0 starts at level 2 and the others at 1, so no training already has the 0 that
        // a reset must leave.
        for (int i = 0; i < TRAIN_COUNT; ++i) save(indexedKey(TRAIN_LEVEL_KEY, i).c_str(), i == 0 ? 2 : 1);
        for (int i = 0; i < SKILL_COUNT; ++i) {
            save(indexedKey(SKILL_LEVEL_KEY, i).c_str(), 3);
            save(indexedKey(SKILL_COOLDOWN_KEY, i).c_str(), 12.5f);
            save(indexedKey(SKILL_ACTIVE_KEY, i).c_str(), 4.0f);
        }
        for (int i = 0; i < ITEM_COUNT; ++i) save(indexedKey(ITEM_LEVEL_KEY, i).c_str(), 2);
        // Stages below 14 are saved as not yet cleared and the rest as cleared. The outcome test
        // looks at one of each, 5 and 20, so it notices a reset that sets the flags as well as one
        // that wipes them.
        for (int i = 0; i < STAGE_COUNT; ++i) save(indexedKey(FIRST_CLEAR_STAGE_KEY, i).c_str(), i >= 14);
        save(indexedKey(UNLOCKED_ALBUM_KEY, 3).c_str(), true);
    }
    // The default of -1 keeps a missing key apart from a stored 0 or false.
    int savedInt(const std::string& key) const { return DataManager::getInstance()->loadData(key.c_str(), -1, true); }
    float savedFloat(const std::string& key) const {
        return DataManager::getInstance()->loadData(key.c_str(), -1.0f, true);
    }
    std::string savedText(const char* key) const { return DataManager::getInstance()->loadData(key, "?", true); }

    // The item menu's reset button, as it opens the offer.
    ResetNode* openOffer() {
        // EXPECT and not ASSERT, because gtest's fatal assertions need a function that returns
        // void and this one returns the node.
        EXPECT_TRUE(game->canReset());
        scene->setupResetNode();
        // Gives the offer's panel time to grow to full scale before a test reads it or taps on it.
        runSeconds(0.3f);
        return scene->getResetNode();
    }
    // Goes through both panels, the offer and then the confirmation. No frames run after the last
    // tap, so the caller sees the state the reset leaves at once. A failed ASSERT leaves only this
    // helper, and the calling test carries on.
    void confirmReset() {
        ASSERT_TRUE(tapNode("resetOk"));
        runSeconds(0.3f);
        ASSERT_TRUE(tapNode("resetConfirmOk"));
    }
};

// --- The offer -----------------------------------------------------------------------------------

TEST_F(ResetTest, TheResetNodeWaitsHiddenUntilTheItemMenuOpensIt) {
    saveRound(0, false);
    launchIntoBattle();
    // Fetched before the offer opens: the same node is there from the launch, and opening only
    // makes it show.
    ResetNode* node = scene->getResetNode();
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Game::SCREEN_CENTER);
    EXPECT_EQ(node->getLocalZOrder(), 10000);
    openOffer();
    EXPECT_TRUE(node->isVisible());
    // A panel's scale tells whether it is up: 1 is open, 0 is closed. The node being visible does
    // not say which of its two panels shows.
    EXPECT_EQ(node->getMainPanel()->getScale(), 1);
    EXPECT_EQ(node->getConfirmPanel()->getScale(), 0);
}

TEST_F(ResetTest, TheOfferShowsTheRewardAndTheBonusesNowAndAfterThisReset) {
    struct OfferCase {
        int resets;
        const char *partyNow, *partyAfter, *coinsNow, *coinsAfter;
    };
    // Each reset adds 10 points to the party bonus and 5 to the coin bonus, both from 100%. With 2
    // resets that is 120% and 110% now, then 130% and 115% after one more.
    constexpr OfferCase kOffers[] = {{0, "100%→", "110%", "100%→", "105%"},
                                     {2, "120%→", "130%", "110%→", "115%"},
                                     {7, "170%→", "180%", "135%→", "140%"}};
    for (const OfferCase& c : kOffers) {
        SCOPED_TRACE(testing::Message() << c.resets << " resets");
        // Ends the game of the previous case and builds a fresh one. The framework's own SetUp
        // before the test and TearDown after it keep the pairs balanced.
        TearDown();
        SetUp();
        saveRound(c.resets, false);
        launchIntoBattle();
        ResetNode* node = openOffer();
        // Rows 0 and 1 both carry the party figures; row 2 carries the coin figures.
        for (int row : {0, 1}) {
            EXPECT_EQ(node->getBonusNow(row)->getString(), c.partyNow);
            EXPECT_EQ(node->getBonusAfter(row)->getString(), c.partyAfter);
        }
        EXPECT_EQ(node->getBonusNow(2)->getString(), c.coinsNow);
        EXPECT_EQ(node->getBonusAfter(2)->getString(), c.coinsAfter);
        // Integer division: 145 / 6 gives 24, and the remainder of 1 is dropped.
        EXPECT_EQ(node->getRewardLabel()->getString(), std::to_string(145 / 6)) << "the round's floor / 6";
    }
}

TEST_F(ResetTest, EitherCloseTakesTheNodeAwayAndNothingChanges) {
    saveRound(0, false);
    launchIntoBattle();
    ResetNode* node = openOffer();
    ASSERT_TRUE(tapNode("resetClose"));
    runSeconds(0.35f);
    EXPECT_FALSE(node->isVisible());
    // Opens the offer a second time on the same node, which also shows that a close leaves it
    // usable.
    openOffer();
    ASSERT_TRUE(tapNode("resetOk"));
    runSeconds(0.35f);
    EXPECT_EQ(node->getMainPanel()->getScale(), 0) << "the offer gives way to the confirmation";
    EXPECT_EQ(node->getConfirmPanel()->getScale(), 1);
    ASSERT_TRUE(tapNode("resetConfirmClose"));
    runSeconds(0.35f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(game->resetCount, 0);
    EXPECT_EQ(game->curTower, 3);
    EXPECT_FALSE(game->gameResetting);
}

// --- The reset -----------------------------------------------------------------------------------

class ResetOutcome : public ResetTest, public testing::WithParamInterface<bool> {};

// Runs once for each value of gameFinished. Of the values checked here, only the last boss depends
// on it: 15 is kept after the last story, and otherwise it goes back to 1.
TEST_P(ResetOutcome, StartsTheRoundAgainAndKeepsWhatTheRoundDidNotBuy) {
    const bool gameFinished = GetParam();
    saveRound(2, gameFinished);
    launchIntoBattle();
    openOffer();
    // Read before the confirmation, since the diamonds expected below are the 3 saved plus this
    // reward, 27 in all.
    const int reward = game->resetDiamond;
    ASSERT_EQ(reward, 24);
    // Drops the calls recorded during the launch, so the search for SelectScene::create at the end
    // covers only what follows the reset.
    clearCalls();
    confirmReset();
    EXPECT_TRUE(game->gameResetting);

    // One row is checked twice, against the field in memory and against the stored key, so a reset
    // that changes one without the other fails.
    struct Value {
        std::string key;
        int inGame, expected;
    };
    std::vector<Value> values = {{RESET_COUNT_KEY, game->resetCount, 3},
                                 {DIAMOND_KEY, game->diamond, 3 + reward},
                                 {HERO_LEVEL_KEY, game->heroLevel, 1},
                                 {CURR_TOWER_KEY, game->curTower, 0},
                                 {LAST_TOWER_KEY, game->lastTower, -1},
                                 {CURR_TOP_FLOOR_KEY, game->curTopFloor, 1},
                                 {ALL_RD_TOP_FLOOR_KEY, game->allRdTopFloor, 1},
                                 {BIRTH_FLOOR_KEY, game->birthFloor, 1},
                                 {LAST_BOSS_KEY, game->lastBoss, gameFinished ? 15 : 1},
                                 {GAME_RESETTING_KEY, game->gameResetting ? 1 : 0, 1},
                                 {SELECTING_SCENE_KEY, game->selectingScene ? 1 : 0, 1}};
    for (int i = 0; i < CHAR_COUNT; ++i) values.push_back({indexedKey(CHAR_LEVEL_KEY, i), game->charLevel[i], 0});
    for (int i = 0; i < SP_CHAR_COUNT; ++i)
        values.push_back({indexedKey(SP_CHAR_LEVEL_KEY, i), game->spCharLevel[i], 0});
    for (int i = 0; i < TRAIN_COUNT; ++i) values.push_back({indexedKey(TRAIN_LEVEL_KEY, i), game->trainLevel[i], 0});
    for (int i = 0; i < SKILL_COUNT; ++i) values.push_back({indexedKey(SKILL_LEVEL_KEY, i), game->skillLevel[i], 0});
    // Kept as they were:
    for (int i = 0; i < ITEM_COUNT; ++i) values.push_back({indexedKey(ITEM_LEVEL_KEY, i), game->itemLevel[i], 2});
    // Only the first ten characters were saved as unlocked, so only those are checked.
    for (int i = 0; i < 10; ++i) values.push_back({indexedKey(CHAR_UNLOCKED_KEY, i), game->charUnlocked[i], 1});
    values.push_back({indexedKey(FIRST_CLEAR_STAGE_KEY, 20), game->firstClearStage[20], 1});
    values.push_back({indexedKey(FIRST_CLEAR_STAGE_KEY, 5), game->firstClearStage[5], 0});
    values.push_back({indexedKey(UNLOCKED_ALBUM_KEY, 3), game->albumUnlocked[3], 1});
    for (const Value& v : values) {
        EXPECT_EQ(v.inGame, v.expected) << v.key << " in the game";
        EXPECT_EQ(savedInt(v.key), v.expected) << v.key << " on disk";
    }
    // Cooldowns and active times are floats, so they are checked apart from the table of ints
    // above.
    for (int i = 0; i < SKILL_COUNT; ++i) {
        EXPECT_EQ(game->skillCooldown[i], 0);
        EXPECT_EQ(game->skillActive[i], 0);
        EXPECT_EQ(savedFloat(indexedKey(SKILL_COOLDOWN_KEY, i)), 0);
        EXPECT_EQ(savedFloat(indexedKey(SKILL_ACTIVE_KEY, i)), 0);
    }
    EXPECT_EQ(savedText(CURR_COIN_KEY), "0");
    EXPECT_EQ(savedText(CURR_RD_TOTAL_COIN_KEY), "0");
    // The total over all rounds and the tower total outlive the round; only the coins in hand and
    // this round's total go to 0.
    EXPECT_EQ(savedText(ALL_RD_TOTAL_COIN_KEY), "555555555");
    EXPECT_EQ(savedText(TOWER_TOTAL_COIN_KEY), "444444");
    // At least 9000 and not exactly that, as play time may have been added between the launch and
    // the reset.
    EXPECT_GE(game->allRdPlayTime, 9000);
    EXPECT_EQ(game->birthFloor, 1) << "the derived values are computed again";
    // Computing the price again from the present level must not change it. A price left over from
    // training level 2 would differ from the one for level 0.
    const TrillionNumber price = game->trainPrice[0];
    game->updateTrainPrice(0);
    EXPECT_EQ(game->trainPrice[0], price) << "the prices are those of the levels after the reset";

    // 1.9 seconds stays just short of the two-second wait, and the next 0.2 goes just past it.
    runSeconds(1.9f);
    EXPECT_EQ(indexOf("SelectScene::create"), -1) << "the screen goes black for two seconds first";
    runSeconds(0.2f);
    EXPECT_EQ(count(calls(), "SelectScene::create"), 1) << "then the map";
}

INSTANTIATE_TEST_SUITE_P(GameFinished, ResetOutcome, testing::Bool(),
                         [](const auto& info) { return info.param ? "AfterTheLastStory" : "DuringTheFirstClimb"; });

TEST_F(ResetTest, ADoubleTapOnTheConfirmationResetsOnce) {
    saveRound(0, false);
    launchIntoBattle();
    openOffer();
    ASSERT_TRUE(tapNode("resetOk"));
    runSeconds(0.3f);
    ASSERT_TRUE(tapNode("resetConfirmOk"));
    // The result is ignored on purpose: whether or not the second tap finds the button, the count
    // must stay at 1.
    tapNode("resetConfirmOk");
    // Calls the button's handler directly, so a repeat is tested even if touches no longer reach
    // the button.
    scene->getResetNode()->yesBtnCallback(scene->getResetNode()->getConfirmPanel()->getChildByName("resetConfirmOk"));
    EXPECT_EQ(game->resetCount, 1);
    EXPECT_EQ(game->diamond, 3 + 145 / 6);
    tapNode("resetConfirmClose");
    EXPECT_TRUE(scene->getResetNode()->isVisible()) << "no way back once the reset runs";
}

TEST_F(ResetTest, TheMainSceneStopsAtItsNextFrame) {
    saveRound(0, false);
    launchIntoBattle();
    openOffer();
    confirmReset();
    const int64_t playTime = game->curRdPlayTime;
    // Shorter than the two seconds before the map opens, so the stop is seen while the main scene
    // is still the one running.
    runSeconds(1.5f);
    EXPECT_EQ(game->curRdPlayTime, playTime) << "no more play time is counted";
}

// Repeats the reset with a budget of 0 log writes, then 1, 2 and so on, until a pass has no failed
// write. After each pass the store is opened again from its folder and must hold either every old
// value or every new one, never a mixture.
TEST_F(ResetTest, AResetStoppedAtAnyWriteIsAllOrNothing) {
    saveRound(0, false);
    launchIntoBattle();
    openOffer();
    struct Disk {
        int resets, diamond, tower, topFloor, heroLevel, charLevel2, skillLevel7, resetting;
        std::string coin;
        bool operator==(const Disk&) const = default;
    };
    auto onDisk = [this] {
        // The loop never saves the resetting flag beforehand, so a stopped reset reads it as -1;
        // max turns that into the 0 that `before` holds.
        return Disk{savedInt(RESET_COUNT_KEY), savedInt(DIAMOND_KEY),           savedInt(CURR_TOWER_KEY),
                    savedInt(CURR_TOP_FLOOR_KEY), savedInt(HERO_LEVEL_KEY),    savedInt(indexedKey(CHAR_LEVEL_KEY, 2)),
                    savedInt(indexedKey(SKILL_LEVEL_KEY, 7)), std::max(savedInt(GAME_RESETTING_KEY), 0),
                    savedText(CURR_COIN_KEY)};
    };
    const Disk before{0, 3, 3, 25, 77, 2, 3, 0, "987654321"};
    // One more reset, 3 + 24 = 27 diamonds, tower 0, floor 1, hero level 1, both other levels and
    // the coins at 0, and the resetting flag set.
    const Disk after{1, 3 + 145 / 6, 0, 1, 1, 0, 0, 1, "0"};
    const engine::SettingsStore::Options noCheckpoints = testsupport::faultyStoreWithoutCheckpoints();
    ResetNode* node = scene->getResetNode();
    bool completed = false;
    // The limit of 200 ends the loop if no budget is ever enough; the check after the loop then
    // fails.
    for (long writes = 0; !completed && writes < 200; ++writes) {
        SCOPED_TRACE(testing::Message() << "stopped after " << writes << " log writes");
        // A new folder for each pass, so nothing written by an earlier pass can be read in this
        // one.
        testsupport::TempDir folder;
        engine::SettingsStore::openShared(folder.path(), noCheckpoints);
        auto& data = *DataManager::getInstance();
        // The previous pass ran the reset in memory whatever reached the disk, so the fields are
        // put back by hand, including the flag that says a reset is running.
        game->resetCount = before.resets;
        game->diamond = before.diamond;
        game->curTower = before.tower;
        game->curTopFloor = before.topFloor;
        game->allRdTopFloor = 145;
        game->heroLevel = before.heroLevel;
        game->charLevel[2] = before.charLevel2;
        game->skillLevel[7] = before.skillLevel7;
        game->gameResetting = false;
        game->coin = before.coin;
        // Called for its effect, as the result is dropped. It has to follow the lines above so
        // that it works from this pass's floor and not from the state after the last reset.
        game->canReset();
        // The old values are written before the budget is set, so they do not use it up and the
        // disk starts each pass equal to `before`.
        data.saveData(RESET_COUNT_KEY, before.resets, true);
        data.saveData(DIAMOND_KEY, before.diamond, true);
        data.saveData(CURR_TOWER_KEY, before.tower, true);
        data.saveData(CURR_TOP_FLOOR_KEY, before.topFloor, true);
        data.saveData(HERO_LEVEL_KEY, before.heroLevel, true);
        data.saveData(indexedKey(CHAR_LEVEL_KEY, 2).c_str(), before.charLevel2, true);
        data.saveData(indexedKey(SKILL_LEVEL_KEY, 7).c_str(), before.skillLevel7, true);
        data.saveData(CURR_COIN_KEY, before.coin, true);
        // The budget covers resetGame alone and is lifted straight after it.
        testsupport::setLogWriteBudget(writes);
        node->resetGame();
        testsupport::setLogWriteBudget(-1);
        // Has to be read before the store is opened again, because the count belongs to the store
        // that ran the reset.
        completed = engine::SettingsStore::shared().failedWrites() == 0;
        engine::SettingsStore::openShared(folder.path());  // as the next start-up reads it
        const Disk disk = onDisk();
        EXPECT_TRUE(disk == before || disk == after)
            << "resets " << disk.resets << ", diamonds " << disk.diamond << ", tower " << disk.tower << ", floor "
            << disk.topFloor << ", hero " << disk.heroLevel << ", character 2 " << disk.charLevel2 << ", skill 7 "
            << disk.skillLevel7 << ", resetting " << disk.resetting << ", coins " << disk.coin;
        // Without this, a reset that saved nothing and reported no failed write would pass as
        // `before`.
        if (completed) {
            EXPECT_TRUE(disk == after);
        }
        // Clears what the reset started on the node and builds both panels again, so the next pass
        // begins with a fresh node.
        node->stopAllActions();
        node->removeAllChildren();
        node->setupMainNode();
        node->setupConfirmNode();
        // Moves the shared store off the folder before `folder` goes out of scope at the end of
        // the pass.
        engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
        // Stops at the first budget that fails, so the report names that one and is not buried
        // under the passes after it.
        if (HasFailure()) break;
    }
    EXPECT_TRUE(completed);
}

}  // namespace

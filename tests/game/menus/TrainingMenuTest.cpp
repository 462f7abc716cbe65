// The training menu: every training's current and next labels at levels 0, 1 and 2 (with the
// stand-in host); on the main scene by touches, training 0's floor requirement and release
// (the view follows the birth floor), training 6's cap, training 7's dependence on 6, and a
// purchase at exactly the price.
#include <gtest/gtest.h>

#include <string>

#include "MenuSceneFixture.h"
#include "StandInMenuFixture.h"
#include "battle/BattleRules.h"
#include "engine/ui/PageView.h"
#include "menus/PriceDisplay.h"
#include "menus/TrainingMenu.h"

namespace {

TEST_F(StandInMenuTest, EveryTrainingsCurrentAndNextLabelsAtLevelsZeroOneAndTwo) {
    engine::ScrollView* list = addList();
    auto* menu = TrainingMenu::create(list, &host);
    list->addChild(menu);
    // One row of the table, indexed by level 0 to 2. What next shows at one level is the value
    // current shows a level later: training 1 reads 5 then 7 at level 0, and 7 then 9 at level 1.
    struct Labels {
        const char* current[3];
        const char* next[3];
    };
    // Trainings 6 and 7 read as the battle deals critical blows: 5% + 3% and 150% + 5% a level.
    const Labels expected[14] = {
        {{"1", "11", "21"}, {"11", "21", "31"}},
        {{"5", "7", "9"}, {"7", "9", "11"}},
        {{"0%", "1.0%", "1.3%"}, {"1.0%", "1.3%", "1.6%"}},
        {{"0%", "10.0%", "15.0%"}, {"10.0%", "15.0%", "20.0%"}},
        {{"0%", "0.010%", "0.015%"}, {"0.010%", "0.015%", "0.020%"}},
        {{"0%", "2.0%", "2.5%"}, {"2.0%", "2.5%", "3.0%"}},
        {{"0%", "5.0%", "8.0%"}, {"5.0%", "8.0%", "11.0%"}},
        {{"0%", "150.0%", "155.0%"}, {"150.0%", "155.0%", "160.0%"}},
        {{"0%", "3.0%", "4.0%"}, {"3.0%", "4.0%", "5.0%"}},
        {{"0%", "10.0%", "15.0%"}, {"10.0%", "15.0%", "20.0%"}},
        {{"0%", "20.0%", "30.0%"}, {"20.0%", "30.0%", "40.0%"}},
        {{"0%", "20.0%", "30.0%"}, {"20.0%", "30.0%", "40.0%"}},
        {{"0%", "0.50%", "0.56%"}, {"0.5%", "0.56%", "0.62%"}},
        {{"0%", "3.0%", "4.0%"}, {"3.0%", "4.0%", "5.0%"}},
    };
    for (int level = 0; level <= 2; ++level) {
        for (int t = 0; t < 14; ++t) game->trainLevel[t] = level;
        // Levels are assigned without a purchase, so the values derived from them must be
        // recomputed before the menu reads them.
        game->updateGameValue();
        menu->update();
        for (int t = 0; t < 14; ++t) {
            EXPECT_EQ(text("trainCurrent" + std::to_string(t)), expected[t].current[level]) << t << " at " << level;
            EXPECT_EQ(text("trainNext" + std::to_string(t)), expected[t].next[level]) << t << " at " << level;
            EXPECT_EQ(text("trainLevel" + std::to_string(t)), std::to_string(level));
        }
    }
    // The battle deals what the rows say.
    EXPECT_FLOAT_EQ(criticalChance(2) * 100, 8.0f);
    // Level 1 gives 150% and each further level adds 5, so level 2 gives 155%.
    EXPECT_FLOAT_EQ(criticalDamage(2) * 100, 155.0f);
    EXPECT_EQ(criticalChance(0), 0.0f);
    // Untrained critical damage is a factor of 1, which leaves a blow unchanged, although the row
    // shows 0%.
    EXPECT_EQ(criticalDamage(0), 1.0f);
}

class TrainingMenuTest : public MenuSceneTest {
protected:
    // Tower 2 (50 floors) at `topFloor`, with training 0 at `level0`.
    void launchInTower(int topFloor, int level0) {
        // All saves come before the launch, because the game has to start with this tower, floor
        // and level.
        saveFinishedPlayer();
        save(CURR_TOWER_KEY, 2);
        save(CURR_TOP_FLOOR_KEY, topFloor);
        save(ALL_RD_TOP_FLOOR_KEY, topFloor + 80);
        // Integer division drops the last digit: top floor 34 gives 8 + 3 = 11, and 45 gives 12.
        save(LAST_BOSS_KEY, 8 + topFloor / 10);
        save(indexedKey(TRAIN_LEVEL_KEY, 0).c_str(), level0);
        launchIntoBattle();
        openPanel(GameScene::MENU_TRAINING);
    }
};

TEST_F(TrainingMenuTest, TrainingZeroWaitsForTheFloorAfterItsNextBirthFloor) {
    launchInTower(34, 2);
    // Far more coins than the price, so the floor alone can hold the purchase back.
    game->coin = TrillionNumber(std::string_view("1000000000000"));
    runFrames(1);
    // Level 2 needs the top floor above 10 x 2 + 14 = 34.
    EXPECT_EQ(picture("btnTrainBuy0"), "btn_buy_lvup_dark.png");
    EXPECT_FALSE(facts().flag("trainAvailable0"));
    EXPECT_TRUE(shown("trainReq"));
    EXPECT_EQ(text("trainReq"), "Clear floor 34 to train");
    // The tap has to land on the dark button for the unchanged level to prove a refusal.
    ASSERT_TRUE(tapNode("btnTrainBuy0"));
    EXPECT_EQ(game->trainLevel[0], 2);
    game->curTopFloor = 35;
    runFrames(1);
    EXPECT_EQ(picture("btnTrainBuy0"), "btn_buy_lvup.png");
    EXPECT_FALSE(shown("trainReq"));
    EXPECT_TRUE(facts().flag("trainLit0"));
    ASSERT_TRUE(tapNode("btnTrainBuy0"));
    EXPECT_EQ(game->trainLevel[0], 3);
    // The birth floor is 10 x level + 1, so level 3 gives 31.
    EXPECT_EQ(game->birthFloor, 31);
    EXPECT_EQ(DataManager::getInstance()->loadData(indexedKey(TRAIN_LEVEL_KEY, 0).c_str(), 0, true), 3);
    runSeconds(1);
    // Pages count from 0, so floor 31 is page 30.
    EXPECT_EQ(scene->getPageView()->getCurrentPageIndex(), 30) << "the view moves to the new birth floor";
    EXPECT_EQ(DataManager::getInstance()->loadData(BIRTH_FLOOR_KEY, 0, true), 31);
    EXPECT_EQ(text("trainReq"), "Clear floor 44 to train");
}

TEST_F(TrainingMenuTest, TheReleaseTakesTrainingZeroBackWithoutARefund) {
    launchInTower(45, 0);
    game->coin = TrillionNumber(500);
    runFrames(1);
    EXPECT_EQ(picture("btnTrainRelease"), "btn_release_dark.png");
    clearCalls();
    ASSERT_TRUE(tapNode("btnTrainRelease"));
    EXPECT_EQ(game->trainLevel[0], 0);
    EXPECT_EQ(countCalls(kBuySound), 0) << "a refused release is silent";

    game->trainLevel[0] = 3;
    game->updateGameValue();
    // The view is moved away first, so that its arrival at page 20 can only come from the release.
    scene->getPageView()->setCurrentPageIndex(40);
    runFrames(1);
    EXPECT_EQ(picture("btnTrainRelease"), "btn_release.png");
    EXPECT_TRUE(facts().flag("trainReleaseLit"));
    ASSERT_TRUE(tapNode("btnTrainRelease"));
    EXPECT_EQ(game->trainLevel[0], 2);
    EXPECT_EQ(game->coin, TrillionNumber(500));
    // Back at level 2 the birth floor is 10 x 2 + 1 = 21.
    EXPECT_EQ(game->birthFloor, 21);
    EXPECT_EQ(DataManager::getInstance()->loadData(indexedKey(TRAIN_LEVEL_KEY, 0).c_str(), 0, true), 2);
    EXPECT_EQ(game->trainPrice[0], TrillionNumber(465750));  // 23000 x 4.5 x 4.5
    runSeconds(1);
    EXPECT_EQ(scene->getPageView()->getCurrentPageIndex(), 20);
    EXPECT_EQ(text("trainCurrent0"), "21");
}

TEST_F(TrainingMenuTest, TrainingSixEndsAtTwentyFiveAndTrainingSevenNeedsIt) {
    launchInTower(10, 0);
    game->coin = TrillionNumber(std::string_view("100000000000000000000000000"));
    runFrames(1);
    ASSERT_TRUE(tapInList(GameScene::MENU_TRAINING, "btnTrainBuy7"));
    EXPECT_EQ(game->trainLevel[7], 0) << "not before training 6";
    EXPECT_EQ(picture("btnTrainBuy7"), "btn_buy_lvup_dark.png");
    // Level 24 is one below the cap and already opens training 7, so a single setup serves both
    // checks.
    game->trainLevel[6] = 24;
    game->updateGameValue();
    runFrames(1);
    EXPECT_EQ(picture("btnTrainBuy7"), "btn_buy_lvup.png");
    ASSERT_TRUE(tapInList(GameScene::MENU_TRAINING, "btnTrainBuy6"));
    EXPECT_EQ(game->trainLevel[6], 25) << "level 24 buys once more";
    runFrames(1);
    EXPECT_EQ(picture("btnTrainBuy6"), "btn_buy_lvup_dark.png");
    EXPECT_FALSE(shown("trainPrice6"));
    EXPECT_EQ(text("trainNext6"), "--%");
    // The first level gives 5% and the other 24 give 3% each: 5 + 72 = 77%.
    EXPECT_EQ(text("trainCurrent6"), "77.0%");
    EXPECT_FALSE(facts().flag("trainLit6"));
    ASSERT_TRUE(tapNode("btnTrainBuy6"));
    EXPECT_EQ(game->trainLevel[6], 25);
}

TEST_F(TrainingMenuTest, ThePriceItselfBuysThoughTheButtonStaysDark) {
    launchInTower(10, 0);
    // Coins equal to the price separate the two conditions: the lit picture needs more than the
    // price, the purchase only as much.
    game->coin = game->trainPrice[1];
    runFrames(1);
    EXPECT_EQ(picture("btnTrainBuy1"), "btn_buy_lvup_dark.png");
    EXPECT_EQ(facts().text("trainPrice1"), "300");
    clearCalls();
    ASSERT_TRUE(tapNode("btnTrainBuy1"));
    EXPECT_EQ(game->trainLevel[1], 1);
    EXPECT_TRUE(game->coin.isZero());
    EXPECT_EQ(countCalls(kBuySound), 1);
    EXPECT_EQ(game->maxHero, 7);
    // The price grows by a factor of 4.5 a level: 300 x 4.5 = 1350.
    EXPECT_EQ(game->trainPrice[1], TrillionNumber(1350));
    EXPECT_EQ(DataManager::getInstance()->loadData(CURR_COIN_KEY, std::string(), true), "0");
    runFrames(1);
    EXPECT_EQ(facts().text("trainPrice1"), "1350");
    EXPECT_EQ(facts().number("trainLevel1"), 1);
}

}  // namespace

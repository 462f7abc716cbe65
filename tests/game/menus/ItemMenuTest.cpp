// The item menu on the main scene: each item's level and effect, an item not yet won, the
// floor the next reset needs, and the reset button (lit it opens the confirmation, dark it does
// nothing).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "MenuSceneFixture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "menus/ItemMenu.h"
#include "platform/LocaleManager.h"
#include "ui/ResetNode.h"

namespace {

// Pads to the two digits the item nodes carry in their names: 7 gives "07", as in "itemEff07", and
// 12 stays "12".
std::string two(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

class ItemMenuTest : public MenuSceneTest {
protected:
    // Saves the given item levels, the number of resets and the highest floor of the round, then
    // launches and opens the items panel. The finished player is saved first so that the values
    // given here override it, and everything is saved before the launch so that the game starts
    // from it.
    void launchWithItems(const std::vector<std::pair<int, int>>& levels, int resets = 0, int roundFloor = 1) {
        saveFinishedPlayer();
        for (const auto& [item, level] : levels) save(indexedKey(ITEM_LEVEL_KEY, item).c_str(), level);
        save(RESET_COUNT_KEY, resets);
        save(ALL_RD_TOP_FLOOR_KEY, roundFloor);
        launchIntoBattle();
        openPanel(GameScene::MENU_ITEMS);
    }
};

TEST_F(ItemMenuTest, EachItemShowsItsLevelAndWhatItDoesAtThatLevel) {
    struct Case { int item, level; const char* effect; };
    // Levels above 1 show that the effect grows with the level: item 9 at level 3 reads 15%, item
    // 6 at level 10 reads 100%. The units differ too: percent, levels, people and seconds.
    const Case cases[] = {
        {0, 1, "30%"},  {1, 2, "60%"},   {2, 1, "3%"},  {3, 1, "2%"},      {4, 4, "20%"},
        {5, 1, "5%"},   {6, 10, "100%"}, {7, 3, "30%"}, {8, 1, "10%"},     {9, 3, "15%"},
        {10, 2, "10%"}, {11, 5, "5Lv"},  {12, 4, "4 people"}, {13, 1, "5%"}, {14, 5, "5s"},
        {21, 2, "2s"},
    };
    std::vector<std::pair<int, int>> levels;
    // The table that sets the levels also holds the expected texts, so one launch covers all the
    // rows.
    for (const Case& c : cases) levels.emplace_back(c.item, c.level);
    launchWithItems(levels);
    auto* locale = LocaleManager::getInstance();
    for (const Case& c : cases) {
        const std::string i = two(c.item);
        EXPECT_EQ(text("itemEff" + i), c.effect) << "item " << c.item;
        EXPECT_EQ(text("itemLevel" + i), std::to_string(c.level)) << "item " << c.item;
        EXPECT_TRUE(shown("itemEff" + i));
        // Items count from 0 but their texts are looked up from 1, so item 0 takes the name and
        // description numbered 1.
        EXPECT_EQ(text("itemName" + i), locale->getString("ITEM_NAME", std::vector<int>{c.item + 1}, ""));
        EXPECT_EQ(text("itemDesc" + i), locale->getString("ITEM_DESC", std::vector<int>{c.item + 1}, ""));
    }
    // These items are asked of the formatter directly at level 1; their rows are not read here.
    for (int i : {15, 16, 17, 18, 19, 20}) EXPECT_EQ(ItemMenu::effectText(i, 1), "1s") << i;
}

TEST_F(ItemMenuTest, AnItemNotYetWonShowsOnlyQuestionMarksUntilItsFirstCopy) {
    launchWithItems({});
    EXPECT_EQ(text("itemName07"), "??????");
    EXPECT_EQ(text("itemDesc07"), "??????");
    EXPECT_FALSE(shown("itemLevel07"));
    EXPECT_FALSE(shown("itemEff07"));
    // Both sides are frames from the shared cache, so equal pointers mean the same picture.
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(node("itemIcon07"))->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->findSpriteFrame("item_dark_07.png"));
    // A copy won while the panel is up shows on the next frame.
    game->addItemLevel(7, 3);
    // The row follows the game's level only when a frame runs. Three copies on top of none make
    // level 3, which reads 30% as in the table above.
    runFrames(1);
    EXPECT_EQ(text("itemEff07"), "30%");
    EXPECT_EQ(text("itemLevel07"), "3");
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(node("itemIcon07"))->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->findSpriteFrame("item_07.png"));
}

// The number of resets already made, and the whole sentence expected for the next one. The needed
// floor rises by ten with each reset: 21 after none, 71 after five (tower 3, floor 1), 311 after
// 29.
struct ResetCase {
    int resets;
    const char* requirement;
};
// After 29 resets the round needs floor 311: the 41st floor of tower 7, which has 50.
constexpr ResetCase kResetCases[] = {{0, "Reach Tower 1, floor 21 to reset"},
                                     {5, "Reach Tower 3, floor 1 to reset"},
                                     {29, "Reach Tower 7, floor 41 to reset"}};

class ItemResetRowTest : public ItemMenuTest, public testing::WithParamInterface<ResetCase> {};

TEST_P(ItemResetRowTest, NamesTheTowerAndFloorTheNextResetNeeds) {
    const ResetCase& c = GetParam();
    // The round's floor stays at its default of 1, below what each case needs, so the button is
    // dark and the requirement shows.
    launchWithItems({}, c.resets);
    EXPECT_EQ(text("itemResetReq"), c.requirement);
    EXPECT_TRUE(shown("itemResetReq"));
    EXPECT_EQ(picture("itemResetBtn"), "btn_buy_reset_dark.png");
    EXPECT_NE(text("itemResetDesc").find(std::to_string(c.resets)), std::string::npos) << text("itemResetDesc");
    EXPECT_EQ(text("itemResetDesc").find('{'), std::string::npos) << "the markers become colour";
}

// Names the cases After0, After5 and After29. Test names must be unique, so two cases cannot share
// a reset count.
INSTANTIATE_TEST_SUITE_P(Resets, ItemResetRowTest, testing::ValuesIn(kResetCases),
                         [](const auto& info) { return "After" + std::to_string(info.param.resets); });

// The cases sit on both sides of the tower borders. Tower 1 has 30 floors, so 30 is still its top
// and 31 opens tower 2; tower 7 runs from 271 to 320, so 311 is its floor 41 and 321 opens tower
// 8.
TEST_F(ItemMenuTest, ATowerFullToItsTopFloorIsNotTheNextTowersFirst) {
    struct Case { int floor, tower, at; };
    const Case cases[] = {{1, 1, 1}, {30, 1, 30}, {31, 2, 1}, {71, 3, 1}, {311, 7, 41}, {320, 7, 50}, {321, 8, 1}};
    for (const Case& c : cases) {
        const ItemMenu::TowerFloor at = ItemMenu::towerFloorOf(c.floor);
        EXPECT_EQ(at.tower, c.tower) << c.floor;
        EXPECT_EQ(at.floor, c.at) << c.floor;
    }
}

TEST_F(ItemMenuTest, TheLitResetButtonOpensTheConfirmationAndTheDarkOneDoesNothing) {
    // One reset made means floor 31 is needed, so a round at 30 is one floor short.
    launchWithItems({}, 1, 30);
    EXPECT_EQ(picture("itemResetBtn"), "btn_buy_reset_dark.png");
    // Drops the sounds recorded while launching and opening the panel, so that the counts below
    // cover the taps alone.
    clearCalls();
    ASSERT_TRUE(tapNode("itemResetBtn"));
    runSeconds(0.5f);
    EXPECT_FALSE(scene->resetNode->isVisible());
    EXPECT_EQ(countCalls(kBuySound), 0) << "not even the click";

    // The round reaches floor 31, the floor of a second reset.
    game->allRdTopFloor = 31;
    runFrames(1);
    EXPECT_EQ(picture("itemResetBtn"), "btn_buy_reset.png");
    EXPECT_FALSE(shown("itemResetReq"));
    ASSERT_TRUE(tapNode("itemResetBtn"));
    runSeconds(0.5f);
    EXPECT_TRUE(scene->resetNode->isVisible());
    // The count was not cleared between the taps, so 1 means that the dark tap added nothing and
    // the lit one clicked once.
    EXPECT_EQ(countCalls(kBuySound), 1);
}

}  // namespace

// Items given as rewards (chests, quests, the gacha): the level, the count of kinds found, the
// achievements that follow, all saved in one go; an item that does not exist gives nothing.
#include <gtest/gtest.h>

#include "core/Game.h"
#include "core/SavedKeys.h"
#include "persistence/DataManager.h"
#include "support/GameFixture.h"

namespace {

// Each test starts from a fixture game whose derived values have been computed once, calls
// addItemLevel, then compares the fields in memory with what the store returns.
class ItemLevelTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game = Game::getInstance();
        game->updateGameValue();
    }
    // The fallback -7 is a value no level or count takes here, so a key that was never written can
    // be told from a saved 0.
    int stored(const std::string& key) { return DataManager::getInstance()->loadData(key.c_str(), -7, true); }
    Game* game = nullptr;
};

TEST_F(ItemLevelTest, AFirstCopyCountsAsANewKindAndLaterCopiesOnlyRaiseTheLevel) {
    struct Step { int item, count; int level, kinds; };
    // The steps run on one game, so their order matters: item 3 goes from 0 to 1 to 3 while the
    // kinds stay at 1, and four copies of item 21 at once add a single kind.
    const Step steps[] = {{3, 1, 1, 1}, {3, 2, 3, 1}, {0, 1, 1, 2}, {21, 4, 4, 3}};
    for (const Step& s : steps) {
        ASSERT_TRUE(game->addItemLevel(s.item, s.count, {{KEY_SKIP_TICKET, "11"}})) << s.item;
        EXPECT_EQ(game->itemLevel[s.item], s.level) << s.item;
        EXPECT_EQ(game->itemUnlockedCount, s.kinds) << s.item;
        EXPECT_EQ(stored(indexedKey(ITEM_LEVEL_KEY, s.item)), s.level) << s.item;
        EXPECT_EQ(stored(ITEM_UNLOCKED_KEY), s.kinds) << s.item;
    }
    EXPECT_EQ(stored(KEY_SKIP_TICKET), 11) << "what comes with the item is saved with it";
}

TEST_F(ItemLevelTest, TenKindsReachTheirAchievementAndTheItemTakesEffectAtOnce) {
    // Items 0 to 8 make nine kinds, one short of the achievement; item 9 is the tenth.
    for (int i = 0; i < 9; ++i) game->addItemLevel(i);
    EXPECT_FALSE(game->achiUnlocked[15]);
    game->addItemLevel(9);
    EXPECT_TRUE(game->achiUnlocked[15]);
    EXPECT_TRUE(game->newAchiNotice);
    // Item 10 makes trainings cheaper.
    const TrillionNumber price = game->trainPrice[1];
    // The price was read after the first ten items, so the drop comes from item 10 alone.
    game->addItemLevel(10, 5);
    EXPECT_LT(game->trainPrice[1], price) << "the derived values are recomputed";
}

TEST_F(ItemLevelTest, AnItemThatDoesNotExistGivesNothing) {
    struct Case { int item, count; };
    // The first two cases lie just outside either end of the item range; item 2 exists, so its
    // cases fail on the count alone.
    for (const Case c : {Case{-1, 1}, Case{ITEM_COUNT, 1}, Case{2, 0}, Case{2, -3}}) {
        EXPECT_FALSE(game->addItemLevel(c.item, c.count)) << c.item << " x " << c.count;
        EXPECT_EQ(game->itemUnlockedCount, 0);
        EXPECT_EQ(game->itemLevel[2], 0);
        EXPECT_EQ(stored(ITEM_UNLOCKED_KEY), -7) << "nothing saved";
    }
}

}  // namespace

// Chests: the red chest's item draw (album pictures, the redraw past level 13, the level-up of
// the party) and the blue chest's gems or coins.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/Treasure.h"
#include "core/SavedKeys.h"

namespace {

using TreasureTest = BattleTest;

// Draws until item 12 comes up through the random draw (seeded, so this ends quickly).
int drawsUntilAlbumItem(Treasure* chest, Game* game, int limit) {
    for (int i = 0; i < limit; ++i) {
        const int before = game->itemLevel[12];
        chest->drawItem();
        if (game->itemLevel[12] != before) return i;
    }
    return -1;
}

TEST_F(TreasureTest, TheAlbumItemUnlocksAPictureUntilAllAreGiven) {
    startBattle();
    Treasure* chest = Treasure::create();
    ASSERT_GE(drawsUntilAlbumItem(chest, game, 2000), 0);
    int unlocked = 0;
    for (int k = 37; k < 50; ++k) unlocked += game->albumUnlocked[k] ? 1 : 0;
    EXPECT_EQ(unlocked, 1);
    EXPECT_TRUE(game->albumNoti);
    EXPECT_EQ(game->unlockedAlbumCount, 1);
    EXPECT_EQ(DataManager::getInstance()->loadData(UNLOCKED_ALBUM_COUNT_KEY, 0, true), 1);
    EXPECT_TRUE(game->newItemFound);
}

TEST_F(TreasureTest, TheAlbumItemNeverLoopsWhenEveryPictureIsAlreadyGiven) {
    struct Case {
        int level;
    };
    // A damaged level (-1), a save cut between the album and the level, and the full item.
    for (const Case c : {Case{-1}, Case{5}, Case{13}}) {
        startBattle();
        for (int k = 37; k < 50; ++k) game->albumUnlocked[k] = true;
        game->itemLevel[12] = c.level;
        Treasure* chest = Treasure::create();
        for (int i = 0; i < 500; ++i) EXPECT_NE(chest->drawItem(), 12) << c.level;
        EXPECT_EQ(game->itemLevel[12], c.level);
    }
}

TEST_F(TreasureTest, ItemElevenRaisesEveryRecruitedCharacter) {
    startBattle();
    game->charLevel[0] = 3;
    game->charLevel[7] = 1;
    Treasure* chest = Treasure::create();
    for (int i = 0; i < 3000 && game->itemLevel[11] == 0; ++i) chest->drawItem();
    ASSERT_EQ(game->itemLevel[11], 1);
    EXPECT_EQ(game->charLevel[0], 4);
    EXPECT_EQ(game->charLevel[7], 2);
    EXPECT_EQ(game->charLevel[1], 0);
    EXPECT_EQ(DataManager::getInstance()->loadData(indexedKey(CHAR_LEVEL_KEY, 0).c_str(), 0, true), 4);
}

TEST_F(TreasureTest, EveryFirstCopyCountsAsANewKindOfItem) {
    startBattle();
    Treasure* chest = Treasure::create();
    for (int i = 0; i < 3000; ++i) chest->drawItem();
    int kinds = 0;
    for (int level : game->itemLevel) kinds += level > 0 ? 1 : 0;
    EXPECT_EQ(game->itemUnlockedCount, kinds);
    EXPECT_EQ(DataManager::getInstance()->loadData(ITEM_UNLOCKED_KEY, 0, true), kinds);
}

TEST_F(TreasureTest, ABlueChestOpensOnce) {
    startBattle();
    RecordingSceneHooks hooks;
    BlueTreasure* chest = BlueTreasure::create(&hooks);
    const int diamonds = game->diamond;
    const TrillionNumber coins = game->coin;
    chest->open();
    chest->open();
    EXPECT_EQ(hooks.notices.size(), 1u);
    EXPECT_EQ(game->questGetItemCount, 1);
    EXPECT_TRUE(game->diamond > diamonds || game->coin > coins);
}

}  // namespace

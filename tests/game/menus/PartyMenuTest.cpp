// The party menu on the main scene, by touches on its rows' buttons: the buttons' pictures
// around the price, a recruit with item 11, later levels, a locked row, a hold, a row far down
// the list, the special rows, and a row whose level changed elsewhere.
#include <gtest/gtest.h>

#include <string>

#include "MenuSceneFixture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "platform/LocaleManager.h"
#include "menus/PartyMenu.h"
#include "menus/PriceDisplay.h"

namespace {

// Launches the main scene with a chosen party and leaves the party panel open, so that the tests
// can tap its rows at once. Item 11 is a parameter because it sets the level a recruit starts at.
class PartyMenuTest : public MenuSceneTest {
protected:
    // Character 0 unlocked at `level`, character 1 locked, the special characters unlocked.
    void launchWithParty(int level, int item11 = 0) {
        // The finished player comes first so that the lines after it override its values. The
        // special characters are unlocked but given no level here.
        saveFinishedPlayer();
        save(indexedKey(CHAR_UNLOCKED_KEY, 0).c_str(), true);
        save(indexedKey(CHAR_LEVEL_KEY, 0).c_str(), level);
        save(indexedKey(ITEM_LEVEL_KEY, 11).c_str(), item11);
        for (int j = 0; j < 2; ++j) save(indexedKey(SP_CHAR_UNLOCKED_KEY, j).c_str(), true);
        launchIntoBattle();
        openPanel(GameScene::MENU_PARTY);
    }
};

// Two different limits are checked: a purchase needs coins equal to the price or more, while the
// lit picture needs at least one coin more than the price. With exactly the price the button is
// dark and still buys.
TEST_F(PartyMenuTest, TheButtonIsLitOnlyAboveThePriceWhileThePriceItselfBuys) {
    launchWithParty(0, 3);
    struct Case {
        int coinsOverPrice;
        const char* picture;
        int levelAfterTap;
    };
    // A recruit starts at item 11's level + 1; each later level adds exactly one.
    const Case cases[] = {{-1, "btn_buy_chara_dark.png", 0}, {0, "btn_buy_chara_dark.png", 4},
                          {-1, "btn_buy_lvup_dark.png", 4},  {0, "btn_buy_lvup_dark.png", 5},
                          {1, "btn_buy_lvup.png", 6}};
    // The cases run on one game and build on each other, so their order matters. The level stays 0
    // when a coin is short, jumps to 4 on the recruit (item 11 at level 3, plus 1), stays 4, then
    // goes to 5 and 6.
    for (const Case& c : cases) {
        // A copy, because a purchase replaces the game's price with that of the next level, and
        // the coins spent are checked against the old one.
        const TrillionNumber price = game->charPrice[0];
        game->coin = c.coinsOverPrice < 0 ? price - TrillionNumber(1) : price + TrillionNumber(c.coinsOverPrice);
        runFrames(1);
        EXPECT_EQ(picture("btnPartyBuy0"), c.picture) << c.levelAfterTap;
        EXPECT_EQ(facts().flag("partyLit0"), c.coinsOverPrice > 0);
        EXPECT_EQ(facts().text("partyPrice0"), price.toNumString());
        // Cleared in each round, so that the sound count belongs to this tap alone.
        clearCalls();
        const TrillionNumber before = game->coin;
        ASSERT_TRUE(tapNode("btnPartyBuy0"));
        EXPECT_EQ(game->charLevel[0], c.levelAfterTap);
        const bool bought = c.coinsOverPrice >= 0;
        EXPECT_EQ(countCalls(kBuySound), bought ? 1 : 0);
        if (!bought) continue;
        EXPECT_EQ(game->coin, before - price);
        // Reads the level and the coins back from the saved data, not from the game's fields, to
        // show that the purchase itself stores both.
        EXPECT_EQ(DataManager::getInstance()->loadData(indexedKey(CHAR_LEVEL_KEY, 0).c_str(), 0, true), c.levelAfterTap);
        EXPECT_EQ(DataManager::getInstance()->loadData(CURR_COIN_KEY, std::string(), true), game->coin.toNumString());
        EXPECT_EQ(text("partyLevel0"), std::to_string(c.levelAfterTap));
        EXPECT_EQ(facts().number("partyLevel0"), c.levelAfterTap);
        EXPECT_EQ(game->charPrice[0], game->calCharPrice(0, c.levelAfterTap, false)) << "the next level's price";
    }
}

TEST_F(PartyMenuTest, ARecruitShowsItsBaseValuesAndWhatItsLevelsAdd) {
    launchWithParty(12);
    // The name is looked up by the character's own index, 0, while its portrait below is numbered
    // from 1.
    EXPECT_EQ(text("partyName0"), LocaleManager::getInstance()->getString("CHAR_NAME", std::vector<int>{0}, ""));
    EXPECT_EQ(text("partyHp0"), "50");
    EXPECT_EQ(text("partyHpBonus0"), "+" + game->charHPBonus[0].toUnitString(2));
    // The row shows base and increment apart, so the two must add up to the hit points the game
    // uses.
    EXPECT_EQ(game->charHPBase[0] + game->charHPBonus[0], game->charHP[0]);
    EXPECT_EQ(text("partyAttack0"), "79");
    EXPECT_EQ(text("partySpeed0"), "1.00/s");
    // Levels add nothing to this character's speed, and the increment is still written out as zero
    // at level 12.
    EXPECT_EQ(text("partySpeedBonus0"), "+0.00/s");
    EXPECT_TRUE(shown("partyHpBonus0"));
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(node("partyPortrait0"))->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->findSpriteFrame("chara_01.png"));
    // Not yet recruited: the values, no increments, a dark portrait.
    EXPECT_EQ(text("partySpLevel1"), "0");
    // Special character 1 is unlocked at level 0, so its base value shows although it has not been
    // recruited.
    EXPECT_EQ(text("partySpHp1"), "35");
    EXPECT_FALSE(shown("partySpHpBonus1"));
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(node("partySpPortrait1"))->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->findSpriteFrame("chara_dark_sp2.png"));
}

TEST_F(PartyMenuTest, ALockedCharacterShowsNothingAndTakesNoTap) {
    launchWithParty(1);
    // Plenty of coins, so that the lock and not the price is what refuses the purchase.
    game->coin = TrillionNumber(std::string_view("1000000000"));
    runFrames(1);
    ASSERT_TRUE(tapInList(GameScene::MENU_PARTY, "btnPartyBuy1"));
    EXPECT_EQ(game->charLevel[1], 0);
    EXPECT_EQ(text("partyName1"), "??????");
    // The labels exist and are empty; a missing one would read "<no label ...>" and fail.
    for (const char* value : {"partyHp1", "partyAttack1", "partySpeed1"}) EXPECT_EQ(text(value), "") << value;
    EXPECT_FALSE(shown("partyLevel1"));
    EXPECT_FALSE(shown("partyPrice1"));
    EXPECT_FALSE(shown("partyHpBonus1"));
    EXPECT_EQ(picture("btnPartyBuy1"), "btn_buy_chara_dark.png");
    EXPECT_FALSE(facts().flag("partyUnlocked1"));
    EXPECT_FALSE(facts().flag("partyLit1"));
}

TEST_F(PartyMenuTest, HoldingBuysLevelsUntilTheCoinsRunShort) {
    launchWithParty(1);
    TrillionNumber coins;
    // Adds up the prices of going from level 1 to 2, and so on up to 6 to 7. That pays for exactly
    // six purchases, and the last is made with coins equal to the price, when the button is
    // already dark.
    for (int l = 1; l <= 6; ++l) coins += game->calCharPrice(0, l, false);
    game->coin = coins;
    runFrames(1);
    // One touch has to make all six purchases, so the hold must last long enough for them; with no
    // coins left it stops at level 7.
    hold("btnPartyBuy0", 2);
    EXPECT_EQ(game->charLevel[0], 7);
    EXPECT_TRUE(game->coin.isZero());
}

TEST_F(PartyMenuTest, ARowFarDownTheListIsDraggedIntoViewAndBought) {
    saveFinishedPlayer();
    save(indexedKey(CHAR_UNLOCKED_KEY, 20).c_str(), true);
    launchIntoBattle();
    // Set after the launch, so that the launch cannot replace it. The amount is given as text
    // because it is too large for a 64-bit integer.
    game->coin = TrillionNumber(std::string_view("100000000000000000000"));
    openPanel(GameScene::MENU_PARTY);
    ASSERT_TRUE(tapInList(GameScene::MENU_PARTY, "btnPartyBuy20"));
    EXPECT_EQ(game->charLevel[20], 1);
    EXPECT_EQ(text("partyLevel20"), "1");
}

// Special character 0 shares its index with ordinary character 0, so the save must go under the
// special key. The price of 25 leaves 75 of the 100 coins.
TEST_F(PartyMenuTest, ASpecialCharacterIsRecruitedAndSavedUnderItsOwnKey) {
    launchWithParty(0);
    game->coin = TrillionNumber(100);
    runFrames(1);
    EXPECT_EQ(text("partySpName0"), LocaleManager::getInstance()->getString("SP_CHAR_NAME", std::vector<int>{0}, ""));
    EXPECT_EQ(picture("btnPartySpBuy0"), "btn_buy_chara.png");
    EXPECT_EQ(facts().text("partySpPrice0"), "25");
    ASSERT_TRUE(tapNode("btnPartySpBuy0"));
    EXPECT_EQ(game->spCharLevel[0], 1);
    EXPECT_EQ(game->coin, TrillionNumber(75));
    EXPECT_EQ(DataManager::getInstance()->loadData(indexedKey(SP_CHAR_LEVEL_KEY, 0).c_str(), 0, true), 1);
    // The last argument picks the special characters' prices, here the one for going on from level
    // 1.
    EXPECT_EQ(game->spCharPrice[0], game->calCharPrice(0, 1, true));
}

TEST_F(PartyMenuTest, ARowWhoseLevelChangedElsewhereIsRedrawnWhileThePanelIsOpen) {
    launchWithParty(3);
    // An item raises every recruited character.
    ++game->charLevel[0];
    // The level was raised without a tap on the row, so no purchase refreshes it. The frame that
    // follows must notice the change from 3 to 4 and redraw the level, the increment and the
    // price.
    game->updateGameValue();
    runFrames(1);
    EXPECT_EQ(text("partyLevel0"), "4");
    EXPECT_EQ(text("partyHpBonus0"), "+" + game->charHPBonus[0].toUnitString(2));
    EXPECT_EQ(facts().text("partyPrice0"), game->charPrice[0].toNumString());
    // Checks the price display's own number as well, not only the reported fact.
    EXPECT_EQ(scene->getPartyMenu()->getPrice(false, 0)->shownPrice(), game->charPrice[0]);
}

}  // namespace

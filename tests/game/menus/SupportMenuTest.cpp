// The support menu: every skill's effect lines at levels 0, 1 and 2 (with the stand-in host);
// on the main scene by touches, a skill's lock by hero level, the free first level, the paid
// second, and skill 3's last levels.
#include <gtest/gtest.h>

#include <string>

#include "MenuSceneFixture.h"
#include "StandInMenuFixture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "menus/SupportMenu.h"
#include "platform/LocaleManager.h"

namespace {

// Labels are read as strings through the list, with no frame run and no touch. The hero level is
// set far above the 30 that opens skill 0, because a locked row is drawn differently.
TEST_F(StandInMenuTest, EverySkillsEffectLinesAtLevelsZeroOneAndTwo) {
    engine::ScrollView* list = addList();
    auto* menu = SupportMenu::create(list);
    list->addChild(menu);
    game->heroLevel = 400;
    struct Line {
        int skill;
        const char* suffix;  // "" for the first line, "Second" for the second
        const char* current[3];
        const char* next[3];
    };
    // Both arrays are indexed by the skill's level. What a row promises as next must be what it
    // shows as current one level on: skill 0 promises 60% at level 1 and reads 60% at level 2.
    // Skill 3 runs the other way, its seconds falling by 30 a level, and at level 0 it reads 0s,
    // not the formula's 2130.
    const Line lines[] = {
        {0, "", {"0%", "50%", "60%"}, {"50%", "60%", "70%"}},
        {0, "Second", {"0%", "10%", "15%"}, {"10%", "15%", "20%"}},
        {1, "", {"0%", "100%", "105%"}, {"100%", "105%", "110%"}},
        {2, "", {"0%", "50%", "100%"}, {"50%", "100%", "150%"}},
        {3, "", {"0s", "2100s", "2070s"}, {"2100s", "2070s", "2040s"}},
        {4, "", {"0 people", "30 people", "35 people"}, {"30 people", "35 people", "40 people"}},
        {4, "Second", {"0s", "3 people/s", "4 people/s"}, {"3 people/s", "4 people/s", "5 people/s"}},
        {5, "", {"0s", "10s", "11s"}, {"10s", "11s", "12s"}},
        {6, "", {"0%", "40%", "43%"}, {"40%", "43%", "46%"}},
        {7, "", {"0%", "100%", "105%"}, {"100%", "105%", "110%"}},
    };
    for (int level = 0; level <= 2; ++level) {
        for (int k = 0; k < 8; ++k) game->skillLevel[k] = level;
        // The values derived from the levels are recomputed first and the labels refreshed after,
        // so that the texts belong to the level just set.
        game->updateGameValue();
        menu->update();
        for (const Line& l : lines) {
            // The suffix goes between the name and the index, so skill 4's second line is
            // supportCurrentSecond4.
            const std::string k = std::to_string(l.skill);
            EXPECT_EQ(text(std::string("supportCurrent") + l.suffix + k), l.current[level]) << k << l.suffix << " at " << level;
            EXPECT_EQ(text(std::string("supportNext") + l.suffix + k), l.next[level]) << k << l.suffix << " at " << level;
        }
    }
    // The row of skill 3 promises what firing it gives.
    for (int level : {1, 2, 51}) {
        // 2130 - 30 * level gives 2100 at level 1, 2070 at level 2 and 600 at level 51, the level
        // at which the row reads Max.
        game->skillLevel[3] = level;
        EXPECT_FLOAT_EQ(game->calSkillCooldown(3), static_cast<float>(2130 - 30 * level)) << level;
    }
}

class SupportMenuTest : public MenuSceneTest {
protected:
    // The hero level goes into the save before the launch, so the game starts with it; later
    // changes in a test are made on the running game instead.
    void launchAtHeroLevel(int heroLevel) {
        saveFinishedPlayer();
        save(HERO_LEVEL_KEY, heroLevel);
        launchIntoBattle();
        openPanel(GameScene::MENU_SUPPORT);
    }
    // Icons are compared by pointer: the sprite must hold the very frame object that frame() finds
    // in the cache.
    engine::SpriteFrame* frameOf(const std::string& sprite) const {
        return dynamic_cast<engine::Sprite*>(node(sprite))->getSpriteFrame();
    }
    static engine::SpriteFrame* frame(const char* name) {
        return engine::SpriteFrameCache::getInstance()->findSpriteFrame(name);
    }
};

// Runs one skill through its whole opening: locked at 29, free at 30, then priced. Each stage
// starts from the state the one before left.
TEST_F(SupportMenuTest, ASkillOpensAtItsHeroLevelAndItsFirstLevelIsFree) {
    launchAtHeroLevel(29);
    // With no coins at all, a level gained later in the test can only have been free.
    game->coin = TrillionNumber();
    runFrames(1);
    EXPECT_EQ(text("supportName0"), "??????");
    EXPECT_EQ(text("supportDesc0"), "??????");
    EXPECT_EQ(frameOf("supportIcon0"), frame("support_dark_00.png"));
    EXPECT_TRUE(shown("supportLock0"));
    EXPECT_FALSE(shown("supportLevel0"));
    EXPECT_FALSE(shown("supportCurrent0"));
    EXPECT_EQ(picture("btnSupportBuy0"), "btn_sipport_dark.png");
    // A true result only says that the tap was delivered; the refusal shows in the level staying
    // 0.
    ASSERT_TRUE(tapNode("btnSupportBuy0"));
    EXPECT_EQ(game->skillLevel[0], 0);

    // Changed with the panel open: one frame is enough for the row to unlock, without opening it
    // again.
    game->heroLevel = 30;
    runFrames(1);
    EXPECT_FALSE(shown("supportLock0"));
    EXPECT_EQ(frameOf("supportIcon0"), frame("support_00.png"));
    EXPECT_EQ(text("supportName0"), LocaleManager::getInstance()->getString("SKILL_NAME", std::vector<int>{0}, ""));
    EXPECT_EQ(picture("btnSupportBuy0"), "btn_sipport.png");
    EXPECT_FALSE(shown("supportPrice0")) << "the first level is free";
    EXPECT_EQ(facts().text("supportPrice0"), "0");
    EXPECT_TRUE(facts().flag("supportLit0"));
    // Unlocked without a coin.
    clearCalls();
    ASSERT_TRUE(tapNode("btnSupportBuy0"));
    EXPECT_EQ(game->skillLevel[0], 1);
    EXPECT_TRUE(game->coin.isZero());
    EXPECT_EQ(countCalls(kBuySound), 1);
    EXPECT_EQ(DataManager::getInstance()->loadData(indexedKey(SKILL_LEVEL_KEY, 0).c_str(), 0, true), 1);
    // The next price is in place as soon as the tap is handled, before another frame runs.
    EXPECT_EQ(game->skillPrice[0], TrillionNumber(110000));
    runFrames(1);
    EXPECT_TRUE(shown("supportPrice0"));
    EXPECT_EQ(picture("btnSupportBuy0"), "btn_buy_lvup_dark.png");
    EXPECT_EQ(facts().text("supportPrice0"), "110000");
    // The second level needs its price, and the price itself buys.
    game->coin = TrillionNumber(109999);
    ASSERT_TRUE(tapNode("btnSupportBuy0"));
    EXPECT_EQ(game->skillLevel[0], 1);
    // At exactly the price the button is still dark, yet the tap buys and leaves zero coins. The
    // picture follows a stricter comparison than the purchase does.
    game->coin = TrillionNumber(110000);
    runFrames(1);
    EXPECT_EQ(picture("btnSupportBuy0"), "btn_buy_lvup_dark.png");
    ASSERT_TRUE(tapNode("btnSupportBuy0"));
    EXPECT_EQ(game->skillLevel[0], 2);
    EXPECT_TRUE(game->coin.isZero());
    EXPECT_EQ(DataManager::getInstance()->loadData(CURR_COIN_KEY, std::string(), true), "0");
    EXPECT_EQ(picture("btnSkill0"), "btn_support_00.png") << "the skill bar can fire it";
}

TEST_F(SupportMenuTest, SkillThreeBuysItsLastLevelFromADarkButtonThenReadsMax) {
    saveFinishedPlayer();
    save(HERO_LEVEL_KEY, 200);
    save(indexedKey(SKILL_LEVEL_KEY, 3).c_str(), 50);
    launchIntoBattle();
    openPanel(GameScene::MENU_SUPPORT);
    // Twice the price rules out a lack of coins, so the dark button comes from this being the last
    // level. Level 50 reads 2130 - 1500 = 630s.
    game->coin = game->skillPrice[3] + game->skillPrice[3];
    runFrames(1);
    EXPECT_EQ(picture("btnSupportBuy3"), "btn_buy_lvup_dark.png");
    EXPECT_FALSE(facts().flag("supportLit3"));
    EXPECT_EQ(text("supportNext3"), "---");
    EXPECT_EQ(text("supportCurrent3"), "630s");
    ASSERT_TRUE(tapInList(GameScene::MENU_SUPPORT, "btnSupportBuy3"));
    EXPECT_EQ(game->skillLevel[3], 51);
    runFrames(1);
    EXPECT_EQ(text("supportLevel3"), "Max");
    EXPECT_EQ(text("supportCurrent3"), "600s");
    EXPECT_FALSE(shown("supportPrice3"));
    // Coins are noted after the last purchase, so the tap at Max must change neither level nor
    // coins.
    const TrillionNumber coins = game->coin;
    ASSERT_TRUE(tapNode("btnSupportBuy3"));
    EXPECT_EQ(game->skillLevel[3], 51);
    EXPECT_EQ(game->coin, coins);
}

}  // namespace

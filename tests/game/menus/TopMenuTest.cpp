// The skill bar on the main scene, by touches on its named buttons: the hero's level-up at the
// edges of its price, held, and behind a panel; the skills' times, labels and states through a
// whole firing; the hero limit of skill 4 when its time lands on 0; refused taps; the cooldown
// video; the bottom buttons and their badges. The tutorial's gate with the stand-in host.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/EconomyTables.h"
#include "engine/base/Clock.h"
#include "app/autoplay/Finger.h"
#include "app/autoplay/Screen.h"
#include "app/autoplay/Touches.h"
#include "menus/PriceDisplay.h"
#include "menus/TopMenu.h"
#include "MenuSceneFixture.h"
#include "StandInMenuFixture.h"

namespace {

// Minutes are not carried into hours: 3601 seconds gives 60:01, as the bar's own labels do.
std::string clockText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

// --- The hero --------------------------------------------------------------------------------------

TEST_F(MenuSceneTest, TheHeroLevelUpAtThePriceLessOneThePriceAndOneMore) {
    saveFinishedPlayer();
    launchIntoBattle();
    // Coins are given relative to the price of 3, so -1 means 2 coins in hand.
    struct Case {
        int coinsOverPrice;
        const char* picture;
        bool buys;
    };
    // The hero's button is lit at the price itself (the menus' only above it).
    const Case cases[] = {{-1, "btn_buy_lvup_dark.png", false}, {0, "btn_buy_lvup.png", true}, {1, "btn_buy_lvup.png", true}};
    for (const Case& c : cases) {
        // Back to level 1 with its values recomputed, since a case that buys leaves the hero at
        // level 2 with a price of 8.
        game->heroLevel = 1;
        game->updateHeroValue();
        const TrillionNumber price = game->heroPrice;
        ASSERT_EQ(price, TrillionNumber(3));
        game->coin = TrillionNumber(3 + c.coinsOverPrice);
        runFrames(1);
        EXPECT_EQ(picture("btnHeroLevelUp"), c.picture) << c.coinsOverPrice;
        EXPECT_EQ(facts().flag("heroLit"), c.buys) << c.coinsOverPrice;
        EXPECT_EQ(facts().text("heroPrice"), "3");
        clearCalls();
        ASSERT_TRUE(tapNode("btnHeroLevelUp"));
        EXPECT_EQ(game->heroLevel, c.buys ? 2 : 1) << c.coinsOverPrice;
        EXPECT_EQ(countCalls(kBuySound), c.buys ? 1 : 0) << c.coinsOverPrice;
        if (!c.buys) continue;
        // 3 + coinsOverPrice less the price of 3 leaves coinsOverPrice itself: 0 at the exact
        // price, 1 with one coin more.
        EXPECT_EQ(game->coin, TrillionNumber(c.coinsOverPrice));
        EXPECT_EQ(DataManager::getInstance()->loadData(HERO_LEVEL_KEY, 0, true), 2);
        EXPECT_EQ(DataManager::getInstance()->loadData(CURR_COIN_KEY, std::string(), true), std::to_string(c.coinsOverPrice));
        EXPECT_EQ(game->heroPrice, TrillionNumber(8)) << "the next level's price at once";
        EXPECT_EQ(text("heroLevel"), "2");
    }
}

TEST_F(MenuSceneTest, TheHeroPanelShowsTheBaseAndTheBonusThatMakeTheBattlesValues) {
    saveFinishedPlayer();
    save(HERO_LEVEL_KEY, 30);
    launchIntoBattle();
    EXPECT_EQ(text("heroLevel"), "30");
    EXPECT_EQ(text("heroHp"), game->heroHPBase.toUnitString(2));
    // The literal pins the number as well, since the line before would still pass if the label and
    // the game changed together.
    EXPECT_EQ(text("heroHp"), "6");
    EXPECT_EQ(text("heroHpBonus"), "+" + game->heroHPBonus.toUnitString(2));
    // The panel shows the two parts separately, and their sum has to be the health the battle
    // uses.
    EXPECT_EQ(game->heroHPBase + game->heroHPBonus, game->heroHP);
    EXPECT_EQ(text("heroAttack"), "3");
    EXPECT_EQ(text("heroAttackBonus"), "+" + game->heroAttkBonus.toUnitString(2));
    EXPECT_EQ(text("heroSpeed"), "1.00/s");
    EXPECT_EQ(text("heroSpeedBonus"), "+0.01/s");  // one step of speed: (30 - 10) / 12
}

// The refusal is tried twice, by a touch and by calling the button's callback, then the same tap
// is repeated with the panel closed to show that the coins were enough all along.
TEST_F(MenuSceneTest, TheHeroLevelUpIsRefusedWithAFooterPanelUp) {
    saveFinishedPlayer();
    launchIntoBattle();
    game->coin = TrillionNumber(1000);
    openPanel(GameScene::MENU_TRAINING);
    const int level = game->heroLevel;
    // Whatever the panel does with a tap where the button lies under it, the hero is not levelled.
    tapNode("btnHeroLevelUp");
    // Called directly, the callback gets past whatever the panel does with touches, so the refusal
    // has to come from the callback itself.
    scene->getTopMenu()->heroUpgradeBtnCallback(nullptr);
    EXPECT_EQ(game->heroLevel, level);
    closePanel(GameScene::MENU_TRAINING);
    ASSERT_TRUE(tapNode("btnHeroLevelUp"));
    EXPECT_EQ(game->heroLevel, level + 1);
}

TEST_F(MenuSceneTest, HoldingTheLevelUpBuysALevelAFrameFromASecondOnUntilTheCoinsRunShort) {
    saveFinishedPlayer();
    launchIntoBattle();
    // Exactly enough for 20 levels.
    TrillionNumber coins;
    // The prices of levels 1 to 20 added up: spending them all takes the hero from level 1 to
    // level 21 with nothing left.
    for (int l = 1; l <= 20; ++l) coins += game->calHeroPrice(l);
    game->coin = coins;
    game->updateHeroValue();
    const autoplay::Screen screen = autoplay::Screen::look();
    const autoplay::Screen::Shown* button = screen.findTappable("btnHeroLevelUp");
    ASSERT_NE(button, nullptr);
    autoplay::Finger finger;
    // Three seconds at 60 frames a second are about 180 recorded frames, of which some 60 pass
    // before the buying starts and 20 more spend the coins.
    finger.hold(autoplay::Screen::centre(*button), 3);
    std::vector<int> levels;
    while (finger.isDown()) {
        // The finger moves before the frame runs, so each recorded level already includes what
        // that step's touch caused.
        finger.step(1.0f / 60);
        runFrames(1);
        levels.push_back(game->heroLevel);
    }
    ASSERT_GE(levels.size(), 179u);
    // Index 55 is the 56th frame, about 0.93 seconds into the hold.
    EXPECT_EQ(levels[55], 1) << "nothing before the hold begins";
    // Finds the first frame with a level bought. The bounds of 56 and 64 leave a few frames either
    // side of one second for rounding.
    size_t first = 0;
    while (first < levels.size() && levels[first] == 1) ++first;
    EXPECT_GE(first, 56u);
    EXPECT_LE(first, 64u);
    // One level a frame, without gaps or doubles: level 2 at index first, level 21 at first + 19.
    for (size_t f = first; f < first + 20 && f < levels.size(); ++f)
        EXPECT_EQ(levels[f], static_cast<int>(f - first) + 2) << "frame " << f;
    EXPECT_EQ(levels.back(), 21);
    EXPECT_EQ(game->heroLevel, 21) << "the lift's tap finds the coins short";
    EXPECT_TRUE(game->coin.isZero());
}

// --- The skills ------------------------------------------------------------------------------------

TEST_F(MenuSceneTest, ASkillsActiveTimeCooldownAndLabelsThroughAFiring) {
    // Each row fires one skill through the same path: ready, cut-in, active, cooling, refused tap.
    // Levels are set directly on the running game, so one launch serves all the rows.
    saveFinishedPlayer();
    save(HERO_LEVEL_KEY, 400);
    launchIntoBattle();
    struct Case {
        int skill, level, item13, itemOfSkill;
        float active, cooldown;
    };
    // The cooldowns fit a division by 1 + 0.05 for each level of item 13: 600 / 2 = 300 at level
    // 20, and skill 3's 600 / 1.5 = 400 at level 10. A skill's own item adds a second of active
    // time a level: skill 5 at level 4 has 10 + 3, and 2 more make 15.
    const Case cases[] = {
        {0, 1, 0, 0, 30, 600},  {0, 1, 20, 0, 30, 300},   {1, 3, 0, 4, 34, 900},   {3, 1, 0, 0, 10, 2100},
        {3, 2, 0, 0, 10, 2070}, {3, 51, 10, 0, 10, 400},  {5, 1, 0, 0, 10, 3600},  {5, 4, 0, 2, 15, 3600},
        {4, 2, 0, 5, 35, 2400}, {7, 1, 10, 0, 30, 2400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("skill " + std::to_string(c.skill) + " at level " + std::to_string(c.level));
        const int k = c.skill;
        // Clears the times of every skill, not just this one, so that no earlier row's cooldown is
        // still running.
        for (int s = 0; s < SKILL_COUNT; ++s) game->skillCooldown[s] = game->skillActive[s] = 0;
        game->skillLevel[k] = c.level;
        game->itemLevel[13] = c.item13;
        // The item belonging to skill k sits at index 14 + k, right after item 13, which the rows
        // use for different skills.
        game->itemLevel[14 + k] = c.itemOfSkill;
        runFrames(1);
        EXPECT_EQ(facts().text("skillState" + std::to_string(k)), "ready");
        EXPECT_EQ(picture("btnSkill" + std::to_string(k)), "btn_support_0" + std::to_string(k) + ".png");
        clearCalls();
        ASSERT_TRUE(tapNode("btnSkill" + std::to_string(k)));
        EXPECT_EQ(countCalls(kSkillSound), 1);
        int frames = 0;
        // The active time is set only once the cut-in is over. The limit of 120 frames ends the
        // loop if the skill never fires, and the check after it then fails.
        while (game->skillActive[k] <= 0 && frames < 120) {
            runFrames(1);
            ++frames;
        }
        EXPECT_NEAR(frames / 60.0f, 1.0f, 0.05f) << "the cut-in runs for a second";
        // The tolerance is slightly more than one frame, as the first frame's time may already
        // have been taken off.
        EXPECT_NEAR(game->skillActive[k], c.active, 1.0f / 59);
        EXPECT_FLOAT_EQ(game->skillCooldown[k], c.cooldown);
        EXPECT_EQ(facts().text("skillState" + std::to_string(k)), "active");
        EXPECT_FALSE(shown("btnSkill" + std::to_string(k)));
        EXPECT_TRUE(shown("skillActive" + std::to_string(k)));
        // The label adds a second before cutting to whole seconds, so 29.98 left reads 00:30 and
        // the last part of a second still reads 00:01.
        EXPECT_EQ(text("skillTime" + std::to_string(k)), clockText(static_cast<int>(game->skillActive[k] + 1)));
        // Active: the cooldown waits. Run to the switch in quarter seconds.
        while (game->skillActive[k] > 0) {
            // Long frames keep the run short: 30 seconds take about 120 of them.
            runFrames(1, 0.25f);
            if (game->skillActive[k] > 0) {
                EXPECT_FLOAT_EQ(game->skillCooldown[k], c.cooldown);
                EXPECT_EQ(text("skillTime" + std::to_string(k)), clockText(static_cast<int>(game->skillActive[k] + 1)));
            }
        }
        // At the switch the label shows the whole cooldown, which starts on the next frame.
        EXPECT_FLOAT_EQ(game->skillCooldown[k], c.cooldown);
        // The added second shows here too: an untouched cooldown of 600 reads 10:01.
        EXPECT_EQ(text("skillTime" + std::to_string(k)), clockText(static_cast<int>(c.cooldown + 1)));
        EXPECT_EQ(facts().text("skillState" + std::to_string(k)), "cooling");
        EXPECT_EQ(picture("btnSkill" + std::to_string(k)), "dark_support_0" + std::to_string(k) + ".png");
        runFrames(1, 0.5f);
        EXPECT_FLOAT_EQ(game->skillCooldown[k], c.cooldown - 0.5f);
        // Half a second off and one added makes cooldown + 0.5, so 600 reads 10:00.
        EXPECT_EQ(text("skillTime" + std::to_string(k)), clockText(static_cast<int>(c.cooldown + 0.5f)));
        // A cooling skill takes no tap.
        clearCalls();
        ASSERT_TRUE(tapNode("btnSkill" + std::to_string(k)));
        // Longer than the one-second cut-in, so a firing wrongly begun would have had time to show
        // itself.
        runFrames(70);
        EXPECT_EQ(countCalls(kSkillSound), 0);
        // Puts the skill and both items back to 0, so that the next row starts without this one's
        // bonuses.
        game->skillLevel[k] = 0;
        game->itemLevel[13] = game->itemLevel[14 + k] = 0;
    }
    // Ten rows, one firing each: the taps refused while cooling are not counted, and the count is
    // saved as well.
    EXPECT_EQ(game->questUseSummonCount, 10);
    EXPECT_EQ(DataManager::getInstance()->loadData(QUEST_COUNTER_USE_SUMMON_KEY, 0, true), 10);
}

TEST_F(MenuSceneTest, ACooldownJustUnderAnHourReadsSixtyMinutes) {
    saveFinishedPlayer();
    save(indexedKey(SKILL_LEVEL_KEY, 5).c_str(), 1);
    launchIntoBattle();
    // The quarter second added here is taken off by the frame, leaving 3599.5. With the label's
    // extra second that is 3600.5, cut to 3600 and shown as 60:00, not as an hour. The case below
    // does the same at one minute: 59.5 gives 01:00.
    game->skillCooldown[5] = 3599.5f + 0.25f;
    runFrames(1, 0.25f);
    EXPECT_EQ(text("skillTime5"), "60:00");
    game->skillCooldown[5] = 59.5f + 0.25f;
    runFrames(1, 0.25f);
    EXPECT_EQ(text("skillTime5"), "01:00");
    // Locked skills show the lock and no time.
    EXPECT_EQ(picture("btnSkill2"), "support_lock.png");
    EXPECT_FALSE(shown("skillTime2"));
    EXPECT_EQ(facts().text("skillState2"), "locked");
}

TEST_F(MenuSceneTest, SkillFoursHeroLimitComesBackOnTheFrameItsTimeLandsOnZero) {
    saveFinishedPlayer();
    save(indexedKey(SKILL_LEVEL_KEY, 4).c_str(), 1);
    launchIntoBattle();
    // Two seconds left, run down in half seconds: the time lands on exactly 0.
    game->skillActive[4] = 2.0f;
    // The times are set by hand instead of by a firing, so the limit has to be recomputed by the
    // call below. It gives the usual 5 plus 30 people for level 1, that is 35.
    game->skillCooldown[4] = 2400;
    game->updateMaxHero();
    ASSERT_EQ(game->maxHero, 35);
    // Half seconds are exact in a float, so three frames leave exactly 0.5 and the fourth lands on
    // 0 with no remainder. An end noticed only below zero would keep the limit at 35 for one frame
    // more.
    for (int frame = 1; frame <= 3; ++frame) {
        runFrames(1, 0.5f);
        EXPECT_EQ(game->maxHero, 35) << "frame " << frame;
    }
    runFrames(1, 0.5f);
    EXPECT_EQ(game->skillActive[4], 0.0f);
    EXPECT_EQ(game->maxHero, 5) << "the limit is back the frame the skill ends";
    EXPECT_EQ(text("heroLimitLabel"), "5");
}

TEST_F(MenuSceneTest, TapsDuringACutInOrWithAPanelOrPopUpUpFireNothing) {
    saveFinishedPlayer();
    save(HERO_LEVEL_KEY, 100);
    for (int k = 0; k < 3; ++k) save(indexedKey(SKILL_LEVEL_KEY, k).c_str(), 1);
    launchIntoBattle();
    TopMenu* bar = scene->getTopMenu();
    clearCalls();
    ASSERT_TRUE(tapNode("btnSkill0"));
    // Ten frames are well inside the one-second cut-in, while the block still covers the bar.
    runFrames(10);
    EXPECT_TRUE(bar->getBlockButton()->isVisible());
    ASSERT_TRUE(tapNode("btnSkill1")) << "swallowed by the block over the bar";
    runSeconds(1.5f);
    EXPECT_GT(game->skillActive[0], 0);
    EXPECT_EQ(game->skillActive[1], 0);
    EXPECT_FALSE(bar->getBlockButton()->isVisible());
    EXPECT_EQ(countCalls(kSkillSound), 1);

    openPanel(GameScene::MENU_SUPPORT);
    // Called past the touch handling, so the callback itself must refuse under an open panel;
    // below, the same is tried with the album up.
    bar->supportSkillBtnCallback(nullptr, 1);
    closePanel(GameScene::MENU_SUPPORT);
    ASSERT_TRUE(tapNode("btnAlbum"));
    runSeconds(0.7f);
    ASSERT_FALSE(scene->canActivateSkill());
    bar->supportSkillBtnCallback(nullptr, 1);
    // Long enough for a cut-in to finish, so a skill fired by mistake would be active by now. The
    // sound count is still the one from skill 0.
    runSeconds(1.5f);
    EXPECT_EQ(game->skillActive[1], 0);
    EXPECT_EQ(countCalls(kSkillSound), 1);
}

TEST_F(MenuSceneTest, OnATabletTheSkillsSitOnTwoPagesTurnedByTheArrows) {
    // The frame size and the tablet flag are set before the launch, so the bar is built for them.
    setFrame({768, 1024});
    bridge->tablet = true;
    saveFinishedPlayer();
    launchIntoBattle();
    TopMenu* bar = scene->getTopMenu();
    EXPECT_EQ(bar->getBackground()->getContentSize().width, 768);
    EXPECT_FALSE(shown("skillPageLeft"));
    EXPECT_TRUE(shown("skillPageRight"));
    // The pages divide between skills 3 and 4, so these two buttons tell which page is in view.
    EXPECT_NE(autoplay::findShownNode("btnSkill3"), nullptr);
    EXPECT_EQ(autoplay::findShownNode("btnSkill4"), nullptr);
    ASSERT_TRUE(tapNode("skillPageRight"));
    // Gives the turn time to finish before the page and its arrows are checked.
    runSeconds(1);
    EXPECT_EQ(bar->getSkillPage(), 1);
    EXPECT_TRUE(shown("skillPageLeft"));
    EXPECT_FALSE(shown("skillPageRight"));
    EXPECT_NE(autoplay::findShownNode("btnSkill4"), nullptr);
    EXPECT_EQ(autoplay::findShownNode("btnSkill3"), nullptr);
    ASSERT_TRUE(tapNode("skillPageLeft"));
    runSeconds(1);
    EXPECT_EQ(bar->getSkillPage(), 0);
    // Under an open panel the arrows, refused there, do not peek past its sides.
    openPanel(GameScene::MENU_PARTY);
    EXPECT_FALSE(shown("skillPageRight"));
}

// --- The cooldown video ----------------------------------------------------------------------------

TEST_F(MenuSceneTest, TheCooldownVideoShowsHalfAnHourAfterTheLastRefreshWhileABoughtSkillCools) {
    saveFinishedPlayer();
    launchIntoBattle();
    const int64_t now = engine::Clock::get().now();
    // A last refresh at 0 puts the half hour long in the past, so the missing purchase alone keeps
    // the button hidden.
    game->lastRefreshTime = 0;
    game->skillCooldown[2] = 500;  // cooling, but not bought
    runFrames(1);
    EXPECT_FALSE(shown("btnSkillVideo")) << "nothing bought";
    game->skillLevel[2] = 1;
    struct Case { int64_t since; bool shows; };
    // The limit is exclusive: at exactly 1800 seconds the button stays hidden, and at 1801 it
    // shows.
    for (const Case& c : {Case{1800, false}, Case{1801, true}}) {
        game->lastRefreshTime = now - c.since;
        runFrames(1);
        EXPECT_EQ(shown("btnSkillVideo"), c.shows) << c.since;
        EXPECT_EQ(facts().flag("skillVideo"), c.shows) << c.since;
    }
    ASSERT_TRUE(tapNode("btnSkillVideo"));
    ASSERT_NE(scene->getMovieNode(), nullptr) << "the cooldown video's panel";
    // Its payout: bought skills may fire again, and the half hour starts over.
    game->skillCooldown[3] = 100;  // not bought: left alone
    // The payout is called directly, without playing the video. It clears skill 2, which is
    // bought, and leaves skill 3's cooldown at 100.
    game->refreshSkillCooldowns();
    EXPECT_EQ(game->skillCooldown[2], 0);
    EXPECT_EQ(game->skillCooldown[3], 100);
    EXPECT_EQ(game->lastRefreshTime, now);
    EXPECT_EQ(DataManager::getInstance()->loadData(LAST_REFRESH_TIME_KEY, std::string(), true), std::to_string(now));
    runFrames(1);
    EXPECT_FALSE(shown("btnSkillVideo"));
}

// --- The bottom buttons ----------------------------------------------------------------------------

TEST_F(MenuSceneTest, TheBottomButtonsOpenTheirPopUpsAndTheBadgesFreezeDuringAClearOrAStory) {
    saveFinishedPlayer();
    launchIntoBattle();
    game->unlockedAlbumCount = 7;
    runFrames(1);
    // The count is padded to two digits.
    EXPECT_EQ(text("albumCounter"), "07/56");
    ASSERT_TRUE(tapNode("btnAlbum"));
    runSeconds(0.7f);
    EXPECT_EQ(scene->openPanelName(), "albumPanel");
    ASSERT_TRUE(tapNode("albumClose"));
    runSeconds(0.7f);
    ASSERT_TRUE(tapNode("btnAchievements"));
    runSeconds(0.7f);
    EXPECT_EQ(scene->openPanelName(), "achiPanel");
    ASSERT_TRUE(tapNode("achiClose"));
    runSeconds(0.7f);
    // A busy scene (a draw, a story) takes no tap.
    game->gachaBusy = true;
    ASSERT_TRUE(tapNode("btnAlbum"));
    runSeconds(0.7f);
    EXPECT_EQ(scene->openPanelName(), "");
    game->gachaBusy = false;

    game->newAchiBadge = true;
    game->albumNoti = true;
    runFrames(1);
    EXPECT_TRUE(shown("achiBadge"));
    EXPECT_TRUE(shown("albumBadge"));
    // While a story is watched the badges and the counter stand still.
    game->watchingStory = true;
    // The game's values change underneath while the bar keeps its old picture; one frame after the
    // story ends, the badge and the counter both catch up.
    game->newAchiBadge = false;
    game->unlockedAlbumCount = 9;
    runFrames(1);
    EXPECT_TRUE(shown("achiBadge"));
    EXPECT_EQ(text("albumCounter"), "07/56");
    game->watchingStory = false;
    runFrames(1);
    EXPECT_FALSE(shown("achiBadge"));
    EXPECT_EQ(text("albumCounter"), "09/56");
}

// --- The tutorial's gate, with the stand-in host -------------------------------------------------

TEST_F(StandInMenuTest, TheLevelUpDuringTheTutorialWaitsForStepNineWhichMovesOnEvenWithoutCoins) {
    auto* bar = TopMenu::create(&host);
    bar->setPosition(Game::SCREEN_CENTER.x, 200);
    stage->addChild(bar, 10);
    game->tutorFinished = false;
    struct Case {
        int step;
        bool coins;
        bool buys;
        int tutorSteps;
    };
    // With coins in hand, steps 5, 8, 12 and 15 still refuse, while 9, 10, 11 and 16 buy. Only
    // step 9 moves the tutorial on, and it does so without coins too, so a player who cannot pay
    // is not stuck there.
    const Case cases[] = {{5, true, false, 0},  {8, true, false, 0},  {9, false, false, 1}, {9, true, true, 1},
                          {10, true, true, 0},  {11, true, true, 0},  {12, true, false, 0}, {15, true, false, 0},
                          {16, true, true, 0}};
    for (const Case& c : cases) {
        game->tutorIndex = c.step;
        game->heroLevel = 1;
        game->coin = TrillionNumber(c.coins ? 100 : 0);
        // Both counters start each row at zero, so the hand must be hidden exactly as often as the
        // tutorial steps.
        host.tutorSteps = host.tutorHandHidden = 0;
        // A step of zero time refreshes the bar without running any skill's time down.
        bar->update(0);
        ASSERT_TRUE(tapNode("btnHeroLevelUp"));
        EXPECT_EQ(game->heroLevel, c.buys ? 2 : 1) << "step " << c.step;
        EXPECT_EQ(host.tutorSteps, c.tutorSteps) << "step " << c.step;
        EXPECT_EQ(host.tutorHandHidden, c.tutorSteps) << "step " << c.step;
    }
    // The host's footer panel refuses it too.
    game->tutorFinished = true;
    game->heroLevel = 1;
    // Coins are left over from the last row, so the open panel is what stops the purchase.
    host.footerMenuShowing = true;
    ASSERT_TRUE(tapNode("btnHeroLevelUp"));
    EXPECT_EQ(game->heroLevel, 1);
}

TEST_F(StandInMenuTest, TheBarAsksItsHostForThePopUpsAndTheVideo) {
    auto* bar = TopMenu::create(&host);
    bar->setPosition(Game::SCREEN_CENTER.x, 200);
    stage->addChild(bar, 10);
    for (const char* button : {"btnShare", "btnAlbum", "btnAchievements"}) ASSERT_TRUE(tapNode(button)) << button;
    // The host records the numbers asked for, in the order of the taps: 0 for share, 1 for the
    // album, 2 for the achievements.
    EXPECT_EQ(host.popups, (std::vector<int>{0, 1, 2}));
    // The video's button needs a skill that is both bought and cooling, so both are set before the
    // bar is updated.
    game->skillLevel[0] = 1;
    game->skillCooldown[0] = 10;
    bar->update(0);
    ASSERT_TRUE(tapNode("btnSkillVideo"));
    EXPECT_EQ(host.movies, std::vector<int>{2});
    // Not through an open footer panel.
    host.footerMenuShowing = true;
    // The callbacks are called directly, so the bar must refuse by asking its host; the host's
    // lists keep their lengths of one and three.
    bar->movieRefreshBtnCallBack(nullptr);
    bar->bottomBtnCallback(nullptr, 1);
    EXPECT_EQ(host.movies.size(), 1u);
    EXPECT_EQ(host.popups.size(), 3u);
}

TEST_F(StandInMenuTest, UnderTheClearFlagActiveTimesAndBadgesStandStillWhileCooldownsRun) {
    auto* bar = TopMenu::create(&host);
    stage->addChild(bar, 10);
    // Skill 0 is active with its cooldown waiting, skill 1 is only cooling, so a single update
    // tells the two kinds of time apart.
    game->skillLevel[0] = game->skillLevel[1] = 1;
    game->skillActive[0] = 5;
    game->skillCooldown[0] = 600;
    game->skillCooldown[1] = 100;
    game->gameClear = true;
    game->newAchiBadge = true;
    // One second under the flag: skill 0 keeps its 5 seconds and skill 1 goes from 100 to 99. The
    // badge stays hidden although its flag is set.
    bar->update(1);
    EXPECT_EQ(game->skillActive[0], 5);
    EXPECT_EQ(game->skillCooldown[0], 600) << "waits for the active time";
    EXPECT_EQ(game->skillCooldown[1], 99);
    EXPECT_FALSE(node("achiBadge")->isVisible());
    game->gameClear = false;
    // The same step without the flag takes the active time from 5 to 4 and shows the badge, so
    // nothing was lost while they stood still.
    bar->update(1);
    EXPECT_EQ(game->skillActive[0], 4);
    EXPECT_TRUE(node("achiBadge")->isVisible());
}

}  // namespace

// The main scene played headless on the real sheets, through touches on its named nodes: the
// start-up, the frame's timers, the header following the battle, the pointers, the footer's
// panels and pop-ups, the gacha page, notices, tower clears, stories and the share listener.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/Battlefield.h"
#include "battle/Enemy.h"
#include "battle/Floor.h"
#include "engine/render/SpriteFrame.h"
#include "core/EconomyTables.h"
#include "engine/platform/Facts.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "platform/LocaleManager.h"
#include "rewards/Achievement.h"
#include "rewards/GachaScene.h"
#include "scenes/SelectScene.h"
#include "scenes/StoryScene.h"
#include "support/MainSceneFixture.h"
#include "ui/ClearNode.h"
#include "ui/HeaderUI.h"
#include "ui/SmartButton.h"

namespace {

using engine::Vec2;

constexpr char kClick[] = "AudioManager::playSfx(sounds/SFX/NSE-S321-0607.mp3)";

// Counts the recorded calls that equal the click sound's text exactly. A different sound file or
// another wording in the record would turn every expected count to 0.
int clicks(const std::vector<std::string>& calls) {
    int n = 0;
    for (const auto& c : calls) n += c == kClick;
    return n;
}

// --- Start-up ------------------------------------------------------------------------------------

TEST_F(MainSceneTest, TheBattleWaitsForTheStartUpFadeThenStarts) {
    // Uses launch() because the fade itself is under test. The two looks, at 0.9 and 1.1 seconds,
    // bracket the fade's end: before it there are no heroes and no running timer, after it the
    // battle is on and the overlay is fully clear.
    saveFinishedPlayer();
    launch();
    Battlefield* field = scene->getBattlefield();
    runSeconds(0.9f);
    EXPECT_FALSE(game->battleStarted);
    EXPECT_TRUE(field->heroes.empty());
    EXPECT_EQ(field->autoHeroTimer, 0) << "no timer of the battle runs during the fade";
    EXPECT_GT(scene->getFadeOverlay()->getOpacity(), 0);
    runSeconds(0.2f);
    EXPECT_TRUE(game->battleStarted);
    EXPECT_EQ(scene->getFadeOverlay()->getOpacity(), 0);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getName(), "GameScene");
}

TEST_F(MainSceneTest, ANewPlayersTutorialStartsOnTheFirstPage) {
    // A new player stands on floor 1: the view starts two floors lower, but never before page 0.
    launch();
    ASSERT_FALSE(game->tutorFinished);
    EXPECT_EQ(game->curTopFloor, 1);
    // A floor's page is its number less one, so floor 1 is page 0, and two floors lower would be
    // page -2. The view has to stop at 0.
    EXPECT_EQ(scene->getPageView()->getCurrentPageIndex(), 0);
}

TEST_F(MainSceneTest, PlayTimeIsCreditedInWholeSeconds) {
    saveFinishedPlayer();
    launch();
    const int64_t start = game->curRdPlayTime;
    // The frames add up to 0.4, 0.8, 1.2, 1.6 and 2.0 seconds. The part below a whole second has
    // to be carried to the next frame: cutting each 0.4 down on its own would leave the counters
    // at 0 for good.
    const std::vector<int64_t> expected = {0, 0, 1, 1, 2};
    for (size_t i = 0; i < expected.size(); ++i) {
        runFrames(1, 0.4f);
        EXPECT_EQ(game->curRdPlayTime - start, expected[i]) << "after frame " << i + 1;
        EXPECT_EQ(game->allRdPlayTime, game->curRdPlayTime);
        EXPECT_EQ(game->towerPlayTime, game->curRdPlayTime);
    }
}

TEST_F(MainSceneTest, TheRunningValuesAreSavedOnceTheTimerPassesTenSeconds) {
    saveFinishedPlayer();
    launchIntoBattle();
    game->coin = TrillionNumber(std::string_view("987654321"));
    // Reaching the battle has already used up some time, so the timer is set back to count from
    // here. Half seconds add up without rounding, so 20 frames make exactly 10, which must not
    // save, and the next frame makes 10.5, which must.
    scene->autoSaveTimer = 0;
    runFrames(20, 0.5f);  // exactly 10 seconds: not yet
    EXPECT_NE(DataManager::getInstance()->loadData(CURR_COIN_KEY, std::string("0"), true), "987654321");
    runFrames(1, 0.5f);
    EXPECT_EQ(DataManager::getInstance()->loadData(CURR_COIN_KEY, std::string("0"), true), "987654321");
}

TEST_F(MainSceneTest, ASavedStoryIsPlayedAndTheBattleWaits) {
    saveFinishedPlayer();
    save(WATCHING_STORY_KEY, true);
    launch();
    runSeconds(2);
    EXPECT_FALSE(game->battleStarted);
    ASSERT_NE(scene->getStoryScene(), nullptr);
    EXPECT_FALSE(scene->getBattlefield()->isVisible());
    EXPECT_TRUE(game->gachaBusy);
    for (int i = 0; i < GameScene::kMenuCount; ++i) EXPECT_FALSE(scene->getMenuPanel(i)->isVisible());
    // Its end brings a new main scene whose battle starts.
    clearCalls();
    // Up to 40 taps, 0.6 seconds apart, give the story 24 seconds to end. The loop stops at the
    // first record of a new main scene.
    for (int i = 0; i < 40 && indexOf("GameScene::create") < 0; ++i) {
        tapNode("storyTap");
        runSeconds(0.6f);
    }
    runSeconds(1.5f);
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "GameScene::create"), 1);
    ASSERT_NE(runningMainScene(), nullptr);
    EXPECT_FALSE(game->watchingStory);
    EXPECT_TRUE(game->battleStarted);
}

// --- The header ----------------------------------------------------------------------------------

TEST_F(MainSceneTest, TheGaugeOfTowerThreeAtFloor17) {
    saveFinishedPlayer();
    // The tower is counted from 0, so 2 is the third. The saved floors and last boss have to fit
    // it: of the 5 markers on its 50 floors, floor 17 has one behind it, so marker 0 alone shows
    // the cleared picture.
    save(CURR_TOWER_KEY, 2);
    save(CURR_TOP_FLOOR_KEY, 17);
    save(ALL_RD_TOP_FLOOR_KEY, 97);
    save(LAST_BOSS_KEY, 9);
    launchIntoBattle();
    HeaderUI* header = scene->getHeader();
    ASSERT_EQ(TOTAL_FLOOR[2], 50);
    ASSERT_EQ(header->getBossCount(), 5);
    EXPECT_TRUE(header->getBossMarker(0)->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("stage_boss_clear.png")));
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(header->getBossMarker(i)->isFrameDisplayed(
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("stage_boss.png")))
            << "marker " << i;
    // The pointer stands one floor's width from the gauge's left end for each floor, 17 widths
    // here. The chest's pointer is placed by the same rule.
    EXPECT_FLOAT_EQ(header->getTopPointer()->getPositionX(), header->getGaugeLeft() + 17 * header->getFloorWidth());
    EXPECT_EQ(header->getTopFloorLabel()->getString(), "17");
}

TEST_F(MainSceneTest, TheHeaderFollowsTheCoinsDiamondsAndFloor) {
    saveFinishedPlayer();
    launchIntoBattle();
    HeaderUI* header = scene->getHeader();
    // The values are set on the game directly, with no call to the header. One frame is enough for
    // the header and the published facts to pick them up.
    game->coin = TrillionNumber(std::string_view("12345"));
    game->diamond = 7;
    game->curTopFloor = 4;
    runFrames(1);
    EXPECT_EQ(header->getDiamondLabel()->getString(), "7");
    EXPECT_EQ(header->getTopFloorLabel()->getString(), "4");
    // The coins are split into groups of four digits from the right, the highest group first:
    // 12345 becomes "1" and "2345".
    EXPECT_EQ(header->getDigitLabel(0)->getString(), "1");
    EXPECT_EQ(header->getDigitLabel(1)->getString(), "2345");
    EXPECT_EQ(engine::Facts::get().text("coin"), "12345");
    EXPECT_EQ(engine::Facts::get().number("diamond"), 7);
    // While the tower is cleared the header stands still.
    game->gameClear = true;
    // With the tower cleared, the changed diamonds must not reach the label, which keeps the 7
    // from the frame before.
    game->diamond = 9;
    runFrames(1);
    EXPECT_EQ(header->getDiamondLabel()->getString(), "7");
}

TEST_F(MainSceneTest, TheChestPointerStandsAtItsFloorAndItsTapHoldsTheView) {
    saveFinishedPlayer();
    save(CURR_TOP_FLOOR_KEY, 9);
    save(ALL_RD_TOP_FLOOR_KEY, 9);
    launchIntoBattle();
    HeaderUI* header = scene->getHeader();
    EXPECT_FALSE(header->getChestPointer()->isVisible());
    // The pointer is hidden until a chest's floor is set, and the next frame shows it there.
    game->blueChestFloor = 7;
    runFrames(1);
    ASSERT_TRUE(header->getChestPointer()->isVisible());
    EXPECT_FLOAT_EQ(header->getChestPointer()->getPositionX(), header->getGaugeLeft() + 7 * header->getFloorWidth());
    clearCalls();
    ASSERT_TRUE(tapNode("headerChestPointer"));
    EXPECT_EQ(clicks(calls()), 1);
    EXPECT_TRUE(scene->isScrollHold());
    runSeconds(1);
    // Floor 7 is page 6. The looks after the tap add up to 2.9 seconds, when the view is still
    // held, and 3.1 seconds, when it is free again.
    EXPECT_EQ(scene->getPageView()->getCurrentPageIndex(), 6);
    runSeconds(1.9f);
    EXPECT_TRUE(scene->isScrollHold());
    runSeconds(0.2f);
    EXPECT_FALSE(scene->isScrollHold()) << "the hold lasts 3 seconds";
}

TEST_F(MainSceneTest, EachPointerTakesTheViewToItsFloor) {
    saveFinishedPlayer();
    save(CURR_TOP_FLOOR_KEY, 12);
    save(ALL_RD_TOP_FLOOR_KEY, 12);
    save(indexedKey(TRAIN_LEVEL_KEY, 0).c_str(), 1);  // born on floor 11
    launchIntoBattle();
    engine::PageView* pages = scene->getPageView();
    struct Case { const char* pointer; int page; };
    // The table is filled after the launch, because the birth floor comes from the saved training
    // level. Born on floor 11 means page 10, and the top floor 12 is page 11.
    const Case kCases[] = {{"headerBirthPointer", game->birthFloor - 1}, {"headerTopPointer", 11}};
    for (const Case& c : kCases) {
        // Each case starts from page 2, which is neither target, so a pointer that did nothing
        // would be noticed, as would one that left the view where the case before had put it.
        pages->setCurrentPageIndex(2);
        runFrames(1);
        ASSERT_TRUE(tapNode(c.pointer)) << c.pointer;
        runSeconds(1);
        EXPECT_EQ(pages->getCurrentPageIndex(), c.page) << c.pointer;
    }
}

// --- Notices -------------------------------------------------------------------------------------

TEST_F(MainSceneTest, ANewAchievementAndANewItemEachShowANotice) {
    saveFinishedPlayer();
    launchIntoBattle();
    runSeconds(4);  // the start-up notices have gone
    // Collects the texts of the notice bars directly under the scene, in the order of its
    // children. The comparison below therefore checks the order as well as the words.
    auto notices = [&] {
        std::vector<std::string> texts;
        for (engine::Node* child : scene->getChildren())
            if (child->getName() == "notiBar")
                texts.push_back(static_cast<engine::Label*>(child->findDescendantByName("notiText"))->getString());
        return texts;
    };
    ASSERT_TRUE(notices().empty());
    game->newAchiNotice = true;
    game->newItemFound = true;
    // The index counts from 0 while the item names are numbered from 1, so index 3 needs the name
    // with number 4.
    game->newItemIndex = 3;
    runFrames(1);
    auto* locale = LocaleManager::getInstance();
    const std::string item = locale->getString("ITEM_NAME", std::vector<int>{4}, "");
    std::string found = locale->getString("NEW_ITEM_NOTI_TEXT");
    // The two characters of "%s" give way to the item's name. A text without that mark would throw
    // here instead of comparing unequal.
    found.replace(found.find("%s"), 2, item);
    const std::vector<std::string> expected = {locale->getString("NEW_ACHI_NOTI_TEXT"), found};
    EXPECT_EQ(notices(), expected);
    // The frame that shows the notices also takes back both flags; left set, they would ask for
    // the same notices again.
    EXPECT_FALSE(game->newAchiNotice);
    EXPECT_FALSE(game->newItemFound);
}

}  // namespace

namespace {

// --- The footer ----------------------------------------------------------------------------------

// A touch, a wait, or a programmed call in a footer sequence.
struct Step {
    enum Kind { Tap, Wait, Popup } kind;
    std::string what;  // the node tapped
    float seconds = 0;
    int index = 0;     // the pop-up opened
};
Step tap(const char* name) { return {Step::Tap, name, 0, 0}; }
Step wait(float seconds) { return {Step::Wait, "", seconds, 0}; }
Step popup(int index) { return {Step::Popup, "", 0, index}; }

// The click count covers the whole sequence after the launch. The last column is compared with
// isFooterMenuOpen(), while isShowingFooterMenu() is checked against whether a panel is expected,
// so the scene's two answers are tested apart.
struct FooterCase {
    const char* name;
    int tutorStep;  // -1: the tutorial is finished
    std::vector<Step> steps;
    int openPanel;  // -1: none
    int clickCount;
    bool footerMenuOpen;
};

class FooterTest : public MainSceneTest, public testing::WithParamInterface<FooterCase> {};

TEST_P(FooterTest, TapsOpenAndCloseThePanels) {
    const FooterCase& c = GetParam();
    if (c.tutorStep < 0) {
        saveFinishedPlayer();
    } else {
        // These cases start in the middle of the tutorial: the opening counts as done and the step
        // is saved before the launch, so that the battle comes up at that step.
        save(TUTOR_FINISHED_KEY, false);
        save(TUTOR_INDEX_KEY, c.tutorStep);
        save(OPENING_FINISHED_KEY, true);
    }
    launchIntoBattle();
    clearCalls();
    for (const Step& step : c.steps) {
        switch (step.kind) {
            // The result says that the touch found its node, not that the button took it: taps the
            // scene ignores must pass here as well. What a tap did is judged by the panels and
            // clicks at the end.
            case Step::Tap: ASSERT_TRUE(tapNode(step.what)) << step.what; break;
            case Step::Wait: runSeconds(step.seconds); break;
            // The pop-up is opened through its callback with no sender, without a touch on a
            // button.
            case Step::Popup: scene->popupBtnCallback(nullptr, step.index); break;
        }
    }
    runSeconds(0.5f);  // every slide has ended
    for (int i = 0; i < GameScene::kMenuCount; ++i) {
        const bool open = i == c.openPanel;
        engine::Node* panel = scene->getMenuPanel(i);
        EXPECT_EQ(scene->isMenuPanelOpen(i), open) << "panel " << i;
        EXPECT_EQ(panel->isVisible(), open) << "panel " << i;
        // An open panel rests on the safe area's bottom edge and a closed one waits below the
        // screen by that same margin more. With a margin of 34, that is 34 when open and -774 when
        // closed.
        EXPECT_FLOAT_EQ(panel->getPositionY(), open ? Game::SCREEN_SAFE_BOTTOM : -740 - Game::SCREEN_SAFE_BOTTOM)
            << "panel " << i;
        char icon[32];
        // Icons are numbered from 1 with two digits, so panel 0 has btn_menu_01_on.png when open
        // and btn_menu_01_off.png when closed.
        std::snprintf(icon, sizeof icon, "btn_menu_%02d_%s.png", i + 1, open ? "on" : "off");
        EXPECT_EQ(scene->getMenuButton(i)->getNormalTextureName(), icon);
    }
    EXPECT_EQ(scene->isShowingFooterMenu(), c.openPanel >= 0);
    EXPECT_EQ(scene->isFooterMenuOpen(), c.footerMenuOpen);
    EXPECT_TRUE(scene->areMenuButtonsEnabled());
    EXPECT_EQ(clicks(calls()), c.clickCount);
}

// A footer button that is turned away makes no click: a second tap on the open panel's button, or
// one 0.1 seconds into a slide, leaves the count at 1. A close button is taken even during the
// slide, so opening and closing count 2. The waits of 0.4 seconds let a slide finish.
const FooterCase kFooterCases[] = {
    {"PartyOpens", -1, {tap("footerBtn0")}, 0, 1, true},
    {"TheSameButtonTwiceDoesNothingMore", -1, {tap("footerBtn0"), wait(0.4f), tap("footerBtn0")}, 0, 1, true},
    {"ATapDuringTheSlideIsIgnored", -1, {tap("footerBtn0"), wait(0.1f), tap("footerBtn3")}, 0, 1, true},
    {"TheShopOverTheParty", -1, {tap("footerBtn0"), wait(0.4f), tap("footerBtn4")}, 4, 2, true},
    {"ClosedAfterItsSlide", -1, {tap("footerBtn1"), wait(0.4f), tap("footerClose1")}, -1, 2, false},
    {"ClosedWhileStillSliding", -1, {tap("footerBtn1"), wait(0.1f), tap("footerClose1")}, -1, 2, false},
    {"AnotherOpensAfterAQuickClose", -1,
     {tap("footerBtn1"), wait(0.1f), tap("footerClose1"), wait(0.4f), tap("footerBtn2")}, 2, 3, true},
    {"NothingOpensUnderAPopUp", -1, {popup(GameScene::POPUP_ACHIEVEMENTS), wait(0.5f), tap("footerBtn0")}, -1, 1,
     false},
    {"TutorialStep5TakesNoButton", 5, {tap("footerBtn0")}, -1, 0, false},
    {"TutorialStep10TakesAny", 10, {tap("footerBtn3")}, 3, 1, true},
    {"TutorialStep13TakesOnlyTheParty", 13, {tap("footerBtn1"), tap("footerBtn0")}, 0, 1, true},
    {"TutorialStep15KeepsThePanelUp", 15, {tap("footerBtn0"), wait(0.4f), tap("footerClose0")}, 0, 1, true},
    {"TutorialStep17TakesAny", 17, {tap("footerBtn4")}, 4, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Sequences, FooterTest, testing::ValuesIn(kFooterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainSceneTest, OnATabletThePanelsStandLowerAndTheirListsAreShorter) {
    setFrame({768, 1024});
    bridge->tablet = true;
    saveFinishedPlayer();
    launchIntoBattle();
    EXPECT_EQ(scene->getTabletOffset(), 110);
    ASSERT_TRUE(tapNode("footerBtn0"));
    runSeconds(0.5f);
    EXPECT_FLOAT_EQ(scene->getMenuPanel(0)->getPositionY(), Game::SCREEN_SAFE_BOTTOM - 110);
    for (int i = 0; i < GameScene::kMenuCount; ++i) {
        engine::ScrollView* list = scene->getMenuList(i);
        // The lists lose as much height as the panels go down: 450 - 110 = 340, and 420 - 110 =
        // 310 in panel 4.
        EXPECT_FLOAT_EQ(list->getContentSize().height, (i == 4 ? 420 : 450) - 110) << i;
        // Its bottom edge stays where a phone has it: 110 higher in the panel that stands 110 lower.
        EXPECT_FLOAT_EQ(list->getPositionY(), 110 + 210) << i;
    }
}

// --- Pop-ups and the gacha page ------------------------------------------------------------------

TEST_F(MainSceneTest, TheGachaButtonSwitchesToThePageAndBack) {
    saveFinishedPlayer();
    save(GACHA_STORY_KEY, true);  // the keeper's first talk was heard: no talk keeps the page
    launchIntoBattle();
    Battlefield* field = scene->getBattlefield();
    ASSERT_TRUE(tapNode("btnGacha"));
    EXPECT_TRUE(game->gachaBusy);
    // If this tap were taken too, it would ask for the way back. The checks after the wait find
    // the gacha page showing, so the busy state has to turn it away.
    ASSERT_TRUE(tapNode("btnGacha"));  // busy: ignored
    runSeconds(2.2f);
    EXPECT_FALSE(field->isVisible());
    EXPECT_TRUE(scene->getGachaScene()->isVisible());
    EXPECT_FALSE(game->gachaBusy) << "the switch's fade ends the busy state";
    // The same button serves both directions and only its picture changes, so this pointer is good
    // for the way back as well.
    SmartButton* button = static_cast<SmartButton*>(scene->findDescendantByName("btnGacha"));
    EXPECT_EQ(button->getNormalTextureName(), "btn_gacha_back.png");
    ASSERT_TRUE(tapNode("btnGacha"));
    runSeconds(2.2f);
    EXPECT_TRUE(field->isVisible());
    EXPECT_FALSE(scene->getGachaScene()->isVisible());
    EXPECT_EQ(button->getNormalTextureName(), "btn_gacha.png");
}

TEST_F(MainSceneTest, TheAlbumPopUpIsRemembered) {
    saveFinishedPlayer();
    save(ALBUM_NOTI_KEY, true);
    launchIntoBattle();
    ASSERT_TRUE(game->albumNoti);
    ASSERT_TRUE(tapNode("btnAlbum"));
    EXPECT_FALSE(game->albumNoti);
    // The value to fall back on is true, so a missing entry would fail the check. It passes only
    // if the tap has stored false, not just cleared the flag in the running game.
    EXPECT_FALSE(DataManager::getInstance()->loadData(ALBUM_NOTI_KEY, true, true));
    runSeconds(0.6f);
    EXPECT_TRUE(scene->isShowingPopupMenu());
    EXPECT_EQ(scene->openPanelName(), "albumPanel");
    // Skills are blocked while a pop-up shows and come back once it has closed, as the end of the
    // test checks.
    EXPECT_FALSE(scene->canActivateSkill());
    ASSERT_TRUE(tapNode("albumClose"));
    runSeconds(0.6f);
    EXPECT_FALSE(scene->isShowingPopupMenu());
    EXPECT_TRUE(scene->canActivateSkill());
}

// --- Tower clears --------------------------------------------------------------------------------

TEST_F(MainSceneTest, ALastBossKilledOutrightLeadsToTheNextTowerOnce) {
    saveFinishedPlayer();
    save(CURR_TOWER_KEY, 2);
    save(CURR_TOP_FLOOR_KEY, 50);
    save(ALL_RD_TOP_FLOOR_KEY, 120);
    save(LAST_BOSS_KEY, 13);
    for (int i = 0; i < STAGE_COUNT; ++i) save(indexedKey(FIRST_CLEAR_STAGE_KEY, i).c_str(), false);
    launchIntoBattle();
    Enemy* boss = scene->getBattlefield()->enemyOfFloor(50);
    ASSERT_TRUE(boss && boss->isLastBoss);
    // A blow of exactly the boss's remaining health kills it at once. One frame later the tower is
    // cleared without the focus on the boss, and the current tower has already moved from 2 to 3,
    // before the screen changes.
    boss->hurt(boss->getHp());
    runFrames(1);
    ASSERT_TRUE(game->gameClear);
    ASSERT_FALSE(game->bossFocus);
    EXPECT_EQ(game->curTower, 3);
    clearCalls();
    runSeconds(1.5f);
    EXPECT_EQ(indexOf("GameScene::create"), -1) << "the screen fades for 2 seconds first";
    runSeconds(1);
    // Index 0 means that the map is the first call recorded since the clearing. The two looks, at
    // 1.5 and 2.5 seconds, lie on either side of the fade's 2 seconds.
    EXPECT_EQ(indexOf("SelectScene::create"), 0) << "then the way to the next tower";
    // The hero walks the map, then the next tower's scene comes.
    runSeconds(8);
    ASSERT_NE(runningMainScene(), nullptr);
    // The calls were last cleared before the fade, so this count spans all 10.5 seconds, from the
    // cleared tower over the map into the next one. A second replacement at any point would make
    // it 2.
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "GameScene::create"), 1)
        << "the cleared tower replaces its scene once";
    EXPECT_EQ(game->curTower, 3);
}

TEST_F(MainSceneTest, ATappedFirstBossOpensTheClearPanelWithTheViewOnIt) {
    saveFinishedPlayer();
    save(CURR_TOP_FLOOR_KEY, 10);
    save(ALL_RD_TOP_FLOOR_KEY, 10);
    launchIntoBattle();
    Battlefield* field = scene->getBattlefield();
    Enemy* boss = field->enemyOfFloor(10);
    ASSERT_TRUE(boss && boss->isBoss);
    boss->hurt(boss->getHp());
    runSeconds(0.5f);
    // Unlike the last boss killed outright above, this beaten boss waits for a tap, and the tower
    // is not cleared until it comes.
    ASSERT_TRUE(field->isBossWaiting());
    EXPECT_EQ(scene->getPageView()->getCurrentPageIndex(), 9);
    // Floor 10 is page 9, so its middle lies nine screen widths and 320 units along the field. The
    // conversion takes in how far the view has scrolled, so the tap meets the boss only with that
    // page showing, as checked just before.
    const Vec2 band = field->convertToWorldSpace({Game::SCREEN_SIZE.width * 9 + 320, 70});
    tapAt(band);
    // No frame runs between the tap and these checks, so the touch itself has to set both flags.
    // The clear panel needs the next frame.
    ASSERT_TRUE(game->gameClear);
    ASSERT_TRUE(game->bossFocus);
    runFrames(1);
    ASSERT_NE(scene->getClearNode(), nullptr);
    EXPECT_EQ(scene->getClearNode()->getParent(), scene);
    // Moving the view away by hand shows that the hold is active: within half a second it must be
    // back on page 9. Touches on the pages are off as well, so a swipe cannot move it either.
    scene->getPageView()->setCurrentPageIndex(0);
    runSeconds(0.5f);
    EXPECT_EQ(scene->getPageView()->getCurrentPageIndex(), 9) << "the view is held on the boss";
    EXPECT_FALSE(scene->getPageView()->isTouchEnabled());
}

// --- The share listener --------------------------------------------------------------------------

TEST_F(MainSceneTest, AReplacedSceneLeavesTheShareListenerToItsSuccessor) {
    saveFinishedPlayer();
    launchIntoBattle();
    ASSERT_EQ(game->getSocialShareListener(), scene);
    // The newer scene enters before the old one exits, as a fade between two scenes does.
    GameScene* next = GameScene::create();
    next->onEnter();
    ASSERT_EQ(game->getSocialShareListener(), next);
    // The old scene may give up the listener's place only while it still holds it. Clearing it
    // regardless would leave the newer scene without one, since that scene has already entered.
    scene->onExit();
    EXPECT_EQ(game->getSocialShareListener(), next);
    next->onExit();
    EXPECT_EQ(game->getSocialShareListener(), nullptr);
    scene->onEnter();  // as the director left it, for its own teardown
}

}  // namespace

namespace {

TEST_F(MainSceneTest, TheSceneNamesTheSheetsOfItsTowersFloorsAndBarsAhead) {
    saveFinishedPlayer();
    save(CURR_TOWER_KEY, 5);
    launch();
    const std::vector<std::string> sheets = scene->requiredSheets();
    auto* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::Texture*> pages;
    for (const std::string& sheet : sheets)
        for (engine::Texture* page : cache->getSheetTextures(sheet)) pages.push_back(page);
    for (int floor = 1; floor <= TOTAL_FLOOR[5]; ++floor) {
        engine::SpriteFrame* frame = cache->findSpriteFrame(Floor::backgroundFrameName(5, floor));
        ASSERT_NE(frame, nullptr) << floor;
        EXPECT_NE(std::find(pages.begin(), pages.end(), frame->getTexture()), pages.end()) << "floor " << floor;
    }
    // Naming every sheet would pass the loop above too, so the list also has to be shorter than
    // the full one.
    EXPECT_LT(sheets.size(), GameScene::sheetsShown().size()) << "only what the first frames draw";
    EXPECT_NE(std::find(sheets.begin(), sheets.end(), "artworks/plist/top.plist"), sheets.end());
}

}  // namespace

// The tutorial on the real main scene, headless, through touches on named nodes: a restart at
// each kind of saved step, where the pointer points on a phone and a tablet, the end of the
// tutorial, and a tutorial boss tapped down ahead of its step.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/autoplay/Touches.h"
#include "battle/Enemy.h"
#include "menus/TopMenu.h"
#include "rewards/Achievement.h"
#include "rewards/GachaScene.h"
#include "scenes/StoryScene.h"
#include "scenes/StoryTables.h"
#include "support/TutorialFixture.h"
#include "ui/TutorialNode.h"

namespace {

using engine::Vec2;

int count(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// --- The whole tutorial ---------------------------------------------------------------------------

// What is seen at a change of step: the step index in memory, the step saved, the step whose
// notice shows (-1 none) and whether the pointer shows.
struct StepSeen {
    int index, saved, notice;
    bool pointer;
    bool operator==(const StepSeen&) const = default;
};
std::ostream& operator<<(std::ostream& out, const StepSeen& s) {
    return out << "{" << s.index << ", " << s.saved << ", " << s.notice << ", " << (s.pointer ? "pointer" : "-") << "}";
}

// Every change of step from a new player to the end, as the steps are written: the steps that
// run by themselves, the battle's, the level-up's, the party button's, the recruit's and the
// swipe's; each tutorial story's end sets the step it leads to (12, 25) and builds a new scene.
const std::vector<StepSeen> kWalkthrough = {
    {1, -1, 0, false},   {2, -1, 1, false},   {3, -1, 2, false},  {4, -1, 3, false},   {5, -1, 4, false},
    {6, -1, 4, true},    {7, 6, 6, false},    {8, 7, 7, false},   {9, 7, 7, true},     {10, 9, 9, false},
    {11, 10, 10, false}, {12, 12, -1, false}, {13, 12, 12, false}, {14, 13, 13, false}, {15, 13, 13, true},
    {16, 15, 13, true},  {17, 15, 16, true},  {18, 17, 17, false}, {19, 17, 18, false}, {20, 17, 19, true},
    {22, 17, 21, true},  {23, 17, 22, false}, {24, 23, -1, false}, {25, 25, -1, false}, {26, 25, -1, false},
};

class TutorialWalkthrough : public TutorialFixture {
protected:
    // Runs frames, noting what is seen at each change of step.
    void play(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            runFrames(1);
            note();
        }
    }
    bool playUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) play(1.0f / 60);
        return done();
    }
    void note() {
        GameScene* main = runningMainScene();
        if (!main) return;
        if (game->tutorIndex == lastIndex) return;
        lastIndex = game->tutorIndex;
        TutorialNode* notice = main->getTutorialNode();
        seen.push_back({game->tutorIndex, savedInt(TUTOR_INDEX_KEY),
                        notice && notice->isShowing() ? notice->getShownStep() : -1, main->isTutorPointerVisible()});
    }
    // Taps the hero band until `done` holds.
    bool summonUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 2) && !done(); ++i) {
            tapHeroBand();
            play(0.5f);
        }
        return done();
    }
    // Heroes, made stronger with the coins, climb to the tutorial boss on `floor`; it waits, and
    // the tap finishes it.
    bool finishBoss(int floor) {
        for (int i = 0; i < 40; ++i) tapNode("btnHeroLevelUp");
        auto waiting = [this, floor] {
            Enemy* boss = runningMainScene()->getBattlefield()->enemyOfFloor(floor);
            return boss && boss->isReadyToDie();
        };
        if (!summonUntil(waiting, 400)) {
            ADD_FAILURE() << "the boss on floor " << floor << " never waits; top floor " << game->curTopFloor
                          << " at " << engine::Director::getInstance()->getTotalTime() << " s, index " << game->tutorIndex
                          << ", heroes " << runningMainScene()->getBattlefield()->heroes.size();
            return false;
        }
        play(0.5f);  // the view comes to the boss
        tapHeroBand();
        if (!game->gameClear)
            ADD_FAILURE() << "the tap missed the boss: page " << runningMainScene()->getPageView()->getCurrentPageIndex();
        return game->gameClear;
    }
    // The story that follows, line by line, until its end builds a new main scene.
    bool playStory() {
        GameScene* before = runningMainScene();
        for (int i = 0; i < 400 && runningMainScene() == before; ++i) {
            tapNode("storyTap");
            play(0.6f);
        }
        scene = runningMainScene();
        return scene && scene != before;
    }
    int panelsOpen() const {
        int open = 0;
        for (int i = 0; i < GameScene::kMenuCount; ++i) open += runningMainScene()->isMenuPanelOpen(i);
        return open;
    }
    // The gacha page and the pop-ups stay shut.
    void expectHeldBack() {
        EXPECT_FALSE(tapNode("btnGacha") && runningMainScene()->getGachaScene()->isVisible());
        tapNode("btnAchievements");
        play(0.3f);
        EXPECT_EQ(runningMainScene()->getAchievement()->getScale(), 0) << "at step " << game->tutorIndex;
    }

    std::vector<StepSeen> seen;
    int lastIndex = -1;
};

TEST_F(TutorialWalkthrough, LeadsANewPlayerThroughEveryStepAndBothStoriesToTheEnd) {
    saveTutorialPlayer(std::nullopt);
    launch();
    clearCalls();
    note();
    seen.clear();

    // Steps 0 to 5 come by themselves; the level-up waits for step 9.
    ASSERT_TRUE(playUntil([&] { return game->tutorIndex == 5; }, 20));
    expectHeldBack();
    const int level = game->heroLevel;
    ASSERT_TRUE(tapNode("btnHeroLevelUp"));
    EXPECT_EQ(game->heroLevel, level) << "no level-up at step 5";
    ASSERT_TRUE(playUntil([&] { return game->tutorIndex == 6; }, 3));

    // Step 6: heroes summoned until one leaves the field past the first floor.
    ASSERT_TRUE(summonUntil([&] { return game->tutorIndex == 7; }, 120));
    ASSERT_TRUE(playUntil([&] { return game->tutorIndex == 9; }, 6));
    ASSERT_TRUE(tapNode("footerBtn1"));
    EXPECT_EQ(panelsOpen(), 0) << "no footer at step 9";
    ASSERT_TRUE(playUntil([&] { return scene->isTutorPointerVisible(); }, 2));
    ASSERT_TRUE(tapNode("btnHeroLevelUp"));
    EXPECT_EQ(game->heroLevel, level + 1) << "the level-up of step 9 buys";

    // The first tutorial boss and its story.
    ASSERT_TRUE(playUntil([&] { return game->tutorIndex == 11; }, 5));
    ASSERT_TRUE(finishBoss(5));
    ASSERT_TRUE(playStory());
    EXPECT_TRUE(game->spCharUnlocked[0]);

    // Steps 12 and 13, then the party button and the recruit.
    ASSERT_TRUE(playUntil([&] { return game->tutorIndex == 13; }, 2));
    ASSERT_TRUE(tapNode("footerBtn1"));
    EXPECT_EQ(panelsOpen(), 0) << "only the party button from step 12";
    ASSERT_TRUE(playUntil([&] { return game->tutorIndex == 14; }, 5));
    const int levelAt13 = game->heroLevel;
    ASSERT_TRUE(tapNode("btnHeroLevelUp"));
    EXPECT_EQ(game->heroLevel, levelAt13) << "no level-up at step 13";
    ASSERT_TRUE(playUntil([&] { return scene->isTutorPointerVisible(); }, 2));
    ASSERT_TRUE(tapNode("footerBtn0"));
    play(0.5f);
    ASSERT_TRUE(tapNode("footerClose0"));
    play(0.5f);
    EXPECT_TRUE(scene->isMenuPanelOpen(GameScene::MENU_PARTY)) << "no closing at step 15";
    ASSERT_TRUE(playUntil([&] { return game->tutorIndex == 16; }, 3));
    ASSERT_TRUE(tapNode("footerClose0"));
    play(0.5f);
    EXPECT_TRUE(scene->isMenuPanelOpen(GameScene::MENU_PARTY)) << "nor at step 16";
    ASSERT_TRUE(tapNode("btnPartySpBuy0"));
    ASSERT_TRUE(playUntil([&] { return game->tutorIndex == 17; }, 1));
    EXPECT_EQ(game->spCharLevel[0], 1);
    ASSERT_TRUE(tapNode("footerBtn1"));
    play(0.5f);
    EXPECT_TRUE(scene->isMenuPanelOpen(GameScene::MENU_TRAINING)) << "every footer button from step 17";
    ASSERT_TRUE(tapNode("footerClose1"));

    // The swipe.
    ASSERT_TRUE(playUntil([&] { return game->tutorIndex == 20; }, 15));
    play(0.5f);
    const auto view = shownRect("battleView");
    ASSERT_TRUE(view);
    const float y = view->getMaxY() - 40;
    autoplay::swipe({view->getMidX() + 150, y}, {view->getMidX() - 150, y}, 0.3f);
    note();
    EXPECT_EQ(game->tutorIndex, 22);
    expectHeldBack();

    // The second tutorial boss and its story; the end.
    ASSERT_TRUE(playUntil([&] { return game->tutorIndex == 24; }, 10));
    ASSERT_TRUE(finishBoss(9));
    ASSERT_TRUE(playStory());
    EXPECT_TRUE(game->spCharUnlocked[1]);
    ASSERT_TRUE(playUntil([&] { return game->tutorFinished; }, 2));
    play(0.6f);

    EXPECT_EQ(seen, kWalkthrough);
    EXPECT_EQ(savedInt(TUTOR_FINISHED_KEY), 1);
    for (int entry : {54, 55}) EXPECT_TRUE(game->albumUnlocked[entry]) << "album entry " << entry;
    EXPECT_TRUE(game->achiUnlocked[0]) << "the tutorial's achievement";
    EXPECT_EQ(count(calls(), "CommonFunction::grantNotificationPermission"), 1);
}

TEST_F(TutorialWalkthrough, ATutorialBossFinishedAheadOfItsStepPlaysItsStoryOnceAndTheTutorialGoesOn) {
    // At step 7 (the level-up still to come) the heroes already stand at the first boss.
    saveTutorialPlayer(7);
    save(HERO_LEVEL_KEY, 60);
    save(CURR_TOP_FLOOR_KEY, 5);
    save(ALL_RD_TOP_FLOOR_KEY, 5);
    launchIntoBattle();
    play(2.5f);
    ASSERT_TRUE(scene->isTutorPointerVisible());
    clearCalls();
    ASSERT_TRUE(finishBoss(5));
    ASSERT_TRUE(playUntil([&] { return scene->getStoryScene() != nullptr; }, 3));
    EXPECT_EQ(scene->getStoryScene()->getStoryNumber(), STORY_SP1) << "the album replay 54";
    play(1);
    EXPECT_FALSE(scene->isTutorPointerVisible()) << "nothing of step 7 over the story";
    EXPECT_FALSE(scene->getTutorialNode()->isShowing());
    tapHeroBand();  // a stray tap on the finished boss's floor starts nothing more
    ASSERT_TRUE(playStory());
    EXPECT_EQ(count(calls(), "GameScene::create"), 1) << "the story played once, and one new scene";
    EXPECT_TRUE(game->spCharUnlocked[0]);
    play(1.1f);
    EXPECT_EQ(game->tutorIndex, 13) << "the tutorial goes on at step 12";
    EXPECT_EQ(scene->getTutorialNode()->getShownStep(), 12);
}

// --- Restarts ------------------------------------------------------------------------------------

struct RestartCase {
    int saved;
    int indexAfter;   // the index in memory once the resumed step has run
    int noticeStep;   // the step whose notice shows then, -1 none
    bool finished;    // the tutorial has ended
};
constexpr RestartCase kRestarts[] = {
    {0, 1, 0, false},   {3, 4, 3, false},    {6, 7, 6, false},   {10, 11, 10, false},
    {13, 14, 13, false}, {15, 16, -1, false}, {17, 18, 17, false}, {23, 24, -1, false},
    {25, 26, -1, true},  {26, 26, -1, true},  {-1, 1, 0, false},
};

class TutorialRestart : public TutorialFixture, public testing::WithParamInterface<RestartCase> {};

TEST_P(TutorialRestart, ResumesAtTheSavedStep) {
    const RestartCase& c = GetParam();
    saveTutorialPlayer(c.saved);
    if (c.saved >= 12) save(indexedKey(SP_CHAR_UNLOCKED_KEY, 0).c_str(), true);
    if (c.saved >= 25) save(indexedKey(SP_CHAR_UNLOCKED_KEY, 1).c_str(), true);
    launch();
    clearCalls();  // the start-up's own requests
    runSeconds(0.9f);
    EXPECT_EQ(game->tutorIndex, std::max(c.saved, 0)) << "nothing runs in the first second";
    runSeconds(0.2f);
    EXPECT_EQ(game->tutorIndex, c.indexAfter);
    EXPECT_EQ(game->tutorFinished, c.finished);
    TutorialNode* notice = scene->getTutorialNode();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->isShowing() ? notice->getShownStep() : -1, c.noticeStep);
    if (c.finished) {
        EXPECT_EQ(savedInt(TUTOR_FINISHED_KEY), 1);
        runSeconds(0.6f);
        EXPECT_EQ(count(calls(), "CommonFunction::grantNotificationPermission"), 1)
            << "the permission is asked half a second after the end";
    }
}

INSTANTIATE_TEST_SUITE_P(SavedSteps, TutorialRestart, testing::ValuesIn(kRestarts), [](const auto& info) {
    return info.param.saved < 0 ? std::string("Minus1") : "Step" + std::to_string(info.param.saved);
});

TEST_F(TutorialFixture, AFinishedTutorialBuildsNothingOfItsOwn) {
    saveFinishedPlayer();
    launchIntoBattle();
    runSeconds(1);
    EXPECT_EQ(scene->getTutorialNode(), nullptr);
    EXPECT_EQ(scene->getTutorPointer(), nullptr);
    EXPECT_FALSE(scene->isTutorPointerVisible());
}

// --- Where the pointer points --------------------------------------------------------------------

struct PointerScreen {
    const char* name;
    engine::Size frame;
    bool tablet;
};
constexpr PointerScreen kPointerScreens[] = {{"Phone", {450, 800}, false}, {"Tablet", {768, 1024}, true}};

class TutorialPointer : public TutorialFixture, public testing::WithParamInterface<PointerScreen> {
protected:
    void launchAt(int saved) {
        setFrame(GetParam().frame);
        bridge->tablet = GetParam().tablet;
        saveTutorialPlayer(saved);
        if (saved >= 12) save(indexedKey(SP_CHAR_UNLOCKED_KEY, 0).c_str(), true);
        launch();
    }
    // The pointer shows and its centre lies on the named control.
    void expectPointerOn(const std::string& control) {
        ASSERT_TRUE(pointerShows()) << control;
        const auto rect = shownRect(control);
        ASSERT_TRUE(rect) << control << " does not show";
        const Vec2 centre = pointerCentre();
        EXPECT_TRUE(rect->containsPoint(centre))
            << control << " covers (" << rect->getMinX() << ", " << rect->getMinY() << ") to (" << rect->getMaxX()
            << ", " << rect->getMaxY() << "), the pointer is at (" << centre.x << ", " << centre.y << ")";
    }
};

TEST_P(TutorialPointer, StepFourPointsAtTheBattle) {
    launchAt(3);  // steps 0 to 3 are not saved: a restart at 3 runs 3, then 4
    ASSERT_TRUE(runUntil([&] { return game->tutorIndex == 5; }, 6));
    EXPECT_FALSE(pointerShows()) << "the pointer waits a moment";
    runSeconds(1.6f);
    expectPointerOn("battleView");
}

TEST_P(TutorialPointer, StepSevenPointsAtTheHerosLevelUp) {
    launchAt(7);
    runSeconds(2.7f);
    expectPointerOn("btnHeroLevelUp");
}

TEST_P(TutorialPointer, StepThirteenPointsAtThePartyButtonThenStepFourteenAtTheRecruitButton) {
    launchAt(13);
    runSeconds(2.7f);
    expectPointerOn("footerBtn0");
    ASSERT_TRUE(tapNode("footerBtn0"));
    EXPECT_EQ(game->tutorIndex, 15) << "the party button at step 14 moves the tutorial on";
    EXPECT_TRUE(scene->isMenuPanelOpen(GameScene::MENU_PARTY));
    runSeconds(1.6f);
    expectPointerOn("btnPartySpBuy0");
    EXPECT_EQ(game->tutorIndex, 15);
    runSeconds(0.5f);
    EXPECT_EQ(game->tutorIndex, 16) << "half a second after the move";
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialPointer, testing::ValuesIn(kPointerScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The tutorial on the real main scene, headless, through touches on named nodes: a restart at
// each kind of saved step, where the pointer points on a phone and a tablet, the end of the
// tutorial, and a tutorial boss tapped down ahead of its step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/Enemy.h"
#include "menus/TopMenu.h"
#include "support/TutorialFixture.h"
#include "ui/TutorialNode.h"

namespace {

using engine::Vec2;

int count(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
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

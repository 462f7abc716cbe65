// The tutorial's notice box on the real main scene: its drop, the text change while it shows,
// its way out, a show during that way out, and the end of the tutorial by a hide at step 24.
#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "platform/LocaleManager.h"
#include "support/MainSceneFixture.h"
#include "ui/TutorialNode.h"

namespace {

// A test sets game->tutorIndex, calls show() or hide() on the node, lets time pass with
// runSeconds() and then looks at the box. The node is a fresh one, added to the launched scene by
// SetUp.
class TutorialNodeTest : public MainSceneTest {
protected:
    // The order matters: the base fixture is set up first, the finished player is saved before
    // launch() so that the launch starts from that save, and the node comes last because it needs
    // the scene as its parent.
    void SetUp() override {
        MainSceneTest::SetUp();
        saveFinishedPlayer();
        launch();
        node = TutorialNode::create();
        scene->addChild(node, 11022);
    }
    static std::string textOf(int step) {
        return LocaleManager::getInstance()->getString("TUTOR_TEXT", std::vector<int>{step}, "");
    }
    // Heights grow upwards, so the subtraction puts the resting box below the top edge.
    float restY() const { return Game::SCREEN_SAFE_TOP - TutorialNode::kRestBelowSafeTop; }

    TutorialNode* node = nullptr;
};

TEST_F(TutorialNodeTest, ShowDropsTheBoxInWithTheStepsText) {
    ASSERT_FALSE(node->isVisible()) << "the box starts hidden";
    game->tutorIndex = 4;
    node->show();
    EXPECT_TRUE(node->isShowing());
    EXPECT_EQ(node->getLabel()->getString(), textOf(4));
    EXPECT_EQ(node->getBackground()->getPositionY(), Game::SCREEN_SIZE.height) << "from the top of the screen";
    // The drop is looked at twice: at 0.2 s, when it is on its way, and at 0.45 s, when it must be
    // at rest.
    runSeconds(0.2f);
    EXPECT_LT(node->getBackground()->getPositionY(), Game::SCREEN_SIZE.height);
    runSeconds(0.25f);
    EXPECT_FLOAT_EQ(node->getBackground()->getPositionY(), restY());
    EXPECT_FLOAT_EQ(node->getBackground()->getPositionX(), Game::SCREEN_CENTER.x);
}

TEST_F(TutorialNodeTest, AShowWhileShowingFadesToTheNewTextOfTheStepItWasCalledAt) {
    game->tutorIndex = 6;
    node->show();
    runSeconds(0.5f);
    game->tutorIndex = 7;
    node->show();
    game->tutorIndex = 8;  // the scene moves the index on at once; the text is still step 7's
    // The swap is followed at 0.25 s (old text, fading), 0.75 s (new text) and 1.05 s (full
    // opacity), counted from the second show().
    runSeconds(0.25f);
    EXPECT_LT(node->getLabel()->getOpacity(), 255);
    EXPECT_EQ(node->getLabel()->getString(), textOf(6)) << "the old text fades out first";
    runSeconds(0.5f);
    EXPECT_EQ(node->getLabel()->getString(), textOf(7));
    runSeconds(0.3f);
    EXPECT_EQ(node->getLabel()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(node->getBackground()->getPositionY(), restY()) << "the box itself stays";
}

TEST_F(TutorialNodeTest, HideSendsTheBoxUpAndHidesTheNodeAfterwards) {
    node->show();
    runSeconds(0.5f);
    node->hide();
    EXPECT_FALSE(node->isShowing());
    runSeconds(0.2f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_GT(node->getBackground()->getPositionY(), restY());
    runSeconds(0.25f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_FALSE(node->getBackground()->isVisible());
    node->hide();  // a second hide does nothing
    EXPECT_FALSE(node->isVisible());
}

TEST_F(TutorialNodeTest, AShowDuringTheHidesWayOutStaysOnScreen) {
    node->show();
    runSeconds(0.5f);
    node->hide();
    runSeconds(0.2f);
    node->show();
    // The way out began 0.2 s earlier and takes less than 0.45 s, so one more second runs well
    // past the moment at which it would have hidden the node.
    runSeconds(1.0f);
    EXPECT_TRUE(node->isVisible()) << "the hide's end no longer hides the box shown again";
    EXPECT_TRUE(node->isShowing());
    EXPECT_TRUE(node->getBackground()->isVisible());
    EXPECT_FLOAT_EQ(node->getBackground()->getPositionY(), restY());
}

TEST_F(TutorialNodeTest, AHideAtStep24EndsTheTutorialAndOnlyThere) {
    int ends = 0;
    node->setTutorialEndCallback([&ends] { ++ends; });
    game->tutorFinished = false;
    // Step 25 tells an exact match from a test for 24 or later, which would count two ends.
    for (int step : {23, 25, 24}) {
        game->tutorIndex = step;
        node->show();
        node->hide();
    }
    EXPECT_EQ(ends, 1);
    game->tutorFinished = true;
    node->show();
    node->hide();
    EXPECT_EQ(ends, 1) << "a finished tutorial ends no more";
}

TEST_F(TutorialNodeTest, ShowCompletedTakesTheBoxAway) {
    node->showCompleted();
    EXPECT_EQ(scene->getChildByName("tutorNotice"), nullptr);
}

}  // namespace

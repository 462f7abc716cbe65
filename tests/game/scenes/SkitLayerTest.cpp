// The skit stage on its own, over the real sheets: taps and locks, and a temporary bubble asked
// for on the last line, which has no line left to show.
#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "scenes/SkitLayer.h"
#include "support/MainSceneFixture.h"

namespace {

using namespace stage;

class SkitLayerTest : public MainSceneTest {
protected:
    // Two lines (the hero, then the opponent) of the opening's text, staged by `steps`.
    SkitLayer* makeSkit(std::span<const StageStep> steps) {
        launch();
        auto* skit = SkitLayer::create();
        scene->addChild(skit, 20000);
        skit->setLines("OPENING_STORY_TEXT", {}, "01");
        skit->setStaging(steps);
        skit->addFigure(SkitFigure::Hero, "00_right.png", {200, 300});
        skit->addFigure(SkitFigure::Opponent, "01_right.png", {420, 300});
        skit->setSpeakerPlace(1, {SkitFigure::Opponent, {-30, 40}});
        skit->makeBubbles("skit/talk.png");
        skit->setOnLinesDone([this] { ++done; });
        return skit;
    }
    int done = 0;
};

TEST_F(SkitLayerTest, ATemporaryBubbleOnTheLastLineShowsNothingAndTheNextTapEndsTheLines) {
    static constexpr StageStep kSteps[] = {temp(1, SkitFigure::Hero, -1)};
    SkitLayer* skit = makeSkit(kSteps);
    EXPECT_FALSE(skit->tap()) << "not started";
    skit->begin();
    EXPECT_EQ(skit->getBubbleLabel()->getString(), skit->lineText(0));
    ASSERT_TRUE(skit->tap());
    EXPECT_EQ(skit->getBubbleLabel()->getString(), skit->lineText(1));
    EXPECT_TRUE(skit->isTapLocked()) << "waiting for the temporary bubble";
    EXPECT_FALSE(skit->tap());
    runSeconds(1);
    EXPECT_EQ(skit->getTempBubble(), nullptr);
    EXPECT_EQ(skit->getLineIndex(), 2);
    EXPECT_TRUE(skit->tap());
    EXPECT_EQ(done, 1);
}

TEST_F(SkitLayerTest, ALockIsClearedByItsMovementOrAtTheLatestAfterTwoAndAHalfSeconds) {
    static constexpr StageStep kSteps[] = {walk(1, SkitFigure::Hero, 40, 0.5f), pause(0, 9.0f)};
    SkitLayer* skit = makeSkit(kSteps);
    skit->begin();
    EXPECT_TRUE(skit->isTapLocked());
    runSeconds(2.4f);
    EXPECT_FALSE(skit->tap());
    runSeconds(0.2f);
    EXPECT_TRUE(skit->tap()) << "the 2.5 s timer";
    EXPECT_TRUE(skit->isTapLocked()) << "the walk";
    runSeconds(0.6f);
    EXPECT_FALSE(skit->isTapLocked());
    EXPECT_FLOAT_EQ(skit->getFigure(SkitFigure::Hero)->getPositionX(), 240);
}

}  // namespace

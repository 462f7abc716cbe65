/*
 * Drives the director frame by frame and checks what it reports after each step. The tests cover
 * fitting a fixed design size to different window shapes, replacing scenes with and without a
 * fade, stopping and restarting updates, and drawing less often than updating. Most changes are
 * only requested by a call and show up once the main loop has run, so the number of frames between
 * a request and its check is part of what is tested.
 */
#include <gtest/gtest.h>

#include "engine/scene/Transition.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class DirectorTest : public EngineTest {};

TEST_F(DirectorTest, ResolutionPoliciesFitTheDesignToTheFrame) {
    struct Case { Size frame; ResolutionPolicy policy; Size win; float scale; };
    // The fixed side keeps its design length and sets the scale; the other side is the frame
    // divided by that scale, rounded up. For 450 × 800 at fixed width the scale is 450 / 640, and
    // 800 × 640 / 450 = 1137.8 gives 1138.
    const Case cases[] = {
        {{450, 800}, ResolutionPolicy::FixedWidth, {640, 1138}, 450.0f / 640},
        {{1536, 2048}, ResolutionPolicy::FixedHeight, {768, 1024}, 2.0f},
        {{1080, 2340}, ResolutionPolicy::FixedWidth, {640, 1387}, 1080.0f / 640},
        {{2048, 1536}, ResolutionPolicy::FixedHeight, {1366, 1024}, 1.5f},
        {{640, 1024}, ResolutionPolicy::FixedWidth, {640, 1024}, 1.0f},
    };
    for (const auto& c : cases) {
        director->setFrameSize(c.frame);
        director->setDesignResolutionSize(640, 1024, c.policy);
        EXPECT_EQ(director->getWinSize(), c.win) << c.frame.width << "x" << c.frame.height;
        EXPECT_FLOAT_EQ(director->getScaleX(), c.scale);
        EXPECT_EQ(director->getVisibleOrigin(), Vec2(0, 0));
        // A window pixel maps into design units with y flipped, and back. The design area is
        // rounded up to whole units, so the window's corner lies within one unit of its corner.
        Vec2 topLeft = director->convertFramePointToDesign({0, 0});
        EXPECT_NEAR(topLeft.x, 0, 1.0);
        EXPECT_NEAR(topLeft.y, c.win.height, 1.0);
        Vec2 px = director->convertDesignPointToFrame({100, 200});
        Vec2 back = director->convertFramePointToDesign(px);
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, 200, 1e-3);
    }
}

TEST_F(DirectorTest, SceneReplacementTakesEffectOnTheNextFrame) {
    Scene* next = Scene::create();
    director->replaceScene(next);
    EXPECT_EQ(director->getRunningScene(), scene);
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
}

TEST_F(DirectorTest, FadeTransitionGoesThroughBlackAndHandsOverAtItsEnd) {
    Scene* next = Scene::create();
    // The test holds its own reference because it still asks the old scene whether it is running
    // after the swap; the release at the end balances it.
    scene->retain();
    director->replaceScene(TransitionFade::create(1.0f, next));
    runFrames(1);
    auto* fade = dynamic_cast<TransitionFade*>(director->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(scene->isRunning());  // the old scene still shows during the first half
    runFrames(29);                     // 0.5 s: fully black, scenes swapped
    EXPECT_EQ(fade->coverOpacity(), 255);
    EXPECT_FALSE(scene->isRunning());
    EXPECT_TRUE(next->isRunning());
    // With the 1 + 29 frames before, this makes 60 frames of 1/60 s, the fade's full second.
    runFrames(30);
    EXPECT_EQ(director->getRunningScene(), next);
    scene->release();
}

TEST_F(DirectorTest, ZeroLengthFadeReplacesAtOnce) {
    Scene* next = Scene::create();
    director->replaceScene(TransitionFade::create(0, next));
    runFrames(2);
    EXPECT_EQ(director->getRunningScene(), next);
}

TEST_F(DirectorTest, StoppedAnimationRunsNoUpdatesButStillDeliversTasks) {
    int updates = 0, tasks = 0;
    scene->schedule([&](float) { ++updates; }, "count");
    director->stopAnimation();
    runOnMainThread([&] { ++tasks; });
    runFrames(5);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(tasks, 1);
    director->startAnimation();
    // One frame gives exactly one update, so the five stopped frames are not made up for.
    runFrames(1);
    EXPECT_EQ(updates, 1);
}

}  // namespace

namespace {

// A node that counts the times it is drawn.
class CountedNode final : public engine::Node {
public:
    int draws = 0;
    void draw(engine::RenderContext& context, const engine::AffineTransform& world) override {
        ++draws;
        engine::Node::draw(context, world);
    }
};

TEST_F(DirectorTest, WithNobodyLookingTheSceneIsDrawnOneFrameInTheIntervalAndUpdatedEveryFrame) {
    struct Case {
        int interval;
        int draws;  // of 12 frames
    };
    auto* scene = engine::Scene::create();
    auto* node = new CountedNode();
    node->autorelease();
    node->setContentSize({10, 10});
    scene->addChild(node);
    director->runWithScene(scene);
    // A frame of no length brings the new scene in before any draws are counted.
    director->mainLoop(0);
    // Twelve is a multiple of 4, so any run of 12 frames holds exactly 3 drawn ones, wherever the
    // frame count stands. An interval of 0 draws every frame, as 1 does.
    for (const Case c : {Case{1, 12}, Case{4, 3}, Case{0, 12}}) {
        director->setDrawInterval(c.interval);
        node->draws = 0;
        const long frames = director->getTotalFrames();
        for (int i = 0; i < 12; ++i) director->mainLoop(1.0f / 60);
        EXPECT_EQ(node->draws, c.draws) << c.interval;
        EXPECT_EQ(director->getTotalFrames() - frames, 12) << "every frame runs";
    }
    // The last case leaves the interval at 0, so it is put back to 1.
    director->setDrawInterval(1);
}

}  // namespace

// The pop-up animations and the notice bar: when a pop-up shows and reaches full size, that a
// closed pop-up stays visible at scale 0, and the notice that drops in, waits, rises and
// removes itself.
#include <gtest/gtest.h>

#include <memory>

#include "core/Game.h"
#include "engine/scene/Label.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataManager.h"
#include "platform/LocaleManager.h"
#include "support/WidgetFixture.h"
#include "ui/AnimationManager.h"
#include "ui/NotiBar.h"

namespace {

// Times animations by counting simulated frames instead of waiting for real time. Each case starts
// an animation, steps to a few moments with runTo and checks the node there. The moments are
// absolute, counted from the last time elapsed was zero, so a moment already passed runs no
// frames. NotiBarTest builds on the same clock.
class PopupAnimationTest : public EngineTest {
protected:
    // Runs frames of 1/60 s up to `seconds` after the start of the case.
    void runTo(double seconds) {
        // The small tolerance absorbs rounding from adding 1/60 repeatedly: 0.25 s must be 15
        // frames, and a sum a hair below it must not add a sixteenth.
        while (elapsed + 1e-9 < seconds) {
            runFrames(1);
            elapsed += 1.0 / 60;
        }
    }
    engine::Node* makeNode() {
        engine::Node* node = engine::Node::create();
        scene->addChild(node);
        return node;
    }
    double elapsed = 0;
};

TEST_F(PopupAnimationTest, PopInHidesAtOnceShowsAfterTheDelayAndEndsAtFullSize) {
    struct Case { float delay, duration, end; };
    // A negative duration selects the default length, 0.4 s here, so a delay of 0.2 ends at 0.6.
    constexpr Case kCases[] = {{0, 0.25f, 0.25f}, {0.5f, 0.25f, 0.75f}, {0, -1, 0.4f}, {0.2f, -1, 0.6f}};
    for (const auto& c : kCases) {
        SCOPED_TRACE("delay " + std::to_string(c.delay) + " duration " + std::to_string(c.duration));
        // Each node's animation starts now. With the time of the previous case left in, the waits
        // below would run too few frames.
        elapsed = 0;
        engine::Node* node = makeNode();
        AnimationManager::scaleUpWithBackOut(node, c.delay, c.duration);
        // Checked before a frame runs, so the pop-up can't flash at full size during the delay.
        EXPECT_FALSE(node->isVisible());
        EXPECT_EQ(node->getScale(), 0);
        if (c.delay > 0) {
            // The 0.05 s margin is three frames, which keeps the check off the exact frame of the
            // change.
            runTo(c.delay - 0.05);
            EXPECT_FALSE(node->isVisible());
        }
        runTo(c.delay + 0.05);
        EXPECT_TRUE(node->isVisible());
        runTo(c.end - 0.05);
        // Not a less-than check, because a back-out ease overshoots and the scale may be above 1
        // here.
        EXPECT_NE(node->getScale(), 1.0f);
        runTo(c.end + 0.02);
        EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
        node->removeFromParent();
    }
}

TEST_F(PopupAnimationTest, PopOutEndsAtScaleZeroStillVisible) {
    struct Case { float delay, duration, end; };
    // The default length for closing is 1/3 s, shorter than the 0.4 s for opening.
    constexpr Case kCases[] = {{0, 0.25f, 0.25f}, {0.5f, 0.25f, 0.75f}, {0, -1, 1.0f / 3}};
    for (const auto& c : kCases) {
        elapsed = 0;
        engine::Node* node = makeNode();
        AnimationManager::scaleDownWithBackIn(node, c.delay, c.duration);
        // With no delay this runs no frames and checks that the call itself leaves the scale
        // alone.
        runTo(c.delay);
        EXPECT_FLOAT_EQ(node->getScale(), 1.0f) << c.delay;
        runTo(c.end - 0.05);
        EXPECT_GT(node->getScale(), 0.0f);
        runTo(c.end + 0.02);
        EXPECT_EQ(node->getScale(), 0.0f);
        // Visibility therefore can't tell a closed pop-up from an open one.
        EXPECT_TRUE(node->isVisible());
        node->removeFromParent();
    }
}

TEST_F(PopupAnimationTest, APopupReopenedWhileItClosesEndsOpen) {
    engine::Node* node = makeNode();
    AnimationManager::scaleDownWithBackIn(node, 0, 0.25f);
    runTo(0.1);
    AnimationManager::scaleUpWithBackOut(node, 0, 0.25f);
    // Runs past both ends: the close would finish at 0.25 s and the open at about 0.35 s.
    runTo(1.0);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    EXPECT_TRUE(node->isVisible());
}

// Gives the notice a known screen, picture and settings store. These are shared by the whole
// process, so TearDown must put back or reset everything SetUp changes.
class NotiBarTest : public PopupAnimationTest {
protected:
    void SetUp() override {
        PopupAnimationTest::SetUp();
        // Installed before the resets, so instances created afterwards find the in-memory store in
        // place.
        previousStore = engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
        DataManager::resetInstance();
        LocaleManager::resetInstance();
        engine::SpriteFrameCache::resetInstance();
        // Must follow the cache reset, which would drop it. Its size becomes the size of the bar.
        addTestFrame("bg_popup_top.png", 600, 120);
        saved = {Game::SCREEN_SIZE, Game::SCREEN_CENTER, Game::SCREEN_SAFE_TOP};
        Game::SCREEN_SIZE = engine::Size(640, 1136);
        Game::SCREEN_CENTER = engine::Vec2(320, 568);
        Game::SCREEN_SAFE_TOP = 1100;
    }
    void TearDown() override {
        Game::SCREEN_SIZE = saved.size;
        Game::SCREEN_CENTER = saved.centre;
        Game::SCREEN_SAFE_TOP = saved.top;
        // The singletons go while the test's store is still installed, before the earlier one
        // returns.
        LocaleManager::resetInstance();
        DataManager::resetInstance();
        engine::SpriteFrameCache::resetInstance();
        engine::SettingsStore::installShared(std::move(previousStore));
        PopupAnimationTest::TearDown();
    }
    NotiBar* showNotice(const std::string& text) {
        NotiBar* bar = NotiBar::create();
        scene->addChild(bar, 11001);
        bar->show(text);
        return bar;
    }
    // Looks through the scene rather than at a bar pointer, which must not be used once the bar
    // has removed itself.
    int bars() const {
        int n = 0;
        for (engine::Node* child : scene->getChildren())
            if (dynamic_cast<NotiBar*>(child)) ++n;
        return n;
    }

    struct Metrics { engine::Size size; engine::Vec2 centre; float top; } saved;
    std::unique_ptr<engine::SettingsStore> previousStore;
};

TEST_F(NotiBarTest, ANoticeDropsInWaitsRisesAndRemovesItself) {
    NotiBar* bar = showNotice("A new character has joined!");
    EXPECT_EQ(bar->getContentSize(), engine::Size(600, 120));
    EXPECT_EQ(bar->getLabel()->getString(), "A new character has joined!");
    EXPECT_EQ(bar->getLabel()->getFontName(), Game::getTxtFontName(false));
    EXPECT_EQ(bar->getLabel()->getTextColor(), engine::Color4B(165, 245, 22, 255));
    const float above = 1136 + 120;
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->getPosition(), engine::Vec2(320, above));

    struct Step { double at; float y; };  // y < 0: only "between the two"
    // The moments lie on either side of the changes: down by 0.42 s, still resting at 2.39, up by
    // 2.82, and waiting out of view at 3.25 before removal.
    constexpr Step kSteps[] = {{0.2, -1}, {0.42, 1100}, {1.5, 1100}, {2.39, 1100}, {2.6, -1}, {2.82, 1256}, {3.25, 1256}};
    for (const auto& s : kSteps) {
        runTo(s.at);
        // Stops the case if the bar has gone, since the lines below use its pointer.
        ASSERT_EQ(bars(), 1) << s.at;
        if (s.y < 0) {
            EXPECT_GT(bar->getPositionY(), 1100) << s.at;
            EXPECT_LT(bar->getPositionY(), above) << s.at;
        } else {
            EXPECT_FLOAT_EQ(bar->getPositionY(), s.y) << s.at;
        }
        EXPECT_FLOAT_EQ(bar->getPositionX(), 320);
    }
    runTo(3.35);
    EXPECT_EQ(bars(), 0);
}

TEST_F(NotiBarTest, TwoNoticesInARowAreTwoBars) {
    NotiBar* first = showNotice("first");
    runTo(0.2);
    NotiBar* second = showNotice("second");
    // The second bar is 0.5 s old, so its drop is over while the first still rests at the same
    // place.
    runTo(0.7);
    EXPECT_EQ(bars(), 2);
    EXPECT_FLOAT_EQ(first->getPositionY(), 1100);
    EXPECT_FLOAT_EQ(second->getPositionY(), 1100);
    runTo(3.4);
    EXPECT_EQ(bars(), 1);  // the first has gone, the second lingers
    runTo(3.6);
    EXPECT_EQ(bars(), 0);
}

}  // namespace

/*
 * Sends made-up gestures through the engine's touch dispatcher and compares what a listener hears
 * with the exact touch id, point and frame expected. The first tests drive a Finger by hand,
 * calling step before each frame, because a hold or a swipe goes on only as time is fed to it. The
 * later ones use the free functions, which find nodes by name and run the frames they need
 * themselves. Buttons and battle pages come from the shared fixture.
 */
#include "app/autoplay/Finger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AutoplayFixture.h"
#include "app/autoplay/Touches.h"

using autoplay::Finger;
using engine::Vec2;

namespace {

class FingerTest : public AutoplayTest {
protected:
    void SetUp() override {
        AutoplayTest::SetUp();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // The began handler has to return true to claim the touch, otherwise the dispatcher would
        // send this listener no move or end. That is why note returns a value.
        listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return note("began", t); };
        listener->onTouchMoved = [this](engine::Touch* t, engine::Event*) { note("moved", t); };
        listener->onTouchEnded = [this](engine::Touch* t, engine::Event*) { note("ended", t); };
        listener->onTouchCancelled = [this](engine::Touch* t, engine::Event*) { note("cancelled", t); };
        // A positive fixed priority comes after the listeners of the scene's nodes, so a touch
        // that a button swallows leaves no entry in seen.
        touches()->addEventListenerWithFixedPriority(listener, 1);
    }
    // One touch event as heard. The frame is the number of frames already run, and the defaulted
    // comparison lets whole lists be checked at once.
    struct Seen {
        std::string what;
        int id;
        Vec2 at;
        long frame;
        bool operator==(const Seen&) const = default;
    };
    bool note(const char* what, engine::Touch* t) {
        seen.push_back({what, t->getId(), t->getLocation(), director->getTotalFrames()});
        return true;
    }
    // Frames as the hosts run them: the finger moves on, then the frame runs.
    void frames(Finger& finger, int n, float dt) {
        // The finger steps before the frame runs, so an event sent in the first round still
        // carries frame 0.
        for (int i = 0; i < n; ++i) {
            finger.step(dt);
            director->mainLoop(dt);
        }
    }
    std::vector<Seen> seen;
};

TEST_F(FingerTest, ATapLandsAndLiftsAtOnceWithItsOwnTouchId) {
    Finger finger;
    finger.tap({120, 340});
    EXPECT_FALSE(finger.isDown());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (Seen{"began", Finger::kTouchId, {120, 340}, 0}));
    EXPECT_EQ(seen[1], (Seen{"ended", Finger::kTouchId, {120, 340}, 0}));
    EXPECT_NE(Finger::kTouchId, 0);  // 0 is the window's mouse
}

// Two steps of 0.25 s make up the 0.5 s exactly, as both are exact in binary. The second step
// lifts the finger after one frame has run, hence frame 1.
TEST_F(FingerTest, AHoldLiftsOnceItsTimeHasPassedOverFrames) {
    Finger finger;
    finger.hold({50, 60}, 0.5f);
    frames(finger, 1, 0.25f);
    EXPECT_TRUE(finger.isDown());
    EXPECT_TRUE(touches()->isTouchDown(Finger::kTouchId));
    frames(finger, 1, 0.25f);
    EXPECT_FALSE(finger.isDown());
    EXPECT_EQ(seen, (std::vector<Seen>{{"began", Finger::kTouchId, {50, 60}, 0},
                                       {"ended", Finger::kTouchId, {50, 60}, 1}}));
}

// Half a second in steps of 0.125 s gives four moves, each 200 / 4 = 50 points. The last move and
// the lift fall in the same step, and the two frames left over add nothing.
TEST_F(FingerTest, ASwipeMovesEveryFrameAndLiftsAtItsEnd) {
    Finger finger;
    finger.swipe({100, 500}, {300, 500}, 0.5f);
    frames(finger, 6, 0.125f);
    const std::vector<Seen> expected = {
        {"began", Finger::kTouchId, {100, 500}, 0}, {"moved", Finger::kTouchId, {150, 500}, 0},
        {"moved", Finger::kTouchId, {200, 500}, 1}, {"moved", Finger::kTouchId, {250, 500}, 2},
        {"moved", Finger::kTouchId, {300, 500}, 3}, {"ended", Finger::kTouchId, {300, 500}, 3}};
    EXPECT_EQ(seen, expected);
}

TEST_F(FingerTest, ANewGestureLiftsTheOneInProgressFirstAndLiftEndsItEarly) {
    Finger finger(5);
    finger.hold({10, 10}, 3);
    finger.tap({20, 20});
    // Lifted before any step, so the swipe ends at x 30 where it began and never moves towards 60.
    finger.swipe({30, 30}, {60, 30}, 1);
    finger.lift();
    finger.lift();  // lifting a finger that is up does nothing
    std::vector<std::string> kinds;
    for (const auto& s : seen) kinds.push_back(s.what + "@" + std::to_string(static_cast<int>(s.at.x)));
    EXPECT_EQ(kinds, (std::vector<std::string>{"began@10", "ended@10", "began@20", "ended@20", "began@30",
                                               "ended@30"}));
    for (const auto& s : seen) EXPECT_EQ(s.id, 5);
}

TEST_F(FingerTest, ASwipeOverFramesTurnsAPage) {
    makeBattle(3);
    // The page index is checked straight after this call, so the swipe has run its own frames by
    // then. The 60 frames that follow let the page slide fully into place.
    autoplay::swipe({500, kViewY + 150}, {200, kViewY + 150}, 0.2f);
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    runFrames(60);
    EXPECT_EQ(view->getInnerContainerPosition().x, -kPageWidth);
}

TEST_F(FingerTest, TapsByNameLandOnTheShownCentreAndNeverOnWhatDoesNotShow) {
    button("headerMenu", {600, 300});  // x 550..650: 550..640 on the screen
    button("hiddenClose", {300, 300})->setVisible(false);
    button("offClose", {300, 300})->setEnabled(false);
    EXPECT_FALSE(autoplay::tapNode("hiddenClose"));
    EXPECT_FALSE(autoplay::tapNode("offClose"));
    EXPECT_FALSE(autoplay::tapNode("absent"));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(autoplay::findShownNode("offClose")->getName(), "offClose");  // shown, not tappable
    EXPECT_EQ(autoplay::findShownNode("hiddenClose"), nullptr);

    EXPECT_TRUE(autoplay::tapNode("headerMenu"));
    EXPECT_EQ(clicks, std::vector<std::string>{"headerMenu"});
    // The button swallows its touch: the screen-wide listener below never hears of it.
    EXPECT_TRUE(seen.empty());
    // 595 is the middle of the part on the screen, (550 + 640) / 2, and not the button's own
    // centre at 600.
    autoplay::tapPoint({595, 300});
    ASSERT_EQ(clicks.size(), 2u);
}

TEST_F(FingerTest, AHoldByPointRunsTheFramesItTakes) {
    const long before = director->getTotalFrames();
    autoplay::holdPoint({10, 10}, 0.5f, 0.125f);
    // 0.5 s in frames of 0.125 s is four frames, with the lift falling within them.
    EXPECT_EQ(director->getTotalFrames() - before, 4);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].what, "ended");
}

}  // namespace

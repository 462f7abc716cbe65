/*
 * Plays timed actions on nodes in the fixture's scene and checks where they leave the node, mostly
 * at several frame lengths. Tables pair a factory for an action with checks on the node, and a
 * test walks each table with a fresh node per run, because running an action changes the node. The
 * tables cover exact end values, halfway values, "by" actions running together, and reversal. The
 * tests between and after them cover sequences, spawns, clones, repeats, blinking and actions
 * aimed at another node.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class IntervalActionsTest : public EngineTest {
protected:
    Node* addNode() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
    // Runs frames of dt until the node has no action left; returns the game time it took.
    double runUntilIdle(Node* n, float dt) {
        // Time is added in whole frames, so the result is a multiple of dt and can exceed the
        // action's duration. The loop limit keeps an endless action from hanging the test.
        double t = 0;
        for (int i = 0; i < 100000 && n->getNumberOfRunningActions() > 0; ++i) {
            director->mainLoop(dt);
            t += dt;
        }
        return t;
    }
};

// The range goes from fine steps to frames longer than many of the actions: 0.5 s takes 30 frames
// at 1/60 but is over within a single frame of 1 s.
const float kFrameLengths[] = {1.0f / 60, 1.0f / 30, 0.07f, 0.25f, 1.0f};

// The number of whole frames an action of `duration` needs at `dt`, as game time.
double framesFor(double duration, float dt) { return std::ceil(duration / dt - 1e-6) * dt; }

struct EndCase {
    const char* name;
    // Must match the duration used in make, because the expected running time is worked out from
    // this field.
    float duration;
    std::function<void(Node*)> prepare;
    std::function<FiniteTimeAction*()> make;
    std::function<void(Node*)> expectEnd;
};

// Compares each coordinate without tolerance, so it suits only results that must be exact.
void expectPosition(Node* n, Vec2 p) {
    EXPECT_EQ(n->getPosition().x, p.x);
    EXPECT_EQ(n->getPosition().y, p.y);
}

// "To" cases expect the given target itself, even where start plus difference would round to a
// neighbouring value, as with the awkward point. "By" cases expect start plus change: the move
// from (10, 20) by (30, -12) ends at (40, 8), and the curve from (100, 100) ends at (30, 100),
// because only its last point counts for the end.
const EndCase kEndCases[] = {
    {"move to", 0.5f, [](Node* n) { n->setPosition(10, 20); },
     [] { return MoveTo::create(0.5f, {123.25f, -40.5f}); },
     [](Node* n) { expectPosition(n, {123.25f, -40.5f}); }},
    {"move to an awkward point", 0.4f, [](Node* n) { n->setPosition(0.1f, 0.7f); },
     [] { return MoveTo::create(0.4f, {0.3f, 1.9f}); },
     [](Node* n) { expectPosition(n, {0.3f, 1.9f}); }},
    {"move by", 0.5f, [](Node* n) { n->setPosition(10, 20); },
     [] { return MoveBy::create(0.5f, {30, -12}); }, [](Node* n) { expectPosition(n, {40, 8}); }},
    {"jump by, one hop down", 4, [](Node*) {}, [] { return JumpBy::create(4, {160, 0}, -30, 1); },
     [](Node* n) { expectPosition(n, {160, 0}); }},
    {"jump to, three hops", 0.4f, [](Node* n) { n->setPosition(-5, 5); },
     [] { return JumpTo::create(0.4f, {50.5f, 70.25f}, 20, 3); },
     [](Node* n) { expectPosition(n, {50.5f, 70.25f}); }},
    {"curve by (death hop)", 0.5f, [](Node* n) { n->setPosition(100, 100); },
     [] { return BezierBy::create(0.5f, {{-30, 30}, {-40, 30}, {-70, 0}}); },
     [](Node* n) { expectPosition(n, {30, 100}); }},
    {"curve to", 0.5f, [](Node* n) { n->setPosition(1, 2); },
     [] { return BezierTo::create(0.5f, {{0, 50}, {50, 50}, {77.7f, -3.3f}}); },
     [](Node* n) { expectPosition(n, {77.7f, -3.3f}); }},
    {"scale to", 0.3f, [](Node*) {}, [] { return ScaleTo::create(0.3f, 0.8f); },
     [](Node* n) {
         EXPECT_EQ(n->getScaleX(), 0.8f);
         EXPECT_EQ(n->getScaleY(), 0.8f);
     }},
    {"scale to x and y", 0.3f, [](Node* n) { n->setScale(0.1f); },
     [] { return ScaleTo::create(0.3f, 1.15f, 1.05f); },
     [](Node* n) {
         EXPECT_EQ(n->getScaleX(), 1.15f);
         EXPECT_EQ(n->getScaleY(), 1.05f);
     }},
    {"scale by", 0.3f, [](Node* n) { n->setScale(1.5f, 1); },
     [] { return ScaleBy::create(0.3f, 2, 0.5f); },
     [](Node* n) {
         // Scaling by a factor multiplies each axis on its own: 1.5 · 2 = 3 and 1 · 0.5 = 0.5.
         EXPECT_EQ(n->getScaleX(), 3);
         EXPECT_EQ(n->getScaleY(), 0.5f);
     }},
    {"rotate to 720", 1, [](Node*) {}, [] { return RotateTo::create(1, 720); },
     [](Node* n) { EXPECT_EQ(n->getRotation(), 720); }},
    {"rotate by", 0.3f, [](Node* n) { n->setRotation(5); }, [] { return RotateBy::create(0.3f, -10); },
     [](Node* n) { EXPECT_EQ(n->getRotation(), -5); }},
    {"fade to", 1, [](Node* n) { n->setOpacity(0); }, [] { return FadeTo::create(1, 250); },
     [](Node* n) { EXPECT_EQ(n->getOpacity(), 250); }},
    {"fade in", 0.5f, [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(0.5f); },
     [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
    {"fade out", 0.4f, [](Node*) {}, [] { return FadeOut::create(0.4f); },
     [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
    {"tint to yellow", 0.3f, [](Node*) {}, [] { return TintTo::create(0.3f, 255, 255, 0); },
     [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(255, 255, 0)); }},
    {"tint by darkening", 0.3f, [](Node*) {}, [] { return TintBy::create(0.3f, -255, -255, -255); },
     [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(0, 0, 0)); }},
    {"blink", 0.5f, [](Node*) {}, [] { return Blink::create(0.5f, 3); },
     [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
    {"eased move (back out)", 0.25f, [](Node*) {},
     [] { return EaseBackOut::create(MoveTo::create(0.25f, {64.3f, 12.1f})); },
     [](Node* n) { expectPosition(n, {64.3f, 12.1f}); }},
    {"eased scale (back in) to 0", 1 / 3.0f, [](Node*) {},
     [] { return EaseBackIn::create(ScaleTo::create(1 / 3.0f, 0)); },
     [](Node* n) { EXPECT_EQ(n->getScale(), 0); }},
};

TEST_F(IntervalActionsTest, EveryFamilyEndsExactlyOnItsTargetAtAnyFrameLength) {
    for (const auto& c : kEndCases) {
        for (float dt : kFrameLengths) {
            SCOPED_TRACE(std::string(c.name) + " at dt " + std::to_string(dt));
            Node* n = addNode();
            c.prepare(n);
            n->runAction(c.make());
            double took = runUntilIdle(n, dt);
            // The finish falls on a frame boundary: 0.4 s at 0.07 needs 5.7 frames, so 6 are run
            // and 0.42 s pass.
            EXPECT_NEAR(took, framesFor(c.duration, dt), 1e-6);
            c.expectEnd(n);
            n->removeFromParent();
        }
    }
}

// Each case is stepped by hand to the middle of its time.
struct HalfwayCase {
    const char* name;
    std::function<void(Node*)> prepare;
    std::function<ActionInterval*()> make;
    std::function<void(Node*)> expectHalfway;
};

// The actions last 2 s and are checked after 1 s, so linear ones show the mean of start and end:
// opacity 100 and 200 give 150. The rotation case first brings 370 degrees down to 10, and halfway
// from 10 to 30 is 20; without that step it would be 200. Two jumps have the middle as their
// common landing, so the height there is 0.
const HalfwayCase kHalfway[] = {
    {"move by", [](Node* n) { n->setPosition(10, 10); }, [] { return MoveBy::create(2, {100, -50}); },
     [](Node* n) { expectPosition(n, {60, -15}); }},
    {"a single jump peaks at its height in the middle", [](Node*) {},
     [] { return JumpBy::create(2, {100, 0}, 30, 1); }, [](Node* n) { expectPosition(n, {50, 30}); }},
    {"two jumps touch the ground in the middle", [](Node*) {},
     [] { return JumpBy::create(2, {100, 0}, 30, 2); }, [](Node* n) { expectPosition(n, {50, 0}); }},
    {"curve", [](Node*) {}, [] { return BezierBy::create(2, {{0, 40}, {80, 40}, {80, 0}}); },
     // (3·(0,40) + 3·(80,40) + (80,0)) / 8
     [](Node* n) { expectPosition(n, {40, 30}); }},
    {"scale to starts from the node's scale", [](Node* n) { n->setScale(3); },
     [] { return ScaleTo::create(2, 1); }, [](Node* n) { EXPECT_EQ(n->getScale(), 2); }},
    {"rotate to starts from the node's angle within one turn", [](Node* n) { n->setRotation(370); },
     [] { return RotateTo::create(2, 30); }, [](Node* n) { EXPECT_EQ(n->getRotation(), 20); }},
    {"fade to starts from the node's opacity", [](Node* n) { n->setOpacity(100); },
     [] { return FadeTo::create(2, 200); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 150); }},
    {"tint to starts from the node's colour", [](Node* n) { n->setColor({100, 0, 200}); },
     [] { return TintTo::create(2, 200, 100, 0); },
     [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(150, 50, 100)); }},
    {"tint by", [](Node* n) { n->setColor({100, 100, 100}); }, [] { return TintBy::create(2, 50, -50, 0); },
     [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(125, 75, 100)); }},
};

TEST_F(IntervalActionsTest, HalfwayValues) {
    for (const auto& c : kHalfway) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        c.prepare(n);
        ActionInterval* a = c.make();
        // The action is stepped directly instead of being handed to the node, so the test holds
        // its own reference until it is done.
        a->retain();
        // Starting reads the node's current values, which is why prepare has to come first.
        a->startWithTarget(n);
        a->step(1);
        c.expectHalfway(n);
        a->stop();
        a->release();
    }
}

// Two "by" actions of one kind run on one node at the same time, with different lengths.
struct ComposeCase {
    const char* name;
    std::function<FiniteTimeAction*()> first, second;
    std::function<void(Node*)> expectEnd;
};

// The lengths differ, so one action carries on alone after the other has ended and must keep what
// that one added. The expected ends are the sums of both changes: (10, 0) and (5, -20) give (15,
// -20), and the tints take white down to 255 - 150 = 105 red and 245 green.
const ComposeCase kCompose[] = {
    {"moves", [] { return MoveBy::create(0.3f, {10, 0}); }, [] { return MoveBy::create(0.5f, {5, -20}); },
     [](Node* n) {
         // A tolerance is needed here, unlike for a single action: both actions add to the
         // position step by step, and rounding builds up.
         EXPECT_NEAR(n->getPositionX(), 15, 1e-4);
         EXPECT_NEAR(n->getPositionY(), -20, 1e-4);
     }},
    {"a move and a jump", [] { return MoveBy::create(0.2f, {0, 40}); },
     [] { return JumpBy::create(0.5f, {100, 0}, 25, 2); },
     [](Node* n) {
         EXPECT_NEAR(n->getPositionX(), 100, 1e-4);
         EXPECT_NEAR(n->getPositionY(), 40, 1e-4);
     }},
    {"a move and a curve", [] { return MoveBy::create(0.5f, {-10, 0}); },
     [] { return BezierBy::create(0.3f, {{0, 30}, {20, 30}, {20, 0}}); },
     [](Node* n) {
         EXPECT_NEAR(n->getPositionX(), 10, 1e-4);
         EXPECT_NEAR(n->getPositionY(), 0, 1e-4);
     }},
    {"turns", [] { return RotateBy::create(3, 360); }, [] { return RotateBy::create(0.5f, 5); },
     [](Node* n) { EXPECT_NEAR(n->getRotation(), 365, 1e-3); }},
    {"tints", [] { return TintBy::create(0.3f, -100, 0, 0); }, [] { return TintBy::create(0.2f, -50, -10, 0); },
     [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(105, 245, 255)); }},
};

TEST_F(IntervalActionsTest, ByActionsAddUpWhenRunTogether) {
    for (const auto& c : kCompose) {
        for (float dt : kFrameLengths) {
            SCOPED_TRACE(std::string(c.name) + " at dt " + std::to_string(dt));
            Node* n = addNode();
            n->runAction(c.first());
            n->runAction(c.second());
            runUntilIdle(n, dt);
            c.expectEnd(n);
            n->removeFromParent();
        }
    }
}

TEST_F(IntervalActionsTest, AMoveByCarriesOnFromWhereverTheGamePutTheNode) {
    Node* n = addNode();
    n->runAction(MoveBy::create(1, {100, 0}));
    runFrames(30, 1.0f / 60);  // half way: x = 50
    // The remaining half adds its 50 to the new x of 0. An action that worked from its original
    // start would jump back to the old path and end at 100, and would also lose the new y.
    n->setPosition(0, 200);
    runFrames(30, 1.0f / 60);
    EXPECT_NEAR(n->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 200, 1e-3);
}

TEST_F(IntervalActionsTest, SequenceOfTwoFadesEndsAtTheSumOfTheirTimes) {
    for (float dt : kFrameLengths) {
        SCOPED_TRACE("dt " + std::to_string(dt));
        Node* n = addNode();
        n->setOpacity(0);
        double clock = 0, firstDone = -1, done = -1;
        uint8_t afterFirst = 0;
        // The callbacks capture locals by reference. That holds because the loop below runs them
        // before this iteration's variables go away.
        n->runAction(Sequence::create(FadeTo::create(0.1f, 100), CallFunc::create([&] {
                                          firstDone = clock;
                                          // Read inside the callback, because with a long frame
                                          // the second fade may run in the very same frame and the
                                          // value 100 would be gone afterwards.
                                          afterFirst = n->getOpacity();
                                      }),
                                      FadeTo::create(0.05f, 200), CallFunc::create([&] { done = clock; })));
        while (done < 0 && clock < 5) {
            // The clock moves before the frame runs, so a callback sees the time at which its
            // frame ends, the same measure that framesFor gives.
            clock += dt;
            director->mainLoop(dt);
        }
        EXPECT_NEAR(firstDone, framesFor(0.1, dt), 1e-6);
        // At 0.25 s per frame both callbacks come in the first frame, which works only if time
        // left over from the first fade goes to the second. At 0.07 they come after 2 and 3
        // frames.
        EXPECT_NEAR(done, framesFor(0.15, dt), 1e-6);
        EXPECT_EQ(afterFirst, 100);
        EXPECT_EQ(n->getOpacity(), 200);
        n->removeFromParent();
    }
}

TEST_F(IntervalActionsTest, SequenceHandsLeftoverTimeToTheNextAction) {
    // 0.15 s: the first move ends after 0.1 s and the second runs for the remaining 0.05 s.
    Node* n = addNode();
    n->runAction(Sequence::create(MoveBy::create(0.1f, {10, 0}), MoveBy::create(0.1f, {0, 10})));
    director->mainLoop(0.15f);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(n->getPositionY(), 5, 1e-4);
}

TEST_F(IntervalActionsTest, SpawnOfTintAndFadeEndsWithBothAtTheirTargets) {
    for (float dt : kFrameLengths) {
        SCOPED_TRACE("dt " + std::to_string(dt));
        Node* n = addNode();
        n->setOpacity(0);
        // A spawn lasts as long as its longest part: the fade is finished at 0.2 s, but the second
        // tint waits until 0.3 s, so the total is 0.5 s.
        n->runAction(Sequence::create(Spawn::create(TintTo::create(0.3f, 255, 255, 0), FadeIn::create(0.2f)),
                                      TintTo::create(0.2f, 255, 255, 255)));
        double took = runUntilIdle(n, dt);
        EXPECT_NEAR(took, framesFor(0.5, dt), 1e-6);
        EXPECT_EQ(n->getOpacity(), 255);
        EXPECT_EQ(n->getColor(), Color3B::white());
        n->removeFromParent();
    }
}

// An action followed by its reverse leaves the node as it found it.
struct ReverseCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
};

// The changes are chosen so that nothing is lost on the way: the tint takes (100, 150, 200) to
// (40, 170, 100), which stays within 0 to 255, and the scale factors are not zero.
const ReverseCase kReversible[] = {
    {"move by", [] { return MoveBy::create(0.3f, {12, -7}); }},
    {"jump by", [] { return JumpBy::create(0.4f, {160, 0}, -30, 1); }},
    {"curve by", [] { return BezierBy::create(0.5f, {{-30, 30}, {-40, 30}, {-70, 0}}); }},
    {"scale by", [] { return ScaleBy::create(0.2f, 2, 0.5f); }},
    {"rotate by", [] { return RotateBy::create(0.3f, 45); }},
    {"tint by", [] { return TintBy::create(0.3f, -60, 20, -100); }},
    {"blink", [] { return Blink::create(0.3f, 2); }},
    {"eased move by", [] { return EaseCubicOut::create(MoveBy::create(0.3f, {50, 0})); }},
    {"sequence of moves", [] { return Sequence::create(MoveBy::create(0.1f, {5, 0}), RotateBy::create(0.1f, 9)); }},
};

TEST_F(IntervalActionsTest, ReverseUndoes) {
    for (const auto& c : kReversible) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        // Scale, angle, colour and position all differ from a new node's values, so a reverse that
        // merely reset the node would be caught.
        n->setPosition(20, 30);
        n->setScale(1.5f);
        n->setRotation(10);
        n->setColor({100, 150, 200});
        FiniteTimeAction* a = c.make();
        // The reverse is made before the action has run, so it can depend only on the action's own
        // settings and not on anything read from the node.
        FiniteTimeAction* r = a->reverse();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->getDuration(), a->getDuration());
        // Both run in one sequence, so the reverse starts from exactly the state the action left
        // behind.
        n->runAction(Sequence::create(a, r));
        runUntilIdle(n, 1.0f / 60);
        EXPECT_NEAR(n->getPositionX(), 20, 1e-3);
        EXPECT_NEAR(n->getPositionY(), 30, 1e-3);
        EXPECT_NEAR(n->getScaleX(), 1.5f, 1e-5);
        EXPECT_NEAR(n->getScaleY(), 1.5f, 1e-5);
        EXPECT_NEAR(n->getRotation(), 10, 1e-3);
        EXPECT_EQ(n->getColor(), Color3B(100, 150, 200));
        EXPECT_TRUE(n->isVisible());
        n->removeFromParent();
    }
}

TEST_F(IntervalActionsTest, FadeInAndFadeOutAreEachOthersReverse) {
    Node* n = addNode();
    n->runAction(Sequence::create(FadeOut::create(0.2f), FadeOut::create(0.2f)->reverse()));
    // Twelve frames are the 0.2 s of the first fade, so the check falls on the turning point.
    runFrames(12, 1.0f / 60);
    EXPECT_EQ(n->getOpacity(), 0);
    runUntilIdle(n, 1.0f / 60);
    EXPECT_EQ(n->getOpacity(), 255);
    // The cast checks the type of the reverse, which the opacity alone would not reveal.
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1)->reverse()), nullptr);
}

// A "to" action knows its destination but not where it came from, so there is nothing to go back
// to, and null is returned.
TEST_F(IntervalActionsTest, ToActionsAndZeroScalesHaveNoReverse) {
    EXPECT_EQ(MoveTo::create(1, {1, 1})->reverse(), nullptr);
    EXPECT_EQ(JumpTo::create(1, {1, 1}, 5, 1)->reverse(), nullptr);
    EXPECT_EQ(BezierTo::create(1, {})->reverse(), nullptr);
    EXPECT_EQ(ScaleTo::create(1, 2)->reverse(), nullptr);
    // Undoing a factor of 0 would mean dividing by 0.
    EXPECT_EQ(ScaleBy::create(1, 0)->reverse(), nullptr);
    // One part without a reverse is enough to leave the whole sequence without one.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {1, 0}), MoveTo::create(1, {0, 0}))->reverse(), nullptr);
}

TEST_F(IntervalActionsTest, AClonePlaysTheSameAndIsIndependent) {
    FiniteTimeAction* original = Sequence::create(MoveTo::create(0.2f, {50, 0}), RotateTo::create(0.1f, 90),
                                                  ScaleBy::create(0.1f, 2), TintBy::create(0.1f, -10, 0, 0));
    Node* a = addNode();
    Node* b = addNode();
    b->setPosition(-100, -100);
    a->runAction(original);
    // The clone is taken after the original was given to the first node, so it must not bring that
    // node along. It runs from a different position, yet ends at the same point.
    b->runAction(original->clone());
    // Waiting for one node is enough: both sequences have equal length and start in the same
    // frame.
    runUntilIdle(a, 0.07f);
    for (Node* n : {a, b}) {
        expectPosition(n, {50, 0});
        EXPECT_EQ(n->getRotation(), 90);
        EXPECT_EQ(n->getScale(), 2);
        EXPECT_EQ(n->getColor(), Color3B(245, 255, 255));
    }
}

TEST_F(IntervalActionsTest, RotateToRepeatedForeverKeepsSpinning) {
    Node* light = addNode();
    light->runAction(RepeatForever::create(RotateTo::create(1, 720)));
    runFrames(90, 1.0f / 60);  // one and a half rounds: the second round is half way
    // The first round ends at 720, which counts as 0 within one turn, so the second round again
    // runs from 0 to 720 and is at 360 half way. If the second round started from 720 itself, the
    // light would stand still.
    EXPECT_NEAR(light->getRotation(), 360, 1e-2);
}

TEST_F(IntervalActionsTest, BlinkHidesAndShowsAndRestoresWhenStopped) {
    Node* n = addNode();
    Action* blink = n->runAction(Blink::create(1, 2));
    // Each blink is hidden for its first half: checked in the middle of each quarter.
    director->mainLoop(0.125f);
    EXPECT_FALSE(n->isVisible());
    // Two blinks in 1 s hide the node from 0 to 0.25 and from 0.5 to 0.75. The first check was at
    // 0.125, and these follow at 0.375, 0.625 and 0.875.
    const bool expected[] = {true, false, true};
    for (bool visible : expected) {
        director->mainLoop(0.25f);
        EXPECT_EQ(n->isVisible(), visible);
    }
    director->mainLoop(0.1f);
    // At 0.975 s the blink is still running and the node is shown. Hiding it by hand makes sure
    // that the stop itself brings back the visibility from before the blink.
    n->setVisible(false);
    n->stopAction(blink);
    EXPECT_TRUE(n->isVisible());

    // A hidden node blinks and ends hidden.
    n->setVisible(false);
    n->runAction(Blink::create(0.2f, 1));
    runUntilIdle(n, 1.0f / 60);
    EXPECT_FALSE(n->isVisible());
}

TEST_F(IntervalActionsTest, TargetedActionChangesTheOtherNodeInsideTheRunnersSequence) {
    Node* root = addNode();
    Node* frame = Node::create();
    root->addChild(frame);
    frame->setScale(0);
    bool presented = false;
    // The targeted actions belong to the root's sequence, but their changes go to the frame. The
    // root's own scale therefore has to stay at 1, while its running time includes the 0.3 s of
    // the frame's growth.
    root->runAction(Sequence::create(CallFunc::create([&] { presented = true; }),
                                     TargetedAction::create(frame, EaseBackOut::create(ScaleTo::create(0.3f, 1))),
                                     TargetedAction::create(frame, Hide::create())));
    double took = runUntilIdle(root, 1.0f / 60);
    EXPECT_TRUE(presented);
    EXPECT_NEAR(took, framesFor(0.3, 1.0f / 60), 1e-6);
    EXPECT_EQ(frame->getScale(), 1);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(root->getScale(), 1);

    // Eased from outside, and reversed.
    auto* shrink = TargetedAction::create(frame, ScaleTo::create(0.2f, 0));
    // The ease wraps the targeted action from outside, so the curve has to pass through it to the
    // scaling inside.
    root->runAction(EaseBackIn::create(shrink));
    runUntilIdle(root, 0.07f);
    EXPECT_EQ(frame->getScale(), 0);
    auto* grow = TargetedAction::create(frame, ScaleBy::create(0.1f, 2));
    // The frame was left at scale 0, where multiplying changes nothing. It is set before the
    // action starts, and so the scale goes from 1 to 2 and back.
    frame->setScale(1);
    root->runAction(Sequence::create(grow, grow->reverse()));
    runUntilIdle(root, 1.0f / 60);
    EXPECT_NEAR(frame->getScale(), 1, 1e-5);
}

TEST_F(IntervalActionsTest, TargetedActionKeepsItsTargetAliveWhenTheTargetLeaves) {
    Node* root = addNode();
    Node* frame = Node::create();
    root->addChild(frame);
    root->runAction(Sequence::create(DelayTime::create(0.05f),
                                     TargetedAction::create(frame, ScaleTo::create(0.1f, 3))));
    // One frame leaves the sequence in its 0.05 s delay, so the frame node is removed before the
    // action aimed at it has even started.
    runFrames(1);
    frame->removeFromParent();  // the action is now the frame's only owner
    // The scaling now runs on a node without a parent, and the root's sequence must still come to
    // its end.
    runUntilIdle(root, 1.0f / 60);
    EXPECT_EQ(root->getNumberOfRunningActions(), 0);
}

TEST_F(IntervalActionsTest, EasedMoveOvershootsAndSettlesExactly) {
    Node* n = addNode();
    n->runAction(EaseBackOut::create(MoveTo::create(1, {100, 0})));
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        director->mainLoop(1.0f / 60);
        // The peak has to be collected during the run, because the final position shows nothing of
        // the overshoot.
        highest = std::max(highest, n->getPositionX());
    }
    EXPECT_GT(highest, 105);
    EXPECT_EQ(n->getPositionX(), 100);

    // An ease-in with a rate lags behind the plain move half way, an ease-out runs ahead.
    Node* in = addNode();
    Node* out = addNode();
    in->runAction(EaseIn::create(MoveBy::create(1, {100, 0}), 3));
    out->runAction(EaseOut::create(MoveBy::create(1, {100, 0}), 9));
    runFrames(30, 1.0f / 60);
    // After half the time the ease-in has covered 0.5^3 = 0.125 of the 100 units, and the ease-out
    // 0.5^(1/9), about 0.926, where a plain move would be at 50.
    EXPECT_NEAR(in->getPositionX(), 12.5f, 1e-3);
    EXPECT_NEAR(out->getPositionX(), 100 * std::pow(0.5f, 1 / 9.0f), 1e-3);
}

}  // namespace

/*
 * Checks the easing curves first as plain functions and then wrapped around real actions. The
 * function tests sample easeValue over time 0 to 1 and look at its exact ends, its range, its
 * steady stretches, known points and the mirror relation between in and out curves. The action
 * tests run eased actions on a node in the fixture's scene, frame by frame, and check that easing
 * changes neither duration nor end point, that reversing works on curve and inner action together,
 * and that a stop reaches the inner action.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/action/Easing.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Curve {
    const char* name;
    EaseCurve curve;
    float parameter;
    // True if the curve is expected to go below 0 or above 1 somewhere between its ends. A wrong
    // flag fails in both directions, since the range test compares it for equality.
    bool overshoots;
};

// The first two tests walk this whole table, so a curve added here gets both the end checks and
// the range check.
const Curve kCurves[] = {
    {"in 1.5", EaseCurve::In, 1.5f, false},
    {"in 3", EaseCurve::In, 3, false},
    {"out 9", EaseCurve::Out, 9, false},
    {"in-out 2", EaseCurve::InOut, 2, false},
    {"exponential in", EaseCurve::ExponentialIn, 0, false},
    {"exponential out", EaseCurve::ExponentialOut, 0, false},
    {"exponential in-out", EaseCurve::ExponentialInOut, 0, false},
    {"back in", EaseCurve::BackIn, 0, true},
    {"back out", EaseCurve::BackOut, 0, true},
    {"back in-out", EaseCurve::BackInOut, 0, true},
    {"bounce in", EaseCurve::BounceIn, 0, false},
    {"bounce out", EaseCurve::BounceOut, 0, false},
    {"bounce in-out", EaseCurve::BounceInOut, 0, false},
    {"sine in", EaseCurve::SineIn, 0, false},
    {"sine out", EaseCurve::SineOut, 0, false},
    {"sine in-out", EaseCurve::SineInOut, 0, false},
    {"cubic in", EaseCurve::CubicIn, 0, false},
    {"cubic out", EaseCurve::CubicOut, 0, false},
    {"cubic in-out", EaseCurve::CubicInOut, 0, false},
    {"elastic in", EaseCurve::ElasticIn, 0.3f, true},
    {"elastic out", EaseCurve::ElasticOut, 0.3f, true},
    {"elastic in-out", EaseCurve::ElasticInOut, 0.45f, true},
};

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (const auto& c : kCurves) {
        SCOPED_TRACE(c.name);
        // The ends are compared without tolerance: an eased action can only land exactly on its
        // target if progress 1 maps to exactly 1.
        EXPECT_EQ(easeValue(c.curve, 0, c.parameter), 0.0f);
        EXPECT_EQ(easeValue(c.curve, 1, c.parameter), 1.0f);
        // Outside the range it holds its ends.
        EXPECT_EQ(easeValue(c.curve, -0.5f, c.parameter), 0.0f);
        EXPECT_EQ(easeValue(c.curve, 1.5f, c.parameter), 1.0f);
        // Close to the ends it is close to them: no jump at either end (a power-out curve
        // leaves 0 steeply, but without a jump).
        if (c.curve != EaseCurve::Out) {
            // A power-out curve is t^(1/parameter), so for "out 9" the value at 0.0001 is already
            // about 0.36, far outside this tolerance.
            EXPECT_NEAR(easeValue(c.curve, 1e-4f, c.parameter), 0, 0.02);
        }
        EXPECT_NEAR(easeValue(c.curve, 1 - 1e-4f, c.parameter), 1, 0.02);
    }
}

TEST(EasingTest, OnlyBackAndElasticCurvesLeaveTheRange) {
    for (const auto& c : kCurves) {
        SCOPED_TRACE(c.name);
        // Starting at the ends of the range means that a curve staying inside leaves both values
        // untouched, and only an excursion moves them.
        float lowest = 0, highest = 1;
        for (int i = 0; i <= 1000; ++i) {
            float v = easeValue(c.curve, static_cast<float>(i) / 1000, c.parameter);
            // NaN has to be caught here: its comparisons are false, so the min and max below would
            // keep their old values and the bad sample would go unnoticed.
            ASSERT_TRUE(std::isfinite(v));
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        // The margin of 0.0001 keeps plain rounding near 0 or 1 from counting as an overshoot.
        bool leaves = lowest < -1e-4f || highest > 1 + 1e-4f;
        EXPECT_EQ(leaves, c.overshoots);
    }
}

TEST(EasingTest, BackCurvesOvershootOnTheirSide) {
    struct Case { EaseCurve curve; bool below; bool above; };
    const Case cases[] = {{EaseCurve::BackIn, true, false},
                          {EaseCurve::BackOut, false, true},
                          {EaseCurve::BackInOut, true, true}};
    for (const auto& c : cases) {
        float lowest = 0, highest = 1;
        for (int i = 0; i <= 1000; ++i) {
            float v = easeValue(c.curve, static_cast<float>(i) / 1000);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        // The side that a curve should not cross keeps its starting value of 0 or 1, or moves by
        // less than 0.05, and so compares as false.
        EXPECT_EQ(lowest < -0.05f, c.below) << static_cast<int>(c.curve);
        EXPECT_EQ(highest > 1.05f, c.above) << static_cast<int>(c.curve);
        // About a tenth of the way, as the usual back curve.
        EXPECT_GT(lowest, -0.12f);
        EXPECT_LT(highest, 1.12f);
    }
}

TEST(EasingTest, BounceOutRisesSteadilyIntoItsLastLanding) {
    // From the top of the last, smallest bounce down to the ground.
    const float lastTop = 2.625f / 2.75f;
    // The top of the last bounce lies 1/64 below the ground value of 1. It is also the first value
    // to compare with, so the loop starts one step later.
    float previous = easeValue(EaseCurve::BounceOut, lastTop);
    EXPECT_NEAR(previous, 0.984375f, 1e-5);
    for (float t = lastTop + 0.001f; t <= 1.0f; t += 0.001f) {
        float v = easeValue(EaseCurve::BounceOut, t);
        EXPECT_GE(v, previous) << t;
        EXPECT_LE(v, 1.0f) << t;
        previous = v;
    }
    // It touches the ground at each landing and falls back in between.
    EXPECT_NEAR(easeValue(EaseCurve::BounceOut, 1 / 2.75f), 1, 1e-5);
    EXPECT_NEAR(easeValue(EaseCurve::BounceOut, 2 / 2.75f), 1, 1e-5);
    // This is midway between the landings at 1/2.75 and 2/2.75, so the value must be clearly below
    // 1.
    EXPECT_LT(easeValue(EaseCurve::BounceOut, 1.5f / 2.75f), 0.8f);
    // The bounce in leaves the ground the same way.
    previous = 0;
    // Bounce in is 1 minus bounce out at 1 - t, so the last landing, from about t = 0.955 to 1,
    // becomes the first 0.045 here, still rising.
    for (float t = 0; t <= 1 - lastTop; t += 0.001f) {
        float v = easeValue(EaseCurve::BounceIn, t);
        EXPECT_GE(v, previous) << t;
        previous = v;
    }
}

TEST(EasingTest, KnownValues) {
    struct Case { EaseCurve curve; float parameter; float t; float value; };
    // The powers can be worked out by hand: in is t^p, so 0.5^3 = 0.125; out is t^(1/p), so
    // 0.25^(1/2) = 0.5; in-out at 0.25 is (2 · 0.25)^2 / 2 = 0.125, and at 0.75 it is 1 - 0.125 =
    // 0.875. The exponential value is 1 - (2^9 - 1) / (2^10 - 1), about 0.5005.
    const Case cases[] = {
        {EaseCurve::In, 2, 0.5f, 0.25f},          {EaseCurve::In, 3, 0.5f, 0.125f},
        {EaseCurve::Out, 2, 0.25f, 0.5f},         {EaseCurve::InOut, 2, 0.25f, 0.125f},
        {EaseCurve::InOut, 2, 0.75f, 0.875f},     {EaseCurve::CubicIn, 0, 0.5f, 0.125f},
        {EaseCurve::CubicOut, 0, 0.5f, 0.875f},   {EaseCurve::CubicInOut, 0, 0.25f, 0.0625f},
        {EaseCurve::SineOut, 0, 0.5f, std::sqrt(0.5f)}, {EaseCurve::SineInOut, 0, 0.5f, 0.5f},
        {EaseCurve::ExponentialInOut, 0, 0.5f, 0.5f},   {EaseCurve::BackInOut, 0, 0.5f, 0.5f},
        {EaseCurve::BounceInOut, 0, 0.5f, 0.5f},  {EaseCurve::ElasticInOut, 0.45f, 0.5f, 0.5f},
        // Exponential out covers half the way in its first tenth.
        {EaseCurve::ExponentialOut, 0, 0.1f, 1 - 511.0f / 1023},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(easeValue(c.curve, c.t, c.parameter), c.value, 1e-4)
            << static_cast<int>(c.curve) << " at " << c.t;
}

TEST(EasingTest, OutCurvesAreInCurvesPlayedBackwards) {
    const EaseCurve ins[] = {EaseCurve::ExponentialIn, EaseCurve::BackIn, EaseCurve::BounceIn,
                             EaseCurve::SineIn, EaseCurve::CubicIn, EaseCurve::ElasticIn};
    for (EaseCurve in : ins) {
        EaseCurve out = mirroredEase(in);
        // Mirroring twice must lead back to the same curve, so the mapping has to name each pair
        // in both directions.
        EXPECT_EQ(mirroredEase(out), in);
        for (float t = 0; t <= 1; t += 0.05f)
            EXPECT_NEAR(easeValue(out, t, 0.3f), 1 - easeValue(in, 1 - t, 0.3f), 1e-4)
                << static_cast<int>(in) << " at " << t;
    }
    // In-out curves are their own mirror and symmetric about the middle.
    const EaseCurve inOuts[] = {EaseCurve::InOut, EaseCurve::ExponentialInOut, EaseCurve::BackInOut,
                                EaseCurve::BounceInOut, EaseCurve::SineInOut, EaseCurve::CubicInOut};
    for (EaseCurve c : inOuts) {
        EXPECT_EQ(mirroredEase(c), c);
        // Symmetry about the middle means that values at t and 1 - t add up to 1: for the power
        // curve with parameter 2, 0.125 at 0.25 and 0.875 at 0.75.
        for (float t = 0; t <= 1; t += 0.05f)
            EXPECT_NEAR(easeValue(c, t, 2) + easeValue(c, 1 - t, 2), 1, 1e-4)
                << static_cast<int>(c) << " at " << t;
    }
}

class EaseActionTest : public EngineTest {};

TEST_F(EaseActionTest, EasedActionsKeepTheirDurationAndEndOnTarget) {
    // A factory is stored instead of an action because each frame length needs a fresh one. As a
    // plain function pointer it takes only lambdas without captures, and they must spell out the
    // base return type, since function pointers with different return types do not convert.
    struct Case { const char* name; ActionInterval* (*make)(); };
    const Case cases[] = {
        {"back out", []() -> ActionInterval* { return EaseBackOut::create(MoveTo::create(0.4f, {33.3f, 71.1f})); }},
        {"back in", []() -> ActionInterval* { return EaseBackIn::create(MoveTo::create(0.4f, {33.3f, 71.1f})); }},
        {"back in-out", []() -> ActionInterval* { return EaseBackInOut::create(MoveTo::create(0.4f, {33.3f, 71.1f})); }},
        {"bounce out", []() -> ActionInterval* { return EaseBounceOut::create(MoveTo::create(0.4f, {33.3f, 71.1f})); }},
        {"exponential out", []() -> ActionInterval* {
             return EaseExponentialOut::create(MoveTo::create(0.4f, {33.3f, 71.1f}));
         }},
        {"in 3", []() -> ActionInterval* { return EaseIn::create(MoveTo::create(0.4f, {33.3f, 71.1f}), 3); }},
        {"out 9", []() -> ActionInterval* { return EaseOut::create(MoveTo::create(0.4f, {33.3f, 71.1f}), 9); }},
        {"elastic out", []() -> ActionInterval* { return EaseElasticOut::create(MoveTo::create(0.4f, {33.3f, 71.1f})); }},
        {"cubic out of a clone", []() -> ActionInterval* {
             return EaseCubicOut::create(MoveTo::create(0.4f, {33.3f, 71.1f}))->clone();
         }},
    };
    for (const auto& c : cases) {
        for (float dt : {1.0f / 60, 0.03f, 0.15f, 0.5f}) {
            SCOPED_TRACE(std::string(c.name) + " at dt " + std::to_string(dt));
            Node* n = Node::create();
            scene->addChild(n);
            ActionInterval* a = c.make();
            EXPECT_EQ(a->getDuration(), 0.4f);
            n->runAction(a);
            int frames = 0;
            // The cap turns an action that never finishes into a failed frame count instead of a
            // hang.
            while (n->getNumberOfRunningActions() > 0 && frames < 1000) {
                director->mainLoop(dt);
                ++frames;
            }
            // The action ends in the first frame that reaches 0.4 s: 24 frames at 1/60, 14 at
            // 0.03, 3 at 0.15 and 1 at 0.5. Subtracting 1e-6 keeps a quotient that is whole but
            // for rounding from costing an extra frame.
            EXPECT_EQ(frames, static_cast<int>(std::ceil(0.4 / dt - 1e-6)));
            EXPECT_EQ(n->getPosition(), Vec2(33.3f, 71.1f));
            n->removeFromParent();
        }
    }
}

TEST_F(EaseActionTest, ReverseMirrorsTheCurveAndReversesTheAction) {
    ActionEase* reversed = EaseBackOut::create(MoveBy::create(0.3f, {40, 0}))->reverse();
    ASSERT_NE(reversed, nullptr);
    EXPECT_EQ(reversed->getCurve(), EaseCurve::BackIn);
    EaseIn* in = EaseIn::create(MoveBy::create(0.3f, {40, 0}), 1.5f);
    ActionEase* out = in->reverse();
    EXPECT_EQ(out->getCurve(), EaseCurve::Out);
    EXPECT_EQ(out->getParameter(), 1.5f);
    // A move to a fixed point has no reverse, and the ease around it passes that on as null.
    EXPECT_EQ(EaseBackOut::create(MoveTo::create(1, {}))->reverse(), nullptr);

    Node* n = Node::create();
    scene->addChild(n);
    // x climbs to 40 in the first 0.3 s and returns to 0 in the next 0.3 s.
    n->runAction(Sequence::create(in, in->reverse()));
    runFrames(40);
    EXPECT_NEAR(n->getPositionX(), 0, 1e-4);
}

TEST_F(EaseActionTest, StoppingAnEasedActionStopsTheInnerOne) {
    Node* n = Node::create();
    scene->addChild(n);
    RefPtr<Blink> blink = Blink::create(1, 2);  // looked at after the ease lets it go
    Action* eased = n->runAction(EaseSineInOut::create(blink));
    director->mainLoop(0.1f);
    // Sine in-out turns a tenth of the time into about 0.024 of progress, well within the first
    // quarter, where two blinks hide the node.
    EXPECT_FALSE(n->isVisible());
    n->stopAction(eased);
    EXPECT_TRUE(n->isVisible());  // the blink put the node back as it was
    // A cleared target shows that the stop went through the ease to the inner action.
    EXPECT_EQ(blink->getTarget(), nullptr);
}

}  // namespace

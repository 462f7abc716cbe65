#include <gtest/gtest.h>

#include "engine/action/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ActionTimingTest : public EngineTest {};

// Runs frames of dt until `done` becomes true; returns the game time it took.
template <class Done>
double timeUntil(Director* director, float dt, Done done, int maxFrames = 100000) {
    double t = 0;
    for (int i = 0; i < maxFrames && !done(); ++i) {
        director->mainLoop(dt);
        t += dt;
    }
    return t;
}

TEST_F(ActionTimingTest, SequenceEndsAtTheSumOfItsPartsAtAnyFrameLength) {
    const float frames[] = {1.0f / 60, 1.0f / 30, 0.05f, 0.01f, 0.15f, 0.2f};
    for (float dt : frames) {
        Node* n = Node::create();
        scene->addChild(n);
        double endedAt = -1, firstAt = -1;
        double clock = 0;
        n->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { firstAt = clock; }),
                                      DelayTime::create(0.05f), CallFunc::create([&] { endedAt = clock; })));
        // The callback sees the end of the frame in which its time came.
        while (endedAt < 0 && clock < 5) {
            clock += dt;
            director->mainLoop(dt);
        }
        double expectedEnd = std::ceil(0.15 / dt - 1e-6) * dt;
        double expectedFirst = std::ceil(0.1 / dt - 1e-6) * dt;
        EXPECT_NEAR(endedAt, expectedEnd, 1e-6) << "dt " << dt;
        EXPECT_NEAR(firstAt, expectedFirst, 1e-6) << "dt " << dt;
        n->removeFromParent();
    }
}

TEST_F(ActionTimingTest, LeftoverTimeCarriesIntoTheNextPart) {
    // One long step runs a whole sequence, and the repeat counts each round once.
    Node* n = Node::create();
    scene->addChild(n);
    int rounds = 0;
    n->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++rounds; })), 3));
    director->mainLoop(0.25f);
    EXPECT_EQ(rounds, 2);
    director->mainLoop(0.05f);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTimingTest, SpawnLastsAsLongAsItsLongestPart) {
    Node* n = Node::create();
    scene->addChild(n);
    int shortDone = 0, longDone = 0;
    n->runAction(Spawn::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++shortDone; })),
        Sequence::create(DelayTime::create(0.3f), CallFunc::create([&] { ++longDone; }))));
    double t = timeUntil(director, 1.0f / 60, [&] { return n->getNumberOfRunningActions() == 0; });
    EXPECT_NEAR(t, 0.3, 1e-5);
    EXPECT_EQ(shortDone, 1);
    EXPECT_EQ(longDone, 1);
}

TEST_F(ActionTimingTest, RepeatForeverOfInstantsRunsOncePerFrameWithoutSpinning) {
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    runFrames(10);
    EXPECT_GE(calls, 10);
    EXPECT_LE(calls, 20);
}

TEST_F(ActionTimingTest, RepeatForeverOfARoundTooShortToMeasureDoesNotSpin) {
    // A round far shorter than a frame (a walk of a hair's breadth at walking speed): its
    // leftover rounds back to the whole frame, and the loop must still end the step.
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(1e-10f), CallFunc::create([&] {
        if (++calls == 100000) n->stopAllActions();  // the test's own way out
    }))));
    runFrames(3, 0.5f);
    EXPECT_GE(calls, 3);
    EXPECT_LE(calls, 6);
}

TEST_F(ActionTimingTest, SequenceStartedOverByItsOwnCallbackRunsAgainFromTheTop) {
    // A kept sequence that the game runs again from one of its callbacks (a loop written by
    // hand) plays every part again, starting with the next frame.
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    Sequence* loop = nullptr;
    auto startOver = [&] {
        n->stopAllActions();
        n->runAction(loop);
    };
    loop = Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
        if (++calls < 100) startOver();  // the test's own way out
    }));
    RefPtr<Sequence> keepLoop(loop);
    n->runAction(loop);
    runFrames(10, 0.1f);
    EXPECT_EQ(calls, 2);  // at 0.5 s and at 1 s
    runFrames(10, 0.1f);
    EXPECT_EQ(calls, 4);
    n->stopAllActions();

    // Started over from its first part: that part runs again too.
    calls = 0;
    loop = Sequence::create(CallFunc::create([&] {
        if (++calls == 1) startOver();
    }), DelayTime::create(0.5f));
    RefPtr<Sequence> keepOnce(loop);
    n->runAction(loop);
    runFrames(10, 0.1f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTimingTest, StoppingFromInsideACallbackIsSafe) {
    Node* n = Node::create();
    scene->addChild(n);
    int after = 0;
    n->runAction(Sequence::create(CallFunc::create([&] { n->stopAllActions(); }),
                                  CallFunc::create([&] { ++after; })));
    n->runAction(Sequence::create(DelayTime::create(0.01f), CallFunc::create([&] { n->removeFromParent(); })));
    runFrames(5);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionTimingTest, StopByTagAndCount) {
    Node* n = Node::create();
    scene->addChild(n);
    Action* a = DelayTime::create(1);
    a->setTag(1);
    n->runAction(a);
    n->runAction(DelayTime::create(1));
    EXPECT_EQ(n->getNumberOfRunningActions(), 2);
    EXPECT_EQ(n->getActionByTag(1), a);
    n->stopActionByTag(1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    EXPECT_EQ(n->getActionByTag(1), nullptr);
}

}  // namespace

/*
 * Runs actions that take no time on nodes in the fixture's scene and checks the node after a
 * frame. A table covers the simple ones; the remaining tests put them into sequences with timed
 * actions. Most care goes to a node removing itself while its own sequence is running, with
 * cleanup, without it, and when the parent held the last reference.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class InstantActionsTest : public EngineTest {
protected:
    Node* addNode() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
};

// One row of the table. The node is prepared, given the action, stepped one frame and then
// checked, so prepare has to leave a state that the action visibly changes: "show" starts from a
// hidden node.
struct InstantCase {
    const char* name;
    std::function<void(Node*)> prepare;
    std::function<FiniteTimeAction*()> make;
    std::function<void(Node*)> expect;
};

const InstantCase kInstants[] = {
    {"show", [](Node* n) { n->setVisible(false); }, [] { return Show::create(); },
     [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
    {"hide", [](Node*) {}, [] { return Hide::create(); }, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
    {"toggle a shown node", [](Node*) {}, [] { return ToggleVisibility::create(); },
     [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
    {"toggle a hidden node", [](Node* n) { n->setVisible(false); }, [] { return ToggleVisibility::create(); },
     [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
    {"place", [](Node* n) { n->setPosition(5, 5); }, [] { return Place::create({-12.5f, 40}); },
     [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-12.5f, 40)); }},
    {"reverse of show hides", [](Node*) {}, [] { return Show::create()->reverse(); },
     [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
    {"reverse of hide shows", [](Node* n) { n->setVisible(false); }, [] { return Hide::create()->reverse(); },
     [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
    {"a clone of place", [](Node*) {}, [] { return Place::create({1, 2})->clone(); },
     [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(1, 2)); }},
};

TEST_F(InstantActionsTest, EachTakesEffectInTheFrameItRuns) {
    for (const auto& c : kInstants) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        c.prepare(n);
        n->runAction(c.make());
        runFrames(1);
        c.expect(n);
        // An instant action must also leave the running list in that same frame.
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    }
}

TEST_F(InstantActionsTest, PopInSequenceEndsShownAtFullScale) {
    // Hide, scale to 0 at once, wait, show, grow with a back-out ease.
    Node* n = addNode();
    n->runAction(Sequence::create(Hide::create(), ScaleTo::create(0, 0), DelayTime::create(0.1f), Show::create(),
                                  EaseBackOut::create(ScaleTo::create(0.25f, 1))));
    // Hide and the zero-length scale both finish in this first frame, and the delay then holds the
    // node hidden at scale 0.
    runFrames(1);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->getScale(), 0);
    runFrames(30);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->getScale(), 1);
}

TEST_F(InstantActionsTest, RemoveSelfRemovesTheNodeAndEndsItsActions) {
    Node* n = addNode();
    n->retain();  // to look at it afterwards
    int after = 0;
    // The callback behind the removal must stay uncalled: cleanup ends the sequence in the middle.
    n->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })));
    // This one never ends by itself, so a count of 0 later can only come from the cleanup.
    n->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    runFrames(10);
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_FALSE(n->isRunning());
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    EXPECT_EQ(after, 0);
    n->release();
}

TEST_F(InstantActionsTest, RemoveSelfMayFreeTheNodeItRunsOn) {
    // The parent holds the only reference: the node is freed once the frame is over.
    Node* n = addNode();
    // The last move is still pending when the node removes itself, so the sequence must stop there
    // and not go on to a node that has lost its parent.
    n->runAction(Sequence::create(MoveBy::create(0.05f, {10, 0}), RemoveSelf::create(), MoveBy::create(1, {10, 0})));
    runFrames(10);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(InstantActionsTest, RemoveSelfWithoutCleanupKeepsTheOtherActionsForLater) {
    Node* n = addNode();
    n->retain();
    n->runAction(Sequence::create(DelayTime::create(0.01f), RemoveSelf::create(false)));
    n->runAction(MoveBy::create(1, {60, 0}));
    runFrames(6);
    EXPECT_EQ(n->getParent(), nullptr);
    // The sequence has finished, so the one action left is the move, kept because the removal was
    // told not to clean up.
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    float x = n->getPositionX();
    runFrames(6);
    EXPECT_EQ(n->getPositionX(), x);  // not in a running scene: it waits
    // Coming back into the running scene lets the kept move continue without being started again.
    scene->addChild(n);
    runFrames(6);
    EXPECT_GT(n->getPositionX(), x);
    n->release();
}

}  // namespace

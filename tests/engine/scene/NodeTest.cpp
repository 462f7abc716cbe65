/*
 * Exercises the scene tree through small Node subclasses that record what the engine calls on
 * them: draws, updates, enters, exits and destruction. Tests build a branch, attach it to the
 * fixture's scene, then step it with runFrames or walk it with buildDrawList and check the
 * records. Ownership matters throughout: new nodes are autoreleased, so after a frame only a
 * parent or an explicit retain keeps one alive. Records live in the test body or in a node the
 * test keeps alive, so they can still be read after removals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class NodeTest : public EngineTest {};

// Puts its id in the log instead of drawing, so the log shows the order of the walk. The log is
// borrowed and must outlive every draw.
struct Recorder : Node {
    static Recorder* create(std::vector<int>* log, int id) {
        auto* n = createAutoreleased<Recorder>();
        n->log = log;
        n->id = id;
        return n;
    }
    void draw(RenderContext&, const AffineTransform&) override { log->push_back(id); }
    std::vector<int>* log = nullptr;
    int id = 0;
};

TEST_F(NodeTest, ChildrenDrawByZOrderThenOrderOfArrival) {
    std::vector<int> order;
    Node* root = Node::create();
    scene->addChild(root);
    root->addChild(Recorder::create(&order, 1), 5);
    root->addChild(Recorder::create(&order, 2), -1);
    root->addChild(Recorder::create(&order, 3), 5);
    root->addChild(Recorder::create(&order, 4), 0);
    root->addChild(Recorder::create(&order, 5), 5);
    // The returned list is ignored; the walk itself makes the draw calls that fill the log. Ids 1,
    // 3 and 5 share z 5 and so come out as they were added, after -1 and 0.
    director->buildDrawList();
    EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 3, 5}));

    // Changing a z-order later moves the child, and equal z keeps arrival order.
    order.clear();
    // Index 0 is child 2 only because the children are in drawing order by now; it was added
    // second.
    root->getChildren()[0]->setLocalZOrder(6);  // child 2
    director->buildDrawList();
    EXPECT_EQ(order, (std::vector<int>{4, 1, 3, 5, 2}));
}

TEST_F(NodeTest, WorldTransformOfNestedRotatedAndMirroredNodes) {
    Node* outer = Node::create();
    outer->setPosition(100, 50);
    outer->setRotation(90);  // clockwise
    Node* inner = Node::create();
    inner->setPosition(10, 0);
    inner->setScaleX(-1);  // mirrored
    inner->setContentSize({20, 10});
    inner->setAnchorPoint({0.5f, 0.5f});
    outer->addChild(inner);
    scene->addChild(outer);

    // The inner node's origin: (10,0) in outer space is rotated clockwise to (0,-10).
    // Its anchor sits at its position; the mirror puts local (20,0) on the left of the anchor.
    struct Case { Vec2 local; Vec2 world; };
    // Local (20,5) is 10 right of the anchor point (10,5). The mirror makes that -10, the position
    // (10,0) brings it to (0,0), and the outer node puts it at (100,50). Local (10,10) becomes
    // (10,5), turns clockwise to (5,-10) and lands on (105,40).
    const Case cases[] = {{{10, 5}, {100, 40}}, {{20, 5}, {100, 50}}, {{0, 5}, {100, 30}},
                          {{10, 10}, {105, 40}}};
    for (const auto& c : cases) {
        Vec2 w = inner->convertToWorldSpace(c.local);
        EXPECT_NEAR(w.x, c.world.x, 1e-4) << c.local.x << "," << c.local.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-4) << c.local.x << "," << c.local.y;
        // The way back needs the inverse of the whole chain, mirror included.
        Vec2 back = inner->convertToNodeSpace(c.world);
        EXPECT_NEAR(back.x, c.local.x, 1e-4);
        EXPECT_NEAR(back.y, c.local.y, 1e-4);
    }
    // The transform the drawing walk computes agrees with the one asked for directly.
    director->buildDrawList();
    AffineTransform drawn = inner->getLastWorldTransform();
    AffineTransform asked = inner->getNodeToWorldTransform();
    EXPECT_NEAR(drawn.tx, asked.tx, 1e-4);
    EXPECT_NEAR(drawn.ty, asked.ty, 1e-4);
    EXPECT_NEAR(drawn.a, asked.a, 1e-6);
    EXPECT_NEAR(drawn.c, asked.c, 1e-6);

    // Moving the parent after a frame reaches the child's drawn transform on the next one.
    outer->setPosition(0, 0);
    // The last world transform is a result stored by the walk, so it follows the parent only after
    // another build.
    director->buildDrawList();
    EXPECT_NEAR(inner->getLastWorldTransform().tx, inner->getNodeToWorldTransform().tx, 1e-4);
}

TEST_F(NodeTest, BoundingBoxIsInParentSpace) {
    Node* n = Node::create();
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(100, 100);
    n->setScale(2);
    // Scaling makes the size 80 by 40, and the centred anchor puts the corner half of that below
    // and left of (100,100).
    EXPECT_EQ(n->getBoundingBox(), Rect(60, 80, 80, 40));
}

TEST_F(NodeTest, OpacityAndColourCascadeToChildren) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    parent->setOpacity(128);
    child->setOpacity(128);
    // 128 * 128 / 255 is 64.25, shown as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setColor({255, 0, 128});
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    parent->setCascadeOpacityEnabled(false);
    // The parent's flag decides, and the child falls back to its own 128 without a draw in
    // between.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, RemovedChildIsReleasedAtTheEndOfTheFrameNotBefore) {
    int destroyed = 0;
    struct Counted : Node {
        ~Counted() override { ++*destroyed; }
        int* destroyed = nullptr;
    };
    auto* child = createAutoreleased<Counted>();
    // The destructor writes through this pointer, so it must be set before the node can die.
    child->destroyed = &destroyed;
    scene->addChild(child);
    runFrames(1);  // the pool let go; the scene keeps it
    EXPECT_EQ(destroyed, 0);
    // This reference outlasts the removal, which makes the release below the last one: the node is
    // destroyed right there, with no frame needed.
    child->retain();
    child->removeFromParent();
    EXPECT_EQ(destroyed, 0);
    child->release();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(NodeTest, LifecycleCallbacksFollowTheScene) {
    struct Probe : Node {
        void onEnter() override { Node::onEnter(); ++entered; }
        void onExit() override { Node::onExit(); ++exited; }
        int entered = 0, exited = 0;
    };
    auto* probe = createAutoreleased<Probe>();
    // Keeps the probe valid while its counters are read after the holder has left.
    probe->retain();
    Node* holder = Node::create();
    holder->addChild(probe);
    EXPECT_EQ(probe->entered, 0);  // not on screen yet
    // Only the holder is added to the scene; entering has to travel down to the probe.
    scene->addChild(holder);
    EXPECT_EQ(probe->entered, 1);
    EXPECT_TRUE(probe->isRunning());
    holder->removeFromParent();
    EXPECT_EQ(probe->exited, 1);
    EXPECT_FALSE(probe->isRunning());
    probe->release();
}

// A node whose onExit tidies up around itself: a tooltip taking its arrow along, a panel that
// leaves by its own hand.
struct ExitHook : Node {
    static ExitHook* create(std::function<void(ExitHook*)> hook) {
        auto* n = createAutoreleased<ExitHook>();
        n->hook = std::move(hook);
        return n;
    }
    void onExit() override {
        Node::onExit();
        // The hook is moved out before it runs, so an exit triggered from inside it, or a later
        // one after the node has moved elsewhere, does not run it again. The local copy also keeps
        // the function alive while it removes its own node.
        if (auto h = std::exchange(hook, nullptr)) h(this);
    }
    std::function<void(ExitHook*)> hook;
};

TEST_F(NodeTest, ChildWhoseOnExitRemovesNodesIsRemovedAndOnlyThose) {
    struct Case {
        const char* what;
        std::function<void(Node* self, Node* before, Node* after, Node* elsewhere)> onExit;
        size_t expectBefore, expectAfter;  // 1 when that sibling must remain
    };
    const Case cases[] = {
        {"a sibling before it", [](Node*, Node* before, Node*, Node*) { before->removeFromParent(); }, 0, 1},
        {"a sibling after it", [](Node*, Node*, Node* after, Node*) { after->removeFromParent(); }, 1, 0},
        {"itself", [](Node* self, Node*, Node*, Node*) { self->removeFromParent(); }, 1, 1},
        {"itself, moving elsewhere",
         [](Node* self, Node*, Node*, Node* elsewhere) {
             // Leaving the parent may drop the last reference, so the node is held until its new
             // parent has it.
             self->retain();
             self->removeFromParent();
             elsewhere->addChild(self);
             self->release();
         },
         1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* parent = Node::create();
        Node* elsewhere = Node::create();
        scene->addChild(parent);
        scene->addChild(elsewhere);
        Node* before = Node::create();
        Node* after = Node::create();
        parent->addChild(before);
        auto* hooked = ExitHook::create(nullptr);
        hooked->hook = [&](ExitHook* self) { c.onExit(self, before, after, elsewhere); };
        parent->addChild(hooked);
        parent->addChild(after);
        // Draining the pool makes removal drop the last reference, so a stale pointer kept during
        // removal would refer to a destroyed node.
        runFrames(1);  // only the parents hold them now

        // The hook changes the child list in the middle of this call. When it removes the sibling
        // before it, the hooked node slides from index 1 to 0, and an index found earlier would
        // now name the sibling after it.
        parent->removeChild(hooked);
        const auto& kids = parent->getChildren();
        EXPECT_EQ(std::count(kids.begin(), kids.end(), before), static_cast<long>(c.expectBefore));
        EXPECT_EQ(std::count(kids.begin(), kids.end(), after), static_cast<long>(c.expectAfter));
        // With both siblings accounted for, the total proves the hooked node itself is gone.
        EXPECT_EQ(kids.size(), c.expectBefore + c.expectAfter);
        for (Node* kid : kids) EXPECT_EQ(kid->getParent(), parent);
        runFrames(1);
        parent->removeFromParent();
        elsewhere->removeFromParent();
        runFrames(1);
    }
}

TEST_F(NodeTest, ActionsOnANodeThatLeavesTheSceneEndCleanly) {
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })));
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    n->removeFromParent();  // with clean-up: the node and its actions go away
    // Twenty frames are about 0.33 s, well past the 0.1 s delay, so a surviving sequence would
    // have made its call.
    runFrames(20);
    EXPECT_EQ(calls, 0);
}

TEST_F(NodeTest, ScheduledUpdatesAndKeyedTimers) {
    struct Ticker : Node {
        // Summing in double keeps the rounding error of sixty small steps below the tolerance.
        void update(float dt) override { total += dt; ++frames; }
        double total = 0;
        int frames = 0;
    };
    auto* t = createAutoreleased<Ticker>();
    scene->addChild(t);
    t->scheduleUpdate();
    int fired = 0, once = 0;
    t->schedule([&](float) { ++fired; }, 0.1f, "tick");
    t->scheduleOnce([&](float) { ++once; }, 0.25f, "once");
    runFrames(60);
    EXPECT_EQ(t->frames, 60);
    EXPECT_NEAR(t->total, 1.0, 1e-5);
    // One second holds ten intervals of 0.1 s; the one-shot timer, due at 0.25 s, must not repeat
    // in the time left.
    EXPECT_EQ(fired, 10);
    EXPECT_EQ(once, 1);
    t->unschedule("tick");
    // Half a second would bring five more ticks if the key were still scheduled.
    runFrames(30);
    EXPECT_EQ(fired, 10);
}

}  // namespace

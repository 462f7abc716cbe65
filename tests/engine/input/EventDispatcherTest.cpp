#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;
using Log = std::vector<std::string>;

namespace {

class EventDispatcherTest : public EngineTest {
public:
    EventDispatcher* dispatcher() { return director->getEventDispatcher(); }

    // A node on `rect` of its parent whose listener notes every touch it is asked about and
    // claims those that land on it.
    Node* addTarget(Node* parent, const std::string& name, int z = 0, bool swallow = false,
                    Rect rect = {0, 0, 100, 100}) {
        Node* n = Node::create();
        n->setName(name);
        n->setPosition(rect.origin);
        n->setContentSize(rect.size);
        if (parent) parent->addChild(n, z);
        listen(n, swallow);
        return n;
    }

    EventListenerTouchOneByOne* listen(Node* n, bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        std::string name = n->getName();
        l->onTouchBegan = [this, name](Touch* t, Event* e) {
            log.push_back(name);
            return isPointInNode(e->getCurrentTarget(), t->getLocation());
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
        lastListener = l;
        return l;
    }

    // A fixed-priority listener that claims every touch.
    EventListenerTouchOneByOne* listenFixed(const std::string& name, int priority) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(name);
            return true;
        };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        dispatcher()->addEventListenerWithFixedPriority(l, priority);
        return l;
    }

    // Touches arrive between frames, when the frame has handed new nodes to their owners;
    // a node that loses its last owner then goes at once.
    void betweenFrames() { runFrames(1); }

    void tap(Vec2 p = {50, 50}, int id = 0) {
        dispatcher()->dispatchTouchBegan(id, p);
        dispatcher()->dispatchTouchEnded(id, p);
    }

    Log log;
    EventListenerTouchOneByOne* lastListener = nullptr;
};

using Add = std::function<Node*(Node* parent, const char* name, int z)>;

struct OrderCase {
    const char* name;
    std::function<void(Node* root, const Add& add)> build;
    Log asked;
};

const OrderCase kOrder[] = {
    {"a later sibling is on top", [](Node* r, const Add& add) {
         add(r, "a", 0);
         add(r, "b", 0);
     }, {"b", "a"}},
    {"a higher z-order is on top", [](Node* r, const Add& add) {
         add(r, "a", 2);
         add(r, "b", 1);
     }, {"a", "b"}},
    {"a child is above its parent",
     [](Node* r, const Add& add) { add(add(r, "parent", 0), "child", 0); }, {"child", "parent"}},
    {"a child of negative z-order is below its parent",
     [](Node* r, const Add& add) { add(add(r, "parent", 0), "child", -1); }, {"parent", "child"}},
    {"the order is global over the drawing walk",
     [](Node* r, const Add& add) {
         add(add(r, "p1", 1), "c1", 0);
         add(add(r, "p2", 0), "c2", 100);
     },
     {"c1", "p1", "c2", "p2"}},
    {"children around their parent",
     [](Node* r, const Add& add) {
         Node* p = add(r, "p", 0);
         add(p, "above", 1);
         add(p, "level", 0);
         add(p, "below", -1);
     },
     {"above", "level", "p", "below"}},
    {"a z-order changed since the last frame counts",
     [](Node* r, const Add& add) {
         Node* a = add(r, "a", 0);
         add(r, "b", 0);
         a->setLocalZOrder(5);
     },
     {"a", "b"}},
    {"a node without a listener in between changes nothing",
     [](Node* r, const Add& add) {
         Node* plain = Node::create();
         r->addChild(plain, 3);
         add(plain, "inside", -10);
         add(r, "outside", 2);
     },
     {"inside", "outside"}},
};

TEST_F(EventDispatcherTest, TheNodeDrawnOnTopIsAskedFirst) {
    for (const auto& c : kOrder) {
        SCOPED_TRACE(c.name);
        Node* root = Node::create();
        scene->addChild(root);
        c.build(root, [this](Node* parent, const char* name, int z) { return addTarget(parent, name, z); });
        log.clear();
        dispatcher()->dispatchTouchBegan(0, {50, 50});
        EXPECT_EQ(log, c.asked);
        dispatcher()->dispatchTouchCancelled(0, {50, 50});
        root->removeFromParent();
    }
}

TEST_F(EventDispatcherTest, SwallowingStopsLowerListenersOnlyWhenItClaims) {
    struct Case { const char* name; bool swallow; bool claims; Log heard; };
    const Case cases[] = {
        {"swallows and claims", true, true, {"top", "top moved", "top ended"}},
        {"swallows but misses", true, false, {"top", "bottom", "bottom moved", "bottom ended"}},
        {"claims without swallowing", false, true,
         {"top", "bottom", "top moved", "bottom moved", "top ended", "bottom ended"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* bottom = addTarget(scene, "bottom");
        Node* top = addTarget(scene, "top", 0, c.swallow, c.claims ? Rect(0, 0, 100, 100) : Rect(60, 60, 10, 10));
        log.clear();
        EXPECT_TRUE(dispatcher()->dispatchTouchBegan(0, {50, 50}));
        dispatcher()->dispatchTouchMoved(0, {55, 50});
        dispatcher()->dispatchTouchEnded(0, {55, 50});
        EXPECT_EQ(log, c.heard);
        top->removeFromParent();
        bottom->removeFromParent();
    }
}

TEST_F(EventDispatcherTest, AStoppedEventReachesNoFurtherListener) {
    Node* bottom = addTarget(scene, "bottom");
    Node* top = Node::create();
    scene->addChild(top);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this](Touch*, Event* e) {
        log.push_back("top");
        e->stopPropagation();
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, top);
    EXPECT_FALSE(dispatcher()->dispatchTouchBegan(0, {50, 50}));
    EXPECT_EQ(log, Log{"top"});
    EXPECT_FALSE(dispatcher()->isTouchDown(0));
    (void)bottom;
}

TEST_F(EventDispatcherTest, PassedOverListeners) {
    struct Case { const char* name; std::function<void(EventDispatcherTest&, Node* parent, Node* target)> setUp; Log heard; };
    const Case cases[] = {
        {"hidden node", [](EventDispatcherTest&, Node*, Node* t) { t->setVisible(false); }, {"fallback", "fallback ended"}},
        {"hidden parent", [](EventDispatcherTest&, Node* p, Node*) { p->setVisible(false); }, {"fallback", "fallback ended"}},
        {"node removed from the scene", [](EventDispatcherTest&, Node*, Node* t) { t->removeFromParent(); },
         {"fallback", "fallback ended"}},
        {"node in a scene that is not running",
         [](EventDispatcherTest&, Node*, Node* t) {
             t->retain();
             t->removeFromParent();
             Scene* other = Scene::create();
             other->addChild(t);
             t->release();
         },
         {"fallback", "fallback ended"}},
        {"paused with its parent",
         [](EventDispatcherTest& f, Node* p, Node*) { f.dispatcher()->pauseEventListenersForTarget(p, true); },
         {"fallback", "fallback ended"}},
        {"paused and resumed",
         [](EventDispatcherTest& f, Node* p, Node*) {
             f.dispatcher()->pauseEventListenersForTarget(p, true);
             f.dispatcher()->resumeEventListenersForTarget(p, true);
         },
         {"target", "target ended"}},
        {"listener disabled",
         [](EventDispatcherTest& f, Node*, Node* t) { f.lastListener->setEnabled(false); (void)t; }, {"fallback", "fallback ended"}},
        {"dispatcher disabled", [](EventDispatcherTest& f, Node*, Node*) { f.dispatcher()->setEnabled(false); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        scene->addChild(parent);
        Node* target = addTarget(parent, "target", 0, true);
        auto* fallback = listenFixed("fallback", 1);
        c.setUp(*this, parent, target);
        log.clear();
        tap();
        EXPECT_EQ(log, c.heard);
        dispatcher()->removeEventListener(fallback);
        dispatcher()->setEnabled(true);
        parent->removeFromParent();
    }
}

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph) {
    listenFixed("after 3", 3);
    listenFixed("before -1", -1);
    addTarget(scene, "lower");
    listenFixed("after 1", 1);
    listenFixed("before -5", -5);
    addTarget(scene, "upper");
    listenFixed("after 1 again", 1);
    // Fixed listeners claim everything without swallowing, so every listener hears the touch.
    dispatcher()->dispatchTouchBegan(0, {50, 50});
    EXPECT_EQ(log, (Log{"before -5", "before -1", "upper", "lower", "after 1", "after 1 again", "after 3"}));
}

TEST_F(EventDispatcherTest, MovesAndEndsGoOnlyToTheListenersThatClaimed) {
    addTarget(scene, "left", 0, false, {0, 0, 100, 100});
    addTarget(scene, "right", 0, false, {200, 0, 100, 100});
    dispatcher()->dispatchTouchBegan(0, {50, 50});
    dispatcher()->dispatchTouchBegan(1, {250, 50});
    log.clear();
    dispatcher()->dispatchTouchMoved(1, {260, 50});
    dispatcher()->dispatchTouchMoved(0, {40, 50});
    dispatcher()->dispatchTouchEnded(0, {40, 50});
    dispatcher()->dispatchTouchMoved(0, {40, 50});  // over: nobody hears it
    dispatcher()->dispatchTouchEnded(1, {260, 50});
    EXPECT_EQ(log, (Log{"right moved", "left moved", "left ended", "right ended"}));
}

TEST_F(EventDispatcherTest, TouchLocationsAndNodeSpace) {
    Node* parent = Node::create();
    parent->setPosition(200, 200);
    parent->setScale(2);
    scene->addChild(parent);
    Node* target = Node::create();
    target->setPosition(10, 10);
    target->setContentSize({50, 50});
    parent->addChild(target);
    std::vector<Vec2> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back(t->getLocationInNode(target));
        return isPointInNode(target, t->getLocation());
    };
    l->onTouchMoved = [&](Touch* t, Event*) {
        seen.insert(seen.end(), {t->getLocation(), t->getPreviousLocation(), t->getStartLocation(), t->getDelta()});
    };
    l->onTouchEnded = [&](Touch* t, Event*) { seen.insert(seen.end(), {t->getLocation(), t->getPreviousLocation()}); };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, target);

    EXPECT_FALSE(dispatcher()->dispatchTouchBegan(0, {215, 215}));  // left of the target: (-2.5, -2.5)
    EXPECT_TRUE(dispatcher()->dispatchTouchBegan(1, {230, 240}));
    dispatcher()->dispatchTouchMoved(1, {235, 250});
    dispatcher()->dispatchTouchEnded(1, {300, 250});
    const std::vector<Vec2> expected = {{-2.5f, -2.5f}, {5, 10},    {235, 250}, {230, 240},
                                        {230, 240},     {5, 10},    {300, 250}, {235, 250}};
    EXPECT_EQ(seen, expected);
}

TEST_F(EventDispatcherTest, ANewStartForATouchStillDownCancelsItFirst) {
    addTarget(scene, "target");
    dispatcher()->dispatchTouchBegan(0, {50, 50});
    dispatcher()->dispatchTouchBegan(0, {60, 60});
    dispatcher()->dispatchTouchBegan(3, {10, 10});
    dispatcher()->cancelAllTouches();
    EXPECT_EQ(log, (Log{"target", "target cancelled", "target", "target", "target cancelled", "target cancelled"}));
    EXPECT_FALSE(dispatcher()->isTouchDown(0));
    EXPECT_FALSE(dispatcher()->isTouchDown(3));
}

TEST_F(EventDispatcherTest, AddingARegisteredListenerAgainIsRefused) {
    std::vector<std::string> lines;
    setLogCapture(&lines);
    Node* a = addTarget(scene, "a");
    Node* b = Node::create();
    scene->addChild(b);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch*, Event*) { log.push_back("b"); return true; };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, b);
    dispatcher()->addEventListenerWithFixedPriority(listener, 4);
    setLogCapture(nullptr);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(listener->getAssociatedNode(), b);
    // A clone serves another node.
    auto* copy = listener->clone();
    EXPECT_FALSE(copy->isRegistered());
    dispatcher()->addEventListenerWithSceneGraphPriority(copy, a);
    EXPECT_EQ(dispatcher()->getListenerCount(), 3u);
}

// --- changes from inside callbacks (run these under the address sanitizer) -------------------

TEST_F(EventDispatcherTest, ANodeThatRemovesItselfWhileAskedIsFreedAfterTheDispatch) {
    for (bool swallow : {false, true}) {
        SCOPED_TRACE(swallow ? "swallowing" : "not swallowing");
        Node* bottom = addTarget(scene, "bottom");
        Node* top = Node::create();
        scene->addChild(top);  // the scene holds the only reference
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, top](Touch*, Event*) {
            log.push_back("top");
            top->removeFromParent();
            return true;
        };
        l->onTouchEnded = [this](Touch*, Event*) { log.push_back("top ended"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, top);
        betweenFrames();
        log.clear();
        tap();
        EXPECT_EQ(log, swallow ? Log{"top"} : (Log{"top", "bottom", "bottom ended"}));
        EXPECT_EQ(scene->getChildrenCount(), 1u);
        EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
        bottom->removeFromParent();
    }
}

TEST_F(EventDispatcherTest, ANodeThatRemovesItselfWhenTheTouchEndsIsSafe) {
    Node* button = Node::create();
    button->setContentSize({100, 100});
    scene->addChild(button);
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchEnded = [this, button](Touch*, Event*) {
        log.push_back("clicked");
        button->removeFromParent();
        tap({10, 10}, 0);  // a touch that starts and ends inside the callback
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, button);
    betweenFrames();
    tap();
    EXPECT_EQ(log, Log{"clicked"});
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
    tap();
    EXPECT_EQ(log, Log{"clicked"});
}

TEST_F(EventDispatcherTest, ListenersRemovedOrAddedDuringADispatch) {
    Node* bottom = addTarget(scene, "bottom");
    Node* middle = addTarget(scene, "middle");
    Node* top = Node::create();
    scene->addChild(top);
    Node* late = nullptr;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("top");
        if (!late) {
            middle->removeFromParent();                  // freed after the dispatch; not asked
            dispatcher()->removeEventListener(l);        // its own listener: no claim
            late = addTarget(scene, "late");             // not asked for this touch
        }
        return true;
    };
    l->onTouchEnded = [this](Touch*, Event*) { log.push_back("top ended"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, top);
    betweenFrames();
    tap();
    EXPECT_EQ(log, (Log{"top", "bottom", "bottom ended"}));
    EXPECT_EQ(dispatcher()->getListenerCount(), 2u);  // bottom and late
    log.clear();
    tap();
    EXPECT_EQ(log, (Log{"late", "bottom", "late ended", "bottom ended"}));
    (void)bottom;
}

TEST_F(EventDispatcherTest, AClaimedTouchWhoseNodeGoesAwayEndsQuietly) {
    struct Case { const char* name; bool keepAlive; };
    for (const Case& c : {Case{"node freed", false}, Case{"node alive outside the scene", true}}) {
        SCOPED_TRACE(c.name);
        Node* target = addTarget(scene, "target");
        betweenFrames();
        log.clear();
        dispatcher()->dispatchTouchBegan(0, {50, 50});
        if (c.keepAlive) target->retain();
        target->removeFromParent();
        dispatcher()->dispatchTouchMoved(0, {55, 50});
        dispatcher()->dispatchTouchEnded(0, {55, 50});
        EXPECT_EQ(log, Log{"target"});
        if (c.keepAlive) target->release();
    }
}

TEST_F(EventDispatcherTest, RemovingEverythingFromACallback) {
    for (int i = 0; i < 3; ++i) addTarget(scene, "t" + std::to_string(i));
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("first");
        scene->removeAllChildren();
        return true;
    };
    dispatcher()->addEventListenerWithFixedPriority(l, -1);
    betweenFrames();
    tap();
    EXPECT_EQ(log, Log{"first"});
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
    dispatcher()->removeAllEventListeners();
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

}  // namespace

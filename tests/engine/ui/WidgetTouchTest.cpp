/*
 * Drives buttons and a scroll view with simulated touches in a scene and checks who hears them, by
 * counting clicks. The helpers put buttons and a background listener into the fixture's scene; a
 * test then taps, presses, moves or drags at scene points and compares the counters. Counters are
 * captured by reference and mostly add up over a test, so expected numbers depend on the taps made
 * before. The list tests build on the same helpers, with a scroll view whose container offset
 * decides where a row appears on screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/EventListenerTouch.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "support/WidgetFixture.h"

using namespace engine;

namespace {

constexpr auto kFrame = Widget::TextureResType::Plist;

// Takes touches only on the left half of its picture, as a button shaped by its artwork does.
class LeftHalfButton : public Button {
public:
    static LeftHalfButton* create() {
        auto* b = createAutoreleased<LeftHalfButton>();
        // The texture goes on only when creation succeeded; a null result is passed on to the
        // caller.
        if (b) b->loadTextureNormal("btn_normal.png", kFrame);
        return b;
    }
    // The base test runs first with a local point of its own, because the caller may pass a null
    // nodePoint while the half check needs the point anyway. A right-half touch returns false
    // although nodePoint has already been written.
    bool hitTest(const Vec2& worldPoint, const Camera* camera, Vec2* nodePoint) const override {
        Vec2 local;
        if (!Button::hitTest(worldPoint, camera, &local)) return false;
        if (nodePoint) *nodePoint = local;
        return local.x < getContentSize().width / 2;
    }
};

class WidgetTouchTest : public WidgetTest {
protected:
    // The click handler keeps a reference to `counter`, so the counter must live as long as the
    // button can be clicked. The returned pointer is a plain one: a test that takes the button off
    // its parent has to hold a reference itself.
    Button* makeButton(Node* parent, Vec2 at, int& counter, int z = 0) {
        Button* b = Button::create("btn_normal.png", "", "", kFrame);
        b->setPosition(at);
        b->addClickEventListener([&counter](Ref*) { ++counter; });
        parent->addChild(b, z);
        return b;
    }
    // A plain listener on a full-screen node below every widget, the way a layer listens.
    Node* makeBackground(int& heard) {
        Node* background = Node::create();
        background->setContentSize({640, 1024});
        scene->addChild(background, -100);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&heard](Touch*, Event*) {
            ++heard;
            // Returning true claims the touch, as a layer that wants the rest of the gesture would
            // do.
            return true;
        };
        // Priority follows the node's place in the scene, so z -100 puts this listener behind the
        // widgets.
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, background);
        return background;
    }
};

TEST_F(WidgetTouchTest, TheTopWidgetHearsFirstAndSwallowsUnlessTold) {
    // The defaults describe an ordinary button, so a row names only the property it changes. `top`
    // and `bottom` are the clicks expected from a single tap.
    struct Case {
        const char* name;
        bool swallow = true, visible = true, parentVisible = true, enabled = true,
             touchEnabled = true;
        uint8_t opacity = 255;
        int top, bottom;
    };
    const Case kCases[] = {
        {.name = "swallows", .top = 1, .bottom = 0},
        {.name = "lets through", .swallow = false, .top = 1, .bottom = 1},
        {.name = "hidden", .visible = false, .top = 0, .bottom = 1},
        {.name = "parent hidden", .parentVisible = false, .top = 0, .bottom = 1},
        {.name = "disabled", .enabled = false, .top = 0, .bottom = 1},
        {.name = "not listening", .touchEnabled = false, .top = 0, .bottom = 1},
        {.name = "transparent tap area", .opacity = 0, .top = 1, .bottom = 0},
    };
    for (const auto& c : kCases) {
        int top = 0, bottom = 0;
        makeButton(scene, {200, 300}, bottom);
        // The holder lets the parent be hidden while the button's own flag stays true. Its z of 5
        // also puts the button above the bottom one, which sits in the scene at z 0.
        Node* holder = Node::create();
        scene->addChild(holder, 5);
        Button* b = makeButton(holder, {210, 310}, top);
        b->setSwallowTouches(c.swallow);
        b->setVisible(c.visible);
        holder->setVisible(c.parentVisible);
        b->setEnabled(c.enabled);
        b->setTouchEnabled(c.touchEnabled);
        b->setOpacity(c.opacity);
        // The point is 5 units from both centres, (200, 300) and (210, 310), so both buttons lie
        // under it and only the flags decide the outcome.
        tap({205, 305});
        EXPECT_EQ(top, c.top) << c.name;
        EXPECT_EQ(bottom, c.bottom) << c.name;
        // The handlers refer to this round's counters, so the buttons must go before those leave
        // scope. It also keeps them from taking the next case's tap.
        scene->removeAllChildren();
    }
}

TEST_F(WidgetTouchTest, OrderFollowsZOrderThenArrival) {
    int first = 0, second = 0, raised = 0;
    // Added first yet given the highest z, so arrival order alone would pick the wrong button.
    makeButton(scene, {200, 300}, raised, 3);
    makeButton(scene, {200, 300}, first, 1);
    makeButton(scene, {200, 300}, second, 1);  // later sibling of equal z: drawn above `first`
    tap({200, 300});
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(first + second, 0);
    // With the raised button gone the two at z 1 are tied, and the later one has to win. Their
    // counters are still 0 from the first tap.
    scene->removeAllChildren();
    makeButton(scene, {200, 300}, first, 1);
    makeButton(scene, {200, 300}, second, 1);
    tap({200, 300});
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
}

TEST_F(WidgetTouchTest, AnOverriddenHitTestDecidesWhoHearsTheTouch) {
    int below = 0, shaped = 0;
    makeButton(scene, {200, 300}, below);
    LeftHalfButton* b = LeftHalfButton::create();
    b->setPosition(200, 300);
    b->addClickEventListener([&](Ref*) { ++shaped; });
    scene->addChild(b, 1);
    struct Case { Vec2 at; int shaped, below; };
    // Counts add up from row to row. The button's middle is at x 200, so 199 still belongs to the
    // shaped button (2, 1) while 201 falls through to the one below (2, 2).
    constexpr Case kCases[] = {{{160, 300}, 1, 0}, {{240, 300}, 1, 1}, {{199, 290}, 2, 1},
                               {{201, 290}, 2, 2}};
    for (const auto& c : kCases) {
        tap(c.at);
        EXPECT_EQ(shaped, c.shaped) << c.at.x;
        EXPECT_EQ(below, c.below) << c.at.x;
    }
    // Moving onto the ignored half counts as leaving the button.
    press({160, 300});
    move({240, 300});
    release({240, 300});
    // The press began on the accepting half, but the release on the other half makes no click, so
    // the count stays at the 2 reached in the table.
    EXPECT_EQ(shaped, 2);
}

TEST_F(WidgetTouchTest, AFullScreenCatcherThatDoesNotSwallowSeesEveryTap) {
    int below = 0, catcher = 0;
    makeButton(scene, {200, 300}, below);
    Button* all = makeButton(scene, {320, 512}, catcher, 1000);
    all->loadTextureNormal("none.png", kFrame);
    // Scaling about (320, 512) makes even a one-unit picture span x 0..640 and y 0..1024, which
    // takes in both taps.
    all->setScale(640, 1024);
    all->setSwallowTouches(false);
    all->setOpacity(0);
    tap({200, 300});
    tap({500, 900});
    EXPECT_EQ(catcher, 2);
    // Only the tap at (200, 300) lies on the lower button; (500, 900) reaches the catcher alone.
    EXPECT_EQ(below, 1);
}

TEST_F(WidgetTouchTest, APopUpScaledToNothingTakesNoTouch) {
    // A closed pop-up stays visible at scale 0; its buttons and blocker cover no point at all,
    // the screen's origin included.
    int below = 0, closed = 0;
    makeButton(scene, {20, 20}, below);
    Node* popup = Node::create();
    popup->setPosition(320, 512);
    scene->addChild(popup, 1000);
    Button* blocker = makeButton(popup, {0, 0}, closed);
    blocker->setScale(640, 1024);
    popup->setScale(0);
    tap({20, 20});
    // This is the pop-up's own position, the single point into which scale 0 draws its whole
    // content.
    tap({320, 512});
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(below, 1);
    // The same tap now hits the blocker, which shows that the scale alone kept it from being
    // touched before.
    popup->setScale(1);
    tap({320, 512});
    EXPECT_EQ(closed, 1);
}

TEST_F(WidgetTouchTest, AWidgetTakenOffTheStageMidPressTakesTouchesWhenBack) {
    int clicks = 0;
    Button* b = makeButton(scene, {200, 300}, clicks);
    // The scene's reference ends with removeFromParent, and the button is still used after that,
    // so the test holds its own.
    RefPtr<Button> keep(b);
    press({200, 300});
    b->removeFromParent();
    release({200, 300});
    EXPECT_EQ(clicks, 0);
    // Leaving the stage must also end the pressed state; otherwise the button would come back
    // looking held down.
    EXPECT_FALSE(b->isHighlighted());
    scene->addChild(b);
    EXPECT_TRUE(tap({200, 300}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTouchTest, ListenersSurviveADispatcherThatWasCleared) {
    int clicks = 0;
    Button* b = makeButton(scene, {200, 300}, clicks);
    RefPtr<Button> keep(b);
    b->removeFromParent();
    // The button is off the stage while the dispatcher is emptied, so putting it back has to
    // register its listener again.
    touches()->removeAllEventListeners();
    scene->addChild(b);
    EXPECT_TRUE(tap({200, 300}));
    EXPECT_EQ(clicks, 1);
}

// --- inside a scrolling list -----------------------------------------------------------------

class ListTouchTest : public WidgetTouchTest {
protected:
    // The base set-up comes first because the list is added to the scene. A 900 high container in
    // a 300 high view leaves 600 units to scroll, and without bounce the container stays within
    // -600..0.
    void SetUp() override {
        WidgetTouchTest::SetUp();
        list = ScrollView::create();
        list->setContentSize({400, 300});
        list->setPosition(100, 100);  // shows x 100..500, y 100..400
        list->setInnerContainerSize({400, 900});
        list->setBounceEnabled(false);
        scene->addChild(list, 1);
        // The list shows the top of its rows: container y runs from -600 (top) to 0.
        row = makeButton(list, {200, 700}, clicks);  // on screen at (300, 200)
        hidden = makeButton(list, {200, 100}, clicks);  // below the view until scrolled
    }
    ScrollView* list = nullptr;
    Button* row = nullptr;
    Button* hidden = nullptr;
    // Both rows share this counter, so a test tells them apart by where it taps.
    int clicks = 0;
};

TEST_F(ListTouchTest, ATapOnARowClicksItAndADragFromItScrollsInstead) {
    EXPECT_TRUE(tap({300, 200}));
    EXPECT_EQ(clicks, 1);
    float before = list->getInnerContainerPosition().y;
    // The row moves with the finger, so the finger is still on it when lifted.
    drag({300, 200}, {0, 120}, 6);
    EXPECT_EQ(clicks, 1) << "the drag took the press from the row";
    // Dragging upwards lifts the container from -600 towards 0, so its y grows.
    EXPECT_GT(list->getInnerContainerPosition().y, before);
    EXPECT_FALSE(row->isHighlighted());
}

TEST_F(ListTouchTest, RowsScrolledOutOfTheViewCannotBeTapped) {
    // The lower row sits at y 100 - 600 + 100 = -400 on screen: out of sight.
    Vec2 where = hidden->convertToWorldSpace({50, 30});
    EXPECT_FALSE(tap(where));
    // At the bottom the container's y is 0, which brings the row to 100 + 100 = 200 on screen. The
    // world point is worked out again because it moved with the container.
    list->jumpToBottom();
    where = hidden->convertToWorldSpace({50, 30});
    EXPECT_TRUE(tap(where));
    EXPECT_EQ(clicks, 1);
    // Part of a row outside the view is no tap area either.
    hidden->setPositionY(10);  // its lower third hangs below the view
    Vec2 outside = hidden->convertToWorldSpace({50, 5});
    // If the point were inside the view, the refused tap below would say nothing about clipping,
    // so the test stops here in that case.
    ASSERT_LT(outside.y, 100);
    EXPECT_FALSE(tap(outside));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ListTouchTest, TheListLetsTouchesThroughToWhatLiesBelow) {
    int heard = 0;
    makeBackground(heard);
    EXPECT_TRUE(tap({450, 150}));  // on the list, off every row
    // The list lies above the background and contains (450, 150), so the background can hear the
    // touch only if the list does not swallow it.
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(list->isSwallowTouches());
}

}  // namespace

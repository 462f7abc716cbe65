// Scroll and page views driven by a finger through the touch dispatcher.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/EventListenerTouch.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/PageView.h"
#include "support/WidgetFixture.h"

using namespace engine;

namespace {

using ScrollEvent = ScrollView::EventType;

class ScrollDragTest : public WidgetTest {
protected:
    // A template, so the pointer keeps its own type and the call can wrap create() for scroll and
    // page views alike.
    template <class View>
    View* track(View* view) {
        view->addEventListener([this](Ref*, ScrollEvent e) { events.push_back(e); });
        return view;
    }
    int count(ScrollEvent e) const {
        int n = 0;
        for (auto x : events) n += x == e;
        return n;
    }
    // Frames until a running automatic scroll has surely ended.
    void settle() { runFrames(120); }

    std::vector<ScrollEvent> events;
};

TEST_F(ScrollDragTest, AListStaysWithinItsRangeOrSpringsBackWhenBouncing) {
    // A 400 × 300 list over 900 points of rows, showing its top: y runs from -600 to 0.
    struct Case {
        const char* name;
        ScrollView::Direction direction;
        bool bounce;
        Vec2 drag;
        float lowestSeen, highestSeen, final;
    };
    // Beyond an edge a bouncing list follows at half the finger's distance, so 100 points past the
    // top give -650, while a pull of 2000 gets no farther than 150, half the view's height. In the
    // last row the content is no wider than the view and the finger moves upwards, so nothing
    // scrolls.
    const Case kCases[] = {
        {"down past the top, no bounce", ScrollView::Direction::Vertical, false, {0, -100},
         -600, -600, -600},
        {"up past the end, no bounce", ScrollView::Direction::Vertical, false, {0, 1000},
         -600, 0, 0},
        {"up within range", ScrollView::Direction::Vertical, false, {0, 200}, -600, -400, -400},
        {"down past the top, bouncing", ScrollView::Direction::Vertical, true, {0, -100},
         -650, -600, -600},
        {"far past the end, bouncing", ScrollView::Direction::Vertical, true, {0, 2000},
         -600, 150, 0},
        {"sideways on a vertical list", ScrollView::Direction::Vertical, true, {200, 0},
         -600, -600, -600},
        {"upwards on a horizontal list", ScrollView::Direction::Horizontal, true, {0, 200},
         -600, -600, -600},
    };
    for (const auto& c : kCases) {
        ScrollView* list = track(ScrollView::create());
        list->setDirection(c.direction);
        list->setContentSize({400, 300});
        list->setInnerContainerSize({400, 900});
        list->setPosition(100, 100);
        list->setBounceEnabled(c.bounce);
        // With inertia on, the list could run on after the lift, and the final position would no
        // longer depend on the drag and the spring alone.
        list->setInertiaScrollEnabled(false);
        scene->addChild(list);
        events.clear();

        float lowest = list->getInnerContainerPosition().y, highest = lowest;
        const Vec2 from(300, 250);
        press(from);
        for (int i = 1; i <= 10; ++i) {
            runFrames(1);
            move(from + c.drag * (static_cast<float>(i) / 10));
            lowest = std::min(lowest, list->getInnerContainerPosition().y);
            highest = std::max(highest, list->getInnerContainerPosition().y);
            EXPECT_EQ(list->getInnerContainerPosition().x, 0) << c.name;
        }
        release(from + c.drag);
        EXPECT_NEAR(lowest, c.lowestSeen, 1e-3) << c.name;
        EXPECT_NEAR(highest, c.highestSeen, 1e-3) << c.name;
        settle();
        EXPECT_EQ(list->getInnerContainerPosition().y, c.final) << c.name;
        EXPECT_FALSE(list->isAutoScrolling()) << c.name;
        // A drag that leaves the list where it was, such as a pull past the top without bounce,
        // must report neither a beginning nor an end.
        bool moved = c.lowestSeen != -600 || c.highestSeen != -600;
        EXPECT_EQ(count(ScrollEvent::ScrollingBegan), moved ? 1 : 0) << c.name;
        EXPECT_EQ(count(ScrollEvent::ScrollingEnded), moved ? 1 : 0) << c.name;
        // A list pulled beyond its range has to spring back, and with inertia off that is the one
        // automatic scroll expected.
        bool sprang = c.bounce && (c.lowestSeen < -600 || c.highestSeen > 0);
        EXPECT_EQ(count(ScrollEvent::AutoscrollEnded), sprang ? 1 : 0) << c.name;
        list->removeFromParent();
    }
}

TEST_F(ScrollDragTest, AFlickCarriesTheListOnAndComesToRestInRange) {
    ScrollView* list = track(ScrollView::create());
    list->setContentSize({400, 300});
    list->setInnerContainerSize({400, 3000});
    scene->addChild(list);
    drag({200, 100}, {0, 150}, 3);  // 3000 points a second
    float released = list->getInnerContainerPosition().y;
    EXPECT_TRUE(list->isAutoScrolling());
    settle();
    // The content is 2700 points longer than the view and the drag covers 150 of them; the run-on
    // must add over 100 more without passing the end at 0.
    EXPECT_GT(list->getInnerContainerPosition().y, released + 100);
    EXPECT_LE(list->getInnerContainerPosition().y, 0);
    EXPECT_EQ(count(ScrollEvent::AutoscrollEnded), 1);
    // A finger landing on a moving list stops it where it is.
    drag({200, 100}, {0, 150}, 3);
    runFrames(5);
    // Five frames into the second run-on, the landing alone must stop the list, before any move or
    // lift.
    press({200, 100});
    float held = list->getInnerContainerPosition().y;
    runFrames(30);
    EXPECT_EQ(list->getInnerContainerPosition().y, held);
    EXPECT_FALSE(list->isAutoScrolling());
    release({200, 100});
}

TEST_F(ScrollDragTest, APictureCutByTheViewEdgeKeepsItsTextureInPlace) {
    ScrollView* list = ScrollView::create();
    list->setContentSize({400, 300});
    // Without the bar the picture is the only thing drawn, so each vertex below can be held to its
    // edges.
    list->setScrollBarEnabled(false);
    scene->addChild(list);
    // A 100 × 60 picture whose upper half rises above the view.
    Sprite* picture = Sprite::createWithSpriteFrameName("btn_normal.png");
    picture->setPosition(200, 300);
    list->addChild(picture);
    DrawList drawn;
    RenderContext context{&drawn};
    scene->visit(context, AffineTransform::identity(), true);
    ASSERT_FALSE(drawn.vertices().empty());
    int onEdge = 0;
    for (const Vertex& v : drawn.vertices()) {
        EXPECT_LE(v.position.y, 300);
        EXPECT_GE(v.position.y, 270);
        if (v.position.y == 300) {
            ++onEdge;
            EXPECT_NEAR(v.v, 0.5f, 1e-5) << "the cut runs through the middle of the picture";
        }
        EXPECT_NEAR(v.u, (v.position.x - 150) / 100, 1e-5);
    }
    // The cut has a left and a right end. Without this count the check of v would pass even if no
    // vertex lay on the edge.
    EXPECT_GE(onEdge, 2);
}

// --- page views ------------------------------------------------------------------------------

class PageSwipeTest : public ScrollDragTest {
protected:
    void SetUp() override {
        ScrollDragTest::SetUp();
        view = track(PageView::create());
        view->setContentSize({640, 300});
        view->setPosition(0, 100);
        for (int i = 0; i < 4; ++i) view->addPage(Layout::create());
        scene->addChild(view);
    }
    float x() const { return view->getInnerContainerPosition().x; }
    PageView* view = nullptr;
};

// Distance or speed can turn the page: 200 points are enough when slow, 60 are not unless made in
// 2 steps instead of 10. Even 700 points, more than a page of 640, turn just one page.
TEST_F(PageSwipeTest, ASwipeTurnsAPageWhenFarOrFastEnough) {
    struct Case { const char* name; int from; float dx; int steps; int to; };
    constexpr Case kCases[] = {
        {"long slow swipe left", 1, -200, 10, 2},
        {"short slow swipe", 1, -60, 10, 1},
        {"short quick flick", 1, -60, 2, 2},
        {"swipe right", 1, 200, 10, 0},
        {"past the last page", 3, -200, 10, 3},
        {"before the first page", 0, 200, 10, 0},
        {"more than half a page", 1, -400, 10, 2},
        {"more than a page", 1, -700, 20, 2},
    };
    for (const auto& c : kCases) {
        view->setCurrentPageIndex(c.from);
        events.clear();
        drag({320, 250}, {c.dx, 0}, c.steps);
        // Read right after the lift: the index already names the page being snapped to.
        EXPECT_EQ(view->getCurrentPageIndex(), c.to) << c.name;
        settle();
        EXPECT_EQ(x(), -640.0f * static_cast<float>(c.to)) << c.name;
        EXPECT_FALSE(view->isAutoScrolling()) << c.name;
        // Past the first or last page x comes back to where it was, so it takes a ScrollingBegan
        // event to tell that something moved and a snap was due.
        bool snapped = std::fabs(-640.0f * static_cast<float>(c.from) - x()) > 0 ||
                       count(ScrollEvent::ScrollingBegan) > 0;
        EXPECT_EQ(count(ScrollEvent::AutoscrollEnded), snapped ? 1 : 0) << c.name;
    }
}

TEST_F(PageSwipeTest, SwipingIsDecidedAnewByEachTouch) {
    // A field in the content, drawn above the view, lets the pages move only for touches
    // outside its bottom band, and stops them again when the finger lifts.
    Node* field = Node::create();
    field->setContentSize({4 * 640, 300});
    view->addChild(field, 5);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, engine::Event*) {
        // The view lies at y 100, so a touch at 350 is at 250 in the field and lets the swipe
        // through, while 150 is at 50 and blocks it. The field hears the landing before the view
        // does, so its choice holds for this same touch.
        float y = touch->getLocationInNode(field).y;
        view->setTouchEnabled(y >= 125 || y < 0);
        // Claims the touch so that its lift is reported here too, which turns swiping off again.
        return true;
    };
    // Touch goes off at the lift, yet the page turn already begun still has to finish.
    listener->onTouchEnded = [&](Touch*, engine::Event*) { view->setTouchEnabled(false); };
    touches()->addEventListenerWithSceneGraphPriority(listener, field);
    view->setTouchEnabled(false);

    struct Case { float y; int page; };
    constexpr Case kCases[] = {{350, 1}, {150, 1}, {250, 2}, {110, 2}, {120, 2}, {390, 3}};
    // The page carries over from row to row, so a blocked swipe repeats the number before it.
    for (const auto& c : kCases) {
        drag({320, c.y}, {-250, 0}, 10);
        settle();
        EXPECT_EQ(view->getCurrentPageIndex(), c.page) << c.y;
        EXPECT_EQ(x(), -640.0f * static_cast<float>(c.page)) << c.y;
        EXPECT_FALSE(view->isTouchEnabled()) << c.y;
    }
}

TEST_F(PageSwipeTest, ATimedScrollIsCutShortByAFingerAndEndsOnce) {
    view->scrollToPage(3, 3.0f);
    runFrames(60);
    ASSERT_TRUE(view->isAutoScrolling());
    // The landing ends the timed scroll a third of the way through its time; the lift starts the
    // snap, which reports an end of its own.
    drag({320, 250}, {30, 0}, 10);
    settle();
    EXPECT_EQ(count(ScrollEvent::AutoscrollEnded), 2) << "the cut scroll, then the snap";
    // Which page it rests on is left open; x only has to agree with the index.
    EXPECT_EQ(x(), -640.0f * static_cast<float>(view->getCurrentPageIndex()));
    EXPECT_FALSE(view->isAutoScrolling());
}

}  // namespace

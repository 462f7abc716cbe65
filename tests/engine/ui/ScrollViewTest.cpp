/*
 * Checks how a scroll view sizes, places, scrolls and clips the container that holds its content.
 * The tests build their list with makeList and then mostly read back the container's position.
 * That position is an offset from the view's bottom-left corner with y pointing up, so y = 0 shows
 * the bottom of the content and view height minus container height shows the top. Most of the
 * expected numbers follow from that one subtraction. The timed scroll needs frames to run, and the
 * clipping test visits the scene itself and measures the vertices it collects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/DrawList.h"

#include "engine/ui/ScrollView.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ScrollViewTest : public EngineTest {
protected:
    // The view size goes in before the container size, because the container's minimum size and
    // starting offset both depend on it. The scene owns the returned list, so the pointer is good
    // only while the list stays in the scene.
    ScrollView* makeList(Size view, Size inner) {
        ScrollView* list = ScrollView::create();
        list->setContentSize(view);
        list->setInnerContainerSize(inner);
        scene->addChild(list);
        return list;
    }
};

TEST_F(ScrollViewTest, TheInnerContainerIsNeverSmallerThanTheView) {
    struct Case { Size inner; Size kept; };
    // Each axis is raised on its own: {2304, 10} in a 540 × 480 view keeps its width and only its
    // height becomes 480.
    constexpr Case kCases[] = {{{100, 50}, {540, 480}},
                               {{560, 3700}, {560, 3700}},
                               {{540, 150}, {540, 480}},
                               {{2304, 10}, {2304, 480}}};
    for (const auto& c : kCases) {
        ScrollView* list = makeList({540, 480}, c.inner);
        EXPECT_EQ(list->getInnerContainerSize(), c.kept);
    }
}

TEST_F(ScrollViewTest, ATallerContainerStartsShowingItsTop) {
    ScrollView* list = makeList({640, 450}, {640, 6300});
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 450 - 6300));
    // Growing again keeps the top in view, wherever the list was scrolled to.
    list->setInnerContainerPosition({0, -1000});
    // The distance scrolled from the top stays at 4850: -1000 - (450 - 6300) before, and -1100 -
    // (450 - 6400) after. The 100 points of growth therefore come off y.
    list->setInnerContainerSize({640, 6400});
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -1100));
}

TEST_F(ScrollViewTest, PositionsAreKeptWithinTheContainersRange) {
    ScrollView* list = makeList({540, 480}, {560, 3700});
    // The lower limit is view minus container on each axis, 540 - 560 = -20 and 480 - 3700 =
    // -3220. The upper limit is 0, so the container's edges never come inside the view.
    EXPECT_EQ(list->getMinInnerContainerPosition(), Vec2(-20, 480 - 3700));
    struct Case { Vec2 asked; Vec2 kept; };
    // The axes are clamped separately: {-30, -10} loses only its x overshoot, and {10, -3220}
    // keeps a y that lies exactly on the limit.
    constexpr Case kCases[] = {{{0, -1000}, {0, -1000}},   {{0, 50}, {0, 0}},
                               {{0, -5000}, {0, -3220}},   {{-30, -10}, {-20, -10}},
                               {{10, -3220}, {0, -3220}}};
    for (const auto& c : kCases) {
        list->setInnerContainerPosition(c.asked);
        EXPECT_EQ(list->getInnerContainerPosition(), c.kept) << c.asked.x << "," << c.asked.y;
    }
}

TEST_F(ScrollViewTest, JumpsGoToTheEnds) {
    ScrollView* list = makeList({300, 200}, {900, 1000});
    list->jumpToBottom();
    EXPECT_EQ(list->getInnerContainerPosition().y, 0);
    list->jumpToTop();
    // The top is 200 - 1000 = -800 and the right end is 300 - 900 = -600. The last check also
    // shows that horizontal jumps leave y alone.
    EXPECT_EQ(list->getInnerContainerPosition().y, -800);
    list->jumpToRight();
    EXPECT_EQ(list->getInnerContainerPosition().x, -600);
    list->jumpToLeft();
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -800));
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheContainerAndScrollWithIt) {
    ScrollView* list = makeList({640, 450}, {640, 2125});
    Node* row = Node::create();
    row->setPosition(320, 2125 - 75);
    list->addChild(row, 5);
    EXPECT_EQ(row->getParent(), list->getInnerContainer());
    // The container starts at 450 - 2125 = -1675, so a row at container y 2050 appears at 375,
    // which is 75 below the view's top edge.
    EXPECT_EQ(row->convertToWorldSpace({0, 0}), Vec2(320, 450 - 75));
    list->jumpToBottom();
    EXPECT_EQ(row->convertToWorldSpace({0, 0}), Vec2(320, 2125 - 75));
    // Removal through the list has to reach into the container too, since that is where the row's
    // parent is.
    list->removeChild(row);
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(ScrollViewTest, ResizingTheViewKeepsTheSameRowsAtTheTop) {
    ScrollView* list = makeList({640, 450}, {640, 2000});
    list->setInnerContainerPosition({0, -1000});  // 550 points scrolled down from the top
    list->setContentSize({640, 340});
    // The top offset moves from 450 - 2000 = -1550 to 340 - 2000 = -1660. Adding the 550 already
    // scrolled gives -1110, so the view loses its height at the bottom.
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 340 + 550 - 2000));
}

TEST_F(ScrollViewTest, TimedScrollArrivesOnTimeAndEndsOnce) {
    ScrollView* list = makeList({640, 450}, {640, 3450});
    int ended = 0;
    list->addEventListener([&](Ref*, ScrollView::EventType t) {
        ended += t == ScrollView::EventType::AutoscrollEnded;
    });
    list->scrollToBottom(0.5f);
    // Half a second is 30 frames at 60 per second, so after 29 the scroll must still be under way,
    // short of y = 0.
    runFrames(29);
    EXPECT_TRUE(list->isAutoScrolling());
    EXPECT_LT(list->getInnerContainerPosition().y, 0);
    runFrames(1);
    EXPECT_EQ(list->getInnerContainerPosition().y, 0);
    // The extra frames would expose an end event that is sent again after arrival.
    runFrames(10);
    EXPECT_EQ(ended, 1);
}

TEST_F(ScrollViewTest, WhatTheContentDrawsIsCutToTheView) {
    // A 200 × 100 list at (50, 50) over 200 × 400 of content showing its top rows.
    ScrollView* list = makeList({200, 100}, {200, 400});
    list->setPosition(50, 50);
    // With the bar off, the row is the only thing in the list meant to add vertices to the bounds
    // measured below.
    list->setScrollBarEnabled(false);
    struct Case { Rect row; bool drawn; Rect visible; };
    // Rows in the container's space; the view shows container y 300..400.
    const Case kCases[] = {
        {{20, 320, 100, 40}, true, {70, 70, 100, 40}},    // wholly inside
        {{20, 380, 100, 40}, true, {70, 130, 100, 20}},   // across the top edge
        {{-30, 330, 100, 20}, true, {50, 80, 70, 20}},    // across the left edge
        {{20, 100, 100, 40}, false, {}},                  // scrolled out of sight
    };
    for (const auto& c : kCases) {
        list->removeAllChildren();
        auto* row = LayerColor::create({255, 0, 0, 255}, c.row.size.width, c.row.size.height);
        row->setPosition(c.row.origin);
        list->addChild(row);
        DrawList drawn;
        RenderContext context{&drawn};
        scene->visit(context, AffineTransform::identity(), true);
        EXPECT_EQ(!drawn.vertices().empty(), c.drawn) << c.row.origin.y;
        // Without vertices the bounds below would keep their starting extremes and mean nothing.
        if (!c.drawn) continue;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vertex& v : drawn.vertices()) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
        EXPECT_FLOAT_EQ(x0, c.visible.getMinX()) << c.row.origin.y;
        EXPECT_FLOAT_EQ(y0, c.visible.getMinY()) << c.row.origin.y;
        EXPECT_FLOAT_EQ(x1, c.visible.getMaxX()) << c.row.origin.y;
        EXPECT_FLOAT_EQ(y1, c.visible.getMaxY()) << c.row.origin.y;
    }
    // Switched off, the row past the edge draws whole.
    list->setClippingEnabled(false);
    DrawList drawn;
    RenderContext context{&drawn};
    scene->visit(context, AffineTransform::identity(), true);
    EXPECT_FALSE(drawn.vertices().empty());
}

}  // namespace

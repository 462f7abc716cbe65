/*
 * Checks a view that lays pages side by side and turns between them by jumps and timed scrolls.
 * The inner container's x is the main measure: page i is on show when it is -640 × i, and changes
 * to the pages or the view's size must keep it in step with the index. Scroll events gather in the
 * fixture, where the end of an automatic scroll has to appear once whether the scroll arrives, is
 * cut short or is replaced. Time passes when a test runs frames, so a scroll can be inspected
 * between two of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/action/Action.h"
#include "engine/ui/PageView.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr float kWidth = 640, kHeight = 300;

class PageViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        view = PageView::create();
        view->setContentSize({kWidth, kHeight});
        scene->addChild(view);
        view->addEventListener([this](Ref*, ScrollView::EventType type) { events.push_back(type); });
    }
    void addPages(int count) {
        for (int i = 0; i < count; ++i) view->addPage(Layout::create());
    }
    int count(ScrollView::EventType type) const {
        int n = 0;
        for (auto e : events) n += e == type;
        return n;
    }
    float x() const { return view->getInnerContainerPosition().x; }

    PageView* view = nullptr;
    std::vector<ScrollView::EventType> events;
};

TEST_F(PageViewTest, HasNoCurrentPageUntilPagesExist) {
    EXPECT_EQ(view->getCurrentPageIndex(), -1);
    // Both calls are dropped rather than remembered: once pages exist the index is 0, not 2 or 1.
    view->setCurrentPageIndex(2);
    view->scrollToPage(1, 1.0f);
    EXPECT_EQ(view->getCurrentPageIndex(), -1);
    EXPECT_FALSE(view->isAutoScrolling());
    addPages(3);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
}

TEST_F(PageViewTest, PagesTakeTheViewSizeSideBySideInInsertionOrder) {
    Layout* a = Layout::create();
    Layout* b = Layout::create();
    Layout* c = Layout::create();
    view->addPage(a);
    view->addPage(c);
    view->insertPage(b, 1);
    ASSERT_EQ(view->getPageCount(), 3);
    EXPECT_EQ(view->getItem(1), b);
    const Layout* order[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(order[i]->getContentSize(), Size(kWidth, kHeight));
        EXPECT_EQ(order[i]->getBoundingBox().origin, Vec2(kWidth * static_cast<float>(i), 0));
        EXPECT_EQ(order[i]->getParent(), view->getInnerContainer());
    }
    EXPECT_EQ(view->getInnerContainerSize(), Size(3 * kWidth, kHeight));
}

TEST_F(PageViewTest, JumpShowsThePageAtOnceAndKeepsIndicesInRange) {
    addPages(5);
    struct Case { int asked; int shown; };
    // Page 4 is the last, so 5 and 40 end there with x at -2560, and -1 ends at page 0.
    constexpr Case kCases[] = {{3, 3}, {0, 0}, {4, 4}, {-1, 0}, {5, 4}, {40, 4}};
    for (const auto& c : kCases) {
        view->setCurrentPageIndex(c.asked);
        EXPECT_EQ(view->getCurrentPageIndex(), c.shown) << c.asked;
        EXPECT_EQ(x(), -kWidth * static_cast<float>(c.shown)) << c.asked;
        EXPECT_FALSE(view->isAutoScrolling());
    }
    runFrames(3);
    EXPECT_TRUE(events.empty());  // a jump is not a scroll
}

// Arrival falls on the first frame whose end reaches 3 seconds: at 0.7 four frames make 2.8 and
// the fifth 3.5, which must still stop exactly at -1920. At 1/60 it is frame 180, though that many
// float steps need not add up to exactly 3.
TEST_F(PageViewTest, TimedScrollReachesThePageExactlyAtTheGivenTime) {
    struct Case { float dt; int framesBefore; };  // frames that end before the arrival
    constexpr Case kCases[] = {{1.0f / 60, 179}, {1.0f / 30, 89}, {0.25f, 11}, {0.7f, 4}};
    for (const auto& c : kCases) {
        view->removeAllPages();
        addPages(5);
        view->setCurrentPageIndex(0);
        events.clear();
        view->scrollToPage(3, 3.0f);
        EXPECT_EQ(view->getCurrentPageIndex(), 3) << "the page being turned to";
        float last = x();
        for (int i = 0; i < c.framesBefore; ++i) {
            director->mainLoop(c.dt);
            ASSERT_TRUE(view->isAutoScrolling()) << c.dt << " frame " << i;
            EXPECT_LT(x(), last + 1e-3f) << "moves one way only";
            EXPECT_GT(x(), -3 * kWidth);
            last = x();
        }
        EXPECT_EQ(count(ScrollView::EventType::AutoscrollEnded), 0) << c.dt;
        director->mainLoop(c.dt);
        EXPECT_FALSE(view->isAutoScrolling()) << c.dt;
        EXPECT_EQ(x(), -3 * kWidth) << c.dt;
        EXPECT_EQ(count(ScrollView::EventType::AutoscrollEnded), 1) << c.dt;
        EXPECT_GE(count(ScrollView::EventType::Scrolling), 1) << c.dt;
        // The extra frames show that neither a second end nor a late Scrolling event follows.
        runFrames(30, c.dt);
        EXPECT_EQ(count(ScrollView::EventType::AutoscrollEnded), 1) << "fires once " << c.dt;
        EXPECT_EQ(events.back(), ScrollView::EventType::AutoscrollEnded);
    }
}

// Starts a scroll from inside a frame: from its per-frame update, from a timer or from an
// action, whichever the case asks for.
class Starter : public Node {
public:
    static Starter* create() { return createAutoreleased<Starter>(); }
    void update(float) override {
        // The exchange empties start before the call, so it runs once however often update comes.
        // The test of start keeps an empty function from being called, which would throw.
        if (fromUpdate && start) std::exchange(start, nullptr)();
    }
    bool fromUpdate = false;
    std::function<void()> start;
};

// The frame in which the scroll is started must not count towards its 3 seconds, whatever part of
// the frame starts it. Each way therefore needs 3 × 60 = 180 further frames; counting the starting
// frame's time would bring that down to 179.
TEST_F(PageViewTest, AScrollStartedInsideAFrameRunsFromThatFramesEnd) {
    enum class From { BetweenFrames, NodeUpdate, LaterTimer, Action };
    struct Case { From from; const char* name; };
    constexpr Case kCases[] = {{From::BetweenFrames, "between frames"},
                               {From::NodeUpdate, "a node's update"},
                               {From::LaterTimer, "a timer after the view's"},
                               {From::Action, "an action"}};
    addPages(5);
    for (const auto& c : kCases) {
        view->setCurrentPageIndex(0);
        runFrames(3);
        Starter* starter = Starter::create();
        scene->addChild(starter);
        bool started = false;
        auto start = [&] {
            view->scrollToPage(2, 3.0f);
            started = true;
        };
        switch (c.from) {
            case From::BetweenFrames: start(); break;
            case From::NodeUpdate:
                starter->fromUpdate = true;
                starter->start = start;
                starter->scheduleUpdate();
                break;
            case From::LaterTimer:
                // The flag keeps a repeated call from starting the scroll anew.
                starter->schedule([&](float) {
                    if (!started) start();
                }, "start");
                break;
            case From::Action: starter->runAction(CallFunc::create(start)); break;
        }
        // The other three ways start the scroll inside this frame, which is left out of the count
        // below.
        if (c.from != From::BetweenFrames) runFrames(1);
        ASSERT_TRUE(started) << c.name;
        int frames = 0;
        while (view->isAutoScrolling() && frames < 1000) {
            runFrames(1);
            ++frames;
        }
        EXPECT_EQ(frames, 180) << c.name;
        EXPECT_EQ(x(), -2 * kWidth) << c.name;
        // The starter's callbacks refer to locals of this round, so it has to leave the scene
        // before they go.
        starter->removeFromParent();
    }
}

TEST_F(PageViewTest, DefaultSpeedScrollArrivesWithinItsOwnDuration) {
    addPages(40);
    struct Case { int from, to; };
    constexpr Case kCases[] = {{0, 1}, {5, 4}, {0, 39}, {2, 2}};
    for (const auto& c : kCases) {
        view->setCurrentPageIndex(c.from);
        events.clear();
        // Asked before the scroll begins, while the current page is still the one it starts from.
        float seconds = view->getDefaultScrollSeconds(c.to);
        EXPECT_GE(seconds, PageView::kMinScrollSeconds);
        EXPECT_LE(seconds, PageView::kMaxScrollSeconds);
        view->scrollToPage(c.to);
        EXPECT_TRUE(view->isAutoScrolling());
        // Taking off 1e-3 absorbs float noise: 30.0001 frames gives 30 rather than 31. The row
        // from 2 to 2 covers no distance, yet it still runs for a time and reports its end.
        int frames = static_cast<int>(std::ceil(seconds * 60 - 1e-3));
        runFrames(frames);
        EXPECT_FALSE(view->isAutoScrolling()) << c.from << "->" << c.to;
        EXPECT_EQ(x(), -kWidth * static_cast<float>(c.to));
        EXPECT_EQ(count(ScrollView::EventType::AutoscrollEnded), 1);
    }
}

TEST_F(PageViewTest, ScrollOutOfRangeGoesToTheNearestPage) {
    addPages(4);
    view->scrollToPage(4, 0.5f);  // one past the last page
    EXPECT_EQ(view->getCurrentPageIndex(), 3);
    runFrames(30);
    EXPECT_EQ(x(), -3 * kWidth);
}

TEST_F(PageViewTest, AnInterruptedAutomaticScrollEndsOnce) {
    addPages(5);
    view->scrollToPage(4, 3.0f);
    runFrames(30);
    view->setCurrentPageIndex(1);  // the jump cuts the scroll short
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(count(ScrollView::EventType::AutoscrollEnded), 1);
    // The cut scroll had 150 frames left; 200 are run to show that it does not carry on.
    runFrames(200);
    EXPECT_EQ(x(), -kWidth);
    EXPECT_EQ(count(ScrollView::EventType::AutoscrollEnded), 1);

    // A new scroll replaces the running one: each ends once.
    view->scrollToPage(3, 1.0f);
    runFrames(10);
    view->scrollToPage(0, 1.0f);
    runFrames(61);
    // One from the jump above, one from the replaced scroll and one from the arrival at page 0.
    EXPECT_EQ(count(ScrollView::EventType::AutoscrollEnded), 3);
    EXPECT_EQ(x(), 0);
}

TEST_F(PageViewTest, ZeroSecondScrollArrivesAtOnce) {
    addPages(3);
    view->scrollToPage(2, 0);
    // No frame has run: the arrival and its event both happen inside the call.
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(x(), -2 * kWidth);
    EXPECT_EQ(count(ScrollView::EventType::AutoscrollEnded), 1);
}

TEST_F(PageViewTest, FreeChildrenLiveInTheContentAtTheirZOrder) {
    addPages(3);
    Node* monster = Node::create();
    Node* hero = Node::create();
    view->addChild(hero, 10000);
    view->addChild(monster, 2001);
    EXPECT_EQ(monster->getParent(), view->getInnerContainer());
    EXPECT_EQ(hero->getLocalZOrder(), 10000);
    // The hero was added first but has the higher order, so after sorting it comes last, following
    // the three pages and the monster.
    view->getInnerContainer()->sortAllChildren();
    const auto& children = view->getInnerContainer()->getChildren();
    ASSERT_EQ(children.size(), 5u);
    EXPECT_EQ(children[3], monster);
    EXPECT_EQ(children[4], hero);
    // They scroll with the pages.
    monster->setPosition(700, 80);
    view->setCurrentPageIndex(1);
    // Showing page 1 moves the content by -640, so 700 is seen at 60.
    EXPECT_EQ(monster->convertToWorldSpace({0, 0}), Vec2(60, 80));
}

TEST_F(PageViewTest, InsertingBeforeTheShownPageKeepsItOnShow) {
    addPages(3);
    Layout* shown = view->getItem(1);
    view->setCurrentPageIndex(1);
    // The shown page moves from index 1 to 2, and x has to follow from -640 to -1280 or its
    // neighbour would come into view.
    view->insertPage(Layout::create(), 0);
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    EXPECT_EQ(view->getItem(2), shown);
    EXPECT_EQ(x(), -2 * kWidth);
    view->insertPage(Layout::create(), 3);  // after it: nothing moves
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    EXPECT_EQ(x(), -2 * kWidth);
}

TEST_F(PageViewTest, RemovingPagesKeepsTheRestInOrderAndTheIndexInRange) {
    // A remove of 0 or more is a page index, -1 takes the first page out as an ordinary child and
    // -2 removes all children. When the shown page goes, the one after it takes over its index, or
    // the one before it if it was the last.
    struct Case { const char* name; int current; int remove; int pages; int currentAfter; };
    // The page on show stays on show unless it goes itself.
    constexpr Case kCases[] = {{"a page before the current one", 3, 0, 3, 2},
                               {"the first page while the second is shown", 1, 0, 3, 0},
                               {"the page shown", 1, 1, 3, 1},
                               {"the last page while shown", 3, 3, 3, 2},
                               {"a page after the current one", 1, 2, 3, 1},
                               {"the first page as a child", 2, -1, 3, 1},
                               {"every child", 2, -2, 0, -1}};
    for (const auto& c : kCases) {
        view->removeAllPages();
        addPages(4);
        // Shares the inner container with the pages but must not be counted as one.
        Node* free = Node::create();
        view->addChild(free, 50);
        view->setCurrentPageIndex(c.current);
        if (c.remove >= 0) view->removePageAtIndex(c.remove);
        else if (c.remove == -1) view->removeChild(view->getItem(0));
        else view->removeAllChildren();
        EXPECT_EQ(view->getPageCount(), c.pages) << c.name;
        EXPECT_EQ(view->getCurrentPageIndex(), c.currentAfter) << c.name;
        for (int i = 0; i < view->getPageCount(); ++i)
            EXPECT_EQ(view->getItem(i)->getBoundingBox().origin.x, kWidth * static_cast<float>(i))
                << c.name;
        if (c.currentAfter >= 0) {
            EXPECT_EQ(x(), -kWidth * static_cast<float>(c.currentAfter)) << c.name;
        }
        // With no pages left the content is still one view wide: max(1, 0) × 640.
        EXPECT_EQ(view->getInnerContainerSize().width, kWidth * std::max(1, c.pages)) << c.name;
        if (free->getParent()) free->removeFromParent();
    }
}

TEST_F(PageViewTest, ResizingTheViewResizesThePagesAndKeepsThePage) {
    addPages(3);
    view->setCurrentPageIndex(2);
    view->setContentSize({400, 200});
    EXPECT_EQ(view->getItem(1)->getContentSize(), Size(400, 200));
    EXPECT_EQ(view->getItem(2)->getBoundingBox().origin, Vec2(800, 0));
    // With the old page width x would still be -1280; it has to become -2 × 400.
    EXPECT_EQ(x(), -800);
}

TEST_F(PageViewTest, CloneCopiesPagesAndTheCurrentPage) {
    addPages(3);
    view->setCurrentPageIndex(2);
    view->setTag(7);
    auto* copy = dynamic_cast<PageView*>(view->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPageCount(), 3);
    EXPECT_EQ(copy->getCurrentPageIndex(), 2);
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getContentSize(), view->getContentSize());
}

}  // namespace

/*
 * Checks what a look at the running scene reports: which named nodes show, which of them take
 * touches, where they lie on the screen and what text or page they carry. The scene tests build
 * and change nodes through the autoplay fixture, then call Screen::look() and query the result, so
 * the look has to follow the changes. Queries of a single node, such as textOf and pagesOf, are
 * given the node itself and need no look. The reading of a number from a text is also tested
 * alone, without a scene.
 */
#include "app/autoplay/Screen.h"

#include <gtest/gtest.h>

#include "AutoplayFixture.h"
#include "engine/ui/ScrollView.h"

using autoplay::Screen;
using engine::Rect;
using engine::Vec2;

namespace {

using ScreenTest = AutoplayTest;

TEST_F(ScreenTest, OnlyWhatAPlayerCanSeeShowsAndOnlyEnabledWidgetsTakeTouches) {
    struct Case {
        const char* what;
        void (*change)(engine::Button* button, engine::Node* holder);
        bool shown, tappable;
    };
    // Being shown and being tappable part only for the disabled button. Opacity 0 changes neither,
    // while a scale of 0 on one axis of the holder is enough to hide what is below it.
    const Case kCases[] = {
        {"as placed", [](engine::Button*, engine::Node*) {}, true, true},
        {"hidden", [](engine::Button* b, engine::Node*) { b->setVisible(false); }, false, false},
        {"its holder hidden", [](engine::Button*, engine::Node* h) { h->setVisible(false); }, false, false},
        {"at scale 0", [](engine::Button* b, engine::Node*) { b->setScale(0); }, false, false},
        {"its holder at scale 0", [](engine::Button*, engine::Node* h) { h->setScaleY(0); }, false, false},
        {"of no area", [](engine::Button* b, engine::Node*) { b->setContentSize({100, 0}); }, false, false},
        {"off the screen", [](engine::Button* b, engine::Node*) { b->setPosition(-200, 300); }, false, false},
        {"half off the screen", [](engine::Button* b, engine::Node*) { b->setPosition(0, 300); }, true, true},
        {"invisible by opacity", [](engine::Button* b, engine::Node*) { b->setOpacity(0); }, true, true},
        {"disabled", [](engine::Button* b, engine::Node*) { b->setEnabled(false); }, true, false},
    };
    for (const auto& c : kCases) {
        // A new holder for each case keeps a hidden or flattened one from affecting the next.
        scene->removeAllChildren();
        engine::Node* holder = engine::Node::create();
        scene->addChild(holder);
        engine::Button* b = button("target", {200, 300}, holder);
        c.change(b, holder);
        const Screen screen = Screen::look();
        EXPECT_EQ(screen.find("target") != nullptr, c.shown) << c.what;
        EXPECT_EQ(screen.findTappable("target") != nullptr, c.tappable) << c.what;
    }
}

TEST_F(ScreenTest, AWidgetUnderADisabledWidgetShowsButTakesNoTouch) {
    auto* panel = engine::Layout::create(engine::Size(640, 400));
    scene->addChild(panel);
    button("inner", {200, 200}, panel);
    // The inner button itself stays enabled; the disabled panel above it is what takes its touches
    // away.
    panel->setEnabled(false);
    const Screen screen = Screen::look();
    EXPECT_NE(screen.find("inner"), nullptr);
    EXPECT_EQ(screen.findTappable("inner"), nullptr);
}

TEST_F(ScreenTest, RectanglesAreOnTheScreenAndCutToTheScrollViewsAboveThem) {
    // A button turned and scaled inside a moved holder: its rectangle as the player sees it.
    engine::Node* holder = engine::Node::create();
    holder->setPosition(100, 50);
    scene->addChild(holder);
    engine::Button* b = button("placed", {200, 300}, holder);
    // The button is 100 by 60, so it becomes 200 by 30 about its centre at (100 + 200, 50 + 300) =
    // (300, 350). The rectangle therefore starts at (300 - 100, 350 - 15) = (200, 335).
    b->setScale(2, 0.5f);
    // A list 200 high whose content is scrolled so that only the lower half of a row shows.
    auto* list = engine::ScrollView::create();
    list->setContentSize({300, 200});
    list->setInnerContainerSize({300, 600});
    list->setPosition(300, 600);
    scene->addChild(list);
    button("row", {150, 200 + 15}, list);  // row covers content y 185..245
    list->jumpToBottom();                     // shows content y 0..200
    button("scrolledAway", {150, 300}, list);  // on the screen, but above the list

    const Screen screen = Screen::look();
    const Screen::Shown* placed = screen.find("placed");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->rect, Rect(200, 335, 200, 30));
    EXPECT_EQ(Screen::centre(*placed), Vec2(300, 350));
    const Screen::Shown* row = screen.find("row");
    ASSERT_NE(row, nullptr);
    // The row spans content y 185 to 245 and the list shows content up to 200, which leaves 15. On
    // the screen that is x = 300 + 150 - 50 = 400 and y = 600 + 185 = 785.
    EXPECT_EQ(row->rect, Rect(400, 785, 100, 15));
    EXPECT_EQ(screen.find("scrolledAway"), nullptr);
}

TEST_F(ScreenTest, NodesOfOneNameAreAllFoundAndNamelessOnesAreNotKept) {
    button("chest", {100, 100});
    button("chest", {300, 100})->setVisible(false);
    button("chest", {500, 100});
    button("", {300, 300});
    const Screen screen = Screen::look();
    const auto chests = screen.findAll("chest");
    ASSERT_EQ(chests.size(), 2u);
    EXPECT_EQ(Screen::centre(*chests[0]), Vec2(100, 100));
    EXPECT_EQ(Screen::centre(*chests[1]), Vec2(500, 100));
    EXPECT_EQ(screen.shown().size(), 2u);
    // Compares pointers, so findAll and recordOf must lead to the same record and not to equal
    // copies.
    EXPECT_EQ(screen.recordOf(chests[1]->node), chests[1]);
    EXPECT_EQ(screen.recordOf(scene), nullptr);
}

TEST_F(ScreenTest, TextsAreReadFromTheLabelsBelowANode) {
    label("heroCountLabel", "12", {100, 900});
    engine::Node* box = engine::Node::create();
    box->setName("box");
    box->setContentSize({200, 100});
    box->setPosition(300, 900);
    scene->addChild(box);
    box->addChild(engine::Text::create("Floor", "Thonburi", 20));
    box->addChild(engine::Text::create("7F", "Thonburi", 20));
    engine::Text* hidden = engine::Text::create("99", "Thonburi", 20);
    hidden->setVisible(false);
    box->addChild(hidden);

    const Screen screen = Screen::look();
    EXPECT_EQ(screen.numberOf("heroCountLabel"), 12);
    // The visible labels are joined by a space in the order they were added. The hidden 99 must
    // not appear, and the number of the box is the first one in this joined text.
    EXPECT_EQ(Screen::textOf(box), "Floor 7F");
    EXPECT_EQ(screen.numberOf("box"), 7);
    EXPECT_EQ(screen.numberOf("absent"), std::nullopt);
}

TEST(FirstNumberTest, ReadsTheFirstRunOfDigits) {
    // The last case would still fit a long long, so the limit lies between 18 and 19 digits and is
    // not a matter of overflow.
    struct Case { const char* text; std::optional<long long> number; };
    const Case kCases[] = {
        {"12", 12},      {"12/20", 12},    {"/ 20", 20},  {"Floor 7F", 7},
        {"007", 7},      {"", std::nullopt}, {"none", std::nullopt},
        {"123456789012345678", 123456789012345678LL},
        {"1234567890123456789", std::nullopt},  // too long for a count: no count at all
    };
    for (const auto& c : kCases) EXPECT_EQ(autoplay::firstNumberIn(c.text), c.number) << c.text;
}

TEST_F(ScreenTest, APageViewTellsItsPageItsWidthAndWhetherItMoves) {
    makeBattle(5);
    EXPECT_EQ(Screen::pagesOf(scene), std::nullopt);
    auto pages = Screen::pagesOf(view);
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->current, 0);
    EXPECT_EQ(pages->width, kPageWidth);
    EXPECT_FALSE(pages->moving);
    view->scrollToPage(3, 1.0f);
    pages = Screen::pagesOf(view);
    // The target page is reported as current as soon as the scroll begins; moving tells that the
    // view has not arrived yet.
    EXPECT_EQ(pages->current, 3);
    EXPECT_TRUE(pages->moving);
    runFrames(70);
    EXPECT_FALSE(Screen::pagesOf(view)->moving);
    // Content shows only on the page in view, even where the next page would be on the screen.
    view->setScale(0.5f);
    onPage("onThree", 3, 320, 150);
    onPage("onFour", 4, 320, 150);
    const Screen screen = Screen::look();
    EXPECT_TRUE(screen.isShown("onThree"));
    EXPECT_FALSE(screen.isShown("onFour"));
}

TEST_F(ScreenTest, NoRunningSceneShowsNothing) {
    engine::Director::resetInstance();
    // The fixture's pointer led to the director just reset, so it is fetched again. The new
    // director has no running scene.
    director = engine::Director::getInstance();
    EXPECT_TRUE(Screen::look().shown().empty());
}

}  // namespace

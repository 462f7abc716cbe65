// Sliders and progress bars: the values they keep and the part of their picture they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Slider.h"
#include "support/WidgetFixture.h"

using namespace engine;

namespace {

constexpr auto kFrame = Widget::TextureResType::Plist;
using SliderEvent = Slider::EventType;

// Keeps the events of the sliders it makes in one list, in order of arrival. Google Test builds a
// new fixture for each test, so the list starts out empty.
class GaugeTest : public WidgetTest {
protected:
    // Google Test calls just this override, so the base set-up has to be called by hand before the
    // frames are added.
    void SetUp() override {
        WidgetTest::SetUp();
        addTestFrame("gauge.png", 200, 20);
        addTestFrame("gauge_on.png", 200, 20, 0, 255, 0);
        addTestFrame("cursor.png", 30, 40);
    }
    // A 200-point track from x 100 to 300, centred on y 500.
    Slider* makeSlider() {
        Slider* s = Slider::create();
        s->loadBarTexture("gauge.png", kFrame);
        s->loadProgressBarTexture("gauge_on.png", kFrame);
        s->loadSlidBallTextures("cursor.png", "", "", kFrame);
        s->setMaxPercent(100);
        s->setPosition(200, 500);
        s->addEventListener([this](Ref*, SliderEvent e) { events.push_back(e); });
        scene->addChild(s);
        return s;
    }
    int count(SliderEvent e) const {
        int n = 0;
        for (auto x : events) n += x == e;
        return n;
    }
    std::vector<SliderEvent> events;
};

// Percent is the finger's distance along the track: x 150 is 50 of 200 points, so 25. At x 201 the
// exact value is 50.5, which rounds up to 51; 40 and 390 lie off the ends and give 0 and 100, so
// the finger keeps its hold after leaving the track.
TEST_F(GaugeTest, SliderPercentFollowsTheFingerAlongTheTrack) {
    Slider* s = makeSlider();
    EXPECT_EQ(s->getContentSize(), Size(200, 20));
    struct Case { float x; int percent; };
    constexpr Case kCases[] = {{150, 25}, {100, 0}, {300, 100}, {201, 51}, {40, 0}, {390, 100}};
    press({200, 500});
    EXPECT_EQ(s->getPercent(), 50);
    for (const auto& c : kCases) {
        move({c.x, 500});
        EXPECT_EQ(s->getPercent(), c.percent) << c.x;
        // The knob's position is in the slider's own space, where the track starts at 0 and a
        // percent is 2 points: 25 puts it at 50.
        EXPECT_FLOAT_EQ(s->getSlidBallRenderer()->getPositionX(), 2.0f * c.percent) << c.x;
    }
    release({390, 500});
    EXPECT_EQ(count(SliderEvent::OnSlideBallUp), 1);
    EXPECT_EQ(count(SliderEvent::OnSlideBallDown), 1);
    // Once for the landing at 50, once per case; lifting changes nothing.
    EXPECT_EQ(count(SliderEvent::OnPercentageChanged), 7);
    move({390, 500});
    EXPECT_EQ(count(SliderEvent::OnPercentageChanged), 7) << "a lifted finger moves nothing";
}

TEST_F(GaugeTest, SliderKeepsItsPercentWithinTheMaximum) {
    Slider* s = makeSlider();
    struct Case { int max; int set; int kept; };
    constexpr Case kCases[] = {{100, 40, 40}, {100, 140, 100}, {100, -5, 0}, {10, 7, 7}};
    for (const auto& c : kCases) {
        s->setMaxPercent(c.max);
        s->setPercent(c.set);
        EXPECT_EQ(s->getPercent(), c.kept) << c.set;
    }
    s->setMaxPercent(100);
    s->setPercent(80);
    // Lowering the maximum pulls the stored 80 down to 50 without a new setPercent.
    s->setMaxPercent(50);
    EXPECT_EQ(s->getPercent(), 50);
    EXPECT_TRUE(events.empty()) << "setting it by hand reports nothing";
}

TEST_F(GaugeTest, ADisabledSliderDoesNotMove) {
    Slider* s = makeSlider();
    s->setPercent(30);
    s->setEnabled(false);
    // On an enabled slider this tap would set (280 - 100) / 200 = 90 percent.
    EXPECT_FALSE(tap({280, 500}));
    EXPECT_EQ(s->getPercent(), 30);
    EXPECT_TRUE(events.empty());
}

TEST_F(GaugeTest, SliderFillsItsTrackUpToTheKnob) {
    Slider* s = makeSlider();
    // The knob is 30 points wide: at 25 percent it would reach x 165 and hide the fill's end at
    // 150 from the maximum taken below.
    s->loadSlidBallTextures("", "", "", kFrame);  // leave only the track and its fill
    struct Case { int percent; float fillTo; };
    constexpr Case kCases[] = {{25, 150}, {0, 100}, {100, 300}, {60, 220}};
    for (const auto& c : kCases) {
        s->setPercent(c.percent);
        DrawList list;
        RenderContext context{&list};
        scene->visit(context, AffineTransform::identity(), true);
        // The track draws first and whole; what follows it is the fill.
        const auto& commands = list.commands();
        ASSERT_FALSE(commands.empty());
        float maxX = -1e9f;
        size_t fillFrom = 4;  // the track is one quad
        for (size_t i = fillFrom; i < list.vertices().size(); ++i)
            maxX = std::max(maxX, list.vertices()[i].position.x);
        // At 0 the loop above finds no vertex and maxX keeps its start value, so the vertex count
        // is checked instead.
        if (c.percent == 0) {
            EXPECT_EQ(list.vertices().size(), fillFrom) << "an empty fill draws nothing";
        } else {
            EXPECT_FLOAT_EQ(maxX, c.fillTo) << c.percent;
        }
    }
}

// On each axis the share shown is 1 - rate + rate × percent / 100, and the midpoint splits the
// hidden rest: 25 percent of 200 is 50, leaving 150, so midpoint 1 starts at 150 and midpoint 0 at
// 0. With rate 0 the axis stays whole; at 50 percent both ways the 200 × 20 picture shows 100 × 10
// from (50, 5).
TEST_F(GaugeTest, ProgressBarShowsThePartTheMidpointAndRateSelect) {
    struct Case { Vec2 mid, rate; float percent; Rect shown; };
    constexpr Case kCases[] = {
        {{0, 0.5f}, {1, 0}, 25, {0, 0, 50, 20}},       // a gauge filling from the left
        {{0, 0}, {1, 0}, 100, {0, 0, 200, 20}},
        {{0, 0}, {1, 0}, 0, {0, 0, 0, 20}},
        {{1, 0}, {1, 0}, 25, {150, 0, 50, 20}},        // from the right
        {{0.5f, 0.5f}, {1, 1}, 50, {50, 5, 100, 10}},  // from the middle out, both ways
        {{0, 0}, {1, 0}, 140, {0, 0, 200, 20}},        // kept within 0..100
        {{0, 0}, {1, 0}, -10, {0, 0, 0, 20}},
    };
    for (const auto& c : kCases) {
        ProgressBar* bar = ProgressBar::create(Sprite::createWithSpriteFrameName("gauge.png"));
        ASSERT_NE(bar, nullptr);
        bar->setMidpoint(c.mid);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        Rect r = bar->getVisibleRect();
        EXPECT_FLOAT_EQ(r.origin.x, c.shown.origin.x) << c.percent;
        EXPECT_FLOAT_EQ(r.origin.y, c.shown.origin.y) << c.percent;
        EXPECT_FLOAT_EQ(r.size.width, c.shown.size.width) << c.percent;
        EXPECT_FLOAT_EQ(r.size.height, c.shown.size.height) << c.percent;
    }
    EXPECT_EQ(ProgressBar::create(nullptr), nullptr);
}

TEST_F(GaugeTest, ProgressBarDrawsOnlyItsShownPartWithMatchingTextureCoordinates) {
    ProgressBar* bar = ProgressBar::create(Sprite::createWithSpriteFrameName("gauge.png"));
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(30);
    bar->setAnchorPoint({0, 0});
    bar->setPosition(10, 10);
    scene->addChild(bar);
    DrawList list;
    RenderContext context{&list};
    scene->visit(context, AffineTransform::identity(), true);
    float minX = 1e9f, maxX = -1e9f, maxU = 0;
    ASSERT_FALSE(list.vertices().empty());
    for (const Vertex& v : list.vertices()) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        maxU = std::max(maxU, v.u);
    }
    // 30 percent of 200 points is 60, so the bar ends at 10 + 60 = 70. The texture must stop at
    // 0.3 as well: squeezing the whole picture into 60 points would give the same x but a larger
    // u.
    EXPECT_FLOAT_EQ(minX, 10);
    EXPECT_FLOAT_EQ(maxX, 70);
    EXPECT_NEAR(maxU, 0.3f, 1e-5);
}

}  // namespace

// The game's button and hit-tested sprite: long-press timing, the scale of the whole button
// while pressed, and the accurate hit test against the visible shape of a picture, both where
// the picture's polygon leaves a corner out and where its pixels are transparent.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "ui/SmartButton.h"
#include "ui/SmartSprite.h"
#include "support/TempDir.h"
#include "support/WidgetFixture.h"

using engine::Vec2;

namespace {

constexpr auto kFrame = engine::Widget::TextureResType::Plist;

// A 100 × 100 picture whose top-right quarter is fully transparent.
engine::Texture* notchedTexture() {
    constexpr int kSize = 100;
    std::vector<uint8_t> rgba(kSize * kSize * 4, 255);
    for (int y = 0; y < kSize / 2; ++y)        // rows from the top
        for (int x = kSize / 2; x < kSize; ++x)
            rgba[(static_cast<size_t>(y) * kSize + x) * 4 + 3] = 0;
    return engine::Texture::createWithPixels(kSize, kSize, std::move(rgba));
}

void addNotchedFrame(const std::string& name) {
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(notchedTexture(), engine::Rect(0, 0, 100, 100));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
}

class SmartButtonTest : public WidgetTest {
protected:
    // A 100 × 60 button centred on (200, 300).
    SmartButton* makeButton() {
        SmartButton* button = SmartButton::create("btn_normal.png", "btn_pressed.png", "", kFrame);
        button->setPosition(200, 300);
        button->addLongPressEventListener([this](SmartButton*) { ++longPresses; });
        button->addLongPressEventOnceListener([this](SmartButton*) {
            ++longPressStarts;
            startFrame = director->getTotalFrames();
        });
        scene->addChild(button);
        return button;
    }
    // Holds the button for `seconds` at `fps`, then lets go.
    void hold(SmartButton* button, float seconds, int fps) {
        press(button->getPosition());
        runFrames(static_cast<int>(seconds * static_cast<float>(fps) + 0.5f), 1.0f / static_cast<float>(fps));
        release(button->getPosition());
    }

    int longPresses = 0;
    int longPressStarts = 0;
    long startFrame = -1;
};

// --- Long press ----------------------------------------------------------------------------------

TEST_F(SmartButtonTest, ALongPressBeginsAfterTheTriggerTimeAndRepeatsEveryFrame) {
    struct Case { float trigger; float held; int fps; int starts; int minRepeats, maxRepeats; };
    constexpr Case kCases[] = {
        {1.0f, 0.5f, 60, 0, 0, 0},
        {1.0f, 0.9f, 60, 0, 0, 0},
        {1.0f, 1.2f, 60, 1, 10, 13},
        {1.0f, 3.0f, 60, 1, 118, 121},
        {1.0f, 3.0f, 30, 1, 58, 61},   // the same hold at a lower frame rate
        {0.5f, 1.0f, 60, 1, 28, 31},
        {0.0f, 0.5f, 60, 1, 29, 31},   // a trigger time of 0 starts at the first frame
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE("trigger " + std::to_string(c.trigger) + " held " + std::to_string(c.held) + " at " +
                     std::to_string(c.fps));
        SmartButton* button = makeButton();
        button->setLongPressTriggerTime(c.trigger);
        longPresses = longPressStarts = 0;
        hold(button, c.held, c.fps);
        EXPECT_EQ(longPressStarts, c.starts);
        EXPECT_GE(longPresses, c.minRepeats);
        EXPECT_LE(longPresses, c.maxRepeats);
        // Nothing more once the finger is up.
        const int after = longPresses;
        runFrames(60);
        EXPECT_EQ(longPresses, after);
        EXPECT_FALSE(button->isLongPressing());
        button->removeFromParent();
    }
}

TEST_F(SmartButtonTest, ALongPressEndsWhenTheFingerLeavesOrTheButtonIsDisabled) {
    SmartButton* button = makeButton();
    // Slid off before the trigger time: no long press.
    press({200, 300});
    runFrames(30);
    move({400, 300});
    runFrames(90);
    release({400, 300});
    EXPECT_EQ(longPressStarts, 0);

    // Disabled while repeating: the repeats stop.
    press({200, 300});
    runFrames(90);
    EXPECT_EQ(longPressStarts, 1);
    EXPECT_GT(longPresses, 0);
    button->setEnabled(false);
    const int atDisable = longPresses;
    runFrames(60);
    EXPECT_EQ(longPresses, atDisable);
    release({200, 300});
}

TEST_F(SmartButtonTest, ALongPressThatDisablesItsButtonAtOnceDoesNotRepeat) {
    SmartButton* button = makeButton();
    button->addLongPressEventOnceListener([this](SmartButton* b) {
        ++longPressStarts;
        b->setEnabled(false);  // the last level was bought
    });
    press({200, 300});
    runFrames(180);
    release({200, 300});
    EXPECT_EQ(longPressStarts, 1);
    EXPECT_EQ(longPresses, 0);
}

TEST_F(SmartButtonTest, AButtonTakenOffTheScreenByItsOwnLongPressStopsCleanly) {
    // The screen rebuilds its list when the long press buys, and the held button goes with it.
    struct Case { bool fromOnce; };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.fromOnce ? "from the start of the long press" : "from a repeat");
        SmartButton* button = makeButton();
        int drops = 0;
        auto dropButton = [&drops](SmartButton* b) {
            ++drops;
            b->removeFromParent();
        };
        if (c.fromOnce) button->addLongPressEventOnceListener(dropButton);
        else button->addLongPressEventListener(dropButton);
        press({200, 300});
        runFrames(180);
        release({200, 300});
        EXPECT_EQ(drops, 1);
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
}

TEST_F(SmartButtonTest, SmartScaleGrowsTheWholeButtonWhilePressedAndKeepsItsOwnScaleOtherwise) {
    SmartButton* button = makeButton();
    button->setScale(0.5f);
    button->setSmartScale(true);
    EXPECT_FALSE(button->isPressedActionEnabled());
    // State changes that are not a press leave the screen's scale alone.
    button->setEnabled(false);
    button->setEnabled(true);
    EXPECT_FLOAT_EQ(button->getScale(), 0.5f);

    press({200, 300});
    EXPECT_FLOAT_EQ(button->getScale(), 0.5f + button->getZoomScale());
    runFrames(10);
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScale(), 1.0f);  // no zoom of the picture itself
    release({200, 300});
    EXPECT_FLOAT_EQ(button->getScale(), 0.5f);
}

// --- Accurate hit test ---------------------------------------------------------------------------

TEST(PointInTriangle, InsideOnTheEdgesAndOutsideForBothWindings) {
    struct Case { Vec2 p; bool inside; };
    const Vec2 a(0, 0), b(10, 0), c(0, 10);
    const Case kCases[] = {
        {{1, 1}, true},  {{0, 0}, true},   {{10, 0}, true}, {{5, 5}, true},  // a vertex, the long edge
        {{5, 0}, true},  {{0, 5}, true},   {{6, 6}, false}, {{-1, 1}, false},
        {{1, -1}, false}, {{11, 0}, false}, {{3, 3}, true},
    };
    for (const auto& k : kCases) {
        EXPECT_EQ(SmartButton::isPointInTriangle(k.p, a, b, c), k.inside) << k.p.x << "," << k.p.y;
        EXPECT_EQ(SmartButton::isPointInTriangle(k.p, a, c, b), k.inside) << "reversed " << k.p.x << "," << k.p.y;
    }
}

TEST_F(SmartButtonTest, TheAccurateHitTestIgnoresTransparentPixels) {
    addNotchedFrame("btn_round.png");
    SmartButton* button = SmartButton::create("btn_round.png", "", "", kFrame);
    button->setPosition(200, 300);  // covers x 150..250, y 250..350; the empty quarter is x > 200, y > 300
    int clicks = 0;
    button->addClickEventListener([&](engine::Ref*) { ++clicks; });
    scene->addChild(button);

    struct Case { Vec2 p; bool rectangle; bool visible; };
    constexpr Case kCases[] = {
        {{160, 260}, true, true},   // bottom left
        {{240, 260}, true, true},   // bottom right
        {{160, 340}, true, true},   // top left
        {{240, 340}, true, false},  // top right: transparent
        {{201, 301}, true, false},
        {{199, 301}, true, true},
        {{260, 340}, false, false}, // outside
    };
    for (bool accurate : {false, true}) {
        button->setIgnoreTransparent(accurate);
        EXPECT_EQ(button->isIgnoreTransparent(), accurate);
        for (const auto& c : kCases)
            EXPECT_EQ(button->hitTest(c.p, nullptr, nullptr), accurate ? c.visible : c.rectangle)
                << c.p.x << "," << c.p.y << (accurate ? " accurate" : " rectangle");
    }
    // Through the touch dispatcher: a tap on the empty corner does not reach the button.
    EXPECT_FALSE(tap({240, 340}));
    EXPECT_TRUE(tap({160, 260}));
    EXPECT_EQ(clicks, 1);
    // The same holds while the button is scaled up by a press.
    button->setSmartScale(true);
    press({160, 260});
    EXPECT_FALSE(button->hitTest({245, 345}, nullptr, nullptr));
    EXPECT_TRUE(button->hitTest({155, 255}, nullptr, nullptr));
    release({160, 260});
}

TEST_F(SmartButtonTest, ASpriteDrawnFromAPolygonWithoutOneCornerIsHitOnlyOnThePolygon) {
    // A 100 × 100 square with its top-right corner cut off along the diagonal from (50, 100)
    // to (100, 50): three triangles of a fan around the bottom-left corner.
    testsupport::TempDir folder;
    engine::Image* opaque = engine::Image::create();
    opaque->initWithRawData(100, 100, std::vector<uint8_t>(100 * 100 * 4, 255));
    ASSERT_TRUE(opaque->saveToPNG(folder.file("square.png")));
    engine::PolygonInfo polygon;
    polygon.filename = folder.file("square.png");
    polygon.vertices = {{0, 0}, {100, 0}, {100, 50}, {50, 100}, {0, 100}};
    for (const Vec2& v : polygon.vertices) polygon.texCoords.push_back({v.x / 100, 1 - v.y / 100});
    polygon.indices = {0, 1, 2, 0, 2, 3, 0, 3, 4};
    polygon.rect = engine::Rect(0, 0, 100, 100);
    SmartSprite* sprite = SmartSprite::create(polygon);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(200, 300);  // covers 150..250 × 250..350 in the parent
    scene->addChild(sprite);

    struct Case { Vec2 p; bool box; bool shape; };
    constexpr Case kCases[] = {
        {{160, 260}, true, true},
        {{245, 345}, true, false},  // in the cut corner
        {{230, 330}, true, false},
        {{220, 320}, true, true},   // on the inner side of the cut
        {{225, 325}, true, true},   // on the cut itself
        {{150, 350}, true, true},   // the top-left corner is kept
        {{251, 300}, false, false},
    };
    for (bool accurate : {false, true}) {
        sprite->setIgnoreTransparent(accurate);
        for (const auto& c : kCases) {
            EXPECT_EQ(sprite->hitTest(c.p), accurate ? c.shape : c.box) << c.p.x << "," << c.p.y;
            EXPECT_EQ(sprite->transparentHitTest(c.p), sprite->hitTest(c.p));
        }
    }

    // A plain picture with a transparent quarter: the quad covers it, its pixels do not.
    addNotchedFrame("notched.png");
    SmartSprite* notched = SmartSprite::createWithSpriteFrameName("notched.png");
    notched->setPosition(400, 300);
    notched->setIgnoreTransparent(true);
    scene->addChild(notched);
    EXPECT_TRUE(notched->hitTest({360, 260}));
    EXPECT_FALSE(notched->hitTest({440, 340}));
    // Scaled and turned, the test follows the picture.
    notched->setScale(2);
    notched->setRotation(90);  // clockwise: the empty quarter turns to the bottom right
    EXPECT_FALSE(notched->hitTest({480, 220}));
    EXPECT_TRUE(notched->hitTest({320, 380}));
    EXPECT_TRUE(notched->hitTest({480, 380}));
}

}  // namespace

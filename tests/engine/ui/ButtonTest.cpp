/*
 * Drives a push button with simulated fingers and checks its picture, its clicks and its touch
 * events. Buttons built by the shared helper write into two fixture members, a click counter and
 * an event list, which the tests read after a press, any moves and a release. Tests that run
 * through a table share one fixture, so they clear the scene between rows and reset those members
 * where they compare them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "support/WidgetFixture.h"

using namespace engine;

namespace {

using TouchType = Widget::TouchEventType;
constexpr auto kFrame = Widget::TextureResType::Plist;

class ButtonTest : public WidgetTest {
protected:
    // A 100 × 60 button centred on (200, 300): it covers x 150..250 and y 270..330.
    Button* makeButton(const std::string& pressed = "btn_pressed.png",
                       const std::string& disabled = "btn_disabled.png") {
        Button* button = Button::create("btn_normal.png", pressed, disabled, kFrame);
        button->setPosition(200, 300);
        button->addClickEventListener([this](Ref*) { ++clicks; });
        button->addTouchEventListener([this](Ref*, TouchType t) { events.push_back(t); });
        scene->addChild(button);
        return button;
    }
    // Names the picture on show by comparing renderer pointers. Null is ruled out first: a button
    // without a pressed picture has a null clicked renderer, which a null shown renderer would
    // match.
    static std::string shown(const Button* button) {
        Sprite* s = button->getShownRenderer();
        if (!s) return "none";
        if (s == button->getRendererNormal()) return "normal";
        if (s == button->getRendererClicked()) return "pressed";
        if (s == button->getRendererDisabled()) return "disabled";
        return "other";
    }

    int clicks = 0;
    std::vector<TouchType> events;
};

TEST_F(ButtonTest, TakesTheNormalPicturesSizeAndAnchorsAtItsCentre) {
    Button* button = makeButton();
    EXPECT_EQ(button->getContentSize(), Size(100, 60));
    // Position (200, 300) is the centre, so the corner is at 200 - 50 = 150 and 300 - 30 = 270.
    EXPECT_EQ(button->getBoundingBox(), Rect(150, 270, 100, 60));
    // A missing pressed or disabled picture is simply left out.
    Button* plain = Button::create("btn_normal.png", "", "", kFrame);
    EXPECT_EQ(plain->getRendererClicked(), nullptr);
    EXPECT_EQ(plain->getRendererDisabled(), nullptr);
}

// Disabled wins over held, and a state without a picture of its own shows the normal one: the last
// row has a pressed picture, yet disabled it falls back to normal.
TEST_F(ButtonTest, ShowsThePictureOfItsStateFallingBackToTheNormalOne) {
    struct Case { const char* pressed; const char* disabled; bool enabled; bool held;
                  const char* expected; };
    constexpr Case kCases[] = {
        {"btn_pressed.png", "btn_disabled.png", true, false, "normal"},
        {"btn_pressed.png", "btn_disabled.png", true, true, "pressed"},
        {"btn_pressed.png", "btn_disabled.png", false, false, "disabled"},
        {"btn_pressed.png", "btn_disabled.png", false, true, "disabled"},
        {"", "", true, true, "normal"},
        {"", "", false, false, "normal"},
        {"btn_pressed.png", "", false, false, "normal"},
    };
    for (const auto& c : kCases) {
        Button* button = makeButton(c.pressed, c.disabled);
        button->setEnabled(c.enabled);
        if (c.held) press({200, 300});
        EXPECT_EQ(shown(button), c.expected)
            << c.pressed << "|" << c.disabled << " enabled " << c.enabled << " held " << c.held;
        if (c.held) release({200, 300});
        // Otherwise the next row's button would share the spot at (200, 300) with this one.
        button->removeFromParent();
    }
}

// The left and bottom edges count as inside, so (150, 270) clicks while x 149 does not. Sliding to
// x 260 passes the right edge at 250 and ends in Canceled, but a finger that comes back to (210,
// 310) before lifting still clicks.
TEST_F(ButtonTest, ClicksOnlyWhenTheFingerLiftsOverIt) {
    struct Case { const char* name; std::vector<Vec2> path; int clicks; TouchType last; };
    const Case kCases[] = {
        {"tap in the middle", {{200, 300}}, 1, TouchType::Ended},
        {"tap on the corner", {{150, 270}}, 1, TouchType::Ended},
        {"tap just outside", {{149, 300}}, 0, TouchType::Began},
        {"slides off", {{200, 300}, {260, 300}}, 0, TouchType::Canceled},
        {"slides off and back", {{200, 300}, {300, 300}, {210, 310}}, 1, TouchType::Ended},
    };
    for (const auto& c : kCases) {
        makeButton();
        clicks = 0;
        events.clear();
        press(c.path.front());
        for (size_t i = 1; i < c.path.size(); ++i) move(c.path[i]);
        release(c.path.back());
        EXPECT_EQ(clicks, c.clicks) << c.name;
        // A touch that lands outside reports no event at all; the Began in that row's last column
        // is never compared.
        if (c.clicks == 0 && c.path.size() == 1) {
            EXPECT_TRUE(events.empty()) << c.name;
        } else {
            ASSERT_FALSE(events.empty()) << c.name;
            EXPECT_EQ(events.front(), TouchType::Began) << c.name;
            EXPECT_EQ(events.back(), c.last) << c.name;
        }
        scene->removeAllChildren();
    }
}

TEST_F(ButtonTest, ADisabledButtonIgnoresTouchesAndWakesAgain) {
    Button* button = makeButton();
    button->setEnabled(false);
    EXPECT_FALSE(tap({200, 300}));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(events.empty());
    button->setEnabled(true);
    EXPECT_EQ(shown(button), "normal");
    EXPECT_TRUE(tap({200, 300}));
    EXPECT_EQ(clicks, 1);

    // Disabled while held: lifting the finger does not click.
    press({200, 300});
    button->setEnabled(false);
    // The press began while the button was enabled, but disabling it before the lift takes the
    // click away.
    release({200, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(shown(button), "disabled");
}

// The held scale is 1 plus the zoom, so 0.25 gives 1.25; a zoom of 0 or a switched-off action
// leaves it at 1.
TEST_F(ButtonTest, PressZoomGrowsThePicturesUnlessSwitchedOff) {
    struct Case { bool actionOn; float zoom; float heldScale; };
    constexpr Case kCases[] = {{true, Button::kDefaultZoomScale, 1.1f},
                               {true, 0.25f, 1.25f},
                               {true, 0, 1},
                               {false, Button::kDefaultZoomScale, 1}};
    for (const auto& c : kCases) {
        Button* button = makeButton();
        button->setPressedActionEnabled(c.actionOn);
        button->setZoomScale(c.zoom);
        EXPECT_EQ(button->getZoomScale(), c.zoom);
        press({200, 300});
        runFrames(10);
        EXPECT_FLOAT_EQ(button->getRendererClicked()->getScaleX(), c.heldScale) << c.zoom;
        release({200, 300});
        runFrames(10);
        for (Sprite* s : {button->getRendererNormal(), button->getRendererClicked()})
            EXPECT_FLOAT_EQ(s->getScaleX(), 1) << c.zoom;
        // The button itself never changes size: its tap area stays put.
        EXPECT_EQ(button->getScaleX(), 1);
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, SwappingTheNormalPictureKeepsTheStateAndTakesTheNewSize) {
    Button* button = makeButton("", "");
    press({200, 300});
    button->loadTextureNormal("btn_wide.png", kFrame);
    EXPECT_EQ(button->getNormalTextureName(), "btn_wide.png");
    // The size changes in mid-press: 180 × 40 around (200, 300) covers x 110..290, which takes in
    // the tap at 280 below.
    EXPECT_EQ(button->getContentSize(), Size(180, 40));
    EXPECT_TRUE(button->isHighlighted());
    release({200, 300});
    EXPECT_EQ(clicks, 1);
    // The wider picture is tappable where the old one was not.
    EXPECT_TRUE(tap({280, 300}));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button->getRendererNormal()->getContentSize(), Size(180, 40));
}

// One point scaled by 640 × 1024 and centred on (320, 512) covers x 0..640 and y 0..1024. Zero
// opacity must not stop it taking touches, and order 10 puts it above the button, whose centre is
// the first point tapped.
TEST_F(ButtonTest, AScaledOnePointPictureBlocksTheWholeScreen) {
    Button* below = makeButton();
    int blocked = 0;
    Button* blocker = Button::create("none.png", "", "", kFrame);
    blocker->setZoomScale(0);
    blocker->setScale(640, 1024);
    blocker->setPosition(320, 512);
    blocker->setOpacity(0);
    blocker->addClickEventListener([&](Ref*) { ++blocked; });
    scene->addChild(blocker, 10);
    for (Vec2 p : {Vec2(200, 300), Vec2(1, 1), Vec2(639, 1023)}) EXPECT_TRUE(tap(p));
    EXPECT_EQ(blocked, 3);
    EXPECT_EQ(clicks, 0);
    (void)below;
}

TEST_F(ButtonTest, ACloneHasThePicturesZoomAndListener) {
    Button* button = makeButton();
    button->setZoomScale(0.3f);
    button->setPressedActionEnabled(false);
    button->setTag(42);
    auto* copy = dynamic_cast<Button*>(button->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPressedTextureName(), "btn_pressed.png");
    EXPECT_EQ(copy->getDisabledTextureName(), "btn_disabled.png");
    EXPECT_EQ(copy->getZoomScale(), 0.3f);
    EXPECT_FALSE(copy->isPressedActionEnabled());
    EXPECT_EQ(copy->getTag(), 42);
    // With the original off the scene, the tap can reach only the copy. The copied listener still
    // refers to this fixture, so the click lands in the same counter.
    button->removeFromParent();
    copy->setPosition(200, 300);
    scene->addChild(copy);
    EXPECT_TRUE(tap({200, 300}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace

/*
 * Checks that a text widget stays in step with the label it wraps: its size, font type, press
 * scaling, cloning and letters. Many tests change something through the widget, or on the label
 * directly, and then compare the two. Changes made behind the widget's back are picked up when a
 * frame draws it, so those checks need the text in the scene and a frame run first. The fixture
 * maps a test font name to an installed font file, which lets TTF texts be built without shipping
 * a font.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/FontRegistry.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "support/WidgetFixture.h"

using namespace engine;

namespace {

constexpr char kFontFile[] = "fonts/TestSans.ttf";
// The alias points at this exact path, so the TTF cases need the font installed there.
constexpr char kInstalledFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextTest : public WidgetTest {
protected:
    // The registry is a singleton shared by the whole process. It is reset before the alias is
    // added, so a test doesn't start with fonts registered by an earlier one.
    void SetUp() override {
        WidgetTest::SetUp();
        FontRegistry::resetInstance();
        FontRegistry::getInstance()->registerAlias(kFontFile, kInstalledFont);
    }
    void TearDown() override {
        WidgetTest::TearDown();
        // Resetting again drops the alias, so it doesn't leak into tests that use other fixtures.
        // It comes after the base teardown, once that has finished with the scene.
        FontRegistry::resetInstance();
    }
    // Holds the rule the size tests share: widget size, auto render size and label size agree, and
    // the label's position is the middle of the widget. Exact comparison is intended, as the sizes
    // should be copies of one another. The string says which case and stage failed.
    static void expectFitsItsLabel(Text* text, const std::string& what) {
        const Size label = text->getVirtualRenderer()->getContentSize();
        EXPECT_EQ(text->getContentSize(), label) << what;
        EXPECT_EQ(text->getAutoRenderSize(), label) << what;
        EXPECT_EQ(text->getVirtualRenderer()->getPosition(), Vec2(label.width / 2, label.height / 2)) << what;
    }
};

TEST_F(TextTest, TheWidgetTakesTheSizeOfItsLabelWhateverChangedIt) {
    // `grows` is set only where the change must enlarge the text; the other cases still have to
    // keep widget and label in step.
    struct Case { const char* what; std::function<void(Text*)> change; bool grows; };
    const Case kCases[] = {
        {"longer text", [](Text* t) { t->setString("A much longer line of text"); }, true},
        {"two lines", [](Text* t) { t->setString("Gold\nGold"); }, true},
        {"bigger font", [](Text* t) { t->setFontSize(40); }, true},
        {"another font", [](Text* t) { t->setFontName(kFontFile); }, false},
        {"a box", [](Text* t) { t->setTextAreaSize({300, 120}); }, true},
        {"outline", [](Text* t) { t->enableOutline({0, 0, 0, 255}, 4); }, true},
        {"line spacing on two lines", [](Text* t) { t->setString("a\nb"); t->setLineSpacing(10); }, true},
        {"the label itself", [](Text* t) { t->getVirtualRenderer()->setString("Changed behind its back"); },
         true},
    };
    for (const auto& c : kCases) {
        Text* text = Text::create("Gold", kFontFile, 20);
        scene->addChild(text);
        expectFitsItsLabel(text, std::string(c.what) + " (before)");
        const Size before = text->getContentSize();
        EXPECT_GT(before.width, 0) << c.what;
        c.change(text);
        // The case that changes the label directly never goes through the widget, so only a drawn
        // frame lets the widget notice the new size.
        runFrames(1);
        expectFitsItsLabel(text, c.what);
        if (c.grows) {
            // Growth in one direction is enough: "Gold\nGold" is taller than "Gold" but need not
            // be wider.
            EXPECT_TRUE(text->getContentSize().width > before.width || text->getContentSize().height > before.height)
                << c.what;
        }
        // A size set from outside does not stick once the text is drawn.
        text->setContentSize({1, 1});
        runFrames(1);
        expectFitsItsLabel(text, std::string(c.what) + " (after an outside size)");
        text->removeFromParent();
    }
}

TEST_F(TextTest, FontNamesThatAreFilesMakeTtfTextsAndTheRestSystemTexts) {
    struct Case { const char* name; Text::Type type; };
    // The name's ending does not decide the type: "fonts/NoSuchFont.ttf" looks like a file but
    // cannot be found, so it becomes a system text. kFontFile counts as a file through the alias
    // made in SetUp.
    const Case kCases[] = {
        {kFontFile, Text::Type::TTF},
        {"Thonburi", Text::Type::System},
        {"fonts/NoSuchFont.ttf", Text::Type::System},
        {"", Text::Type::System},
    };
    for (const auto& c : kCases) {
        Text* text = Text::create("Gold", "Thonburi", 18);
        // The text starts as a system text, so the first case has to switch type and the others
        // have to stay. No frame runs before the checks, which means a font change must refresh
        // label and size at once.
        text->setFontName(c.name);
        EXPECT_EQ(text->getType(), c.type) << c.name;
        EXPECT_EQ(text->getFontName(), c.name) << c.name;
        EXPECT_EQ(text->getFontSize(), 18) << c.name;  // the size stays
        EXPECT_EQ(text->getVirtualRenderer()->getFontName(), c.name) << c.name;
        EXPECT_GT(text->getContentSize().width, 0) << c.name;  // a missing font still shows text
    }
    // Without arguments the text is empty but still has a usable font name and size.
    Text* plain = Text::create();
    EXPECT_EQ(plain->getFontName(), "Thonburi");
    EXPECT_EQ(plain->getFontSize(), 10);
    EXPECT_EQ(plain->getString(), "");
}

TEST_F(TextTest, PressingGrowsTheLabelByHalfAUnitOverItsNormalScaleWhileTouchScalingIsOn) {
    struct Case { const char* what; float labelScaleX, labelScaleY; bool scaling; bool enabled;
                  float pressedX, pressedY; };
    // The press adds 0.5 to each axis and does not multiply: the squeezed label goes from 0.5 × 2
    // to 1.0 × 2.5, where a factor of 1.5 would give 0.75 × 3.
    constexpr Case kCases[] = {
        {"plain scale", 1, 1, true, true, 1.5f, 1.5f},
        {"squeezed label", 0.5f, 2, true, true, 1.0f, 2.5f},
        {"scaling off", 1, 1, false, true, 1, 1},
        {"disabled text", 1, 1, true, false, 1, 1},
    };
    for (const auto& c : kCases) {
        Text* text = Text::create("Tap me", kFontFile, 30);
        text->setPosition(320, 500);
        text->setTouchEnabled(true);
        int clicks = 0;
        text->addClickEventListener([&](Ref*) { ++clicks; });
        scene->addChild(text);
        Label* label = text->getVirtualRenderer();
        // The label is scaled before touch scaling is switched on, because the scale it has at
        // that moment becomes the normal one that presses grow from and releases return to.
        label->setScaleX(c.labelScaleX);
        label->setScaleY(c.labelScaleY);
        text->setTouchScaleChangeEnabled(c.scaling);
        text->setEnabled(c.enabled);
        EXPECT_EQ(text->isTouchScaleChangeEnabled(), c.scaling) << c.what;

        // Taken after the label is scaled, so the comparison during the press shows the effect of
        // the press alone.
        const Size size = text->getContentSize();
        press({320, 500});
        EXPECT_FLOAT_EQ(label->getScaleX(), c.pressedX) << c.what;
        EXPECT_FLOAT_EQ(label->getScaleY(), c.pressedY) << c.what;
        // Growing is a look: the widget keeps its size and hit area.
        EXPECT_EQ(text->getContentSize(), size) << c.what;
        release({320, 500});
        EXPECT_FLOAT_EQ(label->getScaleX(), c.labelScaleX) << c.what;
        EXPECT_FLOAT_EQ(label->getScaleY(), c.labelScaleY) << c.what;
        // A disabled text neither grows nor clicks, while one with touch scaling off still clicks.
        EXPECT_EQ(clicks, c.enabled ? 1 : 0) << c.what;
        text->removeFromParent();
    }
}

TEST_F(TextTest, SwitchingTouchScalingOffWhilePressedRestoresTheNormalScale) {
    Text* text = Text::create("Tap me", kFontFile, 30);
    text->setPosition(320, 500);
    text->setTouchEnabled(true);
    scene->addChild(text);
    text->setTouchScaleChangeEnabled(true);
    press({320, 500});
    EXPECT_FLOAT_EQ(text->getVirtualRenderer()->getScaleX(), 1.5f);
    // Switching off in mid-press has to undo the growth at once, from 1.5 back to 1.
    text->setTouchScaleChangeEnabled(false);
    EXPECT_FLOAT_EQ(text->getVirtualRenderer()->getScaleX(), 1.0f);
    release({320, 500});
    // The later release must not take the growth off a second time, which would leave the label at
    // 0.5.
    EXPECT_FLOAT_EQ(text->getVirtualRenderer()->getScaleX(), 1.0f);
    // On again while not pressed: the normal scale is the label's scale at that moment.
    text->getVirtualRenderer()->setScale(2);
    text->setTouchScaleChangeEnabled(true);
    press({320, 500});
    // 2 + 0.5: the earlier normal scale of 1 is forgotten, and the release below returns to 2.
    EXPECT_FLOAT_EQ(text->getVirtualRenderer()->getScaleX(), 2.5f);
    release({320, 500});
    EXPECT_FLOAT_EQ(text->getVirtualRenderer()->getScaleX(), 2.0f);
}

TEST_F(TextTest, ACloneHasTheTextFontLayoutColourEffectsAndTouchScale) {
    Text* model = Text::create("Line one\nLine two", kFontFile, 24);
    // A width with zero height still has to be copied as it stands; the clone must not replace it
    // with the size the text came out at.
    model->setTextAreaSize({260, 0});
    model->setTextHorizontalAlignment(TextHAlignment::Right);
    model->setTextVerticalAlignment(TextVAlignment::Center);
    model->setLineSpacing(-3);
    model->setLineHeight(30);
    model->setTextColor({173, 239, 70, 255});
    model->enableOutline({24, 24, 24, 255}, 2);
    model->enableShadow({0, 0, 0, 128}, {3, -3}, 1);
    model->setTouchEnabled(true);
    model->setTouchScaleChangeEnabled(true);
    model->setTag(7);
    model->setName("rewardText");

    // clone() is cast back to Text to show that the copy has the full type. The ASSERTs stop the
    // test here on a null or identical result, since everything below would then crash or compare
    // the model with itself.
    auto* copy = dynamic_cast<Text*>(model->clone());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, model);
    // Sharing one label would let the value checks below pass, yet a change to either text would
    // show in both.
    EXPECT_NE(copy->getVirtualRenderer(), model->getVirtualRenderer());
    EXPECT_EQ(copy->getString(), model->getString());
    EXPECT_EQ(copy->getFontName(), kFontFile);
    EXPECT_EQ(copy->getType(), Text::Type::TTF);
    EXPECT_EQ(copy->getFontSize(), 24);
    EXPECT_EQ(copy->getTextAreaSize(), Size(260, 0));
    EXPECT_EQ(copy->getTextHorizontalAlignment(), TextHAlignment::Right);
    EXPECT_EQ(copy->getTextVerticalAlignment(), TextVAlignment::Center);
    EXPECT_EQ(copy->getLineSpacing(), -3);
    EXPECT_EQ(copy->getLineHeight(), 30);
    EXPECT_EQ(copy->getTextColor(), Color4B(173, 239, 70, 255));
    EXPECT_EQ(copy->getOutlineSize(), 2);
    EXPECT_EQ(copy->getVirtualRenderer()->getOutlineColor(), Color4B(24, 24, 24, 255));
    EXPECT_TRUE(copy->isShadowEnabled());
    EXPECT_EQ(copy->getShadowOffset(), Size(3, -3));
    EXPECT_EQ(copy->getShadowColor(), Color4B(0, 0, 0, 128));
    EXPECT_EQ(copy->getLabelEffectType(), model->getLabelEffectType());
    EXPECT_TRUE(copy->isTouchScaleChangeEnabled());
    EXPECT_TRUE(copy->isTouchEnabled());
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getName(), "rewardText");
    EXPECT_EQ(copy->getContentSize(), model->getContentSize());
    // The copy stands on its own.
    copy->setString("Other");
    EXPECT_EQ(model->getString(), "Line one\nLine two");
    // Only the text's own label: no second label came over as a child.
    int labels = 0;
    // The text's own label is listed among its children, so the right count is 1. Copying the
    // children in addition to creating a label would give 2.
    for (Node* child : copy->getChildren()) labels += dynamic_cast<Label*>(child) != nullptr;
    EXPECT_EQ(labels, 1);
}

TEST_F(TextTest, LettersAndLengthComeFromTheLabel) {
    Text* text = Text::create("ab\ncd", kFontFile, 20);
    scene->addChild(text);
    // The line break counts towards the length and takes an index, so "ab\ncd" has 5 characters
    // and 'd' sits at index 4. Indexes outside 0..4 give null.
    EXPECT_EQ(text->getStringLength(), 5);
    EXPECT_NE(text->getLetter(0), nullptr);
    EXPECT_EQ(text->getLetter(2), nullptr);  // a line break has no letter
    EXPECT_NE(text->getLetter(4), nullptr);
    EXPECT_EQ(text->getLetter(5), nullptr);
    EXPECT_EQ(text->getLetter(-1), nullptr);
    text->getLetter(0)->setColor({255, 0, 0});
    // The letter is fetched again on purpose: its colour must last between calls and not be lost
    // with a temporary object.
    EXPECT_EQ(text->getLetter(0)->getColor(), Color3B(255, 0, 0));
}

}  // namespace

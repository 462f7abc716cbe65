/*
 * Checks the effect state that a label reports after outline, shadow and glow are switched on and
 * off in various orders, and how an outline changes its content size. The main test is a table:
 * each row applies its steps to a fresh label and then compares the getters with the expected
 * values. Effects are held side by side, while the reported type and colour belong to just one of
 * them, so switching off the reported effect brings the next one to the front.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/Label.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using LabelEffectsTest = EngineTest;

constexpr Color4B kOutline{24, 24, 24, 255};
constexpr Color4B kShadow{0, 0, 0, 128};
constexpr Color4B kGlow{255, 240, 0, 255};
constexpr Color4B kNone{0, 0, 0, 0};

// Texts that pass effects through to their label ask these questions; an outline is reported
// before a glow, and a glow before a shadow.
TEST_F(LabelEffectsTest, EffectsAreSwitchedOnAndOffOneByOneAndReportedAsTheyStand) {
    // `type` and `color` describe the one effect that is reported, whereas `outlineSize` and
    // `shadow` are checked on their own, since a shadow can be on behind an outline. An
    // `outlineSize` of -1 means that there is no outline.
    struct Case {
        const char* what;
        std::function<void(Label*)> steps;
        LabelEffect type;
        Color4B color;
        float outlineSize;
        bool shadow;
    };
    // An outline enabled without a width keeps the width of an outline that is already on, and
    // takes 1 otherwise. Thus 3 followed by a recolouring stays 3, but in the last row switching
    // off the outline of 4 forgets its width, and the next one starts at 1.
    const Case kCases[] = {
        {"none", [](Label*) {}, LabelEffect::Normal, kNone, -1, false},
        {"outline", [](Label* l) { l->enableOutline(kOutline, 2); }, LabelEffect::Outline, kOutline, 2, false},
        {"outline without a width takes one unit", [](Label* l) { l->enableOutline(kOutline); },
         LabelEffect::Outline, kOutline, 1, false},
        {"outline recoloured keeps its width",
         [](Label* l) { l->enableOutline(kOutline, 3); l->enableOutline(kGlow); }, LabelEffect::Outline, kGlow, 3,
         false},
        {"shadow", [](Label* l) { l->enableShadow(kShadow, {2, -2}, 1); }, LabelEffect::Shadow, kShadow, -1, true},
        {"glow", [](Label* l) { l->enableGlow(kGlow); }, LabelEffect::Glow, kGlow, -1, false},
        {"outline and shadow", [](Label* l) { l->enableShadow(kShadow); l->enableOutline(kOutline, 2); },
         LabelEffect::Outline, kOutline, 2, true},
        {"outline and shadow, outline off",
         [](Label* l) { l->enableShadow(kShadow); l->enableOutline(kOutline, 2); l->disableEffect(LabelEffect::Outline); },
         LabelEffect::Shadow, kShadow, -1, true},
        {"outline and shadow, shadow off",
         [](Label* l) { l->enableShadow(kShadow); l->enableOutline(kOutline, 2); l->disableEffect(LabelEffect::Shadow); },
         LabelEffect::Outline, kOutline, 2, false},
        {"glow and shadow, glow off",
         [](Label* l) { l->enableGlow(kGlow); l->enableShadow(kShadow); l->disableEffect(LabelEffect::Glow); },
         LabelEffect::Shadow, kShadow, -1, true},
        {"everything, all off",
         [](Label* l) {
             // Without an argument, disableEffect clears all three effects at once, not just the
             // one being reported.
             l->enableGlow(kGlow); l->enableShadow(kShadow); l->enableOutline(kOutline, 2); l->disableEffect();
         },
         LabelEffect::Normal, kNone, -1, false},
        {"off, then outline again without a width",
         [](Label* l) { l->enableOutline(kOutline, 4); l->disableEffect(LabelEffect::Outline); l->enableOutline(kOutline); },
         LabelEffect::Outline, kOutline, 1, false},
    };
    for (const auto& c : kCases) {
        Label* label = Label::createWithSystemFont("Monster", "Thonburi", 15);
        scene->addChild(label);
        c.steps(label);
        EXPECT_EQ(label->getLabelEffectType(), c.type) << c.what;
        EXPECT_EQ(label->getEffectColor(), c.color) << c.what;
        EXPECT_EQ(label->getOutlineSize(), c.outlineSize) << c.what;
        // The expected flag follows from the size: 2 means enabled, and the -1 of a row without an
        // outline means disabled.
        EXPECT_EQ(label->isOutlineEnabled(), c.outlineSize > 0) << c.what;
        EXPECT_EQ(label->isShadowEnabled(), c.shadow) << c.what;
        label->removeFromParent();
    }
}

TEST_F(LabelEffectsTest, ShadowSettingsAreKeptAsGiven) {
    Label* label = Label::createWithSystemFont("Boss", "Thonburi", 20);
    label->enableShadow(kShadow, {3, -4}, 5);
    EXPECT_EQ(label->getShadowOffset(), Size(3, -4));
    EXPECT_EQ(label->getShadowBlurRadius(), 5);
    EXPECT_EQ(label->getShadowColor(), kShadow);
    // The second call replaces offset and blur together, and the negative radius is stored as 0
    // without rejecting the rest of the call.
    label->enableShadow(kShadow, {1, 1}, -3);  // no negative blur
    EXPECT_EQ(label->getShadowBlurRadius(), 0);
    EXPECT_EQ(label->getShadowOffset(), Size(1, 1));
}

TEST_F(LabelEffectsTest, AnOutlineWidensTheLabelAndSwitchingItOffNarrowsItAgain) {
    Label* label = Label::createWithSystemFont("Coins", "Thonburi", 20);
    const Size plain = label->getContentSize();
    label->enableOutline(kOutline, 3);
    const Size outlined = label->getContentSize();
    // Only the direction is checked here; the way back is compared exactly, so no part of the
    // outline's margin may remain in the size.
    EXPECT_GT(outlined.width, plain.width);
    EXPECT_GT(outlined.height, plain.height);
    label->disableEffect(LabelEffect::Shadow);  // another effect: the outline stays
    EXPECT_EQ(label->getContentSize(), outlined);
    label->disableEffect(LabelEffect::Outline);
    EXPECT_EQ(label->getContentSize(), plain);
}

}  // namespace

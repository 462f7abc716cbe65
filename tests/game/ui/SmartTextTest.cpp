// Texts with coloured spans: the markers are taken out and the spans recorded by character
// position, nested spans colour their letters innermost first, broken markers show "ERROR",
// and colours survive a new text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameFonts.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/FontRegistry.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"
#include "ui/SmartText.h"

namespace {

using Span = SmartText::Span;
// The colours differ so that each maps to one letter in colours(). White is what letters show when
// no colour was set.
const engine::Color3B kBlue(5, 166, 214), kRed(239, 47, 51), kGrey(90, 90, 90), kWhite(255, 255, 255);

// Builds texts in a live scene and reduces their letter colours to a string, so that a whole
// colouring can be compared in one line.
class SmartTextTest : public EngineTest {
protected:
    SmartText* make(const std::string& text) {
        SmartText* t = SmartText::create(text, "Thonburi", 20);
        scene->addChild(t);
        return t;
    }
    // One letter per character: B for blue, R for red, G for grey, W for white, '?' otherwise.
    static std::string colours(SmartText* text) {
        std::string out;
        for (int i = 0; i < text->getStringLength(); ++i) {
            // A character without a letter sprite counts as black and so becomes '?', which keeps
            // the result aligned with the text.
            engine::Sprite* letter = text->getLetter(i);
            const engine::Color3B c = letter ? letter->getColor() : engine::Color3B(0, 0, 0);
            out += c == kBlue ? 'B' : c == kRed ? 'R' : c == kGrey ? 'G' : c == kWhite ? 'W' : '?';
        }
        return out;
    }
};

TEST_F(SmartTextTest, MarkersAreTakenOutAndSpansRecordedByCharacter) {
    // A span holds its tag, its first character and the one after its last, counted in the shown
    // text: "100" after "Get " is 4 to 7.
    struct Case { const char* name; const char* input; const char* shown; std::vector<Span> spans; };
    // An outer span comes before the one inside it, and an empty span is kept. Positions count
    // characters, not bytes: "ダイヤ5個" is 5 long though it takes 13 bytes in UTF-8. One unclosed
    // marker turns the whole text into "ERROR" and discards even the spans that were closed.
    const Case kCases[] = {
        {"one span", "Get {tag=\"blue\"}100{/tag} coins", "Get 100 coins", {{"blue", 4, 7}}},
        {"back to back", "{tag=\"red\"}A{/tag}{tag=\"blue\"}B{/tag}", "AB", {{"red", 0, 1}, {"blue", 1, 2}}},
        {"nested", "{tag=\"blue\"}Get {tag=\"red\"}100{/tag} coins{/tag}", "Get 100 coins",
         {{"blue", 0, 13}, {"red", 4, 7}}},
        {"wide characters", "{tag=\"blue\"}ダイヤ5個{/tag}で", "ダイヤ5個で", {{"blue", 0, 5}}},
        {"empty span", "a{tag=\"blue\"}{/tag}b", "ab", {{"blue", 1, 1}}},
        {"plain", "Hello", "Hello", {}},
        {"an end marker alone is text", "a{/tag}b", "a{/tag}b", {}},
        {"no end marker", "Get {tag=\"blue\"}100 coins", "ERROR", {}},
        {"no closing of the name", "Get {tag=\"blue100{/tag}", "ERROR", {}},
        {"inner closed, outer open", "{tag=\"a\"}x{tag=\"b\"}y{/tag}", "ERROR", {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SmartText* text = make(c.input);
        EXPECT_EQ(text->getString(), c.shown);
        EXPECT_EQ(text->getSpans(), c.spans);
        // The widget is the size of its text.
        EXPECT_EQ(text->getContentSize(), text->getVirtualRenderer()->getContentSize());
    }
}

TEST_F(SmartTextTest, SpansTakeTheirTagsColourAndTheRestTheTextColour) {
    // Without markers, blue covers 4 to 17 and red 8 to 11, which leaves "Say " and "!" to the
    // text colour.
    SmartText* text = make("Say {tag=\"blue\"}Get {tag=\"red\"}100{/tag} coins{/tag}!");
    ASSERT_EQ(text->getString(), "Say Get 100 coins!");
    text->setTextColor("red", kRed);
    text->setTextColor("blue", kBlue);  // set after red: the inner red letters stay red
    // This overload takes no tag and reaches only letters outside the spans, even when called
    // last.
    text->setTextColor(engine::Color4B(kGrey, 255));
    EXPECT_EQ(colours(text), "GGGGBBBBRRRBBBBBBG");
    // Without spans the colour is the label's own.
    SmartText* plain = make("Plain");
    plain->setTextColor(engine::Color4B(kRed, 255));
    EXPECT_EQ(plain->getTextColor(), engine::Color4B(kRed, 255));
}

TEST_F(SmartTextTest, TheSameTextIsNotRebuiltAndANewTextKeepsTheColours) {
    const std::string marked = "Trade {tag=\"blue\"}5 Diamonds{/tag} for";
    SmartText* text = make(marked);
    text->setTextColor("blue", kBlue);
    const std::vector<Span> spans = text->getSpans();
    // Neither the marked input nor its shown form may start a rebuild. Parsing the plain form
    // would find no markers, so the span and its blue would be lost.
    text->setString(marked);
    text->setString("Trade 5 Diamonds for");  // what is already shown
    EXPECT_EQ(text->getSpans(), spans);
    EXPECT_EQ(colours(text), "WWWWWWBBBBBBBBBBWWWW");

    // The colour belongs to the tag, not to the old span, so the new nine-letter span turns blue
    // without another setTextColor call.
    text->setString("{tag=\"blue\"}3 Tickets{/tag} today");
    EXPECT_EQ(colours(text), "BBBBBBBBBWWWWWW");
    // Bytes that are not UTF-8 are ignored.
    text->setString("\xff\xfe{tag=\"blue\"}");
    // The rejected input also had an unclosed marker, yet "ERROR" does not appear: invalid bytes
    // leave the old text in place.
    EXPECT_EQ(text->getString(), "3 Tickets today");
}

TEST_F(SmartTextTest, FontNamesAreFilesWhenTheGameKnowsThemAndSystemFontsOtherwise) {
    // Starts from an empty registry, so that only the names from registerGameFonts count as files.
    // The reset at the end keeps them from later tests.
    engine::FontRegistry::resetInstance();
    registerGameFonts();
    SmartText* text = SmartText::create();
    EXPECT_EQ(text->getFontName(), "Thonburi");
    EXPECT_EQ(text->getFontSize(), 10);
    EXPECT_EQ(text->getType(), SmartText::Type::System);
    // Set before the name, to show that the size survives the change from a system font to a font
    // file.
    text->setFontSize(24);
    text->setFontName(FONT_TEXT_BOLD);
    EXPECT_EQ(text->getType(), SmartText::Type::TTF);
    EXPECT_EQ(text->getFontSize(), 24);
    text->setFontName("Helvetica");
    EXPECT_EQ(text->getType(), SmartText::Type::System);
    engine::FontRegistry::resetInstance();
}

TEST_F(SmartTextTest, ACloneKeepsTheTextSpansAndColours) {
    SmartText* text = make("{tag=\"blue\"}AB{/tag}C");
    text->setTextColor("blue", kBlue);
    // The copy gets no colour call of its own, so the blue letters below prove that the tag
    // colours were cloned along with the spans.
    auto* copy = dynamic_cast<SmartText*>(text->clone());
    ASSERT_NE(copy, nullptr);
    scene->addChild(copy);
    EXPECT_EQ(copy->getString(), "ABC");
    EXPECT_EQ(copy->getSpans(), text->getSpans());
    EXPECT_EQ(copy->getFontSize(), 20);
    EXPECT_EQ(colours(copy), "BBW");
}

TEST_F(SmartTextTest, PressingGrowsTheTextWhileTouchScaleIsOn) {
    SmartText* text = make("Tap");
    text->setPosition(100, 100);
    text->setTouchEnabled(true);
    text->setTouchScaleChangeEnabled(true);
    auto* touches = director->getEventDispatcher();
    touches->dispatchTouchBegan(0, {100, 100});
    // The growth is on the inner renderer, not on the widget's own scale, and applies at once, as
    // no frame runs between touch and check.
    EXPECT_FLOAT_EQ(text->getVirtualRenderer()->getScaleX(), 1.5f);
    touches->dispatchTouchEnded(0, {100, 100});
    EXPECT_FLOAT_EQ(text->getVirtualRenderer()->getScaleX(), 1.0f);
}

}  // namespace

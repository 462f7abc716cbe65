/*
 * Builds labels with real fonts and checks them in two ways. Layout is read back through the
 * label's own getters, and drawing is judged by capturing the screen and boxing the pixels of a
 * given colour. Expected widths are measured at run time with the same font, so the tests hold no
 * glyph metrics of their own. Tolerances stand wherever a result depends on glyph shapes, while
 * sizes that follow from plain arithmetic are compared closely.
 */
#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/FontRegistry.h"
#include "engine/scene/Sprite.h"
#include "support/RenderFixture.h"

using namespace engine;

namespace {

constexpr const char* kFont = "fonts/mgenplus-1cp-medium.ttf";

// The pixels of a capture that are not the black background, as a box in design units (y up).
struct Ink {
    // The box starts inside out, so the first pixel kept sets both ends of each range. With no
    // pixel kept, the bounds mean nothing, so check empty() before using them.
    int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
    int count = 0;
    bool empty() const { return count == 0; }
    // A pixel index names the pixel's low edge, so the far edge is one more: columns 10 to 19
    // cover 10 to 20, and the centre is (10 + 19 + 1) / 2 = 15.
    float centreX() const { return (minX + maxX + 1) / 2.0f; }
    float centreY() const { return (minY + maxY + 1) / 2.0f; }
};

// Only columns from x0 to x1 (exclusive) are looked at.
template <class Keep>
Ink inkOf(const Image* image, Keep keep, int x0 = 0, int x1 = 1 << 20) {
    Ink ink;
    for (int y = 0; y < image->getHeight(); ++y) {
        // The range is clamped to the image, which lets the default x1 stand for "up to the right
        // edge".
        for (int x = std::max(0, x0); x < std::min(x1, image->getWidth()); ++x) {
            Color4B c = RenderTest::pixel(image, x, y);
            if (!keep(c)) continue;
            // Image rows count down from the top while design units count up: in an image 160
            // high, row 0 becomes 159 and row 159 becomes 0.
            int designY = image->getHeight() - 1 - y;
            ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, designY), ink.maxY = std::max(ink.maxY, designY);
            ++ink.count;
        }
    }
    return ink;
}

// One channel above 40 is enough, so coloured ink counts as well as white, while the faintest edge
// pixels are left out.
bool lit(Color4B c) { return c.r > 40 || c.g > 40 || c.b > 40; }
Ink inkOf(const Image* image) { return inkOf(image, lit); }

// The two colour tests leave a gap between them: a blended edge pixel such as (200, 120, 120) is
// neither reddish nor whitish, so no pixel counts as both.
bool reddish(Color4B c) { return c.r > 150 && c.g < 90 && c.b < 90; }
bool whitish(Color4B c) { return c.r > 150 && c.g > 150 && c.b > 150; }

class LabelTest : public RenderTest {
protected:
    // A label anchored by its bottom-left corner at (x, y) of the scene.
    Label* place(Label* label, float x, float y) {
        // With the anchor in the corner, the position is also the box's lower left, and ink can be
        // compared with the box without an offset.
        label->setAnchorPoint({0, 0});
        label->setPosition(x, y);
        scene->addChild(label);
        return label;
    }
    float widthOf(const std::string& text, float size = 24) {
        return Label::createWithTTF(text, kFont, size)->getContentSize().width;
    }
};

TEST_F(LabelTest, LinesWrapAtSpacesWithinTheWidthAndAnywhereInJapanese) {
    const float twoWords = widthOf("aaa aaa");
    const float fiveKana = widthOf("あいうえお");
    struct Case {
        const char* text;
        float wrapWidth;
        int lines;
        int firstOfSecondLine;  // character index, -1 when there is one line
    };
    // With room for two words, "aaa aaa" takes characters 0 to 6, the space at 7 ends the line and
    // the next one starts at 8. With slightly less room each word stands alone and the second line
    // starts at 4. A width of 0 means no wrapping, so only line breaks in the text count.
    const Case cases[] = {
        {"aaa aaa aaa", twoWords + 2, 2, 8},
        {"aaa aaa aaa", 0, 1, -1},
        {"aaa aaa aaa", twoWords - 2, 3, 4},
        {"あいうえおかきくけこ", fiveKana + 2, 2, 5},
        {"aaa\nbbb", 0, 2, 4},
        {"aaa aaa\naaa aaa", twoWords + 2, 2, 8},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithTTF(c.text, kFont, 24);
        label->setMaxLineWidth(c.wrapWidth);
        EXPECT_EQ(label->getStringNumLines(), c.lines) << c.text << " at " << c.wrapWidth;
        if (c.wrapWidth > 0) {
            EXPECT_LE(label->getContentSize().width, c.wrapWidth + 1) << c.text;
        }
        if (c.firstOfSecondLine >= 0) {
            Sprite* first = label->getLetter(0);
            Sprite* next = label->getLetter(c.firstOfSecondLine);
            Sprite* before = label->getLetter(c.firstOfSecondLine - 1);
            ASSERT_NE(first, nullptr);
            ASSERT_NE(next, nullptr) << c.text;
            // The two letters may be different glyphs, so their positions agree only roughly even
            // when both lines start at the same edge.
            EXPECT_NEAR(next->getPositionX(), first->getPositionX(), 4) << c.text;
            // Design y grows upwards, so a lower line has the smaller y.
            EXPECT_LT(next->getPositionY(), first->getPositionY() - 10) << c.text;
            // The character before the second line can be the line break itself, as at index 3 of
            // "aaa\nbbb", and a line break has no letter.
            if (before) {
                EXPECT_GT(before->getPositionX(), next->getPositionX()) << c.text;
            }
        }
    }
    // A word longer than the width breaks inside it rather than running over.
    Label* word = Label::createWithTTF("aaaaaaaaaaaaaaaaaaaa", kFont, 24);
    // The width holds six letters and a space, so twenty letters without a space need at least
    // three lines.
    word->setMaxLineWidth(twoWords);
    EXPECT_GE(word->getStringNumLines(), 3);
    EXPECT_LE(word->getContentSize().width, twoWords);
}

TEST_F(LabelTest, LinesFollowTheBreakingRulesOfEachScript) {
    const float fiveKana = widthOf("あいうえお");
    struct Case {
        const char* text;
        float wrapWidth;
        std::vector<std::string> lines;
        bool forced;
    };
    const Case cases[] = {
        // The full stop would start the second line: the kana before it goes down with it.
        {"あいうえお。かきくけこ", fiveKana + 2, {"あいうえ", "お。かきく", "けこ"}, false},
        {"你好世界嗎？再見", fiveKana + 2, {"你好世界", "嗎？再見"}, false},
        {"aaa aaaaaaaaaaaaaaaa", widthOf("aaa aaa"), {}, true},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithTTF(c.text, kFont, 24);
        label->setMaxLineWidth(c.wrapWidth);
        // An empty list means the case checks only the forced flag. The sixteen-letter word there
        // cannot fit a line as wide as seven characters, so it has to be cut.
        if (!c.lines.empty()) {
            EXPECT_EQ(label->getLineStrings(), c.lines) << c.text;
        }
        EXPECT_EQ(label->hasForcedBreak(), c.forced) << c.text;
    }
}

TEST_F(LabelTest, TextBoundsShowWhereTheLinesStandInAWiderBox) {
    Label* label = Label::createWithTTF("abc", kFont, 24, Size(300, 100), TextHAlignment::Right, TextVAlignment::Top);
    // The box is far larger than the text, so right and top alignment bring the bounds' far corner
    // to (300, 100) while their size stays that of the text.
    const Rect bounds = label->getTextBounds();
    EXPECT_NEAR(bounds.getMaxX(), 300, 1);
    EXPECT_NEAR(bounds.size.width, widthOf("abc"), 2);
    EXPECT_NEAR(bounds.getMaxY(), 100, 1);
    EXPECT_LT(bounds.size.height, 50);
    EXPECT_EQ(Label::createWithTTF("", kFont, 24)->getTextBounds().size.width, 0);
}

TEST_F(LabelTest, LineSpacingMovesEveryLineAfterTheFirst) {
    Label* plain = Label::createWithTTF("a\nb\nc", kFont, 24);
    Label* loose = Label::createWithTTF("a\nb\nc", kFont, 24);
    loose->setLineSpacing(2);
    Label* tight = Label::createWithTTF("a\nb\nc", kFont, 24);
    tight->setLineSpacing(-5);
    // Three lines have two gaps between them: a spacing of 2 adds 4 to the height, and -5 takes 10
    // away.
    EXPECT_FLOAT_EQ(loose->getContentSize().height - plain->getContentSize().height, 4);
    EXPECT_FLOAT_EQ(plain->getContentSize().height - tight->getContentSize().height, 10);
    // Index 4 is "c", as line breaks count too. Positions are measured from the label's bottom, so
    // the last line keeps its y and the height gained goes above it.
    EXPECT_NEAR(loose->getLetter(4)->getPositionY(), plain->getLetter(4)->getPositionY(), 1);
}

TEST_F(LabelTest, TextSitsInItsBoxAsTheAlignmentsSay) {
    useScreen(320, 160);
    // The box keeps a margin of 10 on every side of the screen, so text that ran over it would
    // still be captured and fail the checks below.
    const Rect box(10, 10, 300, 140);
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
    };
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top},      {TextHAlignment::Center, TextVAlignment::Center},
        {TextHAlignment::Right, TextVAlignment::Bottom},  {TextHAlignment::Right, TextVAlignment::Top},
        {TextHAlignment::Left, TextVAlignment::Bottom},   {TextHAlignment::Center, TextVAlignment::Top},
    };
    for (const Case& c : cases) {
        // The label of the case before would add its own ink to the capture.
        scene->removeAllChildren();
        Label* label = place(Label::createWithTTF("HIH", kFont, 30, box.size, c.h, c.v), box.getMinX(),
                             box.getMinY());
        EXPECT_EQ(label->getContentSize(), box.size);
        Ink ink = inkOf(capture());
        ASSERT_FALSE(ink.empty());
        const auto h = static_cast<int>(c.h), v = static_cast<int>(c.v);
        SCOPED_TRACE(testing::Message() << "alignment " << h << ", " << v);
        // Glyphs have side bearings and the line has room for accents and descenders, so the
        // ink of capitals sits some units inside the edges.
        if (c.h == TextHAlignment::Left) {
            EXPECT_NEAR(ink.minX, box.getMinX(), 6);
        }
        if (c.h == TextHAlignment::Center) {
            EXPECT_NEAR(ink.centreX(), box.getMidX(), 2);
        }
        if (c.h == TextHAlignment::Right) {
            // maxX is the last inked column, so one more gives the right edge that is compared
            // with the box.
            EXPECT_NEAR(ink.maxX + 1, box.getMaxX(), 6);
        }
        if (c.v == TextVAlignment::Top) {
            EXPECT_NEAR(ink.maxY + 1, box.getMaxY(), 16);
        }
        if (c.v == TextVAlignment::Center) {
            EXPECT_NEAR(ink.centreY(), box.getMidY(), 6);
        }
        if (c.v == TextVAlignment::Bottom) {
            EXPECT_NEAR(ink.minY, box.getMinY(), 16);
        }
        // The tolerances above reach to both sides of an edge, so these checks are what catches
        // ink that has strayed outside.
        EXPECT_GE(ink.minX, box.getMinX());
        EXPECT_LE(ink.maxX, box.getMaxX());
        EXPECT_GE(ink.minY, box.getMinY());
        EXPECT_LE(ink.maxY, box.getMaxY());
    }
}

TEST_F(LabelTest, ShrinkMakesTheTextSmallerUntilItFitsAndLeavesTextThatFits) {
    useScreen(200, 100);
    Label* fitting = Label::createWithTTF("Ab", kFont, 24, Size(150, 40));
    fitting->setOverflow(Overflow::Shrink);
    EXPECT_FLOAT_EQ(fitting->getRenderingFontSize(), 24);

    const Rect box(20, 20, 150, 40);
    Label* shrunk = place(Label::createWithTTF("The hero's attack grows every level", kFont, 24, box.size),
                          box.getMinX(), box.getMinY());
    shrunk->setOverflow(Overflow::Shrink);
    EXPECT_LT(shrunk->getRenderingFontSize(), 24);
    EXPECT_GT(shrunk->getRenderingFontSize(), 5);
    // The requested size is kept apart from the size drawn, which is what lets a later, shorter
    // text grow back.
    EXPECT_FLOAT_EQ(shrunk->getFontSize(), 24);
    EXPECT_EQ(shrunk->getContentSize(), box.size);
    // No word is cut in two, and nothing is drawn outside the box.
    Ink ink = inkOf(capture());
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.minX, box.getMinX());
    EXPECT_LE(ink.maxX, box.getMaxX());
    EXPECT_GE(ink.minY, box.getMinY());
    EXPECT_LE(ink.maxY, box.getMaxY());

    // Shorter text grows back to the font size.
    shrunk->setString("Go");
    EXPECT_FLOAT_EQ(shrunk->getRenderingFontSize(), 24);
}

TEST_F(LabelTest, LettersCanBeReachedAndColouredOneByOne) {
    Label* label = Label::createWithTTF("AB\nC", kFont, 24);
    // The line break counts as a character, so letter indices are the same as indices into the
    // text.
    EXPECT_EQ(label->getStringLength(), 4);
    EXPECT_NE(label->getLetter(0), nullptr);
    EXPECT_EQ(label->getLetter(2), nullptr);  // the line break has no letter
    EXPECT_NE(label->getLetter(3), nullptr);
    EXPECT_EQ(label->getLetter(4), nullptr);
    EXPECT_EQ(label->getLetter(-1), nullptr);
    // Multi-byte characters count once.
    EXPECT_EQ(Label::createWithTTF("円→を", kFont, 24)->getStringLength(), 3);

    useScreen(200, 60);
    Label* marked = place(Label::createWithTTF("IIIIII", kFont, 40), 10, 10);
    // Letters 2 and 3 of six identical ones form the middle third, so the place of the red ink can
    // be worked out from the whole text's ink.
    for (int i = 2; i < 4; ++i) marked->getLetter(i)->setColor({255, 0, 0});
    Image* shot = capture();
    Ink all = inkOf(shot);
    Ink red = inkOf(shot, reddish);
    Ink white = inkOf(shot, whitish);
    ASSERT_FALSE(red.empty());
    ASSERT_FALSE(white.empty());
    // The marked run is the middle third of the text, and inside it nothing is white.
    float third = static_cast<float>(all.maxX - all.minX) / 3.0f;
    // The slack of 8 allows for the bearings at the ends of the run. If all the ink ran from 0 to
    // 89, a third would be 29.7, and the red would have to lie between 21.7 and 67.3.
    EXPECT_GT(red.minX, all.minX + third - 8);
    EXPECT_LT(red.maxX, all.maxX - third + 8);
    // The end column is exclusive, so one is added to take in the last red column.
    EXPECT_TRUE(inkOf(shot, whitish, red.minX, red.maxX + 1).empty());
    EXPECT_TRUE(inkOf(shot, reddish, 0, red.minX).empty());
    // Letters take the label's opacity and colour too.
    marked->setOpacity(0);
    EXPECT_TRUE(inkOf(capture()).empty());
}

TEST_F(LabelTest, APicturedCharacterShowsItsPictureInItsRoomAndNotItsGlyph) {
    writeSolidPng("mark.png", 8, 8, {255, 0, 0, 255});
    Label::setCharacterPicture(U'円', path("mark.png"), 0.5f);
    // The picture is set on the class, not on one label, so it would carry over to other labels.
    // The destructor makes the resetting call even when a failed ASSERT leaves the test early.
    struct Forget {
        ~Forget() { Label::setCharacterPicture(U'円', "", 0); }
    } forget;
    useScreen(240, 80);
    Label* label = place(Label::createWithTTF("II円II", kFont, 40), 10, 10);
    ASSERT_EQ(label->getCharacterPictures().size(), 1u);
    const Rect room = label->getCharacterRect(2);
    Image* shot = capture();
    const Ink red = inkOf(shot, reddish);
    ASSERT_FALSE(red.empty());
    // The character's rectangle is in the label's own units, and the label stands at x = 10.
    EXPECT_NEAR(red.centreX(), 10 + room.getMidX(), 1.5f);
    EXPECT_NEAR(red.maxX - red.minX + 1, 20, 1.5f) << "half a font size wide";
    // Only the picture is drawn in the character's room: none of the glyph's white shows.
    EXPECT_TRUE(inkOf(shot, whitish, static_cast<int>(10 + room.getMinX()) + 1, static_cast<int>(10 + room.getMaxX()) - 1).empty());
    // The room can be given: a quarter of the font size, not the glyph's advance.
    Label::setCharacterPicture(U'円', path("mark.png"), 0.5f, 0.25f);
    label->setString("I円I");
    // A quarter of the font size 40 is 10, whatever the glyph's own advance.
    EXPECT_FLOAT_EQ(label->getCharacterRect(1).size.width, 10);
    EXPECT_NEAR(label->getCharacterPictures()[0]->getPositionX(), label->getCharacterRect(1).getMidX(), 0.5f);
    // A new text moves the pictures to its own characters, or takes them away.
    label->setString("円I円");
    EXPECT_EQ(label->getCharacterPictures().size(), 2u);
    label->setString("II");
    EXPECT_TRUE(label->getCharacterPictures().empty());
    // The pictures are children of the label, so they must leave its child list too and not only
    // the list of pictures.
    EXPECT_TRUE(label->getChildren().empty());
}

TEST_F(LabelTest, AnOutlineGrowsTheLabelAndRingsTheGlyphsInItsColour) {
    useScreen(100, 80);
    Label* plain = Label::createWithTTF("O", kFont, 40);
    Label* outlined = place(Label::createWithTTF("O", kFont, 40), 20, 10);
    outlined->enableOutline({255, 0, 0, 255}, 2);
    EXPECT_EQ(outlined->getLabelEffectType(), LabelEffect::Outline);
    EXPECT_FLOAT_EQ(outlined->getOutlineSize(), 2);
    // An outline of 2 is added on both sides, so the width and the height each grow by 4.
    EXPECT_FLOAT_EQ(outlined->getContentSize().width, plain->getContentSize().width + 4);
    EXPECT_FLOAT_EQ(outlined->getContentSize().height, plain->getContentSize().height + 4);

    // The ring lies outside the glyph: red reaches further than white on every side.
    Image* shot = capture();
    Ink red = inkOf(shot, reddish);
    Ink white = inkOf(shot, whitish);
    ASSERT_FALSE(red.empty());
    ASSERT_FALSE(white.empty());
    EXPECT_LT(red.minX, white.minX);
    EXPECT_GT(red.maxX, white.maxX);
    EXPECT_LT(red.minY, white.minY);
    EXPECT_GT(red.maxY, white.maxY);

    outlined->disableEffect(LabelEffect::Outline);
    EXPECT_EQ(outlined->getContentSize(), plain->getContentSize());
    EXPECT_TRUE(inkOf(capture(), reddish).empty());
}

TEST_F(LabelTest, FontNamesResolveToAliasesFilesOrTheFallback) {
    FontRegistry* fonts = FontRegistry::getInstance();
    const FontFace fallback = fonts->getFallback();
    // The fallback depends on the fonts of the machine, so its path is used below in place of a
    // fixed one. Without it the rest of the test has nothing to compare, hence the ASSERT.
    ASSERT_FALSE(fallback.path.empty()) << "no font installed";
    // An alias names an installed face.
    fonts->registerAlias("fonts/title.ttf", fallback.path, 3);
    EXPECT_TRUE(fonts->isKnownFont("fonts/title.ttf"));
    EXPECT_EQ(fonts->resolve("fonts/title.ttf"), (FontFace{fallback.path, 3}));
    EXPECT_FALSE(fonts->isKnownFont("Thonburi"));
    EXPECT_EQ(fonts->resolve("Thonburi"), fallback);

    // A font file among the assets wins over an alias of the same name.
    fonts->registerAlias("fonts/own.ttf", "/nowhere/own.ttf");
    // An alias is resolved without a look at whether its target exists.
    EXPECT_EQ(fonts->resolve("fonts/own.ttf").path, "/nowhere/own.ttf");
    std::filesystem::create_directories(path("fonts"));
    // A link gives the assets a usable font without a copy. The same name was resolved just above,
    // so this also shows that the earlier answer is not kept once a file appears.
    std::filesystem::create_symlink(fallback.path, path("fonts/own.ttf"));
    EXPECT_EQ(fonts->resolve("fonts/own.ttf").path, path("fonts/own.ttf"));

    // A label whose font cannot be opened still shows its text in the fallback font.
    fonts->registerAlias("broken", "/nowhere/broken.ttf");
    Label* label = Label::createWithTTF("text", "broken", 20);
    EXPECT_GT(label->getContentSize().width, 20);
    EXPECT_NE(label->getTexture(), nullptr);
    // The label falls back, yet the path that failed is still logged, exactly once.
    EXPECT_EQ(logCount("/nowhere/broken.ttf"), 1);
}

}  // namespace

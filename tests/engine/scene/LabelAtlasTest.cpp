#include "engine/scene/LabelAtlas.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Texture.h"
#include "support/RenderFixture.h"

using namespace engine;

namespace {

// Every glyph cell of the test maps is one solid colour that names its index.
Color4B cellColour(int index) {
    return {static_cast<uint8_t>(20 + index * 15), static_cast<uint8_t>(235 - index * 15), 90, 255};
}

class LabelAtlasTest : public RenderTest {
protected:
    // A map of `count` glyphs of w × h in rows of `columns`, starting at ','.
    void writeMap(const std::string& file, int w, int h, int columns, int count) {
        int rows = (count + columns - 1) / columns;
        writePng(file, w * columns, h * rows, [=](int x, int y) {
            int index = (y / h) * columns + x / w;
            return index < count ? cellColour(index) : Color4B(0, 0, 0, 0);
        });
    }
};

TEST_F(LabelAtlasTest, DigitsComeFromTheirCellsCountedFromTheFirstCharacter) {
    // ",-./0123456789" in one row of 24 × 32 glyphs, as the coin counter's map.
    writeMap("number/number_coin_head.png", 24, 32, 14, 14);
    // The skill shop's map: 12 × 14 glyphs, five to a row.
    writeMap("number/number_skill_shop_org.png", 12, 14, 5, 14);
    struct Case {
        const char* file;
        int w, h;
        char c;
        Rect cell;
    };
    const Case cases[] = {
        {"number/number_coin_head.png", 24, 32, ',', Rect(0, 0, 24, 32)},
        {"number/number_coin_head.png", 24, 32, '0', Rect(96, 0, 24, 32)},
        {"number/number_coin_head.png", 24, 32, '9', Rect(312, 0, 24, 32)},
        {"number/number_skill_shop_org.png", 12, 14, '0', Rect(48, 0, 12, 14)},
        {"number/number_skill_shop_org.png", 12, 14, '1', Rect(0, 14, 12, 14)},
        {"number/number_skill_shop_org.png", 12, 14, '9', Rect(36, 28, 12, 14)},
    };
    for (const Case& c : cases) {
        LabelAtlas* label = LabelAtlas::create("1234", c.file, c.w, c.h, ',');
        ASSERT_NE(label, nullptr);
        Rect cell;
        ASSERT_TRUE(label->glyphRect(static_cast<unsigned char>(c.c), cell)) << c.file << " " << c.c;
        EXPECT_EQ(cell, c.cell) << c.file << " " << c.c;
        EXPECT_FALSE(label->glyphRect('+', cell));  // before the first character
        if (c.w == 24) {
            EXPECT_FALSE(label->glyphRect(':', cell));  // past the map's last cell
        }
        EXPECT_TRUE(label->getTexture()->isAliased());
    }
}

TEST_F(LabelAtlasTest, ACounterDrawsEachDigitsCellSideBySide) {
    writeMap("number/number_coin_head.png", 24, 32, 14, 14);
    useScreen(200, 64);
    LabelAtlas* label = LabelAtlas::create("1234", "number/number_coin_head.png", 24, 32, ',');
    EXPECT_EQ(label->getContentSize(), Size(96, 32));
    // Anchored by its right edge, as the header's counters are.
    label->setAnchorPoint({1, 0.5f});
    label->setPosition(150, 32);
    scene->addChild(label);

    label->setString("9051");
    EXPECT_EQ(label->getContentSize(), Size(96, 32));
    Image* shot = capture();
    const char digits[] = "9051";
    for (int i = 0; i < 4; ++i) {
        float x = 150 - 96 + 24.0f * static_cast<float>(i) + 12;
        EXPECT_EQ(pixelAtDesign(shot, x, 32), cellColour(digits[i] - ',')) << "digit " << i;
        // Sharp cells: the colour holds right up to the cell's edge.
        EXPECT_EQ(pixelAtDesign(shot, x - 11, 32), cellColour(digits[i] - ',')) << "digit " << i;
    }
    EXPECT_EQ(pixelAtDesign(shot, 150 - 96 - 2, 32), Color4B(0, 0, 0, 255));
    EXPECT_EQ(pixelAtDesign(shot, 152, 32), Color4B(0, 0, 0, 255));
}

TEST_F(LabelAtlasTest, CharactersTheMapLacksKeepTheirPlaceDrawNothingAndAreLoggedOnce) {
    writeMap("number/number_coin_head.png", 24, 32, 14, 14);
    useScreen(200, 64);
    LabelAtlas* label = LabelAtlas::create("1a2a", "number/number_coin_head.png", 24, 32, ',');
    label->setAnchorPoint({0, 0});
    scene->addChild(label);
    EXPECT_EQ(label->getContentSize(), Size(96, 32));
    Image* shot = capture();
    EXPECT_EQ(pixelAtDesign(shot, 12, 16), cellColour('1' - ','));
    EXPECT_EQ(pixelAtDesign(shot, 36, 16), Color4B(0, 0, 0, 255));
    EXPECT_EQ(pixelAtDesign(shot, 60, 16), cellColour('2' - ','));
    capture();
    EXPECT_EQ(logCount("'a'"), 1);
}

TEST_F(LabelAtlasTest, AMissingMapShowsThePlaceholderInEachCellAndIsLoggedOnce) {
    useScreen(100, 40);
    LabelAtlas* label = LabelAtlas::create("12", "number/absent.png", 24, 32, ',');
    ASSERT_NE(label, nullptr);
    LabelAtlas::create("34", "number/absent.png", 24, 32, ',');
    EXPECT_EQ(logCount("number/absent.png"), 1);
    label->setAnchorPoint({0, 0});
    scene->addChild(label);
    Image* shot = capture();
    EXPECT_EQ(pixelAtDesign(shot, 2, 30), Color4B(255, 0, 255, 255));
    EXPECT_EQ(pixelAtDesign(shot, 26, 30), Color4B(255, 0, 255, 255));
    EXPECT_EQ(pixelAtDesign(shot, 60, 30), Color4B(0, 0, 0, 255));
    // Glyphs of no size are a programming error and make no label.
    EXPECT_EQ(LabelAtlas::create("1", "number/absent.png", 0, 32, ','), nullptr);
}

}  // namespace

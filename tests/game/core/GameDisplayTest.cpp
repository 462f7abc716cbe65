/*
 * Checks two things the game does with text: colouring marked runs inside a label, and showing a
 * big number as groups of up to four digits with unit pictures between them. The colour tests
 * reduce a label's letters to a string of codes, so one table row can state a whole expectation.
 * The number tests fill three slots of label and unit through one helper, then read back text,
 * visibility and edges. The same nodes serve several calls in a row, so each call must also
 * overwrite what the previous one left. The number layout depends on a static setting, which each
 * number test sets before showing anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Game.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"

namespace {

// Not white, so a highlight multiplied by it would show as 200, 0, 0 and fail the displayed colour
// check below.
const engine::Color3B kOwn{200, 180, 40};
const engine::Color3B kHighlight{255, 0, 0};

class ChangeLabelColorTest : public EngineTest {};

// One letter per character of the shown text: 'H' highlighted, 'o' own colour, '-' no letter.
std::string colours(engine::Label* label) {
    std::string out;
    for (int i = 0; i < label->getStringLength(); ++i) {
        engine::Sprite* letter = label->getLetter(i);
        if (!letter) {
            out += '-';
        } else if (letter->getColor() == kHighlight) {
            out += 'H';
        } else if (letter->getColor() == kOwn) {
            out += 'o';
        } else {
            // A letter in neither colour gets a code that no table row contains, so the comparison
            // fails.
            out += '?';
        }
    }
    return out;
}

}  // namespace

TEST_F(ChangeLabelColorTest, MarkedRunsTakeTheHighlightAndMarkersAreDropped) {
    // `colours` has one code for each character of `shown`, not of `text`. In "[a}b{c]" the first
    // run holds a and ends at }, b is plain, and the second run holds c and ends at ], which gives
    // "abc" and "HoH".
    struct Case {
        const char* text;
        const char* shown;
        const char* colours;
    };
    const Case kCases[] = {
        {"Get {100} coins", "Get 100 coins", "ooooHHHoooooo"},
        {"[a}b{c]", "abc", "HoH"},               // either closer ends either run
        {"a]b}c", "a]b}c", "ooooo"},             // closers outside a run are text
        {"{a{b}c", "a{bc", "HHHo"},              // an opener inside a run is text
        {"x{yz", "xyz", "oHH"},                  // never closed: the rest is highlighted
        {"{}a", "a", "o"},
        {"報酬{100}個", "報酬100個", "ooHHHo"},  // letters count characters, not bytes
        {"a\n{b}", "a\nb", "o-H"},               // a line break has no letter
    };
    for (const Case& c : kCases) {
        auto* label = engine::Label::createWithSystemFont(c.text, "", 20);
        // Set before the call, because unmarked letters are expected to hold this colour
        // afterwards.
        label->setColor(kOwn);
        scene->addChild(label);
        Game::changeLabelColor(label, kHighlight);
        EXPECT_EQ(label->getString(), c.shown) << c.text;
        EXPECT_EQ(colours(label), c.colours) << c.text;
        // The highlight is shown as it is, not tinted by the label's own colour.
        for (int i = 0; i < label->getStringLength(); ++i)
            if (auto* letter = label->getLetter(i); letter && letter->getColor() == kHighlight) {
                EXPECT_EQ(letter->getDisplayedColor(), kHighlight) << c.text;
            }
    }
}

TEST_F(ChangeLabelColorTest, TextWithoutMarkersIsLeftAsItIs) {
    auto* label = engine::Label::createWithSystemFont("plain text", "", 20);
    label->setColor(kOwn);
    scene->addChild(label);
    Game::changeLabelColor(label, kHighlight);
    EXPECT_EQ(label->getString(), "plain text");
    for (int i = 0; i < label->getStringLength(); ++i)
        if (auto* letter = label->getLetter(i)) {
            // Only the displayed colour is compared, so it does not matter whether the letter
            // holds the colour itself or takes it from the label.
            EXPECT_EQ(letter->getDisplayedColor(), kOwn);
        }
}

// --- Big numbers as digit labels and unit images ----------------------------------------------------

namespace {

class TrillionImageTest : public EngineTest {
protected:
    static constexpr int kSlots = 3;
    static constexpr float kDigitWidth = 10;  // per character of a digit label
    static constexpr float kUnitWidth = 20;

    void SetUp() override {
        EngineTest::SetUp();
        auto* cache = engine::SpriteFrameCache::getInstance();
        auto* sheet = engine::Texture::createWithPixels(
            static_cast<int>(kUnitWidth), 24, std::vector<uint8_t>(static_cast<size_t>(kUnitWidth) * 24 * 4, 255));
        // All four frames cut the same 20 by 24 rectangle, so a unit's width does not depend on
        // which one is chosen.
        for (int i = 0; i < 4; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "unit_%02d.png", i);
            cache->addSpriteFrame(engine::SpriteFrame::createWithTexture(sheet, {0, 0, kUnitWidth, 24}), name);
        }
        for (int j = 0; j < kSlots; ++j) {
            labels[j] = engine::LabelAtlas::create("0", "missing_digits.png", 10, 24, '0');
            labels[j]->setAnchorPoint({0, 0});
            units[j] = engine::Sprite::create();
            // Units are anchored at their middle and labels at their left edge, so their x
            // positions cannot be compared directly; left() and right() allow for this.
            units[j]->setAnchorPoint({0.5f, 0});
            scene->addChild(labels[j]);
            scene->addChild(units[j]);
        }
        labels[0]->setPosition(100, 50);
        anchor = engine::Sprite::create();
        // This sprite is created without a picture, so its size is given by hand for the edge
        // calculations.
        anchor->setContentSize({30, 24});
        anchor->setAnchorPoint({0, 0});
        anchor->setPosition(400, 50);
        scene->addChild(anchor);
    }
    void TearDown() override {
        engine::SpriteFrameCache::resetInstance();
        // The frame cache and the number setting outlive the fixture, so both are put back before
        // the next test.
        TrillionNumber::init(0);
        EngineTest::TearDown();
    }
    void show(const char* value, bool alignLeft, bool head = false) {
        const TrillionNumber n{std::string_view(value)};
        // Both functions take the same arguments, which lets one table of cases drive either of
        // them.
        if (head) {
            Game::setTrillionHead(labels, units, "unit", kSlots, n, alignLeft, anchor);
        } else {
            Game::setTrillionImg(labels, units, "unit", kSlots, n, alignLeft, anchor);
        }
    }
    static float left(engine::Node* node) {
        // Turns an anchored position into an edge: a unit 20 wide at x 128 with anchor 0.5 starts
        // at 118. The nodes share one parent, so the results can be compared with each other.
        return node->getPositionX() - node->getAnchorPoint().x * node->getContentSize().width;
    }
    static float right(engine::Node* node) { return left(node) + node->getContentSize().width; }
    static bool shows(engine::Sprite* unit, const char* frame) {
        return unit->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
    }

    engine::LabelAtlas* labels[kSlots] = {};
    engine::Sprite* units[kSlots] = {};
    engine::Sprite* anchor = nullptr;
};

}  // namespace

TEST_F(TrillionImageTest, SlotsCoverConsecutivePositionsFromTheTop) {
    // A unit's frame number is its group's position less one. "10000" has 1 at position 1, so the
    // first slot takes unit_00; the sixteen-digit number below starts at position 3, so its first
    // slot takes unit_02.
    TrillionNumber::init(0);
    show("10000", true);  // digits [0, 1]
    EXPECT_EQ(labels[0]->getString(), "1");
    EXPECT_TRUE(labels[0]->isVisible());
    EXPECT_TRUE(units[0]->isVisible());
    EXPECT_TRUE(shows(units[0], "unit_00.png"));
    EXPECT_FALSE(labels[1]->isVisible()) << "its digit is 0";
    EXPECT_FALSE(units[1]->isVisible());
    EXPECT_FALSE(labels[2]->isVisible());

    show("1000000023456789", true);  // digits [6789, 2345, 0, 1000]
    EXPECT_EQ(labels[0]->getString(), "1000");
    EXPECT_TRUE(shows(units[0], "unit_02.png"));
    EXPECT_FALSE(labels[1]->isVisible()) << "an inner zero leaves its slot hidden";
    EXPECT_FALSE(units[1]->isVisible());
    EXPECT_EQ(labels[2]->getString(), "2345");
    EXPECT_TRUE(shows(units[2], "unit_00.png"));

    // The first unit was visible after the previous call, so this also checks that it is hidden
    // again.
    show("0", true);
    EXPECT_EQ(labels[0]->getString(), "0");
    EXPECT_TRUE(labels[0]->isVisible()) << "zero still shows its first label";
    EXPECT_FALSE(units[0]->isVisible());

    show("42", true);
    EXPECT_EQ(labels[0]->getString(), "42");
    EXPECT_FALSE(units[0]->isVisible()) << "position 0 has no unit word";
}

TEST_F(TrillionImageTest, PiecesLineUpEdgeToEdgeWithTheLanguagesGap) {
    struct Case {
        int type;
        bool head;
        float gap;
    };
    constexpr Case kCases[] = {{0, false, 0}, {1, false, 8}, {1, true, 7}, {0, true, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " head " << c.head);
        // The setting picks the gap: 10 gives the layout without gaps, 0 the one with gaps of 8,
        // or 7 for the head variant.
        TrillionNumber::init(c.type == 0 ? 10 : 0);

        // 1,2345,0678: label "1", unit 01, label "2345", unit 00, label "678".
        show("123450678", true, c.head);
        // The first label keeps its place and the rest follow from it. With a gap of 8 and digits
        // 10 wide, "1" covers 100 to 110, its unit 118 to 138, and "2345" 146 to 186. The anchor
        // then touches the last label with no gap.
        EXPECT_FLOAT_EQ(left(labels[0]), 100);
        EXPECT_FLOAT_EQ(left(units[0]), right(labels[0]) + c.gap);
        EXPECT_FLOAT_EQ(left(labels[1]), right(units[0]) + c.gap);
        EXPECT_FLOAT_EQ(left(units[1]), right(labels[1]) + c.gap);
        EXPECT_FLOAT_EQ(left(labels[2]), right(units[1]) + c.gap);
        EXPECT_FLOAT_EQ(left(anchor), right(labels[2]));

        // Leftwards: the last piece ends where the anchor begins.
        anchor->setPositionX(400);
        // Moved away from 100 so that the leftward layout has to work from the anchor and cannot
        // pass on the first label's old position.
        labels[0]->setPositionX(0);
        show("123450678", false, c.head);
        EXPECT_FLOAT_EQ(right(labels[2]), 400);
        EXPECT_FLOAT_EQ(right(units[1]) + c.gap, left(labels[2]));
        EXPECT_FLOAT_EQ(right(labels[0]) + c.gap, left(units[0]));
        EXPECT_FLOAT_EQ(left(anchor), 400);
        // The next case starts from the first label again and expects it at 100.
        labels[0]->setPositionX(100);
    }
}

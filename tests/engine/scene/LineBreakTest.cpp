#include "engine/scene/LineBreak.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

std::u32string decode(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return out;
}

std::string encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Lines of `text` wrapped at `width`, where a Latin character is half as wide as a wide one
// (as in the game's fonts), and spaces at a line's end are left off.
struct Wrapped {
    std::vector<std::string> lines;
    bool forced = false;
};
Wrapped wrap(const std::string& text, float width, float latin = 0.5f) {
    const std::u32string chars = decode(text);
    std::vector<float> advances;
    for (char32_t c : chars) advances.push_back(c < 0x2000 ? latin : 1.0f);
    const LineBreaks breaks = breakLines(chars, advances, width);
    Wrapped out;
    out.forced = breaks.forced;
    out.lines.assign(static_cast<size_t>(breaks.lines), "");
    for (size_t i = 0; i < chars.size(); ++i)
        if (chars[i] != U'\n') out.lines[static_cast<size_t>(breaks.line[i])] += encode(chars[i]);
    for (std::string& line : out.lines)
        while (!line.empty() && line.back() == ' ') line.pop_back();
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += "[" + line + "]";
    return out;
}

TEST(LineBreak, JapaneseAndChineseKeepTheirPunctuationWithItsNeighbour) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // 。 would start the second line: お goes down with it.
        {"あいうえお。かきくけこ", 5, {"あいうえ", "お。かきく", "けこ"}},
        // 「 would end the first line: it goes down with え.
        {"あいう「えお」", 4, {"あいう", "「えお」"}},
        // A small kana, and the prolonged sound mark, never start a line.
        {"あいうぇお", 3, {"あい", "うぇお"}},
        {"スーパーマーケット", 3, {"スー", "パー", "マー", "ケット"}},
        // Runs of closing marks stay together.
        {"すごい！？ほんと", 4, {"すご", "い！？ほ", "んと"}},
        {"ここが…クエンムーア", 3, {"ここ", "が…ク", "エン", "ムーア"}},
        // Chinese commas, full stops and exclamation marks.
        {"你好，世界。再見！", 2, {"你", "好，", "世", "界。", "再", "見！"}},
        {"等一下……好嗎", 4, {"等一", "下……好", "嗎"}},
        // Simplified Chinese quotes: “ stays with what follows, ” with what comes before.
        {"打开“伙伴”菜单吧", 3, {"打开", "“伙", "伴”菜", "单吧"}},
        // Latin inside Japanese is a word of its own.
        {"Lv.30で解放", 4, {"Lv.30で", "解放"}},
        // Line breaks in the text are kept.
        {"あい\nうえお", 5, {"あい", "うえお"}},
    };
    for (const Case& c : cases) {
        const Wrapped w = wrap(c.text, c.width);
        EXPECT_EQ(joined(w.lines), joined(c.lines)) << c.text << " at " << c.width;
        EXPECT_FALSE(w.forced) << c.text;
        for (size_t k = 1; k < w.lines.size(); ++k) {
            const std::u32string line = decode(w.lines[k]);
            const std::u32string before = decode(w.lines[k - 1]);
            ASSERT_FALSE(line.empty());
            EXPECT_TRUE(mayStartLine(line.front())) << c.text << ": line " << k << " starts with " << w.lines[k];
            EXPECT_TRUE(before.empty() || mayEndLine(before.back())) << c.text << ": line " << k - 1;
        }
    }
}

TEST(LineBreak, LatinWordsBreakAtSpacesAndOnlyATooLongWordIsSplit) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
        bool forced;
    };
    const Case cases[] = {
        {"Never split a word", 7, {"Never", "split a", "word"}, false},
        {"Never split a word", 0, {"Never split a word"}, false},
        // A compound breaks after a hyphen; a word wider than the line at the line's edge.
        {"The Tug-of-War Society", 8, {"The Tug-", "of-War", "Society"}, false},
        {"The Fortissimo Society", 8, {"The", "Fortissi", "mo", "Society"}, true},
        // Spaces at the end of a line hang past the width.
        {"abc   def", 3, {"abc", "def"}, false},
    };
    for (const Case& c : cases) {
        const Wrapped w = wrap(c.text, c.width, 1.0f);
        EXPECT_EQ(joined(w.lines), joined(c.lines)) << c.text << " at " << c.width;
        EXPECT_EQ(w.forced, c.forced) << c.text;
    }
}

TEST(LineBreak, ARunThatMayNotBeSplitBreaksAtTheEdgeRatherThanOverflow) {
    // Nothing in a run of dots may start a line, but a run wider than the line must go somewhere.
    const Wrapped w = wrap("あ…………", 2);
    EXPECT_TRUE(w.forced);
    for (const std::string& line : w.lines) EXPECT_LE(decode(line).size(), 2u) << joined(w.lines);
}

}  // namespace

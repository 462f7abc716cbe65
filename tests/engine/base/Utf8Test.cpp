/*
 * Tests conversion between UTF-8, UTF-32 and UTF-16 with tables of named cases, then with sweeps
 * over the code space. The two pairs treat bad input differently: the UTF-32 functions return
 * false and leave the output as it was, while the UTF-16 functions return their result directly,
 * with U+FFFD in place of what cannot be decoded. The tests share no state.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Utf8.h"

using namespace engine;

namespace {

TEST(Utf8, ValidTextConvertsBothWaysCharacterForCharacter) {
    struct Case { const char* name; std::string utf8; std::u32string utf32; };
    const Case kCases[] = {
        {"empty", "", U""},
        {"ascii", "Coins x10", U"Coins x10"},
        {"a zero byte is a character", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
        {"two-byte smallest and largest", "\xC2\x80\xDF\xBF", U"\u0080\u07FF"},
        {"three-byte smallest and largest", "\xE0\xA0\x80\xEF\xBF\xBF", U"\u0800\uFFFF"},
        {"just below and above the surrogates", "\xED\x9F\xBF\xEE\x80\x80", U"\uD7FF\uE000"},
        {"four-byte smallest and largest", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", U"\U00010000\U0010FFFF"},
        {"japanese", "\xE5\x8B\x87\xE8\x80\x85", U"\u52C7\u8005"},
        {"mixed with a coloured run", "{tag=\"blue\"}\xE2\x98\x85" "5{/tag}", U"{tag=\"blue\"}\u26055{/tag}"},
        {"line break kept", "a\nb", U"a\nb"},
    };
    for (const auto& c : kCases) {
        // Starting from "old" shows that success replaces the output rather than appending to it;
        // the empty case must clear it.
        std::u32string chars = U"old";
        ASSERT_TRUE(utf8ToUtf32(c.utf8, chars)) << c.name;
        EXPECT_EQ(chars, c.utf32) << c.name;
        std::string bytes = "old";
        ASSERT_TRUE(utf32ToUtf8(c.utf32, bytes)) << c.name;
        EXPECT_EQ(bytes, c.utf8) << c.name;
        // Characters are counted, not bytes: the japanese case has six bytes and counts as 2. The
        // count is signed because -1 stands for malformed text.
        EXPECT_EQ(utf8CharacterCount(c.utf8), static_cast<long>(c.utf32.size())) << c.name;
        EXPECT_TRUE(isValidUtf8(c.utf8)) << c.name;
    }
}

TEST(Utf8, MalformedBytesFailAndLeaveTheOutputAlone) {
    struct Case { const char* name; std::string utf8; };
    // Some literals are split, as in "a\x80" "b", because a hex escape takes in every hex digit
    // after it and would swallow the b.
    const Case kCases[] = {
        {"lone continuation byte", "a\x80" "b"},
        {"lead byte at the very end", "ab\xC3"},
        {"three-byte sequence cut after two", "\xE5\x8B"},
        {"four-byte sequence cut after three", "x\xF0\x9F\x98"},
        {"lead byte followed by ascii", "\xC3" "A"},
        {"continuation replaced by a new lead", "\xE5\xE5\x8B\x87"},
        {"overlong slash", "\xC0\xAF"},
        {"overlong two-byte zero", "\xC1\x80"},
        {"overlong three-byte", "\xE0\x9F\xBF"},
        {"overlong four-byte", "\xF0\x8F\xBF\xBF"},
        {"high surrogate", "\xED\xA0\x80"},
        {"low surrogate", "\xED\xBF\xBF"},
        {"above the last character", "\xF4\x90\x80\x80"},
        {"five-byte lead", "\xF8\x88\x80\x80\x80"},
        {"0xFF", "\xFF"},
        {"valid text then one bad byte", "\xE5\x8B\x87\xE8\x80\x85\xFE"},
    };
    for (const auto& c : kCases) {
        // Failure must be all or nothing: in the last case two characters decode before the byte
        // FE, yet neither may reach the output.
        std::u32string chars = U"kept";
        EXPECT_FALSE(utf8ToUtf32(c.utf8, chars)) << c.name;
        EXPECT_EQ(chars, U"kept") << c.name;
        EXPECT_EQ(utf8CharacterCount(c.utf8), -1) << c.name;
        EXPECT_FALSE(isValidUtf8(c.utf8)) << c.name;
    }
}

TEST(Utf8, ValuesThatAreNotCharactersDoNotConvertBack) {
    struct Case { const char* name; std::u32string utf32; };
    const Case kCases[] = {
        {"high surrogate", std::u32string(1, char32_t(0xD800))},
        {"low surrogate after text", U"ok" + std::u32string(1, char32_t(0xDFFF))},
        {"just past the last character", std::u32string(1, char32_t(0x110000))},
        {"far past it", std::u32string(1, char32_t(0xFFFFFFFF))},
    };
    for (const auto& c : kCases) {
        std::string bytes = "kept";
        EXPECT_FALSE(utf32ToUtf8(c.utf32, bytes)) << c.name;
        EXPECT_EQ(bytes, "kept") << c.name;
    }
}

TEST(Utf8, EveryCharacterSurvivesTheRoundTrip) {
    std::u32string all;
    // Every one- and two-byte character is taken, then one in 97, which keeps the text small.
    for (char32_t c = 0; c <= 0x10FFFF; c += (c < 0x800 ? 1 : 97))
        if (c < 0xD800 || c > 0xDFFF) all.push_back(c);
    // Steps of 97 from 0x800 end at 0x10FFC8, so the largest character is added by hand.
    all.push_back(0x10FFFF);
    std::string bytes;
    ASSERT_TRUE(utf32ToUtf8(all, bytes));
    std::u32string back;
    ASSERT_TRUE(utf8ToUtf32(bytes, back));
    EXPECT_EQ(back, all);
}

}  // namespace

// --- UTF-16, as Java strings hold text ----------------------------------------------------------

TEST(Utf16, ValidTextConvertsBothWaysUnitForUnit) {
    struct Case { const char* name; std::string utf8; std::u16string utf16; };
    // Surrogates are written with \x, one unit each. For the emoji U+1F600, subtracting 0x10000
    // leaves 0xF600; its upper ten bits, 0x3D, give D83D and its lower ten, 0x200, give DE00.
    const Case kCases[] = {
        {"empty", "", u""},
        {"ascii", "Coins x10", u"Coins x10"},
        {"zero bytes are characters", std::string("\0a\0", 3), std::u16string(u"\0a\0", 3)},
        {"kana and hanzi", "\xE3\x81\x8B\xE6\xBC\xA2", u"\u304B\u6F22"},
        {"emoji as a surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
        {"largest character", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
        {"around the surrogates", "\xED\x9F\xBF\xEE\x80\x80", u"\uD7FF\uE000"},
        {"two- and three-byte edges", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF", u"\u0080\u07FF\u0800\uFFFF"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.name;
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.name;
    }
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
    // One U+FFFD for each piece that could not be finished, as browsers decode.
    struct Case { const char* name; std::string utf8; std::u16string utf16; };
    // E3 81 is a valid beginning, so cutting it short costs one mark. E0 must be followed by A0 to
    // BF, so in E0 80 AF no two bytes belong together and each gets its own mark. In the last case
    // the second E3 ends the broken piece and is read again as the lead byte of U+304B.
    const Case kCases[] = {
        {"lone continuation byte", "a\x80" "b", u"a\uFFFDb"},
        {"byte no character uses", "\xFF\xFE", u"\uFFFD\uFFFD"},
        {"cut short at the end", "a\xE3\x81", u"a\uFFFD"},
        {"cut short before a letter", "\xF0\x9F\x98x", u"\uFFFDx"},
        {"overlong two-byte form", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three-byte form", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"a good character after a bad one", "\xE3\x81\xE3\x81\x8B", u"\uFFFD\u304B"},
    };
    for (const auto& c : kCases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.name;

    struct Back { const char* name; std::u16string utf16; std::string utf8; };
    // EF BF BD is U+FFFD in UTF-8. An unpaired high surrogate uses up only itself, so the letter
    // after it survives.
    const Back kBack[] = {
        {"high surrogate alone at the end", u"a\xD83D", "a\xEF\xBF\xBD"},
        {"high surrogate before a letter", u"\xD83D" "a", "\xEF\xBF\xBD" "a"},
        {"low surrogate alone", u"\xDE00", "\xEF\xBF\xBD"},
        {"pair in the wrong order", u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : kBack) EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.name;
}

TEST(Utf16, EveryCharacterSurvivesTheRoundTrip) {
    // Unlike the UTF-32 sweep, this one skips nothing but surrogates and converts each character
    // alone, so a failure names the exact value. ASSERT stops at the first one instead of
    // reporting up to a million.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        std::string utf8;
        ASSERT_TRUE(utf32ToUtf8(std::u32string(1, c), utf8));
        const std::u16string utf16 = utf8ToUtf16(utf8);
        ASSERT_EQ(utf16.size(), c >= 0x10000 ? 2u : 1u) << std::hex << static_cast<uint32_t>(c);
        ASSERT_EQ(utf16ToUtf8(utf16), utf8) << std::hex << static_cast<uint32_t>(c);
    }
}

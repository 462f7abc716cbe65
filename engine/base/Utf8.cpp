/*
 * Converts text between UTF-8 and UTF-32 and counts its characters. Both reading paths step
 * through the bytes with one strict decoder, so validation, counting and conversion agree on what
 * is valid. The converters build a local result and move it to the caller only after the last
 * character has passed.
 */
#include "engine/base/Utf8.h"

namespace engine {
namespace {

// Decodes the character at `i`; false when the bytes there do not form one. On success `i`
// moves past it.
bool decodeOne(std::string_view text, size_t& i, char32_t& out) {
    // Plain char may be signed, and then bytes from 0x80 up would be negative and pass the ASCII
    // test.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        out = lead;
        ++i;
        return true;
    }
    size_t extra;
    char32_t cp, smallest;
    // The lead byte's high bits give the length and its low bits start the value. For C3 A9, 0xC3
    // leaves 3, and (3 << 6) | 0x29 is 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, smallest = 0x10000;
    } else {
        return false;  // a continuation byte, or a lead byte no character uses
    }
    // The remaining size includes the lead byte, so it must exceed the number of continuation
    // bytes.
    if (text.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms would let one character hide behind several spellings.
    if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out = cp;
    i += extra + 1;
    return true;
}

}  // namespace

bool utf8ToUtf32(std::string_view utf8, std::u32string& out) {
    std::u32string result;
    // Enough for any input, since each character takes at least one byte.
    result.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t c;
        if (!decodeOne(utf8, i, c)) return false;
        result.push_back(c);
    }
    out = std::move(result);
    return true;
}

bool utf32ToUtf8(std::u32string_view utf32, std::string& out) {
    std::string result;
    result.reserve(utf32.size());
    for (char32_t c : utf32) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        if (c < 0x80) {
            result.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            result.push_back(static_cast<char>(0xC0 | (c >> 6)));
            result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            result.push_back(static_cast<char>(0xE0 | (c >> 12)));
            result.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            // Six bits go into each continuation byte, the highest first: U+1F600 becomes F0 9F 98
            // 80.
            result.push_back(static_cast<char>(0xF0 | (c >> 18)));
            result.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    out = std::move(result);
    return true;
}

// Empty text is valid, with a count of 0.
bool isValidUtf8(std::string_view utf8) { return utf8CharacterCount(utf8) >= 0; }

long utf8CharacterCount(std::string_view utf8) {
    long count = 0;
    for (size_t i = 0; i < utf8.size(); ++count) {
        char32_t c;
        if (!decodeOne(utf8, i, c)) return -1;
    }
    return count;
}

}  // namespace engine

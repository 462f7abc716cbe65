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

// --- UTF-16 ------------------------------------------------------------------------------------
//
// Both directions write into a buffer sized for the longest result and cut it to length at the
// end (at most one unit per byte one way, three bytes per unit the other): a text of 40 KB
// crosses to Java and back in a frame, so no per-character growth.

namespace {

constexpr char16_t kReplacement = 0xFFFD;

char* putUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string result(utf8.size(), u'\0');
    char16_t* out = result.data();
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char lead = in[i];
        if (lead < 0x80) {
            *out++ = lead;
            ++i;
            continue;
        }
        // A well-formed character of three bytes (kana, hanzi), the common case, in one step.
        if (lead >= 0xE1 && lead <= 0xEC && i + 2 < n && (in[i + 1] & 0xC0) == 0x80 && (in[i + 2] & 0xC0) == 0x80) {
            *out++ = static_cast<char16_t>(((lead & 0x0F) << 12) | ((in[i + 1] & 0x3F) << 6) | (in[i + 2] & 0x3F));
            i += 3;
            continue;
        }
        // The bytes a sequence may continue with: the second byte's range depends on the lead,
        // which rules out overlong forms, surrogates and values past U+10FFFF (Unicode's table
        // of well-formed sequences).
        size_t extra;
        unsigned char low = 0x80, high = 0xBF;
        char32_t cp;
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1, cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2, cp = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3, cp = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            *out++ = kReplacement;  // a stray continuation byte or a lead no character uses
            ++i;
            continue;
        }
        size_t k = 1;
        for (; k <= extra && i + k < n; ++k) {
            const unsigned char b = in[i + k];
            if (b < low || b > high) break;
            cp = (cp << 6) | (b & 0x3F);
            low = 0x80, high = 0xBF;
        }
        if (k <= extra) {
            *out++ = kReplacement;  // cut short: the piece read so far is one bad character
            i += k;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            *out++ = static_cast<char16_t>(0xD800 | (cp >> 10));
            *out++ = static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
        } else {
            *out++ = static_cast<char16_t>(cp);
        }
        i += extra + 1;
    }
    result.resize(static_cast<size_t>(out - result.data()));
    return result;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string result(utf16.size() * 3, '\0');
    char* out = result.data();
    const size_t n = utf16.size();
    for (size_t i = 0; i < n; ++i) {
        const char16_t unit = utf16[i];
        if (unit < 0x80) {
            *out++ = static_cast<char>(unit);
        } else if (unit < 0xD800 || unit > 0xDFFF) {
            out = putUtf8(out, unit);
        } else if (unit <= 0xDBFF && i + 1 < n && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            out = putUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
            ++i;
        } else {
            out = putUtf8(out, kReplacement);  // a surrogate without its partner
        }
    }
    result.resize(static_cast<size_t>(out - result.data()));
    return result;
}

}  // namespace engine

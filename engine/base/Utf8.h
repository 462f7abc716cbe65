// Text as UTF-8 bytes and as UTF-32 characters, converted both ways, and as the UTF-16 code units
// that Java strings hold. The UTF-32 conversions are strict, because texts that are taken apart by character (coloured runs, per-letter colours)
// must not be guessed at: a truncated or malformed sequence, an overlong form, a surrogate or a
// value past U+10FFFF makes the conversion fail. On failure the output is left as it was, so a
// caller can keep what it showed before.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 bytes to characters; false (and `out` untouched) when the bytes are not valid UTF-8.
bool utf8ToUtf32(std::string_view utf8, std::u32string& out);

// Characters to UTF-8 bytes; false (and `out` untouched) when a value is not a character
// (a surrogate, or above U+10FFFF).
bool utf32ToUtf8(std::u32string_view utf32, std::string& out);

bool isValidUtf8(std::string_view utf8);

// The number of characters of valid UTF-8 text, or -1 when it is not valid.
long utf8CharacterCount(std::string_view utf8);

// UTF-8 bytes to UTF-16 code units (characters above U+FFFF as surrogate pairs). Unlike the
// conversions above this never fails, because text crossing to another runtime must arrive
// whole: each malformed piece (the longest start of a sequence that could still have been
// valid, or else one byte) becomes one U+FFFD, as browsers decode. NUL is a character like any
// other.
std::u16string utf8ToUtf16(std::string_view utf8);
// UTF-16 code units to UTF-8 bytes; a surrogate without its partner becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace engine

/*
 * Converts between bytes and Base64 text in groups of three bytes and four characters. Encoding
 * looks characters up in the alphabet, and decoding uses a reverse table built from that same
 * alphabet at compile time, so the two cannot disagree. Both gather a group in a 32-bit integer,
 * then handle a shorter last group separately.
 */
#include "engine/base/Base64.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeDecodeTable() {
    std::array<int8_t, 256> table{};
    // The marker for foreign characters must be negative, because 0 is the value of "A".
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr auto kDecode = makeDecodeTable();

}  // namespace

std::string base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The bytes are made unsigned first, since a signed char of 0x80 or more would spread its
        // sign over the other bits. "Man" becomes 0x4D616E, whose 6-bit parts 19, 22, 5 and 46
        // give "TWFu".
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                     static_cast<uint8_t>(bytes[i + 2]);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The missing bytes count as zero bits: a lone "M" gives 19 and 16, hence "TQ==".
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string base64Decode(std::string_view text) {
    std::string out;
    // The extra 2 covers the bytes of an incomplete last group.
    out.reserve(text.size() / 4 * 3 + 2);
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        int8_t v = kDecode[static_cast<uint8_t>(c)];
        if (v < 0) break;  // zero, "=" or a foreign character ends the text
        bits = bits << 6 | static_cast<uint32_t>(v);
        if (++count == 4) {
            out += static_cast<char>(bits >> 16 & 0xFF);
            out += static_cast<char>(bits >> 8 & 0xFF);
            out += static_cast<char>(bits & 0xFF);
            bits = 0;
            count = 0;
        }
    }
    // A trailing group of 2 or 3 characters holds 1 or 2 whole bytes; a single character
    // holds only 6 bits, not a byte.
    if (count == 2) {
        // Two characters hold 12 bits, and the low 4 are fill: "TQ" is 1232, and 1232 >> 4 is 77,
        // "M". Three hold 18 bits with 2 of fill.
        out += static_cast<char>(bits >> 4 & 0xFF);
    } else if (count == 3) {
        out += static_cast<char>(bits >> 10 & 0xFF);
        out += static_cast<char>(bits >> 2 & 0xFF);
    }
    return out;
}

}  // namespace engine

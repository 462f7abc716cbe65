/*
 * Builds the JSON string in one pass over the bytes, copying those from 0x80 up unchanged.
 */
#include "engine/base/JsonText.h"

#include <cstdio>

namespace engine {

std::string jsonQuoted(std::string_view text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (char c : text) {
        // Where char is signed, UTF-8 bytes would otherwise compare below 0x20 and be escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace engine

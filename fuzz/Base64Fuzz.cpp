// Base64 decoding of any text: never a read outside the text, never more bytes than the text
// can hold, and the bytes it gives encode and decode back to themselves.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const std::string decoded = engine::base64Decode(text);
    if (decoded.size() > size * 3 / 4) __builtin_trap();
    const std::string encoded = engine::base64Encode(decoded);
    if (encoded.size() != (decoded.size() + 2) / 3 * 4) __builtin_trap();
    if (engine::base64Decode(encoded) != decoded) __builtin_trap();
    return 0;
}

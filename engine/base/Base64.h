// Base64 text for binary data: the standard alphabet ("A"-"Z", "a"-"z", "0"-"9", "+", "/"),
// "=" fill at the end, no line breaks. Used for saved ciphertexts and HTTP Basic credentials.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Bytes (any values, zeros included) to Base64 text.
std::string base64Encode(std::string_view bytes);

// Base64 text back to bytes. Decoding reads up to the first zero character, like a C string,
// and ends at the first "=" or at any other character outside the alphabet; the complete
// characters before that point still count (two characters give one byte, three give two).
// Text that is not Base64 therefore decodes to whatever prefix of it is.
std::string base64Decode(std::string_view text);

}  // namespace engine

// A text written as a JSON string: in quotes, with quotes, backslashes and control characters
// escaped, so that a name from anywhere keeps a summary line or a trace readable.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string jsonQuoted(std::string_view text);

}  // namespace engine

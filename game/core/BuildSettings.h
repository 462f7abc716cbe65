// The build's settings: keys, identifiers and addresses that differ between a development and
// a release build and never appear in the code. They are read once from the JSON file chosen
// when the build is configured (QM_BUILD_SETTINGS_FILE). Values are never logged.
#pragma once

#include <string>
#include <string_view>

namespace BuildSettings {

// The text of a setting; empty when the file or the member is missing or not a string.
std::string get(std::string_view name);
// A boolean setting (a JSON true, or the text "true" / "1"); `fallback` when absent.
bool getBool(std::string_view name, bool fallback);
// Replaces every setting with the members of `json` (an object); for tests and tools.
// Returns false, and leaves the settings empty, when the text is not a JSON object.
bool loadFromText(std::string_view json);
// Reads the configured file again.
void reload();

}  // namespace BuildSettings

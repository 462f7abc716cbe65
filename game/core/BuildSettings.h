// The build's settings: keys, identifiers and addresses that differ between a development and
// a release build and never appear in the code. They come from the JSON file chosen when the
// build is configured (QM_BUILD_SETTINGS), whose text is compiled into the game, so a phone or
// an installed binary carries them without the file. Configuring refuses a file without a
// store key. Values are never logged.
#pragma once

#include <string>
#include <string_view>

namespace BuildSettings {

// The text of a setting; empty when the member is missing or not a string.
std::string get(std::string_view name);
// A boolean setting (a JSON true, or the text "true" / "1"); `fallback` when absent.
bool getBool(std::string_view name, bool fallback);
// Replaces every setting with the members of `json` (an object); for tests and tools.
// Returns false, and leaves the settings empty, when the text is not a JSON object.
bool loadFromText(std::string_view json);
// Back to the settings compiled into the build (after loadFromText).
void reload();
// Why the game must not start with these settings, or empty when it may: without a store key
// every save would be written under no key and read back as damaged by a real build.
std::string launchProblem();

}  // namespace BuildSettings

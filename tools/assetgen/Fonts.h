// The font files the game opens, made from the system's fonts: faces of the Noto Sans CJK
// collections (found in a collection by their family name) cut with HarfBuzz's subsetter to
// the characters the game draws with them, and a TrueType font of our own pixel glyphs for the
// floor numbers.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace assetgen {

struct FontFile {
    std::string path;    // "fonts/....ttf", under the output directory
    std::string source;  // system font file; empty: the pixel font drawn here
    std::string family;  // the face's family name inside the collection ("Noto Sans CJK SC")
    // The language files ("en", "ja", ...) whose texts it draws; none for a digits-only face.
    std::vector<std::string> languages;
};

const std::vector<FontFile>& fontCatalogue();
// Every character a face is cut to: its languages' texts (read from the repository's
// assets/locale files and the quest list), printable ASCII, the unit words of both tables,
// and the code's own texts meant for it (FixedTexts.h).
std::set<uint32_t> charactersFor(const FontFile& f, const std::string& sourceDir);
// Writes one font file; false with a reason when the source is missing or malformed. Without a
// source folder (no texts to cut to) the whole face is written.
bool writeFont(const FontFile& f, const std::string& outDir, const std::string& sourceDir, std::string& error);

}  // namespace assetgen

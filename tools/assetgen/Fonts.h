// The font files the game opens, made from the system's fonts: single faces taken out of the
// Noto Sans CJK collections (Japanese and Traditional Chinese faces; each face covers the
// other scripts' characters too) and a TrueType font of our own pixel glyphs for the floor numbers.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct FontFile {
    std::string path;    // "fonts/....ttf", under the output directory
    std::string source;  // system font file; empty: the pixel font drawn here
    int face;            // face index inside a collection, -1 for a single font
};

const std::vector<FontFile>& fontCatalogue();
// Writes one font file; false with a reason when the source is missing or malformed.
bool writeFont(const FontFile& f, const std::string& outDir, std::string& error);

}  // namespace assetgen

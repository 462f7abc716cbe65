// A small bitmap font of our own (5 x 7 capitals, digits and a little punctuation, and a
// 5 x 6 digit set for the small price atlas), used for numbers and short Latin marks drawn as
// pixel art.
#pragma once

#include <string_view>

#include "Image.h"

namespace assetgen {

enum class GlyphSet { Regular, SmallDigits };

// Width in font pixels of the text (glyph advance 6, or 5 + spacing).
int pixelTextWidth(std::string_view text, int spacing = 1);
// Draws text with its top-left at (x, y) on the grid, each font pixel `scale` image pixels.
void drawPixelText(Image& img, std::string_view text, int x, int y, int scale, Color c,
                   int spacing = 1, GlyphSet set = GlyphSet::Regular);
// One glyph as a 1-bit image (5 x 7, or 5 x 6 for SmallDigits), white on clear.
Image pixelGlyph(char ch, GlyphSet set = GlyphSet::Regular);
// Text as a finished label: glyphs scaled, filled, with a dark outline one grid pixel wide.
Image pixelLabel(std::string_view text, int scale, Color fill, Color outline, int spacing = 1);

}  // namespace assetgen

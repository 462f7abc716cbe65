// Words drawn with the system's CJK font (Noto Sans CJK, with the face of the script), made
// crisp by thresholding the coverage and given a pixel outline, so that they sit well on the
// pixel-art buttons. All font calls are serialised: the font library is not thread-safe.
#pragma once

#include <string_view>

#include "Image.h"

namespace assetgen {

enum class Script { Japanese, Traditional, Simplified, Label };

bool initFonts();
void closeFonts();

struct TextStyle {
    Color fill = rgb(0xffffff);
    Color outline = rgb(0x1b1421);
    int outlineWidth = 2;
    bool crisp = true;
    bool bold = true;
    // Keep the font's whole line box in height (common baseline) instead of the drawn pixels.
    bool fullLineHeight = false;
};

// The text at the given pixel size (font size); empty image when nothing could be drawn.
Image renderText(std::string_view utf8, Script script, int size, const TextStyle& style);
// The largest rendering of at most maxSize that fits in (maxW, maxH), outline included.
Image renderTextFitted(std::string_view utf8, Script script, int maxW, int maxH, int maxSize,
                       const TextStyle& style);

}  // namespace assetgen

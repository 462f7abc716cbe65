// Where the lines of a text break when it wraps at a width. Latin text breaks at spaces and
// after the hyphens of compounds, never inside a word unless the word alone is wider than the
// line. Japanese and Chinese
// break between any two characters, with the rules their readers expect: a line never starts
// with closing punctuation or a small kana (、。！？」ー ぁっゃ…) and never ends with an
// opening bracket (「『（【); where a break would do that, the character moves to the next
// line with its neighbour.
//
// The breaker works on characters and their widths only, so the label measures with its font
// and the rules can be tested without one.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// False for the characters a line must not start with.
bool mayStartLine(char32_t c);
// False for the characters a line must not end with.
bool mayEndLine(char32_t c);
// Characters of the scripts written without spaces, after or before which a line may break.
bool breaksAnywhere(char32_t c);
// Whether a line may break before character `i` of `text` (0 < i < size).
bool isBreakOpportunity(std::u32string_view text, size_t i);

struct LineBreaks {
    std::vector<int> line;  // the line of each character
    std::vector<float> x;   // its pen position in that line
    int lines = 0;
    // A line broke where no rule allows it: a word, or a run that may not be split, wider
    // than the line.
    bool forced = false;
};

// Lays `text` out in lines at most `width` wide (no wrapping when `width` is 0 or less);
// `advances` holds the width of each character. Line breaks in the text always start a new
// line. Spaces at a line's end may hang past the width; nothing else does.
LineBreaks breakLines(std::u32string_view text, std::span<const float> advances, float width);

}  // namespace engine

#include "engine/scene/LineBreak.h"

#include <algorithm>

namespace engine {
namespace {

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }
bool hasInk(char32_t c) { return c != U'\n' && c != U'\r' && !isSpace(c); }

bool contains(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

// Closing marks, small kana, the prolonged sound mark, iteration marks and the dashes and
// dots that belong to the character before them.
constexpr std::u32string_view kNoStart =
    U")]},.!?:;%’”»›"
    U"、。〃〆〉》」』】〕〗〙〟ゝゞ々〻・ーヽヾ゠〜‐–—―…‥"
    U"！）），．：；？］｝｡､･ｰ％～﹐﹑﹒﹔﹕﹖﹗"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
    U"ㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿｧｨｩｪｫｬｭｮｯ";
// Opening marks, which belong to the character after them.
constexpr std::u32string_view kNoEnd = U"([{‘“«‹〈《「『【〔〖〘〝（［｛｢";

}  // namespace

bool mayStartLine(char32_t c) { return !contains(kNoStart, c); }

bool mayEndLine(char32_t c) { return !contains(kNoEnd, c); }

bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF) ||
           c == U'…' || c == U'‥' || c == U'—' || c == U'―';
}

bool isBreakOpportunity(std::u32string_view text, size_t i) {
    if (i == 0 || i >= text.size()) return false;
    const char32_t before = text[i - 1], after = text[i];
    if (before == U'\n' || after == U'\n' || isSpace(after)) return false;
    // After a space (the space itself hangs at the end of the line).
    if (isSpace(before)) return mayStartLine(after);
    if (breaksAnywhere(before) || breaksAnywhere(after)) return mayStartLine(after) && mayEndLine(before);
    // After the hyphen of a compound ("Tug-of-|War"): each word stays whole.
    auto isLetter = [](char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); };
    if (before == U'-' && i >= 2 && isLetter(text[i - 2]) && isLetter(after)) return true;
    // Inside a Latin word.
    return false;
}

LineBreaks breakLines(std::u32string_view text, std::span<const float> advances, float width) {
    const size_t n = text.size();
    LineBreaks result;
    result.line.assign(n, 0);
    result.x.assign(n, 0);
    auto advance = [&](size_t i) { return i < advances.size() ? advances[i] : 0.0f; };
    int line = 0;
    float x = 0;
    size_t lineStart = 0;
    size_t opportunity = 0;  // the last place after lineStart where the line may break, or 0
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            result.line[i] = line;
            result.x[i] = x;
            ++line;
            x = 0;
            lineStart = i + 1;
            opportunity = 0;
            continue;
        }
        if (i > lineStart && isBreakOpportunity(text, i)) opportunity = i;
        const float w = advance(i);
        // A line that still overflows after its break (a long word moved down with it) breaks
        // again.
        while (width > 0 && hasInk(c) && x + w > width && i > lineStart) {
            size_t start = i;
            if (opportunity > lineStart) {
                start = opportunity;
            } else {
                result.forced = true;
            }
            ++line;
            const float shift = start < i ? result.x[start] : x;
            for (size_t j = start; j < i; ++j) {
                result.line[j] = line;
                result.x[j] -= shift;
            }
            x -= shift;
            lineStart = start;
            // The characters that moved down keep the places where their new line may break.
            opportunity = 0;
            for (size_t j = i; j > start; --j) {
                if (isBreakOpportunity(text, j)) {
                    opportunity = j;
                    break;
                }
            }
        }
        result.line[i] = line;
        result.x[i] = x;
        x += w;
    }
    result.lines = n == 0 ? 0 : line + 1;
    return result;
}

}  // namespace engine

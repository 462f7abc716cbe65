// The unit words that name each base-10000 digit position of a TrillionNumber, and the digit
// base of each unit type. Type 0 is used for Japanese (myriad words), type 1 for every other
// language (short Latin letters). Each word stands for one factor of 10000 in both types.
#pragma once

#include <string_view>

// Digit base of each unit type. Both types share one base, so a saved number keeps its value
// when the display language changes.
inline constexpr int TRILLION_NUMBER_SEPERATOR[2] = {10000, 10000};

inline constexpr int TRILLION_UNIT_TYPE_COUNT = 2;
inline constexpr int TRILLION_UNIT_POSITION_COUNT = 32;

// Type-major: the word of position i under type t is element t * 32 + i.
inline constexpr std::string_view
    TRILLION_UNIT_NAME_ARRAY[TRILLION_UNIT_TYPE_COUNT * TRILLION_UNIT_POSITION_COUNT] = {
        // Type 0: Japanese.
        "", "万", "億", "兆", "京", "垓", "秭", "穰", "溝", "澗", "正", "載", "極", "恒", "河", "沙",
        "阿", "憎", "祇", "那", "由", "多", "不", "可", "思", "議", "天", "鐚", "攀", "彝", "營", "恵",
        // Type 1: every other language.
        "", "K", "M", "B", "T", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k",
        "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "aa",
};

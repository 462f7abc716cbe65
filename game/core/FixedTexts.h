// The texts the code draws itself rather than taking from a language file: the prompts of the
// language choice (each in its own language's face), the signs put beside numbers, the stand-in
// for a name not known yet, and the punctuation the code writes between texts. The shipped fonts
// are cut to the characters of the language files plus these, so the asset generator and the
// font tests read this one list; a text added to the code is added here too.
#pragma once

#include "core/GameFonts.h"

struct FixedText {
    const char* text;
    const char* font;  // the face that draws it; null: every face that draws language texts
};

inline constexpr FixedText FIXED_TEXTS[] = {
    // The language choice: each prompt in its own language.
    {"請選擇語言", FONT_TEXT_CHINESE},
    {"请选择语言", FONT_TEXT_SIMPLIFIED},
    {"言語を選択してください。", FONT_TEXT_REGULAR},
    {"Please choose a language.", FONT_TEXT_REGULAR},
    // The splash: the game's name.
    {"Quenmoor", FONT_TEXT_BOLD},
    // Beside numbers and names, in every language.
    {"→", nullptr},
    {"円", nullptr},
    {"を", nullptr},
    {"??????", nullptr},
    // Punctuation and signs the code puts between texts and numbers.
    {"…・、。「」『』（）！？：％～〜ー－×＋／←↑↓★☆♪●○◆▲▼", nullptr},
};

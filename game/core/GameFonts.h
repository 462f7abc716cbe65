// The fonts the game names, and the installed fonts that draw them.
//
// Texts are drawn in the font of their language (Game::getTxtFontName): one regular and one
// bold font shared by English and Japanese, and one font for both Chinese languages. Floor
// numbers and the support-skill timers use their own fonts in every language.
//
// The names are those of the font files the game ships with. Where such a file is not among
// the assets, registerGameFonts() points the name at an installed font that covers what it
// draws: Noto Sans CJK (Japanese face for English and Japanese, which also covers Latin;
// Traditional Chinese face for both Chinese languages, which also holds every Simplified
// character; the bold Japanese face for the timers) and DejaVu Sans Mono Bold for the floor
// numbers.
#pragma once

inline constexpr char FONT_TEXT_REGULAR[] = "fonts/mgenplus-1cp-medium.ttf";
inline constexpr char FONT_TEXT_BOLD[] = "fonts/mgenplus-1cp-bold.ttf";
inline constexpr char FONT_TEXT_CHINESE[] = "fonts/SourceHanSansTC-Medium.otf";
inline constexpr char FONT_FLOOR_NUMBER[] = "fonts/PixelMplus10-Bold.ttf";
inline constexpr char FONT_SKILL_TIMER[] = "fonts/HiraginoKakuGothicProNW6.otf";

// Registers the game's font names with the engine's font registry. Safe to call again (after
// a registry reset, say); a name whose file ships with the assets keeps that file.
void registerGameFonts();

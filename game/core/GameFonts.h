// The fonts the game names, and the installed fonts that draw them.
//
// Texts are drawn in the font of their language (Game::getTxtFontName): one regular and one
// bold font shared by English and Japanese, one font for Traditional Chinese and one for
// Simplified Chinese, whose readers expect their own glyph forms. Floor numbers and the
// support-skill timers use their own fonts in every language.
//
// The names are those of the font files the game ships with; the shipped files hold only the
// characters the game's texts use (FixedTexts.h). A character a shipped font lacks (a player's
// name from the platform, a downloaded message) is drawn with the installed face the font was
// cut from, when there is one. Where a file is not among the assets, registerGameFonts()
// points the name at that installed face: Noto Sans CJK (its Japanese face for English and
// Japanese, which also covers Latin; its Traditional and Simplified Chinese faces; the bold
// Japanese face for the timers) and DejaVu Sans Mono Bold for the floor numbers.
#pragma once

inline constexpr char FONT_TEXT_REGULAR[] = "fonts/mgenplus-1cp-medium.ttf";
inline constexpr char FONT_TEXT_BOLD[] = "fonts/mgenplus-1cp-bold.ttf";
inline constexpr char FONT_TEXT_CHINESE[] = "fonts/SourceHanSansTC-Medium.otf";
inline constexpr char FONT_TEXT_SIMPLIFIED[] = "fonts/SourceHanSansSC-Medium.otf";
inline constexpr char FONT_FLOOR_NUMBER[] = "fonts/PixelMplus10-Bold.ttf";
inline constexpr char FONT_SKILL_TIMER[] = "fonts/HiraginoKakuGothicProNW6.otf";

// Registers the game's font names with the engine's font registry. Safe to call again (after
// a registry reset, say); a name whose file ships with the assets keeps that file.
void registerGameFonts();

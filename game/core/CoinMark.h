// The coins' mark. Amounts of coins are written with the sign "円" after them ("1.25K円"), and
// every label draws the coin picture in the sign's place, so the player sees a coin, never
// the character. No language file uses the sign for anything else.
#pragma once

#include <string>

#include "core/TrillionNumber.h"

namespace CoinMark {

// The sign an amount of coins is written with.
inline constexpr char kSign[] = "円";
inline constexpr char32_t kSignCharacter = U'円';
// The picture drawn in its place.
inline constexpr char kPicture[] = "number/number_skill_en.png";

// `coins` in unit notation with two decimals, then the sign.
std::string amount(const TrillionNumber& coins);
// Makes every label draw the coin in place of the sign (at start-up, with the fonts).
void install();

}  // namespace CoinMark

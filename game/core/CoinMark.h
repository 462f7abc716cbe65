// The coins' mark. Amounts of coins are written with the sign "円" after them ("1.25K円"), and
// every label that shows such an amount draws the coin picture in the sign's place, so the
// player sees a coin, never the character. No language file uses the sign for anything else.
#pragma once

#include <string>

#include "core/TrillionNumber.h"

namespace engine {
class Label;
}

namespace CoinMark {

// The sign an amount of coins is written with.
inline constexpr char kSign[] = "円";
// The picture drawn in its place.
inline constexpr char kPicture[] = "number/number_skill_en.png";
// The name of the pictures drawn over a label.
inline constexpr char kNodeName[] = "coinMark";

// `coins` in unit notation with two decimals, then the sign.
std::string amount(const TrillionNumber& coins);
// Draws the coin picture over every sign in the label's text and hides the sign's letter.
// Pictures from an earlier text go first, so it is called again after each new text.
void draw(engine::Label* label);

}  // namespace CoinMark

#include "core/CoinMark.h"

#include "engine/scene/Label.h"

namespace CoinMark {
namespace {

// The coin fills 0.7 of its picture: a picture an em tall draws a coin as tall as the digits.
constexpr float kHeightInEm = 1.0f;
// The sign's glyph is a full em across; the coin takes a little more than its own width, so
// that the amount and the words after it read as one phrase, not as two with a space between.
constexpr float kAdvanceInEm = 0.8f;

}  // namespace

std::string amount(const TrillionNumber& coins) { return coins.toUnitString(2) + kSign; }

void install() { engine::Label::setCharacterPicture(kSignCharacter, kPicture, kHeightInEm, kAdvanceInEm); }

}  // namespace CoinMark

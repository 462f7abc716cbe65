// The reward lines of the video panels, such as "{1.25K円} as your reward!": the run in braces
// is highlighted, and the coins' sign "円" is drawn as the coin picture in its letter's place.
#pragma once

#include <string>

#include "core/CoinMark.h"
#include "core/TrillionNumber.h"
#include "engine/base/Types.h"

namespace engine {
class Label;
}

namespace RewardLine {

// The sign the coins' amounts are written with, and the picture drawn in its place.
inline constexpr const char* kCoinSign = CoinMark::kSign;
inline constexpr const char* kCoinPicture = CoinMark::kPicture;

// "{" amount "円" "}" and the text "MOVIE_MONEY_DESC_TEXT", a space between them where the
// language writes one.
std::string coins(const TrillionNumber& amount);
// The line of a video panel's kind (0 coins of `amount`, 1 diamonds, 2 cooldowns).
std::string forKind(int kind, const TrillionNumber& amount);

// Shows the braces' runs in `highlight` and the coin sign as the coin picture.
void decorate(engine::Label* label, const engine::Color3B& highlight);
// Only the coin sign: every "円" of the label's text gives way to the coin picture.
void drawCoinMarks(engine::Label* label);

}  // namespace RewardLine

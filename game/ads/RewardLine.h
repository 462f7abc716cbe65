// The reward lines of the video panels, such as "{1.25K円} for you!": the run in braces is
// highlighted, and the coins' sign "円" shows as the coin (core/CoinMark.h).
#pragma once

#include <string>

#include "core/CoinMark.h"
#include "core/TrillionNumber.h"
#include "engine/base/Types.h"

namespace engine {
class Label;
}

namespace RewardLine {

// "{" amount "円" "}" and the text "MOVIE_MONEY_DESC_TEXT", a space between them where the
// language writes one.
std::string coins(const TrillionNumber& amount);
// The line of a video panel's kind (0 coins of `amount`, 1 diamonds, 2 cooldowns).
std::string forKind(int kind, const TrillionNumber& amount);

// Shows the braces' runs in `highlight`.
void decorate(engine::Label* label, const engine::Color3B& highlight);

}  // namespace RewardLine

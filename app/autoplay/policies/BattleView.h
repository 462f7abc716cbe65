// The battle as the main screen shows it: the floors' page view "battleView" with the battle
// layer "battlefield" in its content. Floor page p covers battlefield x from p × W to
// (p + 1) × W, W the view's width; a tap in the hero band (battlefield y from 20 to 125)
// summons a hero on the page in view, or finishes a boss that waits there.
#pragma once

#include <optional>

#include "app/autoplay/Screen.h"
#include "engine/base/Types.h"

namespace engine {
class Node;
}

namespace autoplay {

struct BattleView {
    const Screen::Shown* view = nullptr;
    engine::Node* field = nullptr;
    Screen::Pages pages;
};

// The battle view if it shows, with its battlefield; nothing otherwise.
std::optional<BattleView> findBattleView(const Screen& screen);
// A point of the hero band of the page in view, at the page's middle, kept inside the view's
// part of the screen; nothing when the band is not on screen.
std::optional<engine::Vec2> heroBandPoint(const BattleView& battle);

}  // namespace autoplay

// Pieces the flow's scenes share: a cover over the whole screen, a tap area over the whole
// screen, and a picture that fills the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class SmartButton;
namespace engine {
class Ref;
class Sprite;
}  // namespace engine

// "black.png" over the whole screen at its centre, at `opacity`.
engine::Sprite* makeScreenCover(uint8_t opacity);
// An invisible button over the whole screen at its centre, named `name`.
SmartButton* makeScreenTapArea(const std::string& name, std::function<void(engine::Ref*)> onTap);
// A frame of the sheets at the screen's centre, scaled up to cover the screen where it is
// smaller (the openings' pictures are drawn for the tallest phones).
engine::Sprite* makeScreenPicture(const std::string& frame);

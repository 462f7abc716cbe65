// Pieces the flow's scenes share: a cover over the whole screen, a tap area over the whole
// screen, and a picture that fills the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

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
// The loaded sheets that hold these frames, each once, then the current language's two sheets:
// what a scene names so that its pictures are decoded before its first frame.
std::vector<std::string> sheetsHolding(std::initializer_list<const char*> frames);
std::vector<std::string> sheetsHolding(const std::vector<std::string>& frames);

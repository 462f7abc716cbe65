// The small pieces the skill bar and the upgrade menus are built from, and the steps their
// refreshes are made of. A refresh runs every frame, so each step changes a node only when what
// it would show differs from what it shows.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "engine/ui/Button.h"

class SmartButton;
namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace menu {

// Colours of the rows: names, levels, titles and values.
inline const engine::Color4B kNameColour(165, 245, 22, 255);
inline const engine::Color4B kLevelColour(5, 166, 214, 255);
inline const engine::Color4B kTitleColour(245, 246, 247, 255);
inline const engine::Color4B kValueColour(255, 236, 140, 255);
inline const engine::Color4B kBonusColour(120, 230, 120, 255);
inline const engine::Color4B kDescColour(200, 206, 222, 255);

// A frame name from a pattern with one number ("chara_%02d.png", 7).
std::string frameName(const char* pattern, int value);

// A label in the language's text font, anchored at `anchor`, named `name` (may be empty).
engine::Label* makeLabel(const std::string& text, bool bold, float size, const engine::Color4B& colour,
                         engine::Vec2 anchor, const std::string& name = "");
// A button of sheet pictures with a tap listener and a hold listener that both run `action`
// (holding buys one level per frame once the hold has begun).
SmartButton* makeBuyButton(const std::string& picture, const std::string& name, std::function<void()> action);

void setShown(engine::Node* node, bool visible);
void setPicture(engine::Button* button, const char* frame);
inline void setPicture(engine::Button* button, const std::string& frame) { setPicture(button, frame.c_str()); }
// `shown` remembers the sprite's frame name between refreshes.
void setFrame(engine::Sprite* sprite, std::string& shown, const std::string& frame);

// Puts `left` (anchored at its right middle) directly left of `right`.
void placeLeftOf(engine::Node* left, const engine::Node* right);
// Puts an increment 85 points right of its value's left edge, or just after the value when the
// value is wider than that.
void placeIncrement(engine::Node* increment, const engine::Node* value);

}  // namespace menu

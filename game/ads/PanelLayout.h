// The parts the video panels share: a pop-up the size of its picture laid out from its centre,
// its close button's corner, the buttons made from sheet pictures, and the party member who
// cheers a result on.
#pragma once

#include "engine/scene/Node.h"

class SmartButton;
namespace engine {
class Sprite;
}

namespace PanelLayout {

// A panel named `name` of `size`, placed by its centre; what it holds goes into `body`, whose
// origin is that centre.
engine::Node* centred(const char* name, const engine::Size& size, engine::Node*& body);
// Where a close button sits on a panel of `size`, from the panel's centre.
engine::Vec2 closeCorner(const engine::Size& size, const SmartButton* close);
// A button of a sheet picture, named.
SmartButton* frameButton(const char* picture, const char* name);
// "31_front.png" swinging through its attack frames ("31_attack_%02d.png", 0.2 s each).
engine::Sprite* cheeringFigure();

}  // namespace PanelLayout

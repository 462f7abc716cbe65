// Pieces that cover the whole screen: the invisible tap area made from the one-point picture
// "none.png" (a blocker that keeps touches from what lies under a panel, or, not swallowing, a
// catcher that only notices them) and the "black.png" cover of fades and dims. Both are pictures
// from files, scaled by the screen size, placed by their centre unless moved.
#pragma once

#include <cstdint>

class SmartButton;
namespace engine {
class Sprite;
}

// A full-screen invisible button with no press zoom; it swallows the touches it takes unless told.
SmartButton* createScreenButton(bool swallowTouches = true);
// A full-screen "black.png" at `opacity`.
engine::Sprite* createScreenBlack(uint8_t opacity);

// The interface kit: panels, buttons, pills, arrows and tiles in one style. The kit draws at
// two image pixels per grid pixel, so every size passed here should be even.
#pragma once

#include "Image.h"
#include "Palette.h"

namespace assetgen {

constexpr int kUiScale = 2;

// A framed panel: dark body, light rim, gold corner studs.
Image uiPanel(int w, int h, const Ramp& rim = pal::kIndigo, bool studs = true);
// A flat frame for list rows.
Image uiRow(int w, int h, const Ramp& body);
// A rounded button in a colour ramp; dark: the greyed, disabled look.
Image uiButton(int w, int h, const Ramp& ramp, bool dark = false);
// A round button.
Image uiRoundButton(int size, const Ramp& ramp, bool dark = false);
// A pill-shaped inset (money box, badges).
Image uiPill(int w, int h, Color body, Color rim);
// Arrow pointing right (or left when flipped), for paging.
Image uiArrow(int w, int h, bool left);
// A square tile for icons.
Image uiTile(int size, const Ramp& ramp, bool dark = false);
// Makes an image look disabled: grey and dark, keeping its shape.
void uiDarken(Image& img);
// Draws `content` centred in `img` (nearest, unscaled), offset by (dx, dy).
void drawCentred(Image& img, const Image& content, int dx = 0, int dy = 0);

}  // namespace assetgen

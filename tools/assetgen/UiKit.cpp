/*
 * Draws the interface's panels, rows, buttons, arrows and tiles as pixel art. Each shape is
 * painted on a small grid, from the outline inwards with later layers covering earlier ones, and
 * then enlarged by a whole factor. Grid sizes come from integer division, so a width or height
 * that is not a multiple of the factor loses its remainder. Darkening is applied to the grid
 * before enlarging.
 */
#include "UiKit.h"

#include <algorithm>

namespace assetgen {

// A 400 by 300 panel uses scale 4 and a 100 by 75 grid; at 400 by 302 the height is not divisible
// by 4, so kUiScale is used.
Image uiPanel(int w, int h, const Ramp& rim, bool studs) {
    // Large panels are drawn on a coarser grid so that their frame stays as bold as a button's.
    int scale = (std::min(w, h) >= 300 && w % 4 == 0 && h % 4 == 0) ? 4 : kUiScale;
    int gw = w / scale, gh = h / scale;
    Image g(gw, gh);
    g.fillRoundRect(0, 0, gw, gh, 4, pal::kOutline);
    g.fillRoundRect(1, 1, gw - 2, gh - 2, 3, rim[2]);
    g.fillRoundRect(1, 1, gw - 2, 2, 1, rim[3]);
    g.fillRoundRect(3, 3, gw - 6, gh - 6, 2, pal::kOutline);
    if (studs)
        for (int cx : {3, gw - 4})
            for (int cy : {3, gh - 4}) {
                g.fillRect(cx - 1, cy - 1, 3, 3, pal::kYellow[2]);
                g.set(cx - 1, cy - 1, pal::kYellow[4]);
            }
    // The frame is four cells thick: one of outline, two of rim and one of inner outline. At scale
    // 4 the body therefore starts 16 pixels in.
    Image out = g.scaled(scale);
    // The body on the fine grid, so that the text laid over it stays readable.
    int inset = 4 * scale;
    Image body((w - 2 * inset) / kUiScale, (h - 2 * inset) / kUiScale);
    body.ditherGradient(0, 0, body.width(), body.height(), {rim[1], pal::kInk, mix(pal::kInk, pal::kOutline, 0.5f)});
    // Dots sit on every sixth row and are staggered: row 1 has them at x 0, 6, 12 and row 7 at 3,
    // 9, 15.
    for (int y = 1; y < body.height(); y += 6)
        for (int x = (y / 6) % 2 * 3; x < body.width(); x += 6) body.set(x, y, mix(pal::kInk, rim[1], 0.35f));
    Image fine = body.scaled(kUiScale);
    for (int y = 0; y < fine.height(); ++y)
        for (int x = 0; x < fine.width(); ++x)
            if (out.at(x + inset, y + inset).a) out.set(x + inset, y + inset, fine.at(x, y));
    return out;
}

Image uiRow(int w, int h, const Ramp& body) {
    int gw = w / kUiScale, gh = h / kUiScale;
    Image g(gw, gh);
    g.fillRoundRect(0, 0, gw, gh, 3, pal::kOutline);
    g.fillRoundRect(1, 1, gw - 2, gh - 2, 2, body[2]);
    g.fillRoundRect(2, 2, gw - 4, gh - 4, 2, body[1]);
    Image inner(gw - 6, gh - 6);
    inner.ditherGradient(0, 0, inner.width(), inner.height(), {body[1], mix(body[0], pal::kInk, 0.5f)});
    g.draw(inner, 3, 3);
    g.fillRect(4, 2, gw - 8, 1, body[3]);
    return g.scaled(kUiScale);
}

Image uiButton(int w, int h, const Ramp& r, bool dark) {
    int gw = w / kUiScale, gh = h / kUiScale;
    Image g(gw, gh);
    // The radius shrinks on low buttons: a grid height of 9 gives 3, while 16 gives the full 4.
    int rad = std::min(4, gh / 3);
    g.fillRoundRect(0, 0, gw, gh, rad, pal::kOutline);
    g.fillRoundRect(1, 1, gw - 2, gh - 2, rad - 1, r[1]);
    // Two rows shorter than the layer below, which leaves a darker lip along the bottom edge.
    g.fillRoundRect(1, 1, gw - 2, gh - 4, rad - 1, r[2]);
    g.fillRoundRect(2, 2, gw - 4, std::max(1, (gh - 4) / 3), rad - 1, r[3]);
    g.fillRect(rad, 2, gw - 2 * rad, 1, r[4]);
    if (dark) uiDarken(g);
    return g.scaled(kUiScale);
}

Image uiRoundButton(int size, const Ramp& r, bool dark) {
    int gs = size / kUiScale;
    Image g(gs, gs);
    float c = gs / 2.0f;
    g.fillCircle(c, c, c, pal::kOutline);
    g.fillCircle(c, c, c - 1, r[1]);
    // Raised by one cell and one cell smaller, so both circles meet at the top and a crescent two
    // cells thick shows at the bottom.
    g.fillCircle(c, c - 1, c - 2, r[2]);
    g.fillEllipse(c - gs * 0.12f, c - gs * 0.2f, gs * 0.22f, gs * 0.12f, r[3]);
    if (dark) uiDarken(g);
    return g.scaled(kUiScale);
}

Image uiPill(int w, int h, Color body, Color rim) {
    int gw = w / kUiScale, gh = h / kUiScale;
    Image g(gw, gh);
    // Half the height as radius makes the ends round; each inner layer takes one off so the curves
    // stay parallel.
    g.fillRoundRect(0, 0, gw, gh, gh / 2, pal::kOutline);
    g.fillRoundRect(1, 1, gw - 2, gh - 2, gh / 2 - 1, rim);
    g.fillRoundRect(2, 2, gw - 4, gh - 4, gh / 2 - 2, body);
    return g.scaled(kUiScale);
}

Image uiArrow(int w, int h, bool left) {
    int gw = w / kUiScale, gh = h / kUiScale;
    Image g(gw, gh);
    // The arrow is drawn pointing right, one cell in from the left, top and bottom to leave room
    // for the outline.
    g.fillPolygon({1, 1, float(gw - 1), gh / 2.0f, 1, float(gh - 1)}, pal::kYellow[3]);
    g.fillPolygon({1, 1, float(gw - 1), gh / 2.0f, 4, gh / 2.0f}, pal::kYellow[4]);
    g.outline(pal::kOutline);
    if (left) g = g.flippedH();
    return g.scaled(kUiScale);
}

Image uiTile(int size, const Ramp& r, bool dark) {
    int gs = size / kUiScale;
    Image g(gs, gs);
    g.fillRoundRect(0, 0, gs, gs, 5, pal::kOutline);
    g.fillRoundRect(1, 1, gs - 2, gs - 2, 4, r[3]);
    Image inner(gs - 4, gs - 4);
    inner.ditherGradient(0, 0, inner.width(), inner.height(), {r[2], r[1]});
    // The gradient is a plain rectangle, so this mask rounds its corners. Only its alpha is read;
    // its colour does not matter.
    Image mask(gs, gs);
    mask.fillRoundRect(2, 2, gs - 4, gs - 4, 3, r[2]);
    for (int y = 0; y < inner.height(); ++y)
        for (int x = 0; x < inner.width(); ++x)
            if (mask.at(x + 2, y + 2).a) g.set(x + 2, y + 2, inner.at(x, y));
    if (dark) uiDarken(g);
    return g.scaled(kUiScale);
}

// Changes the image in place.
void uiDarken(Image& img) {
    img.greyscale(0.1f);
    img.brighten(-0.35f);
}

// An odd difference is truncated: content 50 wide in an image 101 wide starts at 25, before dx is
// added. Content larger than the image gets a negative start.
void drawCentred(Image& img, const Image& content, int dx, int dy) {
    img.draw(content, (img.width() - content.width()) / 2 + dx, (img.height() - content.height()) / 2 + dy);
}

}  // namespace assetgen

// A plain RGBA picture and the few drawing operations the generators need. Everything is drawn
// on a small pixel grid and scaled up with nearest-neighbour sampling, so the operations work on
// whole pixels and never blend partially covered edges.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color&) const = default;
    constexpr bool clear() const { return a == 0; }
};

constexpr Color rgb(uint32_t hex, uint8_t a = 255) {
    return Color{uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex), a};
}
constexpr Color kClear{0, 0, 0, 0};

// Linear mix of two colours, t in [0, 1].
Color mix(Color a, Color b, float t);
// The colour with its alpha multiplied by f.
Color faded(Color c, float f);

class Image {
public:
    Image() = default;
    Image(int w, int h, Color fill = kClear);

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }
    const std::vector<Color>& pixels() const { return px_; }
    std::vector<Color>& pixels() { return px_; }

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    Color at(int x, int y) const { return inside(x, y) ? px_[y * w_ + x] : kClear; }
    void set(int x, int y, Color c) {
        if (inside(x, y)) px_[y * w_ + x] = c;
    }
    // Draws c over the pixel with alpha compositing.
    void blend(int x, int y, Color c);

    void fill(Color c);
    void fillRect(int x, int y, int w, int h, Color c);
    void strokeRect(int x, int y, int w, int h, Color c, int thickness = 1);
    // Rectangle with corners cut by r pixels (the pixel-art rounded box).
    void fillRoundRect(int x, int y, int w, int h, int r, Color c);
    void fillEllipse(float cx, float cy, float rx, float ry, Color c);
    void fillCircle(float cx, float cy, float r, Color c) { fillEllipse(cx, cy, r, r, c); }
    void ring(float cx, float cy, float r0, float r1, Color c);
    void line(int x0, int y0, int x1, int y1, Color c, int thickness = 1);
    // Fills a polygon given as x,y pairs (even-odd rule, pixel centres).
    void fillPolygon(const std::vector<float>& xy, Color c);
    // Vertical gradient through palette colours with ordered dithering.
    void ditherGradient(int x, int y, int w, int h, const std::vector<Color>& stops);

    // Draws src at (x, y) with alpha compositing; optional tint multiplies src's colours.
    void draw(const Image& src, int x, int y, float opacity = 1.0f);
    // Draws src scaled by an integer factor with nearest-neighbour sampling.
    void drawScaled(const Image& src, int x, int y, int factor, float opacity = 1.0f);
    // Draws src fitted into the box (w, h) keeping its aspect, nearest-neighbour, centred.
    void drawFitted(const Image& src, int x, int y, int w, int h);

    // Pixel-art outline: every clear pixel next to an opaque one (4-neighbourhood, or 8 when
    // diagonal is set) takes the colour.
    void outline(Color c, bool diagonal = false);
    // Recolours every opaque pixel that has a clear neighbour on the given side(s); used for
    // simple rim shading (dx, dy is the direction of the light).
    void rimShade(int dx, int dy, float amount);

    Image scaled(int factor) const;
    Image flippedH() const;
    Image rotated90() const;       // clockwise
    Image cropped(int x, int y, int w, int h) const;
    void greyscale(float keep = 0.0f);  // keep: how much of the colour stays
    void multiply(Color c);
    void brighten(float amount);   // > 0 towards white, < 0 towards black
    void setOpacity(float f);
    // Bounding box of the opaque pixels; returns false when there are none.
    bool opaqueBounds(int& x, int& y, int& w, int& h) const;
    bool anyOpaque() const;

private:
    int w_ = 0, h_ = 0;
    std::vector<Color> px_;
};

}  // namespace assetgen

/*
 * Draws into a row-major RGBA buffer held by each picture. The filled shapes and the draw calls
 * work out which pixels they cover and send them through blend, which clips and composites, so
 * they may hang over the edge; line goes through set and replaces pixels instead. Effects that
 * look at neighbours read the old pixels and collect their result in a copy. The transforms leave
 * their source alone and return a new picture.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Clamping comes first, so the largest value cast is 255.5, which truncates to 255; adding a half
// rounds to nearest.
uint8_t clampByte(float v) { return uint8_t(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

// 4x4 Bayer matrix, values 0..15.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

}  // namespace

// Alpha is mixed like the other channels, so callers that want to keep a pixel's alpha must put it
// back afterwards.
Color mix(Color a, Color b, float t) {
    return Color{clampByte(a.r + (b.r - a.r) * t), clampByte(a.g + (b.g - a.g) * t),
                 clampByte(a.b + (b.b - a.b) * t), clampByte(a.a + (b.a - a.a) * t)};
}

Color faded(Color c, float f) { return Color{c.r, c.g, c.b, clampByte(c.a * f)}; }

Image::Image(int w, int h, Color fill) : w_(w), h_(h), px_(size_t(w) * size_t(h), fill) {}

void Image::blend(int x, int y, Color c) {
    if (!inside(x, y) || c.a == 0) return;
    Color& d = px_[y * w_ + x];
    // Shortcut for the two cases where the source colour comes out unchanged. With clear sources
    // already gone, oa below is above zero and the division is defined.
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    // Half-transparent white (alpha 128) over opaque black gives oa = 1 and channels of 128.
    float sa = c.a / 255.0f, da = d.a / 255.0f;
    float oa = sa + da * (1 - sa);
    auto ch = [&](uint8_t s, uint8_t t) { return clampByte((s * sa + t * da * (1 - sa)) / oa); };
    d = Color{ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), clampByte(oa * 255)};
}

void Image::fill(Color c) { std::fill(px_.begin(), px_.end(), c); }

void Image::fillRect(int x, int y, int w, int h, Color c) {
    // Clipping up front keeps the loops short for rectangles far outside; a negative width or
    // height leaves nothing to draw.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, w_), y1 = std::min(y + h, h_);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) blend(xx, yy, c);
}

void Image::strokeRect(int x, int y, int w, int h, Color c, int t) {
    fillRect(x, y, w, t, c);
    fillRect(x, y + h - t, w, t, c);
    // The sides skip the rows of the top and bottom bars, so a translucent colour is not laid
    // twice on the corners.
    fillRect(x, y + t, t, h - 2 * t, c);
    fillRect(x + w - t, y + t, t, h - 2 * t, c);
}

void Image::fillRoundRect(int x, int y, int w, int h, int r, Color c) {
    for (int yy = 0; yy < h; ++yy) {
        int inset = 0;
        // Distance to the nearer of the top and bottom edges, which makes the corners symmetric.
        int dy = std::min(yy, h - 1 - yy);
        if (dy < r) {
            // Circle-ish corner: inset = r - sqrt(r^2 - (r - dy)^2)
            float t = float(r - dy) - 0.5f;
            // For r = 6 the insets from the edge inwards are 4, 2, 1, 1, 0, 0. The max keeps the
            // root away from negative input.
            inset = int(std::lround(r - std::sqrt(std::max(0.0f, float(r * r) - t * t))));
        }
        for (int xx = inset; xx < w - inset; ++xx) blend(x + xx, y + yy, c);
    }
}

void Image::fillEllipse(float cx, float cy, float rx, float ry, Color c) {
    if (rx <= 0 || ry <= 0) return;
    int x0 = int(std::floor(cx - rx)), x1 = int(std::ceil(cx + rx));
    int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // A pixel counts when its centre is inside: radius 1 around (5, 5) fills the 2 x 2
            // block from 4 to 5.
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) blend(x, y, c);
        }
}

void Image::ring(float cx, float cy, float r0, float r1, Color c) {
    int x0 = int(std::floor(cx - r1)), x1 = int(std::ceil(cx + r1));
    int y0 = int(std::floor(cy - r1)), y1 = int(std::ceil(cy + r1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d >= r0 && d <= r1) blend(x, y, c);
        }
}

void Image::line(int x0, int y0, int x1, int y1, Color c, int thickness) {
    // Bresenham with dy kept negative, so one error term serves all directions. Both steps may
    // happen in one pass, which gives a diagonal move.
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    // Thickness 3 covers -1..1; thickness 2 covers 0..1, so the extra pixel of an even width falls
    // to the right and below.
    int lo = -(thickness - 1) / 2, hi = thickness / 2;
    for (;;) {
        // The square stamps overlap along the line. Setting rather than blending keeps a
        // translucent colour from building up.
        for (int oy = lo; oy <= hi; ++oy)
            for (int ox = lo; ox <= hi; ++ox) set(x0 + ox, y0 + oy, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Image::fillPolygon(const std::vector<float>& xy, Color c) {
    size_t n = xy.size() / 2;
    if (n < 3) return;
    float minY = xy[1], maxY = xy[1];
    for (size_t i = 0; i < n; ++i) {
        minY = std::min(minY, xy[2 * i + 1]);
        maxY = std::max(maxY, xy[2 * i + 1]);
    }
    std::vector<float> xs;
    for (int y = int(std::floor(minY)); y <= int(std::ceil(maxY)); ++y) {
        float py = y + 0.5f;
        xs.clear();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            float yi = xy[2 * i + 1], yj = xy[2 * j + 1];
            // Counting one end of an edge but not the other makes a vertex on the scan line count
            // properly. Horizontal edges never pass, so yj - yi is not zero.
            if ((yi > py) != (yj > py)) {
                float xi = xy[2 * i], xj = xy[2 * j];
                xs.push_back(xi + (py - yi) / (yj - yi) * (xj - xi));
            }
        }
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            // Takes the pixels whose centres lie between the crossings: 2.0 and 5.0 fill 2, 3 and
            // 4.
            int xa = int(std::ceil(xs[k] - 0.5f)), xb = int(std::floor(xs[k + 1] - 0.5f));
            for (int x = xa; x <= xb; ++x) blend(x, y, c);
        }
    }
}

void Image::ditherGradient(int x, int y, int w, int h, const std::vector<Color>& stops) {
    if (stops.empty() || h <= 0) return;
    if (stops.size() == 1) {
        fillRect(x, y, w, h, stops[0]);
        return;
    }
    int segments = int(stops.size()) - 1;
    for (int yy = 0; yy < h; ++yy) {
        // Runs from 0 to segments: three stops over five rows give 0, 0.5, 1, 1.5, 2. A single row
        // would divide zero by zero, hence the special case.
        float t = h == 1 ? 0.0f : float(yy) / float(h - 1) * float(segments);
        // The last row reaches t == segments; holding s back leaves f = 1 and keeps s + 1 inside
        // the list.
        int s = std::min(int(t), segments - 1);
        float f = t - float(s);
        for (int xx = 0; xx < w; ++xx) {
            // Thresholds lie strictly between 0 and 1, so f = 0 gives a pure first colour and f =
            // 1 a pure second. Picture coordinates choose the matrix cell, so neighbouring
            // gradients share one pattern.
            float threshold = (kBayer[(y + yy) & 3][(x + xx) & 3] + 0.5f) / 16.0f;
            blend(x + xx, y + yy, f > threshold ? stops[s + 1] : stops[s]);
        }
    }
}

void Image::draw(const Image& src, int x, int y, float opacity) {
    for (int sy = 0; sy < src.h_; ++sy)
        for (int sx = 0; sx < src.w_; ++sx) {
            Color c = src.px_[sy * src.w_ + sx];
            if (c.a == 0) continue;
            if (opacity < 1.0f) c = faded(c, opacity);
            blend(x + sx, y + sy, c);
        }
}

void Image::drawScaled(const Image& src, int x, int y, int factor, float opacity) {
    for (int sy = 0; sy < src.h_; ++sy)
        for (int sx = 0; sx < src.w_; ++sx) {
            Color c = src.px_[sy * src.w_ + sx];
            if (c.a == 0) continue;
            if (opacity < 1.0f) c = faded(c, opacity);
            for (int oy = 0; oy < factor; ++oy)
                for (int ox = 0; ox < factor; ++ox)
                    blend(x + sx * factor + ox, y + sy * factor + oy, c);
        }
}

void Image::drawFitted(const Image& src, int x, int y, int w, int h) {
    if (src.empty()) return;
    // The smaller ratio wins: 20 x 10 in a 40 x 40 box is doubled to 40 x 20 and starts 10 rows
    // down.
    float s = std::min(float(w) / src.w_, float(h) / src.h_);
    int dw = std::max(1, int(src.w_ * s)), dh = std::max(1, int(src.h_ * s));
    int ox = x + (w - dw) / 2, oy = y + (h - dh) / 2;
    for (int yy = 0; yy < dh; ++yy)
        for (int xx = 0; xx < dw; ++xx) {
            int sx = std::min(src.w_ - 1, int(xx / s)), sy = std::min(src.h_ - 1, int(yy / s));
            blend(ox + xx, oy + yy, src.px_[sy * src.w_ + sx]);
        }
}

void Image::outline(Color c, bool diagonal) {
    // New outline pixels go to a copy; written in place, they would count as opaque neighbours and
    // the outline would spread.
    std::vector<Color> out = px_;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (at(x, y).a != 0) continue;
            bool edge = at(x - 1, y).a > 127 || at(x + 1, y).a > 127 || at(x, y - 1).a > 127 ||
                        at(x, y + 1).a > 127;
            if (!edge && diagonal)
                edge = at(x - 1, y - 1).a > 127 || at(x + 1, y - 1).a > 127 ||
                       at(x - 1, y + 1).a > 127 || at(x + 1, y + 1).a > 127;
            if (edge) out[y * w_ + x] = c;
        }
    px_.swap(out);
}

void Image::rimShade(int dx, int dy, float amount) {
    std::vector<Color> out = px_;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            Color c = at(x, y);
            if (c.a == 0) continue;
            // Outside the picture counts as clear, so a shape touching the border gets its rim
            // there too.
            if (at(x + dx, y + dy).a == 0) {
                Color target = amount > 0 ? rgb(0xffffff) : rgb(0x000000);
                Color m = mix(c, target, std::fabs(amount));
                // The target is opaque, so mixing would have raised the alpha of a translucent
                // pixel.
                m.a = c.a;
                out[y * w_ + x] = m;
            }
        }
    px_.swap(out);
}

Image Image::scaled(int factor) const {
    Image out(w_ * factor, h_ * factor);
    for (int y = 0; y < out.h_; ++y)
        for (int x = 0; x < out.w_; ++x) out.px_[y * out.w_ + x] = px_[(y / factor) * w_ + x / factor];
    return out;
}

Image Image::flippedH() const {
    Image out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) out.px_[y * w_ + (w_ - 1 - x)] = px_[y * w_ + x];
    return out;
}

Image Image::rotated90() const {
    Image out(h_, w_);
    // Row y becomes column h_ - 1 - y, so the top row ends up on the right. The new picture is h_
    // wide, hence x * h_.
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) out.px_[x * h_ + (h_ - 1 - y)] = px_[y * w_ + x];
    return out;
}

Image Image::cropped(int x, int y, int w, int h) const {
    Image out(w, h);
    // The box may reach past the source; at() fills those pixels with clear.
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) out.set(xx, yy, at(x + xx, y + yy));
    return out;
}

void Image::greyscale(float keep) {
    for (Color& c : px_) {
        // The weights add up to 1, so greys keep their value. keep = 1 restores each channel and 0
        // leaves only the brightness.
        float l = 0.30f * c.r + 0.59f * c.g + 0.11f * c.b;
        c.r = clampByte(l + (c.r - l) * keep);
        c.g = clampByte(l + (c.g - l) * keep);
        c.b = clampByte(l + (c.b - l) * keep);
    }
}

void Image::multiply(Color m) {
    for (Color& c : px_) {
        c.r = uint8_t(c.r * m.r / 255);
        c.g = uint8_t(c.g * m.g / 255);
        c.b = uint8_t(c.b * m.b / 255);
    }
}

void Image::brighten(float amount) {
    Color target = amount > 0 ? rgb(0xffffff) : rgb(0x000000);
    for (Color& c : px_) {
        if (c.a == 0) continue;
        uint8_t a = c.a;
        c = mix(c, target, std::fabs(amount));
        c.a = a;
    }
}

void Image::setOpacity(float f) {
    // Scales the alpha already there, so two calls with 0.5 leave a quarter.
    for (Color& c : px_) c.a = clampByte(c.a * f);
}

bool Image::opaqueBounds(int& bx, int& by, int& bw, int& bh) const {
    // Starts as an inverted box; x1 still at -1 means nothing was found, and the caller's
    // variables are then left untouched.
    int x0 = w_, y0 = h_, x1 = -1, y1 = -1;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (px_[y * w_ + x].a != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return false;
    bx = x0;
    by = y0;
    bw = x1 - x0 + 1;
    bh = y1 - y0 + 1;
    return true;
}

bool Image::anyOpaque() const {
    for (const Color& c : px_)
        if (c.a != 0) return true;
    return false;
}

}  // namespace assetgen

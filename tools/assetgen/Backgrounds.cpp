// Backgrounds: a page for each tower (twelve palettes) and for each boss floor, the opening,
// ending and title pictures, the gacha room, the tower map, and the strip under the skill bar.
// Phone sheets hold them 640 points wide, tablet sheets 768.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Catalogue.h"
#include "Figures.h"
#include "PixelFont.h"
#include "Rng.h"
#include "scenes/TowerMapTable.h"

namespace assetgen {

namespace {

// Paints every background at a quarter of its final size and enlarges it at the end, so one grid
// cell becomes a 4 x 4 block; only the title's lettering goes onto an already enlarged picture.
// The registration function at the end stores painters that capture their arguments, and the
// drawing happens when the catalogue's user runs them. Each page, landscape, map and the gacha
// room seeds its own generator from a fixed name, then hands it from helper to helper. Adding,
// removing or reordering one random draw therefore changes everything drawn after it in that
// picture. Later layers cover earlier ones, so the order of calls is part of the design.
constexpr int kScale = 4;
// Divides evenly by the scale: 300 / 4 gives 75 grid rows. A height that is not a multiple of 4
// would lose its remainder.
constexpr int kPageH = 300;  // every battle page is 300 points tall

// The format must consume exactly one int, since that is all that is passed. Results longer than
// 63 characters are cut off, which could make two names equal.
std::string fmt(const char* f, int a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, a);
    return buf;
}

// Picks the distant view in drawVista and, for some values, an ornament on the wall in
// drawTowerPage. A new value needs a case in the first; in the second it may fall to the default
// and draw nothing.
enum class Feature { Hills, Dunes, Peaks, Trees, Lava, Crystals, Stars, Gears, Clouds, Chains, Gold, Void };

// The drawing code reads ramp entries 0 to 4, using the high ones for lit edges and the low ones
// for shadows and seams.
struct Theme {
    Ramp wall, sky, floor, accent;
    Feature feature;
    bool grass;
};

// Out-of-range towers are clamped, so -1 gives the first row and 12 the last. The table is static,
// which is what lets towerWall and towerAccent hand out references into it.
const Theme& theme(int tower) {
    static const Theme kThemes[12] = {
        {pal::kTan, pal::kCyan, pal::kGreen, pal::kYellow, Feature::Hills, true},
        {pal::kOrange, pal::kYellow, pal::kTan, pal::kRed, Feature::Dunes, false},
        {pal::kCyan, pal::kBlue, pal::kCream, pal::kCyan, Feature::Peaks, false},
        {pal::kBrown, pal::kGreen, pal::kBrown, pal::kLime, Feature::Trees, true},
        {pal::kSlate, pal::kRed, pal::kGrey, pal::kOrange, Feature::Lava, false},
        {pal::kIndigo, pal::kViolet, pal::kIndigo, pal::kMagenta, Feature::Crystals, false},
        {pal::kBlue, pal::kIndigo, pal::kBrown, pal::kYellow, Feature::Stars, false},
        {pal::kBrown, pal::kOrange, pal::kGrey, pal::kYellow, Feature::Gears, false},
        {pal::kCream, pal::kCyan, pal::kGreen, pal::kPink, Feature::Clouds, true},
        {pal::kSlate, pal::kViolet, pal::kSlate, pal::kMagenta, Feature::Chains, false},
        {pal::kYellow, pal::kOrange, pal::kRed, pal::kYellow, Feature::Gold, false},
        {pal::kGrey, pal::kIndigo, pal::kGrey, pal::kViolet, Feature::Void, false},
    };
    return kThemes[std::clamp(tower, 0, 11)];
}

// The view through a window or over the land: sky and the tower's distant feature.
void drawVista(Image& g, int x, int y, int w, int h, const Theme& t, Rng& r, bool dusk) {
    // Boss pages ask for dusk: the low sky entries running into the accent colour, instead of the
    // high sky entries.
    std::vector<Color> sky = dusk ? std::vector<Color>{t.sky[0], t.sky[1], t.accent[2]}
                                  : std::vector<Color>{t.sky[2], t.sky[3], t.sky[4]};
    g.ditherGradient(x, y, w, h, sky);
    int base = y + h;
    switch (t.feature) {
        case Feature::Hills:
        case Feature::Clouds:
        case Feature::Trees:
            for (int xx = 0; xx < w; ++xx) {
                // The wave swings around a quarter of the height. In a window 22 high it gives 5.5
                // plus or minus 1.76, so columns are 3 to 7 cells tall.
                int hh = int(h * 0.25f + std::sin((x + xx) * 0.09f) * h * 0.08f);
                g.fillRect(x + xx, base - hh, 1, hh, t.feature == Feature::Trees ? pal::kGreen[1] : pal::kGreen[2]);
            }
            // The inner max calls keep the upper bound of each random range above its lower bound
            // of 2, however small the window. A window 14 wide gets one cloud.
            if (t.feature == Feature::Clouds || t.feature == Feature::Hills)
                for (int k = 0; k < std::max(1, w / 20); ++k)
                    g.fillEllipse(float(x + r.range(2, std::max(3, w - 3))), float(y + r.range(2, std::max(3, h / 3))), 4, 1.6f, pal::kWhite);
            // Triangles stand on the line a quarter of the way up. With a height of 22 their feet
            // are at row 17 and their tips at row 9.
            if (t.feature == Feature::Trees)
                for (int xx = 2; xx < w - 2; xx += 5) g.fillPolygon({float(x + xx - 3), float(base - h / 4), float(x + xx + 3), float(base - h / 4), float(x + xx), float(base - h / 4 - 8)}, pal::kGreen[2]);
            break;
        case Feature::Dunes:
            for (int xx = 0; xx < w; ++xx) {
                int hh = int(h * 0.22f + std::sin((x + xx) * 0.05f) * h * 0.1f);
                g.fillRect(x + xx, base - hh, 1, hh, pal::kOrange[3]);
            }
            g.fillCircle(float(x + w * 0.7f), float(y + h * 0.3f), 3, pal::kYellow[4]);
            break;
        case Feature::Peaks:
            for (int xx = 0; xx < w; ++xx) {
                // Subtracting 12 and taking the absolute value folds a sawtooth of period 24 into
                // a triangle wave. The summit, 0.45 of the height, falls where the sawtooth passes
                // 12.
                int hh = int(h * 0.45f - std::fabs(std::fmod((x + xx) * 0.7f, 24.0f) - 12.0f) * 1.2f);
                g.fillRect(x + xx, base - hh, 1, hh, pal::kBlue[1]);
                // Snow lies only on columns above 0.3 of the height: 7 cells or more in a window
                // 22 high.
                if (hh > h * 0.3f) g.fillRect(x + xx, base - hh, 1, 2, pal::kWhite);
            }
            break;
        case Feature::Lava:
            g.ditherGradient(x, base - h / 3, w, h / 3, {pal::kRed[1], pal::kOrange[2], pal::kYellow[3]});
            break;
        case Feature::Crystals:
            // Heights vary by arithmetic, not by the generator: xx = 3 gives 6 + 21 % 9 = 9, and
            // xx = 10 gives 6 + 70 % 9 = 13.
            for (int xx = 3; xx < w - 2; xx += 7)
                g.fillPolygon({float(x + xx - 2), float(base), float(x + xx + 2), float(base), float(x + xx), float(base - 6 - (xx * 7) % 9)}, pal::kMagenta[3]);
            break;
        case Feature::Stars:
        case Feature::Void:
        case Feature::Chains:
            // Density is one star per 30 cells, so a 14 x 22 window makes 10 draws; two may land
            // on the same cell.
            for (int k = 0; k < w * h / 30; ++k) g.set(x + r.range(0, w - 1), y + r.range(0, h - 1), pal::kWhite);
            if (t.feature == Feature::Stars) g.fillCircle(float(x + w * 0.3f), float(y + h * 0.3f), 2.5f, pal::kCream[4]);
            break;
        case Feature::Gears:
        case Feature::Gold:
            // The centre is 0.2 of the height above the base but the radius is 0.3, so the disc
            // appears to rise from behind the lower edge.
            g.fillCircle(float(x + w * 0.5f), float(base - h * 0.2f), float(h) * 0.3f, t.accent[3]);
            break;
    }
}

void drawBricks(Image& g, int x0, int y0, int w, int h, const Ramp& wall, Rng& r) {
    g.fillRect(x0, y0, w, h, wall[2]);
    // The last course may run past the wall's bottom: with a height of 56 the one at row 55 is
    // still 5 tall. Callers draw the floor afterwards, which covers the excess.
    for (int y = y0; y < y0 + h; y += 5) {
        g.fillRect(x0, y, w, 1, wall[1]);
        // Odd courses start half a brick to the left, outside the wall when x0 is 0. The image has
        // to ignore cells beyond its edges, as it must for the pillars at the page borders.
        int off = ((y - y0) / 5) % 2 ? 5 : 0;
        for (int x = x0 - off; x < x0 + w; x += 10) {
            g.fillRect(x, y, 1, 5, wall[1]);
            // One roll per brick, so the number of random draws depends on the wall's size. One
            // value lightens the brick, another darkens it, and the rest leave the base colour.
            int shade = r.range(0, 9);
            if (shade == 0) g.fillRect(x + 1, y + 1, 9, 4, wall[3]);
            if (shade == 1) g.fillRect(x + 1, y + 1, 9, 4, mix(wall[2], wall[1], 0.5f));
            g.fillRect(x + 1, y + 1, 8, 1, mix(wall[2], wall[3], 0.5f));
        }
    }
}

// x is the left edge of the 8-wide shaft; the capital and foot overhang it by 2 on both sides.
// Light comes from the left, as on the towers of the landscapes and the map.
void drawPillar(Image& g, int x, int top, int bottom, const Ramp& wall) {
    g.fillRect(x, top, 8, bottom - top, wall[3]);
    g.fillRect(x, top, 2, bottom - top, wall[4]);
    g.fillRect(x + 6, top, 2, bottom - top, wall[1]);
    g.fillRect(x - 2, top, 12, 3, wall[3]);
    g.fillRect(x - 2, top, 12, 1, wall[4]);
    g.fillRect(x - 2, bottom - 3, 12, 3, wall[1]);
}

// x and y mark the top left of the handle. The flame reaches 6 cells above y and the ring of light
// 9, so leave that much room.
void drawTorch(Image& g, int x, int y, const Theme& t) {
    g.fillRect(x, y, 2, 5, pal::kBrown[1]);
    g.fillRect(x - 1, y - 1, 4, 1, pal::kGrey[2]);
    g.fillEllipse(x + 1.0f, y - 3.0f, 2.0f, 3.0f, t.accent[3]);
    g.fillEllipse(x + 1.0f, y - 2.5f, 1.0f, 1.6f, pal::kYellow[4]);
    // A soft ring of light on the wall.
    g.ring(x + 1.0f, y - 3.0f, 4.0f, 6.0f, faded(pal::kYellow[4], 0.15f));
}

void drawBanner(Image& g, int x, int y, const Ramp& cloth, int emblem) {
    g.fillRect(x - 1, y, 10, 1, pal::kBrown[1]);
    // The lower corners hang to y + 16 and the middle only to y + 13, which cuts the notch in the
    // cloth.
    g.fillPolygon({float(x), float(y + 1), float(x + 8), float(y + 1), float(x + 8), float(y + 16), float(x + 4), float(y + 13), float(x), float(y + 16)}, cloth[2]);
    g.fillRect(x, y + 1, 8, 1, cloth[3]);
    g.fillRect(x + 7, y + 1, 1, 14, cloth[1]);
    Color e = pal::kYellow[3];
    // The boss number chooses the shape by its remainder: boss 1 gets a diamond, 2 a square, 3 a
    // triangle and 4 a disc, then they repeat.
    switch (emblem % 4) {
        case 0: g.fillCircle(x + 4.0f, y + 7.0f, 2.0f, e); break;
        case 1: g.fillPolygon({float(x + 4), float(y + 4), float(x + 7), float(y + 8), float(x + 4), float(y + 11), float(x + 1), float(y + 8)}, e); break;
        case 2: g.fillRect(x + 2, y + 5, 4, 4, e); break;
        default: g.fillPolygon({float(x + 1), float(y + 10), float(x + 4), float(y + 4), float(x + 7), float(y + 10)}, e); break;
    }
}

void drawFloor(Image& g, int y0, int w, int h, const Theme& t, Rng& r, bool carpet) {
    g.fillRect(0, y0, w, h, t.floor[2]);
    g.fillRect(0, y0, w, 2, t.floor[3]);
    g.fillRect(0, y0 + 2, w, 1, t.floor[1]);
    for (int y = y0 + 6; y < y0 + h; y += 6) g.fillRect(0, y, w, 1, mix(t.floor[2], t.floor[1], 0.6f));
    // The stagger uses the absolute row, not the distance from y0. With y0 = 56 the joints at rows
    // 59, 65 and 71 shift by 8, 0 and 8.
    for (int x = 0; x < w; x += 16)
        for (int y = y0 + 3; y < y0 + h; y += 6) g.fillRect(x + ((y / 6) % 2) * 8, y, 1, 5, mix(t.floor[2], t.floor[1], 0.5f));
    // Blades start up to 2 cells above the floor line, over the wall, so the wall must already be
    // painted.
    if (t.grass)
        for (int x = 0; x < w; ++x)
            if (r.chance(0.35f)) g.fillRect(x, y0 - r.range(0, 2), 1, 2, pal::kGreen[3]);
    for (int k = 0; k < w / 6; ++k) g.set(r.range(0, w - 1), r.range(y0 + 4, y0 + h - 1), t.floor[3]);
    // Laid last, so that it hides the seams and random flecks beneath it. It needs a floor at
    // least 13 cells deep.
    if (carpet) {
        g.fillRect(0, y0 + 5, w, 8, pal::kRed[2]);
        g.fillRect(0, y0 + 5, w, 1, pal::kYellow[3]);
        g.fillRect(0, y0 + 12, w, 1, pal::kYellow[3]);
        for (int x = 4; x < w; x += 10) g.set(x, y0 + 8, pal::kRed[3]);
    }
}

// One battle page: the tower's inner wall with windows, pillars and ornaments over the
// floor the units walk on. Boss pages add a carpet, a great door and banners.
Image drawTowerPage(int tower, int width, int boss) {
    const Theme& t = theme(tower);
    // Widths 640 and 768 become 160 and 192 cells.
    int gw = width / kScale, gh = kPageH / kScale;
    Image g(gw, gh);
    // Boss numbers stay below 100, so each pair of tower and boss has its own seed: tower 2, boss
    // 8 gives page-208. The width is not in it, yet the two widths drift apart because they draw
    // different amounts.
    Rng r(fmt("page-%02d", tower * 100 + boss));
    int floorTop = gh - 19;
    drawBricks(g, 0, 0, gw, floorTop, t.wall, r);
    // Windows between pillars; the page is framed so that neighbouring pages join.
    int bays = std::max(2, gw / 40);
    // Both shipped widths give 4 bays, of 40 and 48 cells, with no remainder. A remainder would
    // leave the last bay wider than the others.
    int bay = gw / bays;
    for (int b = 0; b < bays; ++b) {
        int cx = b * bay + bay / 2;
        // With 4 bays the door stands in bay 2, just right of the page's middle; at 160 cells its
        // centre is column 100.
        bool door = boss && b == bays / 2;
        int ww = door ? 22 : 14, wh = door ? 36 : 22, wy = door ? floorTop - wh : 10;
        Image win(ww, wh);
        drawVista(win, 0, 0, ww, wh, t, r, boss != 0);
        // The door's darkness replaces the vista just painted. That vista may still have used
        // random numbers, so skipping it for doors would alter the rest of the page.
        if (door) win.ditherGradient(0, 0, ww, wh, {pal::kOutline, t.accent[0], t.accent[1]});
        // Arched top.
        for (int y = 0; y < ww / 2; ++y)
            for (int x = 0; x < ww; ++x) {
                // Clears cells outside a circle whose diameter is the window's width, measuring
                // from cell centres. For a width of 14 the top row keeps columns 4 to 9.
                float dx = x + 0.5f - ww / 2.0f, dy = ww / 2.0f - y - 0.5f;
                if (dx * dx + dy * dy > (ww / 2.0f) * (ww / 2.0f)) win.set(x, y, kClear);
            }
        // The frame is a larger rounded shape painted first; the window goes over it, and its
        // cleared corners let the frame show through as the arch.
        g.fillRoundRect(cx - ww / 2 - 2, wy - 2, ww + 4, wh + 3, ww / 2 + 2, t.wall[0]);
        g.draw(win, cx - ww / 2, wy);
        if (!door) {
            g.fillRect(cx - 1, wy + 2, 2, wh - 2, t.wall[0]);
            g.fillRect(cx - ww / 2, wy + wh / 2, ww, 1, t.wall[0]);
            g.fillRect(cx - ww / 2 - 3, wy + wh, ww + 6, 2, t.wall[3]);
        } else {
            g.fillRect(cx - 2, wy + ww / 2, 4, 4, t.accent[3]);
        }
        // Each pillar is centred on a bay's left border, so the first one is half outside the
        // page. The pillar drawn after the loop supplies the other half at the right edge, and two
        // pages side by side form a whole one.
        drawPillar(g, b * bay - 4, 0, floorTop, t.wall);
        if (boss) {
            // The window ends at row 32 and its sill at 34, so a banner at row 36 hangs clear of
            // both.
            if (!door) drawBanner(g, cx - 4, 36, t.accent, boss);
            else drawTorch(g, cx - ww / 2 - 6, floorTop - 14, t);
        } else if (b % 2 == 1) {
            drawTorch(g, cx + ww / 2 + 4, 24, t);
        }
    }
    drawPillar(g, gw - 4, 0, floorTop, t.wall);
    // Ornaments of the tower.
    switch (t.feature) {
        case Feature::Trees:
        case Feature::Hills:
            for (int x = 0; x < gw; x += 3)
                if (r.chance(0.4f)) g.fillRect(x, 0, 1, r.range(2, 9), pal::kGreen[2 + (x % 2)]);
            break;
        case Feature::Peaks:
            for (int x = 1; x < gw; x += 4) g.fillPolygon({float(x), 0, float(x + 3), 0, float(x + 1.5f), float(r.range(3, 8))}, pal::kCyan[4]);
            break;
        case Feature::Crystals:
            for (int k = 0; k < gw / 25; ++k) {
                int x = r.range(4, gw - 5);
                g.fillPolygon({float(x - 3), float(floorTop), float(x + 3), float(floorTop), float(x), float(floorTop - r.range(6, 12))}, t.accent[3]);
            }
            break;
        case Feature::Chains:
            for (int x = 10; x < gw; x += 37) g.line(x, 0, x, 20, pal::kGrey[2]);
            break;
        case Feature::Gears:
            for (int x = 20; x < gw; x += 60) {
                g.fillCircle(float(x), 44.0f, 6.0f, pal::kYellow[1]);
                g.fillCircle(float(x), 44.0f, 2.0f, t.wall[1]);
            }
            break;
        default: break;
    }
    // Comes after bricks, pillars and crystals because it covers whatever reaches below the floor
    // line, and because its grass overlaps the wall.
    drawFloor(g, floorTop, gw, gh - floorTop, t, r, boss != 0);
    // Shade under the ceiling.
    Image shade(gw, 8);
    // Fades from 60 percent to nothing over 8 rows, and is drawn last so that pillar tops and
    // hanging ornaments are darkened along with the bricks.
    shade.ditherGradient(0, 0, gw, 8, {faded(pal::kOutline, 0.6f), faded(pal::kOutline, 0.0f)});
    g.draw(shade, 0, 0);
    return g.scaled(kScale);
}

// Tall pictures (opening, second opening, ending, title): a land under the sky with the
// tower far away; the ground the figures stand on is at the bottom.
Image drawLandscape(int width, int height, int mood) {
    int gw = width / kScale, gh = height / kScale;
    Image g(gw, gh);
    Rng r(fmt("landscape-%d", mood));
    std::vector<Color> sky;
    // Mood 1 is a starry scene with four slate towers and mood 2 a low sun; 0 and 3 are daylight
    // with clouds and differ only in one sky colour and in the seed.
    switch (mood) {
        case 1: sky = {pal::kIndigo[0], pal::kViolet[1], pal::kMagenta[2], pal::kPink[3]}; break;
        case 2: sky = {pal::kBlue[1], pal::kViolet[2], pal::kOrange[3], pal::kYellow[4]}; break;
        case 3: sky = {pal::kBlue[2], pal::kCyan[3], pal::kCyan[4], pal::kCream[4]}; break;
        default: sky = {pal::kBlue[2], pal::kCyan[2], pal::kCyan[4], pal::kCream[4]}; break;
    }
    // For a height of 1136 the grid has 284 rows and the horizon is row 164.
    int horizon = gh * 58 / 100;
    g.ditherGradient(0, 0, gw, horizon, sky);
    if (mood == 1)
        for (int k = 0; k < gw * horizon / 40; ++k) g.set(r.range(0, gw - 1), r.range(0, horizon * 2 / 3), pal::kWhite);
    // The centre is only 4 cells above the horizon, and the hills and tower painted afterwards
    // cover part of the disc.
    if (mood == 2) g.fillCircle(gw * 0.5f, float(horizon) - 4, 10, pal::kYellow[4]);
    if (mood == 0 || mood == 3)
        for (int k = 0; k < 6; ++k) {
            float cx = float(r.range(0, gw)), cy = float(r.range(10, horizon / 2));
            g.fillEllipse(cx, cy, 10, 3, pal::kWhite);
            g.fillEllipse(cx + 5, cy - 2, 6, 3, pal::kWhite);
        }
    // Far hills and the tower(s).
    for (int x = 0; x < gw; ++x) {
        // The two waves add at most 7 either way, so hills stay between 5 and 19 cells tall and
        // never vanish.
        int hh = int(12 + std::sin(x * 0.06f) * 5 + std::sin(x * 0.17f) * 2);
        g.fillRect(x, horizon - hh, 1, hh, mood == 1 ? pal::kIndigo[1] : mood == 2 ? pal::kViolet[1] : pal::kGreen[1]);
    }
    int towers = mood == 1 ? 4 : 1;
    for (int k = 0; k < towers; ++k) {
        // Four towers divide the width into fifths: columns 32, 64, 96 and 128 of 160.
        int tx = towers == 1 ? gw / 2 : gw / 5 + k * gw / 5;
        int th = towers == 1 ? horizon * 2 / 3 : horizon / 2;
        Ramp stone = mood == 1 ? pal::kSlate : pal::kTan;
        g.fillRect(tx - 6, horizon - th, 12, th, stone[2]);
        g.fillRect(tx - 6, horizon - th, 3, th, stone[3]);
        g.fillRect(tx + 3, horizon - th, 3, th, stone[1]);
        g.fillPolygon({float(tx - 8), float(horizon - th), float(tx + 8), float(horizon - th), float(tx), float(horizon - th - 12)}, mood == 1 ? pal::kViolet[2] : pal::kRed[2]);
        for (int y = horizon - th + 6; y < horizon - 4; y += 10) g.fillRect(tx - 1, y, 2, 4, mood == 1 ? pal::kMagenta[4] : pal::kYellow[3]);
    }
    // Meadow and a path that narrows towards the tower.
    g.ditherGradient(0, horizon, gw, gh - horizon,
                     mood == 1 ? std::vector<Color>{pal::kIndigo[1], pal::kSlate[2]}
                               : std::vector<Color>{pal::kGreen[2], pal::kGreen[3], pal::kLime[3]});
    for (int y = horizon; y < gh; ++y) {
        float t = float(y - horizon) / float(gh - horizon);
        // The half width grows from 2 at the horizon by 0.22 of the picture's width, reaching 36
        // on the last row of a 160 x 284 grid.
        int half = int(2 + t * gw * 0.22f);
        g.fillRect(gw / 2 - half, y, 2 * half, 1, mood == 1 ? pal::kSlate[3] : pal::kTan[3]);
        if (y % 6 == 0) g.fillRect(gw / 2 - half, y, 2 * half, 1, pal::kTan[2]);
    }
    for (int k = 0; k < gw * (gh - horizon) / 60; ++k) {
        int x = r.range(0, gw - 1), y = r.range(horizon + 2, gh - 1);
        // Uses the same slope as the path with 2 cells more margin, so flowers keep off it. Points
        // that fall inside are dropped, not rolled again.
        if (std::abs(x - gw / 2) > 4 + (y - horizon) * gw * 0.22f / (gh - horizon))
            g.set(x, y, r.chance(0.3f) ? pal::kPink[4] : (mood == 1 ? pal::kIndigo[2] : pal::kGreen[4]));
    }
    return g.scaled(kScale);
}

Image drawTitle(int width, int height) {
    // This picture comes back already enlarged, so the lettering is placed in final pixels and
    // must not be scaled again.
    Image img = drawLandscape(width, height, 3);
    Image logo = pixelLabel("QUENMOOR", 8, pal::kYellow[4], pal::kOutline, 1);
    Image shadow = pixelLabel("QUENMOOR", 8, pal::kRed[1], pal::kRed[1], 1);
    int x = (width - logo.width()) / 2, y = height / 6;
    // The shadow goes first, 8 pixels right and down, so that the logo lies over it.
    img.draw(shadow, x + 8, y + 8);
    img.draw(logo, x, y);
    return img;
}

Image drawGachaRoom(int width) {
    int gw = width / kScale, gh = kPageH / kScale;
    Image g(gw, gh);
    Rng r("gacha-room");
    Theme t = theme(6);
    t.wall = pal::kBrown;
    drawBricks(g, 0, 0, gw, gh - 19, pal::kBrown, r);
    // Shelves of capsules.
    for (int s = 0; s < 2; ++s) {
        int y = 14 + s * 16;
        g.fillRect(4, y, gw - 8, 2, pal::kBrown[3]);
        // The lower shelf starts three colours further on, so capsules above one another differ:
        // at x = 8 the indexes are 1 and 4.
        for (int x = 8; x < gw - 8; x += 7) g.fillCircle(float(x), float(y - 3), 2.6f, pal::kVivid[size_t((x / 7 + s * 3) % 12)][3]);
    }
    drawFloor(g, gh - 19, gw, 19, theme(0), r, true);
    // The capsule machine at the centre, a little to the left, where the hero walks up to it.
    int mx = gw / 2 - 7, my = gh - 19;
    g.fillRect(mx - 10, my - 30, 20, 30, pal::kRed[2]);
    g.fillRect(mx - 10, my - 30, 20, 2, pal::kRed[3]);
    g.fillCircle(float(mx), float(my - 38), 11, faded(pal::kCyan[4], 0.85f));
    // Nine capsules in a 3 x 3 block, painted after the globe so that they show on top of it; the
    // ring then redraws the rim.
    for (int k = 0; k < 9; ++k) g.fillCircle(float(mx - 6 + (k % 3) * 6), float(my - 42 + (k / 3) * 5), 2.2f, pal::kVivid[size_t(k)][3]);
    g.ring(float(mx), float(my - 38), 10, 11, pal::kGrey[4]);
    g.fillCircle(float(mx), float(my - 18), 3, pal::kYellow[3]);
    g.fillRect(mx - 4, my - 10, 8, 4, pal::kOutline);
    g.outline(pal::kOutline);
    return g.scaled(kScale);
}

Image drawBottomExtend(int width) {
    int gw = width / kScale, gh = 100;
    Image g(gw, gh);
    g.ditherGradient(0, 0, gw, gh, {pal::kInk, pal::kIndigo[0], pal::kOutline});
    // Rows of dots are 8 apart, and every second row starts 4 cells in: row 4 begins at column 0,
    // row 12 at column 4.
    for (int y = 4; y < gh; y += 8)
        for (int x = (y / 8) % 2 * 4; x < gw; x += 8) g.set(x, y, pal::kIndigo[1]);
    return g.scaled(kScale);
}

}  // namespace

namespace {

// Paints the slice of the map that begins at left. Land is computed from map columns, so the coast
// continues across neighbouring slices as long as left is a multiple of the scale. The scattered
// trees are seeded per slice and do not continue.
Image drawMap(int left, int width) {
    constexpr int kMapH = MAP_HEIGHT;
    int gw = width / kScale, gh = kMapH / kScale;
    Image g(gw, gh);
    Rng r(fmt("map-%d", left));
    // Sea with a coast, land in the middle band.
    g.ditherGradient(0, 0, gw, gh, {pal::kBlue[2], pal::kCyan[2]});
    for (int x = 0; x < gw; ++x) {
        int wx = x + left / kScale;
        int top = int(gh * 0.18f + std::sin(wx * 0.021f) * 10 + std::sin(wx * 0.07f) * 4);
        int bottom = int(gh * 0.86f + std::sin(wx * 0.017f + 1.0f) * 10);
        g.fillRect(x, top, 1, bottom - top, pal::kGreen[2]);
        g.fillRect(x, top, 1, 2, pal::kTan[3]);
        g.fillRect(x, bottom - 2, 1, 2, pal::kTan[3]);
        for (int y = top + 3; y < bottom - 3; ++y) {
            // The sum of two sines lies between -2 and 2, so these thresholds mark only the
            // extremes, as dark and light patches.
            float n = std::sin(wx * 0.05f + y * 0.09f) + std::sin(wx * 0.013f - y * 0.04f);
            if (n > 1.2f) g.set(x, y, pal::kGreen[1]);
            else if (n < -1.3f) g.set(x, y, pal::kLime[3]);
        }
    }
    for (int k = 0; k < gw * gh / 400; ++k) {
        int x = r.range(2, gw - 3), y = r.range(gh / 4, gh * 3 / 4);
        g.fillPolygon({float(x - 3), float(y + 3), float(x + 3), float(y + 3), float(x), float(y - 3)}, pal::kGreen[1]);
    }
    // The road from the start to each tower in turn, through its bend, then the towers in their
    // own colours: the map scene walks the hero along the same table.
    auto road = [&](MapSpot from, MapSpot to) {
        // The table measures y upwards from the map's bottom while images count rows downwards,
        // hence the subtraction. The signpost and the towers below need the same flip.
        float x0 = float(from.x - left) / kScale, y0 = float(kMapH - from.y) / kScale;
        float x1 = float(to.x - left) / kScale, y1 = float(kMapH - to.y) / kScale;
        // At least 2 steps, so two equal spots cannot divide by zero. The loop advances by 2,
        // which spaces the dots about 4 cells apart: 40 cells give 20 steps and 11 dots.
        int steps = std::max(2, int(std::hypot(x1 - x0, y1 - y0) / 2));
        for (int s = 0; s <= steps; s += 2) {
            float t = float(s) / float(steps);
            g.fillRect(int(x0 + (x1 - x0) * t), int(y0 + (y1 - y0) * t), 2, 2, pal::kTan[4]);
        }
    };
    for (int i = 0; i < MAP_TOWER_COUNT; ++i) {
        // For the first tower this asks for spot -1, which has to yield the start of the road. All
        // roads are drawn before any tower, so towers stand on top of them.
        road(mapSpotOfTower(i - 1), MAP_ROAD_BENDS[i]);
        road(MAP_ROAD_BENDS[i], MAP_TOWER_SPOTS[i]);
    }
    // A signpost where a new player starts.
    {
        int x = (MAP_START_SPOT.x - left) / kScale, y = (kMapH - MAP_START_SPOT.y) / kScale;
        if (x > -10 && x < gw + 10) {
            g.fillRect(x - 1, y - 12, 2, 12, pal::kBrown[2]);
            g.fillRect(x - 6, y - 14, 12, 5, pal::kTan[3]);
            g.fillRect(x + 5, y - 13, 2, 3, pal::kTan[3]);
        }
    }
    for (int i = 0; i < MAP_TOWER_COUNT; ++i) {
        int x = (MAP_TOWER_SPOTS[i].x - left) / kScale, y = (kMapH - MAP_TOWER_SPOTS[i].y) / kScale;
        // The 10-cell margin exceeds the 8-cell reach of the tower's ground shadow, so a tower on
        // the seam is painted in part on both slices.
        if (x < -10 || x > gw + 10) continue;
        const Theme& t = theme(i);
        g.fillEllipse(float(x), float(y + 1), 8, 3, pal::kGreen[1]);
        g.fillRect(x - 4, y - 18, 8, 18, t.wall[2]);
        g.fillRect(x - 4, y - 18, 2, 18, t.wall[3]);
        g.fillRect(x + 2, y - 18, 2, 18, t.wall[1]);
        g.fillPolygon({float(x - 6), float(y - 18), float(x + 6), float(y - 18), float(x), float(y - 27)}, t.accent[2]);
        g.fillRect(x - 1, y - 12, 2, 3, pal::kYellow[4]);
        Image num = pixelLabel(std::to_string(i + 1), 1, pal::kWhite, pal::kOutline);
        g.draw(num, x - num.width() / 2, y + 3);
    }
    return g.scaled(kScale);
}

Image drawMapMarker() {
    Image g(16, 16);
    g.fillCircle(8, 6, 5, pal::kRed[3]);
    g.fillPolygon({4, 8, 12, 8, 8, 15}, pal::kRed[3]);
    g.fillCircle(8, 6, 2, pal::kWhite);
    // Runs last so that it follows the finished silhouette; the pin stays clear of the image's
    // sides to leave room for it.
    g.outline(pal::kOutline);
    return g.scaled(4);
}

}  // namespace

void addBackgroundFrames(Catalogue& cat) {
    cat.defineGroup("640bg", {"640bg0", "640bg1", "640bg2"});
    cat.defineGroup("768bg", {"768bg0", "768bg1", "768bg2", "768bg3"});
    // Both groups receive the same frame names, so a frame added for one width should be added for
    // the other. The painters capture loop variables by value because they run after the loops
    // have ended.
    for (int width : {640, 768}) {
        std::string group = width == 640 ? "640bg" : "768bg";
        for (int t = 0; t < 12; ++t)
            cat.frame(group, fmt("bg_%02d.png", t + 1), [t, width] { return drawTowerPage(t, width, 0); });
        for (int b = 1; b <= 40; ++b) {
            // Boss b stands in tower: 0 for 1-3, 1 for 4-7, 2 for 8-12, ... 7 for 33-36, then 8-11.
            static constexpr int kFirstBoss[9] = {1, 4, 8, 13, 18, 23, 28, 33, 37};
            // Climbs while the boss number has reached the next tower's first boss: 8 stops at
            // tower 2, since 8 >= 8 but 8 < 13.
            int tower = 0;
            while (tower < 8 && b >= kFirstBoss[tower + 1]) ++tower;
            // The last four bosses have a tower each: 37 gives 8 and 40 gives 11. The table alone
            // would leave them all at 8.
            if (b >= 37) tower = b - 29;
            cat.frame(group, fmt("bg_boss_%02d.png", b), [tower, b, width] { return drawTowerPage(tower, width, b); });
        }
        cat.frame(group, "bg_op.png", [width] { return drawLandscape(width, 1136, 0); });
        cat.frame(group, "bg_op_1.5.png", [width] { return drawLandscape(width, 1136, 1); });
        cat.frame(group, "bg_ed.png", [width] { return drawLandscape(width, 1136, 2); });
        cat.frame(group, "op.png", [width] { return drawTitle(width, 1136); });
        cat.frame(group, "bg_gacha.png", [width] { return drawGachaRoom(width); });
        cat.frame(group, "bg_bottom_extend.png", [width] { return drawBottomExtend(width); });
    }
    // The tower map: the left picture holds the later towers, the right one the first eight.
    cat.frame("select", "bg_select_02.png", [] { return drawMap(0, MAP_LEFT_PICTURE_WIDTH); });
    // Starts exactly where the other slice ends, so the two widths add up to the whole map.
    cat.frame("select", "bg_select_01.png", [] { return drawMap(MAP_LEFT_PICTURE_WIDTH, MAP_WIDTH - MAP_LEFT_PICTURE_WIDTH); });
    cat.frame("select", "sead_select_X.png", [] { return drawMapMarker(); });
}

}  // namespace assetgen

namespace assetgen {
// The reference points into the static theme table, so it stays valid for the rest of the run.
const Ramp& towerWall(int tower) { return theme(tower).wall; }
const Ramp& towerAccent(int tower) { return theme(tower).accent; }
Image towerPage(int tower, int width, int boss) { return drawTowerPage(tower, width, boss); }
}  // namespace assetgen

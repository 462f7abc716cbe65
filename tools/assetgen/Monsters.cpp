// Monsters of the floors (40 kinds, two looks each), the coin carriers, the chests and the
// battle's small effects and markers.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Catalogue.h"
#include "Figures.h"
#include "Rng.h"

namespace assetgen {

namespace {

// Paints the monster-related sprites shape by shape on small pixel grids, enlarges them by whole
// factors and registers each in the "mob" group under a file name. For ordinary monsters, makeLook
// turns a kind and variant into a MobLook, and drawMonster paints the body, bumps, spots, horns,
// eyes and mouth in that order. The other drawers need only a frame or a variant. No state is kept
// between calls: randomness comes from Rng objects seeded with text built from the kind and
// variant. addMonsterFrames hands the catalogue a drawing lambda per image, while monsterImage and
// chestImage return single pictures directly.
constexpr int kMobGrid = 32;
constexpr int kMobScale = 4;  // 32 x 32 -> 128 x 128

// The format must take exactly one int. Text over 63 characters is cut short, because snprintf
// stays within the buffer and keeps room for the terminator.
std::string fmt(const char* f, int a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, a);
    return buf;
}

enum class Body { Slime, Beast, Flyer, Ghost, Golem, Plant, Eye, Insect, Mushroom, Count };

// The first mask index is the row, the second the distance from the vertical centre line, so only
// half the grid is stored. drawMonster changes its own copy, setting eyes to 0 for a body that
// already is an eye.
struct MobLook {
    Body body;
    Ramp skin, belly, accent;
    uint8_t mask[kMobGrid][kMobGrid / 2];  // extra mirrored bumps, spikes and appendages
    bool horns, spots, teeth;
    int eyes;  // 1 or 2
};

// Two random streams are mixed: base depends on the kind alone, so both variants share a body
// type, teeth and eye count, while r also depends on the variant. The order of the draws matters:
// a new draw in the middle shifts each later result from that stream and changes existing
// monsters.
MobLook makeLook(int kind, int variant) {
    Rng base(fmt("mob-kind-%02d", kind));
    // Kind 3, variant 1 gives 31, so seeds stay distinct as long as variant is below 10.
    Rng r(fmt("mob-look-%02d", kind * 10 + variant));
    MobLook l{};
    l.body = Body(base.range(0, int(Body::Count) - 1));
    // Both variants draw the same number and the second steps 5 colours on, wrapping at 14: a draw
    // of 10 gives colour 10 for variant 0 and 15 % 14 = 1 for variant 1. The belly does the same
    // with steps of 3 and a wrap at 17.
    l.skin = pal::kVivid[size_t((base.range(0, 13) + variant * 5) % 14)];
    l.belly = pal::kVivid[size_t((base.range(0, 16) + variant * 3) % 17)];
    l.accent = pal::kVivid[size_t(r.range(0, 11))];
    // The inequality works as an exclusive or: variant 1 has an even chance of flipping the horns
    // its kind would have, and variant 0 keeps them as drawn.
    l.horns = base.chance(0.4f) != (variant == 1 && r.chance(0.5f));
    l.spots = r.chance(0.4f);
    l.teeth = base.chance(0.5f);
    l.eyes = base.chance(0.2f) ? 1 : 2;
    // The mirrored random mask: bumps along the top and sides, grown from a seed row.
    for (int y = 0; y < kMobGrid; ++y)
        for (int x = 0; x < kMobGrid / 2; ++x) l.mask[y][x] = 0;
    int bumps = base.range(2, 5);
    for (int b = 0; b < bumps; ++b) {
        // Variant 1 may draw a longer bump. That also changes how many base draws follow, so later
        // bumps of the two variants can differ in place as well as length.
        int x = base.range(1, 12), y = base.range(4, 20), len = base.range(2, 4 + variant);
        // dy stays at -1, so each bump climbs one row per step while dx lets it wander sideways. A
        // walk from x = 12 can leave the half grid, which is why cells are bounds-checked before
        // they are set.
        int dx = base.range(-1, 1), dy = -1;
        for (int k = 0; k < len; ++k) {
            if (y >= 0 && y < kMobGrid && x >= 0 && x < kMobGrid / 2) l.mask[y][x] = 1;
            x += dx;
            y += dy;
            if (base.chance(0.3f)) dx = base.range(-1, 1);
        }
    }
    return l;
}

// Paints each set cell on both sides without looking at the body; drawMonster trims the result
// afterwards.
void mirrorMask(Image& g, const MobLook& l, Color c) {
    for (int y = 0; y < kMobGrid; ++y)
        for (int x = 0; x < kMobGrid / 2; ++x)
            if (l.mask[y][x]) {
                // Column 0 of the mask lands on the two middle columns, 15 and 16; x = 5 lands on
                // 10 and 21.
                int lx = kMobGrid / 2 - 1 - x, rx = kMobGrid / 2 + x;
                // Only grow from the body: keep bumps that touch something drawn.
                g.set(lx, y, c);
                g.set(rx, y, c);
            }
}

// cx and cy place the eyes on the head, with cy as their top row. The angry pixel belongs to the
// two-eyed form only, since the single eye returns first.
void drawEyes(Image& g, const MobLook& l, float cx, float cy, int spread, bool angry) {
    auto eye = [&](float x) {
        g.fillRect(int(x), int(cy), 2, 3, pal::kWhite);
        g.fillRect(int(x) + 1, int(cy) + 1, 1, 2, pal::kInk);
        if (angry) g.set(int(x) - 1, int(cy) - 1, pal::kOutline);
    };
    if (l.eyes == 1) {
        g.fillCircle(cx + 1.5f, cy + 1.5f, 2.6f, pal::kWhite);
        g.fillRect(int(cx) + 1, int(cy) + 1, 2, 2, pal::kInk);
        return;
    }
    // Turned a little to the right: the creature faces its foes (the sprite is mirrored in
    // the battle so it looks left at the party).
    eye(cx - spread + 1);
    eye(cx + spread);
}

Image drawMonster(int kind, int variant) {
    MobLook l = makeLook(kind, variant);
    Image g(kMobGrid, kMobGrid);
    Color s1 = l.skin[1], s2 = l.skin[2], s3 = l.skin[3], b3 = l.belly[3];
    // bottom is the first row below the feet: a leg from row 22 with height 29 - 22 fills rows 22
    // to 28. That leaves room underneath for the outline.
    float cx = 16, bottom = 29;
    // eyeY, spread and cx are the anchors for the later features. Each body sets them to suit its
    // head, and moves cx only after its own shapes are drawn around the old centre.
    float eyeY = 14;
    int spread = 3;
    switch (l.body) {
        case Body::Slime:
            g.fillEllipse(cx, bottom - 6, 11, 9, s2);
            g.fillRect(5, int(bottom) - 6, 22, 6, s2);
            g.fillEllipse(cx - 4, bottom - 11, 3, 2, s3);
            for (int x = 6; x < 26; x += 4) g.set(x, int(bottom) - 1, s1);
            eyeY = bottom - 11;
            break;
        case Body::Beast:
            g.fillEllipse(cx - 1, 18, 10, 6, s2);
            for (int k : {-8, -4, 3, 7}) g.fillRect(int(cx) + k, 22, 3, int(bottom) - 22, s1);
            g.fillEllipse(cx + 6, 12, 6, 5, s2);
            g.fillEllipse(cx - 1, 21, 7, 2.5f, b3);
            g.line(5, 15, 1, 10, s1, 2);
            eyeY = 10;
            cx += 6;
            spread = 2;
            break;
        case Body::Flyer:
            g.fillPolygon({16, 12, 1, 6, 3, 18, 8, 16, 16, 22}, l.accent[2]);
            g.fillPolygon({16, 12, 31, 6, 29, 18, 24, 16, 16, 22}, l.accent[2]);
            g.fillEllipse(cx, 15, 7, 7, s2);
            g.fillEllipse(cx, 18, 4, 3, b3);
            g.fillRect(13, 22, 2, 3, pal::kOrange[2]);
            g.fillRect(17, 22, 2, 3, pal::kOrange[2]);
            eyeY = 12;
            break;
        case Body::Ghost:
            g.fillEllipse(cx, 14, 10, 10, s3);
            g.fillRect(6, 14, 20, 10, s3);
            // Four overlapping lobes, centred at 8.5, 13.5, 18.5 and 23.5, give the lower edge its
            // scalloped hem.
            for (int x = 6; x < 26; x += 5) g.fillEllipse(x + 2.5f, 24, 2.5f, 3, s3);
            g.fillEllipse(cx + 4, 20, 3, 2, s2);
            eyeY = 11;
            break;
        case Body::Golem:
            g.fillRect(7, 9, 18, 15, s1);
            g.fillRect(9, 4, 14, 8, s2);
            g.fillRect(3, 11, 4, 11, s2);
            g.fillRect(25, 11, 4, 11, s2);
            g.fillRect(9, 24, 5, int(bottom) - 24, s1);
            g.fillRect(18, 24, 5, int(bottom) - 24, s1);
            g.fillRect(10, 13, 12, 8, s2);
            for (int k = 0; k < 5; ++k) g.set(10 + k * 3, 15 + (k & 1) * 3, s3);
            eyeY = 6;
            break;
        case Body::Plant:
            g.fillRect(15, 16, 3, int(bottom) - 16, pal::kGreen[2]);
            g.fillEllipse(10, 23, 5, 2.5f, pal::kGreen[3]);
            g.fillEllipse(22, 21, 5, 2.5f, pal::kGreen[3]);
            for (int k = 0; k < 8; ++k) {
                // 0.785 is about an eighth of a full turn, so eight petals close the circle. The
                // disc drawn after them covers their inner ends.
                float a = k * 0.785f;
                g.fillEllipse(cx + 0.5f + std::cos(a) * 7, 10 + std::sin(a) * 7, 3.5f, 3.5f, l.accent[3]);
            }
            g.fillCircle(cx + 0.5f, 10, 6, s2);
            eyeY = 7;
            break;
        case Body::Eye:
            // The legs start 4 columns apart and end 5 apart, so they fan out. The eyeball is
            // painted later and hides their tops.
            for (int k = 0; k < 5; ++k) g.line(8 + k * 4, 20, 6 + k * 5, int(bottom), s1, 2);
            g.fillCircle(cx, 14, 10, s2);
            g.fillCircle(cx + 1, 13, 6, pal::kWhite);
            g.fillCircle(cx + 2, 13, 3.5f, l.accent[2]);
            g.fillCircle(cx + 2, 13, 1.6f, pal::kInk);
            // The body has its own pupil, so this keeps drawEyes from adding more.
            l.eyes = 0;
            break;
        case Body::Insect:
            g.fillEllipse(cx - 5, 19, 6, 5, s2);
            g.fillEllipse(cx + 2, 17, 4, 4, s1);
            g.fillEllipse(cx + 8, 14, 4.5f, 4.5f, s2);
            for (int k = 0; k < 3; ++k) {
                g.line(8 + k * 5, 22, 6 + k * 5, int(bottom), s1);
                g.line(10 + k * 5, 22, 12 + k * 5, int(bottom), s1);
            }
            g.line(int(cx) + 8, 10, int(cx) + 12, 4, s1);
            g.line(int(cx) + 6, 10, int(cx) + 6, 3, s1);
            eyeY = 12;
            cx += 8;
            spread = 2;
            break;
        case Body::Mushroom:
            g.fillRect(11, 16, 10, int(bottom) - 16, l.belly[4]);
            g.fillEllipse(cx, 12, 13, 8, s2);
            g.fillRect(3, 12, 26, 3, s2);
            for (int k = 0; k < 4; ++k) g.fillCircle(8 + k * 5.5f, 8 + (k & 1) * 3.0f, 1.6f, pal::kWhite);
            eyeY = 19;
            break;
        default: break;
    }
    // Mirrored random bumps in a darker shade, then features.
    Image bumps(kMobGrid, kMobGrid);
    // Bumps go on a separate image so they can be compared with the finished body before the two
    // are joined.
    mirrorMask(bumps, l, s1);
    // Keep only bumps that touch the body.
    for (int y = 0; y < kMobGrid; ++y)
        for (int x = 0; x < kMobGrid; ++x)
            if (bumps.at(x, y).a && !g.at(x, y).a) {
                // Only the body counts as a neighbour, not other bumps, so what survives outside
                // the body is a fringe one cell deep. Testing bumps against each other would let
                // long spikes through.
                bool touch = g.at(x - 1, y).a || g.at(x + 1, y).a || g.at(x, y - 1).a || g.at(x, y + 1).a;
                if (!touch) bumps.set(x, y, kClear);
            }
    // The body is drawn over the bumps, so bump cells inside it are hidden and just the fringe
    // shows.
    Image body = bumps;
    body.draw(g, 0, 0);
    g = body;
    if (l.spots && l.body != Body::Eye) {
        // A separate seed keeps the spots from disturbing the draws in makeLook.
        Rng r(fmt("mob-spots-%02d", kind * 10 + variant));
        for (int k = 0; k < 6; ++k) {
            int x = r.range(6, 25), y = r.range(8, 26);
            // Only main skin cells are lightened, so a try that hits the belly, a limb or empty
            // space is dropped and fewer than six spots may appear.
            if (g.at(x, y) == s2) g.set(x, y, s3);
        }
    }
    if (l.horns) {
        // The horns follow the head where it sits off centre. For a Beast, cx is 22 and eyeY 10,
        // so the left horn runs from (19, 6) to (17, 2) with its tip at (16, 1).
        float hx = l.body == Body::Beast || l.body == Body::Insect ? cx : 16;
        float ty = eyeY - 6;
        for (int s = -1; s <= 1; s += 2) {
            g.line(int(hx + s * 3), int(ty + 2), int(hx + s * 5), int(ty - 2), pal::kCream[4], 2);
            g.set(int(hx + s * 6), int(ty - 3), pal::kCream[3]);
        }
    }
    if (l.eyes) drawEyes(g, l, cx, eyeY, spread, l.horns);
    if (l.teeth && l.body != Body::Eye) {
        // Paired eyes fill rows eyeY to eyeY + 2, so starting at + 4 leaves one row between them
        // and the mouth.
        int my = int(eyeY) + 4;
        g.fillRect(int(cx) - 2, my, 5, 2, pal::kRed[1]);
        g.set(int(cx) - 1, my, pal::kWhite);
        g.set(int(cx) + 1, my, pal::kWhite);
    }
    // Outlining comes after all features and before scaling, so the border follows the final shape
    // and is enlarged with the other cells.
    g.outline(pal::kOutline);
    return g.scaled(kMobScale);
}

// Towers 8 to 11 are guarded by uniformed members: upright figures, a head taller than units.
Image drawPrefect(int kind, int variant) {
    // The seed leaves out the variant, so both looks start from the same figure. The uniform is
    // set afterwards to replace whatever makeFigure chose for those fields.
    FigureModel m = makeFigure(fmt("prefect-%02d", kind), 120);
    m.cloth = variant ? pal::kIndigo : pal::kSlate;
    m.trim = pal::kRed;
    m.outfit = Outfit::Coat;
    m.headwear = variant ? Headwear::Cap : Headwear::Helmet;
    m.weapon = variant ? Weapon::Flag : Weapon::Spear;
    m.scarf = true;
    Pose p;
    Image fig = drawFigure(m, p);
    Image g(kMobGrid, kMobGrid);
    // Centres the figure across the grid and leaves one empty row under it.
    g.draw(fig, (kMobGrid - kFigureGrid) / 2, kMobGrid - kFigureGrid - 1);
    return g.scaled(kMobScale);
}

Image drawCoinCarrier(int variant) {
    Image g(kMobGrid, kMobGrid);
    Ramp body = variant ? pal::kOrange : pal::kYellow;
    g.fillEllipse(16, 21, 11, 8, body[2]);
    g.fillRect(5, 21, 22, 7, body[2]);
    g.fillEllipse(12, 17, 3, 2, body[4]);
    // A sack of coins on its back.
    g.fillEllipse(8, 12, 5, 5, pal::kTan[2]);
    g.fillRect(6, 6, 4, 2, pal::kTan[1]);
    g.fillCircle(8, 12, 2, pal::kYellow[3]);
    g.set(8, 12, pal::kYellow[4]);
    // The eyes sit right of the body's centre at 16, with pupils in their right columns, so the
    // carrier faces right as its file name says.
    g.fillRect(17, 18, 2, 3, pal::kWhite);
    g.fillRect(22, 18, 2, 3, pal::kWhite);
    g.set(18, 19, pal::kInk);
    g.set(23, 19, pal::kInk);
    g.fillRect(19, 23, 4, 1, body[0]);
    g.outline(pal::kOutline);
    return g.scaled(kMobScale);
}

void drawCoin(Image& g, float cx, float cy, float turn) {
    // The cosine narrows the coin as it turns, and the 0.8 floor keeps a sliver visible when it is
    // edge-on. The lighter face is skipped once the half width is 1.5 or less.
    float rx = std::max(0.8f, 3.0f * std::fabs(std::cos(turn)));
    g.fillEllipse(cx, cy, rx, 3.0f, pal::kYellow[2]);
    if (rx > 1.5f) g.fillEllipse(cx - 0.4f, cy - 0.4f, rx - 1.0f, 2.0f, pal::kYellow[3]);
    g.set(int(cx), int(cy) - 1, pal::kYellow[4]);
}

Image drawCoinHop(int frame) {
    // 10 x 30 grid: the coin pops up, spins and falls back a little.
    Image g(10, 30);
    float t = frame / 17.0f;
    // With t from 0 to 1 over frames 0 to 17, the coin starts at row 26, peaks near 15.5 at about
    // t = 0.53 and ends at 24.
    float y = 26 - 40 * t + 38 * t * t;
    drawCoin(g, 5, y, t * 12.0f);
    if (frame >= 15) {
        Image shine(10, 30);
        shine.set(2, int(y) - 3, pal::kWhite);
        shine.set(8, int(y) - 2, pal::kWhite);
        g.draw(shine, 0, 0);
    }
    g.outline(pal::kOutline);
    return g.scaled(4);
}

Image drawRevive(int frame) {
    // 40 x 40 grid: a column of light and a growing ring of sparks, gone by the last frame.
    Image g(40, 40);
    float t = frame / 6.0f;
    // Full strength up to t = 0.7, then a straight fall to 0.25 at t = 1.
    float a = t < 0.7f ? 1.0f : 1.0f - (t - 0.7f) / 0.3f * 0.75f;
    float r = 6 + 12 * t;
    // The column grows at both ends: rows 24 to 27 at t = 0, rows 4 to 39 at t = 1.
    g.fillRect(17, int(4 + 20 * (1 - t)), 6, int(32 * t) + 4, faded(pal::kCyan[4], a * 0.8f));
    g.ring(20, 24, r - 1.5f, r, faded(pal::kCyan[3], a));
    for (int k = 0; k < 10; ++k) {
        // 0.628 is about a tenth of a full turn, spacing ten sparks evenly; the t term swings them
        // round as the radius grows from 6 to 18.
        float ang = k * 0.628f + t * 2.0f;
        g.fillCircle(20 + std::cos(ang) * r, 24 + std::sin(ang) * r * 0.5f, 1.2f, faded(pal::kWhite, a));
    }
    for (int k = 0; k < 5; ++k) g.set(12 + k * 4, int(30 - 26 * t) + (k & 1) * 3, faded(pal::kYellow[4], a));
    return g.scaled(4);
}

// Chests: 20 x 16 grid, lid opening through the frames, light spilling out.
Image drawChest(int frame, bool blue) {
    Image g(20, 16);
    Ramp wood = blue ? pal::kBlue : pal::kRed;
    Ramp band = pal::kYellow;
    // Frames 0 and 1 are closed, 2 and 3 are one and two thirds open, and from 4 on the lid is
    // fully open.
    float open = std::clamp((frame - 1) / 3.0f, 0.0f, 1.0f);
    g.fillRect(2, 8, 16, 7, wood[2]);
    g.fillRect(2, 8, 16, 1, wood[3]);
    g.fillRect(2, 13, 16, 2, wood[1]);
    g.fillRect(3, 8, 2, 7, band[2]);
    g.fillRect(15, 8, 2, 7, band[2]);
    if (open > 0) {
        // Light and the lid swung back.
        float glow = frame >= 5 ? 1.0f - (frame - 5) * 0.35f : 1.0f;
        // The beam widens upwards and is painted before the lid so the lid stays in front. It dims
        // at the end: glow is 1 at frame 5 and 0.65 at frame 6.
        g.fillPolygon({4, 8, 16, 8, 19, float(8 - 8 * open), 1, float(8 - 8 * open)}, faded(pal::kYellow[4], 0.75f * glow));
        // The lid rises from the closed position: frame 2 puts its top edge at row 3, and full
        // opening puts it at row 0, still inside the grid.
        int lidTop = int(8 - 5 * open) - 1;
        g.fillRect(2, lidTop - 2, 16, 2, wood[3]);
        g.fillRect(3, lidTop - 2, 2, 2, band[3]);
        g.fillRect(15, lidTop - 2, 2, 2, band[3]);
        if (frame >= 4) {
            Image spark(20, 16);
            spark.set(6, 2, pal::kWhite);
            spark.set(13, 1, pal::kWhite);
            spark.set(10, 0, pal::kYellow[4]);
            g.draw(spark, 0, 0);
        }
    } else {
        g.fillRoundRect(2, 3, 16, 6, 2, wood[2]);
        g.fillRect(2, 3, 16, 1, wood[3]);
        g.fillRect(3, 3, 2, 6, band[2]);
        g.fillRect(15, 3, 2, 6, band[2]);
        g.fillRect(9, 7, 2, 3, band[3]);
    }
    g.outline(pal::kOutline);
    return g.scaled(4);
}

Image drawSavePoint(int frame) {
    Image g(12, 16);
    g.fillRect(2, 1, 1, 14, pal::kBrown[2]);
    int wave = frame ? 1 : 0;
    // Only the free tip moves down a row in the second frame; the two corners at the pole stay
    // fixed.
    g.fillPolygon({3, 2, 11, float(3 + wave), 3, 8}, pal::kGreen[3]);
    g.fillRect(3, 3 + wave, 4, 1, pal::kGreen[4]);
    g.fillEllipse(2.5f, 15, 3, 1, pal::kGrey[2]);
    g.outline(pal::kOutline);
    return g.scaled(4);
}

Image drawBossAlert(int frame) {
    // An arrow pointing up at the waiting boss, with a tap ripple: 16 x 14 grid.
    Image g(16, 14);
    float r = frame ? 6.5f : 5.0f;
    // The ring is drawn first so the arrow covers it; alternating radii of 5 and 6.5 make the
    // ripple pulse.
    g.ring(8, 10, r - 1.2f, r, pal::kYellow[4]);
    g.fillPolygon({8, 0, 13, 6, 10, 6, 10, 11, 6, 11, 6, 6, 3, 6}, pal::kRed[3]);
    g.fillRect(7, 2, 2, 8, pal::kRed[4]);
    g.outline(pal::kOutline);
    return g.scaled(4);
}

// The 50 x 5 bar fits the dark opening of the 52 x 7 frame, one cell in from each side. Both use
// the same scale, so a change to one size or scale needs the other changed too.
Image drawGauge(bool bar) {
    if (bar) {
        Image g(50, 5);
        g.fillRect(0, 0, 50, 5, pal::kRed[2]);
        g.fillRect(0, 0, 50, 2, pal::kRed[3]);
        g.fillRect(0, 4, 50, 1, pal::kRed[1]);
        return g.scaled(2);
    }
    Image g(52, 7);
    g.fillRect(0, 0, 52, 7, pal::kOutline);
    g.fillRect(1, 1, 50, 5, pal::kInk);
    return g.scaled(2);
}

}  // namespace

void addMonsterFrames(Catalogue& cat) {
    for (int kind = 1; kind <= 40; ++kind)
        for (int v = 0; v < 2; ++v) {
            char name[32];
            std::snprintf(name, sizeof name, "mob_%02d_%02d.png", kind, v);
            // Kinds 37 to 40 are the upright figures. monsterImage repeats this limit, so both
            // must change together.
            if (kind >= 37)
                cat.frame("mob", name, [kind, v] { return drawPrefect(kind, v); });
            else
                cat.frame("mob", name, [kind, v] { return drawMonster(kind, v); });
        }
    for (int v = 0; v < 2; ++v) cat.frame("mob", fmt("money_%02d_right.png", v), [v] { return drawCoinCarrier(v); });
    cat.frame("mob", "hp_gauge.png", [] { return drawGauge(false); });
    cat.frame("mob", "hp_gauge_red.png", [] { return drawGauge(true); });
    // The frame count is tied to the drawer: 7 frames match the division by 6 in drawRevive, just
    // as 18 match the 17 in drawCoinHop, so the last frame lands on t = 1.
    for (int i = 0; i < 7; ++i) cat.frame("mob", fmt("monster_revive_%02d.png", i), [i] { return drawRevive(i); });
    for (int i = 0; i < 18; ++i) cat.frame("mob", fmt("effect_coin_%02d.png", i), [i] { return drawCoinHop(i); });
    for (int i = 0; i < 7; ++i) {
        cat.frame("mob", fmt("box_%02d.png", i), [i] { return drawChest(i, false); });
        cat.frame("mob", fmt("box2_%02d.png", i), [i] { return drawChest(i, true); });
    }
    for (int i = 0; i < 2; ++i) {
        cat.frame("mob", fmt("save_point_%02d.png", i), [i] { return drawSavePoint(i); });
        cat.frame("mob", fmt("alert_boss_%02d.png", i), [i] { return drawBossAlert(i); });
    }
}

}  // namespace assetgen

namespace assetgen {
// Gives the same picture as the catalogue entry for this kind and variant, drawn afresh on each
// call.
Image monsterImage(int kind, int variant) {
    return kind >= 37 ? drawPrefect(kind, variant) : drawMonster(kind, variant);
}
Image chestImage(int frame, bool blue) { return drawChest(frame, blue); }
}  // namespace assetgen

// Unit frames: the hero, the 40 party kinds and the two special characters, each with rest,
// facing, walk, attack and fallen poses and the bursts of their attacks; and the story figures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Catalogue.h"
#include "Figures.h"
#include "Rng.h"

namespace assetgen {

namespace {

std::string fmt(const char* f, int a) {
    char buf[96];
    std::snprintf(buf, sizeof buf, f, a);
    return buf;
}

// Last frame index of the walk, attack and effect ranges of party kind n (n = kind + 1).
struct KindFrames {
    int walk, attack, effect;
};
constexpr KindFrames kFrames[40] = {
    {1, 2, 2},  {1, 2, 2}, {1, 1, 4}, {1, 2, 3},  {1, 2, 2}, {1, 2, 7}, {1, 2, 2}, {1, 2, 4},
    {1, 2, 4},  {1, 3, 3}, {1, 2, 4}, {1, 2, 6},  {1, 3, 4}, {1, 7, 1}, {1, 5, 2}, {1, 5, 2},
    {1, 2, 4},  {1, 1, 2}, {1, 3, 7}, {1, 3, 3},  {1, 12, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 2},
    {1, 3, 2},  {1, 2, 3}, {1, 5, 6}, {1, 5, 5},  {1, 2, 5}, {1, 3, 3}, {1, 2, 4}, {1, 2, 4},
    {1, 6, 5},  {1, 10, 5}, {7, 4, 1}, {1, 2, 5}, {1, 2, 6}, {1, 2, 5}, {1, 4, 5}, {1, 4, 9}};

// Horizontal offset of each kind's effect sprite from the unit (points, kind order).
constexpr int kEffectX[40] = {0,    20,   -140, -90, -125, -70,  -120, -110, -120, -110,
                              -110, -130, -180, -190, -100, -50, -220, -60,  30,   100,
                              60,   30,   -80,  50,  -70,  -80,  -125, -70,  -30,  -80,
                              90,   -130, 90,   -70, -20,  -60,  30,   0,    -140, 10};

Image unitFrame(const FigureModel& m, const Pose& p) { return drawFigure(m, p).scaled(kUnitScale); }

Pose walkPose(int i, int count) {
    Pose p;
    p.view = View::Right;
    if (count <= 2) {
        p.step = i == 0 ? 1 : -1;
        p.bob = i == 0 ? 0 : -1;
    } else {
        float a = 2.0f * 3.14159265f * float(i) / float(count);
        float s = std::sin(a);
        p.step = s > 0.35f ? 1 : s < -0.35f ? -1 : 0;
        p.bob = std::fabs(s) > 0.7f ? 0 : -1;
    }
    return p;
}

Pose attackPose(int i, int count) {
    Pose p;
    p.view = View::Right;
    p.attack = count <= 1 ? 0.5f : float(i) / float(count - 1);
    // Long attacks repeat the swing, so the motion reads at any length.
    if (count > 6) p.attack = std::fmod(float(i) * 2.0f / float(count - 1), 1.0001f);
    return p;
}

// A burst in the kind's colours: a projectile or slash reaching the target, then a ring that
// grows and fades. w is the frame width in points; the burst sits `burstX` points from the left,
// 40 % up from the bottom (where the effect is anchored on the monster's line).
Image drawEffect(const FigureModel& m, int w, int h, int burstX, int startX, int frame, int count,
                 bool ranged) {
    int gw = w / kUnitScale, gh = h / kUnitScale;
    Image g(gw, gh);
    float t = count <= 1 ? 1.0f : float(frame) / float(count - 1);
    float bx = burstX / float(kUnitScale), by = gh * 0.6f;
    Color c1 = m.accent[4], c2 = m.accent[3], c3 = m.accent[2], core = pal::kWhite;
    Rng r(m.key + "-effect");
    float burstT = t;
    if (ranged && count > 2) {
        // The first third flies, the rest bursts.
        if (t < 0.34f) {
            float u = t / 0.34f;
            float sx = startX / float(kUnitScale);
            float x = sx + (bx - sx) * u;
            for (int k = 0; k < 6; ++k) g.set(int(x) - k, int(by), faded(c2, 1.0f - k / 6.0f));
            g.fillCircle(x, by, 2.2f, c2);
            g.fillCircle(x, by, 1.2f, core);
            g.outline(pal::kOutline);
            return g.scaled(kUnitScale);
        }
        burstT = (t - 0.34f) / 0.66f;
    }
    float grow = 0.35f + 0.65f * std::min(1.0f, burstT * 1.4f);
    float fade = burstT < 0.6f ? 1.0f : 1.0f - (burstT - 0.6f) / 0.4f * 0.7f;
    float radius = std::min(gh * 0.45f, 4.0f + 9.0f * grow);
    // Outer ring, inner glow, rays and sparks.
    g.ring(bx, by, radius - 1.8f, radius, faded(c3, fade));
    if (burstT < 0.7f) g.fillCircle(bx, by, radius * (0.7f - burstT * 0.6f), faded(c1, fade));
    g.fillCircle(bx, by, std::max(1.0f, radius * 0.3f * (1.0f - burstT)), faded(core, fade));
    int rays = 8;
    for (int k = 0; k < rays; ++k) {
        float a = k * 6.2831853f / rays + r.range(-0.2f, 0.2f);
        float r0 = radius * 0.6f, r1 = radius + 2.0f + 3.0f * grow;
        g.line(int(bx + std::cos(a) * r0), int(by + std::sin(a) * r0), int(bx + std::cos(a) * r1),
               int(by + std::sin(a) * r1), faded(k & 1 ? c2 : c1, fade));
    }
    for (int k = 0; k < 10; ++k) {
        float a = r.range(0.0f, 6.2831853f), d = r.range(0.5f, 1.3f) * (radius + 3.0f * grow);
        g.set(int(bx + std::cos(a) * d), int(by + std::sin(a) * d), faded(k & 1 ? core : c1, fade));
    }
    if (!ranged) {
        // A slash across the burst, sweeping down as the frames go by.
        float a0 = -1.2f + 1.6f * t;
        for (int k = -6; k <= 6; ++k) {
            float x = bx + k * std::cos(a0), y = by + k * std::sin(a0) * 0.8f;
            g.fillCircle(x, y, 1.0f + (6 - std::abs(k)) * 0.18f, faded(core, fade));
        }
    }
    g.outline(faded(pal::kOutline, fade * 0.8f));
    return g.scaled(kUnitScale);
}

bool rangedWeapon(Weapon w) {
    return w == Weapon::Staff || w == Weapon::Bow || w == Weapon::Wand || w == Weapon::Orb ||
           w == Weapon::Gun || w == Weapon::Book || w == Weapon::Lute || w == Weapon::Bell;
}

int roundUp4(int v) { return (v + 3) / 4 * 4; }

void addBodyFrames(Catalogue& cat, const std::string& sheet, const std::string& prefix,
                   const FigureModel* m, int walkCount, int attackCount, bool dead) {
    cat.frame(sheet, prefix + "_front.png", [m] {
        Pose p;
        p.view = View::Front;
        return unitFrame(*m, p);
    });
    cat.frame(sheet, prefix + "_right.png", [m] { return unitFrame(*m, Pose{}); });
    for (int i = 0; i < walkCount; ++i)
        cat.frame(sheet, prefix + fmt("_right_%02d.png", i), [m, i, walkCount] { return unitFrame(*m, walkPose(i, walkCount)); });
    for (int i = 0; i < attackCount; ++i)
        cat.frame(sheet, prefix + fmt("_attack_%02d.png", i), [m, i, attackCount] { return unitFrame(*m, attackPose(i, attackCount)); });
    if (dead) cat.frame(sheet, prefix + "_dead.png", [m] { return drawFallen(*m).scaled(kUnitScale); });
}

void addEffectFrames(Catalogue& cat, const std::string& sheet, const std::string& prefix,
                     const FigureModel* m, int count, int range, int effectX) {
    int w = roundUp4(std::max(96, range - effectX + 100));
    int burstX = range - effectX + 36;
    int startX = std::max(0, -effectX + 40);
    bool ranged = rangedWeapon(m->weapon) && range >= 140;
    for (int i = 0; i < count; ++i)
        cat.frame(sheet, "EFF/" + prefix + fmt("_effect_%02d.png", i), [=] {
            return drawEffect(*m, w, 128, burstX, startX, i, count, ranged);
        });
}

}  // namespace

void addUnitFrames(Catalogue& cat) {
    const FigureModel* hero = &heroModel();
    addBodyFrames(cat, "char0", "00", hero, 2, 2, true);
    for (int i = 0; i < 2; ++i)
        cat.frame("char0", fmt("00_back_%02d.png", i), [hero, i] {
            Pose p;
            p.view = View::Back;
            p.step = i == 0 ? 1 : -1;
            return unitFrame(*hero, p);
        });
    for (int i = 0; i < 5; ++i)
        cat.frame("char0", fmt("EFF/00_effect_%02d.png", i), [hero, i] {
            return drawEffect(*hero, 120, 120, 60, 0, i, 5, false);
        });

    for (int n = 1; n <= 40; ++n) {
        const FigureModel* m = &partyModel(n);
        const KindFrames& k = kFrames[n - 1];
        std::string sheet = n <= 20 ? "char0" : "char1";
        std::string prefix = fmt("%02d", n);
        addBodyFrames(cat, sheet, prefix, m, k.walk + 1, k.attack + 1, n != 37);
        addEffectFrames(cat, sheet, prefix, m, k.effect + 1, partyRange(n), kEffectX[n - 1]);
    }

    // Special characters: range and effect offset of their kinds.
    const int spRange[2] = {80, 160}, spEffectX[2] = {-180, -120}, spEffects[2] = {8, 6};
    for (int s = 1; s <= 2; ++s) {
        const FigureModel* m = &specialModel(s);
        std::string prefix = fmt("sp%d", s);
        addBodyFrames(cat, "char1", prefix, m, 2, 4, true);
        addEffectFrames(cat, "char1", prefix, m, spEffects[s - 1], spRange[s - 1], spEffectX[s - 1]);
    }
}

}  // namespace assetgen

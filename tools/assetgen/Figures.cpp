/*
 * Turns a text key into a seeded character model and paints such a model onto a small pixel grid.
 * makeFigure fills the model from one random stream; drawFigure asks weaponPose for the arm and
 * weapon, passes its lean to layout for the body coordinates, then paints from back to front, so
 * later shapes cover earlier ones. drawFallen and drawPortrait rework the finished image of
 * drawFigure. The named characters and the forty party kinds are built together on first use and
 * handed out by const reference. Drawing changes no model and keeps no state between calls.
 */
#include "Figures.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "Rng.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;

// Spends one random value on an index from 0 to N - 1, so N must be at least 1. The result refers
// into the array; the callers here copy it into the model at once.
template <typename T, size_t N>
const T& pick(Rng& r, const std::array<T, N>& a) {
    return a[size_t(r.range(0, int(N) - 1))];
}

// Where the parts of a figure sit for a pose.
struct Frame {
    // Centre column and foot row are the fixed anchors; layout measures the other parts from them.
    // Rows grow downwards.
    int cx = 14;
    int feetY = 25;
    // torsoBottom and torsoR are the last row and column inside the torso, not one past it, hence
    // the + 1 and - 1 terms in layout.
    int legTop = 0, torsoTop = 0, torsoBottom = 0, torsoL = 0, torsoR = 0;
    float headCx = 14, headCy = 0;
    int headTop = 0;
};

// Stacks the body upwards from the feet. With legLen 4, torsoH 6, torsoW 7, headRy 5 and no bob or
// lean: legTop 21, torso rows 15 to 20, torso columns 11 to 17, headCy 11.5 and headTop 6.
Frame layout(const FigureModel& m, const Pose& p, int lean) {
    Frame f;
    f.cx = 14 + lean;
    f.legTop = f.feetY - m.legLen;
    // Bob enters here, after legTop is set, so it moves the torso and head while the legs stay
    // planted. A positive bob lowers them.
    f.torsoBottom = f.legTop - 1 + p.bob;
    f.torsoTop = f.torsoBottom - m.torsoH + 1;
    f.torsoL = f.cx - m.torsoW / 2;
    f.torsoR = f.torsoL + m.torsoW - 1;
    f.headCx = f.cx + (p.view == View::Right ? 0.5f : 0.0f);
    // The lower edge of the head ends 1.5 rows below torsoTop, so head and torso overlap without a
    // neck; a taller head grows upwards.
    f.headCy = f.torsoTop - m.headRy + 1.5f;
    f.headTop = int(std::floor(f.headCy - m.headRy));
    return f;
}

// How the front arm and weapon are held at one moment. The hand offsets are pixels from the
// resting hand beside the torso, negative dy being up; lean shifts the whole figure sideways
// except for the row positions.
struct WeaponPose {
    float angle;  // degrees, 0 = forward (right), 90 = up
    int handDx, handDy;
    int lean;
    // Set in the strike phase of thrust weapons only; drawWeapon turns it into a spark, or into
    // the arrow for a bow.
    bool glow;
};

// Splits the weapons into those that sweep through an arc and the rest, which are pushed forward.
// A new weapon not listed here gets the thrust motion.
bool isSwung(Weapon w) {
    return w == Weapon::Sword || w == Weapon::Axe || w == Weapon::Hammer || w == Weapon::Scythe ||
           w == Weapon::Flag || w == Weapon::Fan || w == Weapon::Bell;
}

// Maps attack progress to a pose in three phases: wind up, strike, recover. A swing moves its
// angle smoothly within each phase, while a thrust holds one fixed pose per phase.
WeaponPose weaponPose(Weapon w, float attack) {
    WeaponPose wp{60, 0, 0, 0, false};
    // Negative progress means idle. Long poles stand nearly upright at 80 degrees, gun and dagger
    // point down at -30, and the others rest at 60, with no offset, lean or glow.
    if (attack < 0) {
        if (w == Weapon::Spear || w == Weapon::Staff || w == Weapon::Flag || w == Weapon::Scythe)
            wp.angle = 80;
        if (w == Weapon::Gun || w == Weapon::Dagger) wp.angle = -30;
        return wp;
    }
    // Progress above 1 is held at the final pose, so the phase fractions below stay within 0 to 1.
    float a = std::clamp(attack, 0.0f, 1.0f);
    if (isSwung(w)) {
        if (a < 0.35f) {
            float t = a / 0.35f;
            // Raises the weapon from the resting 60 degrees to 140, which is up and behind the
            // figure.
            wp.angle = 60 + 80 * t;
            wp.handDx = -1;
            wp.handDy = -1;
            wp.lean = -1;
        } else if (a < 0.65f) {
            float t = (a - 0.35f) / 0.3f;
            // Starts at the 140 degrees where the wind-up ended and sweeps down to -45. Halfway
            // through the attack, a = 0.5 gives t = 0.5 and an angle of 47.5.
            wp.angle = 140 - 185 * t;
            wp.handDx = 3;
            wp.handDy = 0;
            wp.lean = 1;
        } else {
            float t = (a - 0.65f) / 0.35f;
            wp.angle = -45 + 70 * t;
            // Truncation pulls the hand back in whole pixels: offset 2 while t is below 0.5, then
            // 1, and 0 at t = 1. The angle meanwhile rises from -45 to 25.
            wp.handDx = 2 - int(2 * t);
            wp.lean = t < 0.5f ? 1 : 0;
        }
    } else {
        if (a < 0.3f) {
            wp.angle = 30;
            wp.handDx = -2;
            wp.handDy = -1;
            wp.lean = -1;
        } else if (a < 0.7f) {
            wp.angle = 0;
            wp.handDx = 4;
            wp.handDy = 0;
            wp.lean = 1;
            wp.glow = true;
        } else {
            wp.angle = 20;
            wp.handDx = 1;
            wp.lean = 0;
        }
    }
    return wp;
}

// Floor rather than a plain cast, so that a coordinate such as -0.5 goes to column -1 instead of
// landing on column 0.
void px(Image& img, float x, float y, Color c) { img.set(int(std::floor(x)), int(std::floor(y)), c); }

// A straight part from (x, y) along the direction, n pixels long.
void ray(Image& img, float x, float y, float dx, float dy, int from, int to, Color c) {
    // Both ends are drawn. The added 0.5 together with the floor in px rounds to the nearest
    // pixel. Nothing is clipped here: a thrust spear with its hand at column 23 reaches column 33,
    // so Image::set has to cope with coordinates off the grid.
    for (int i = from; i <= to; ++i) px(img, x + dx * i + 0.5f, y + dy * i + 0.5f, c);
}

// Builds each weapon in its own axes, with i steps along the direction and k steps across it from
// the hand at (hx, hy), so one description serves every angle. Negative i is the grip behind the
// hand. Book, shield and bow ignore the angle and stay upright.
void drawWeapon(Image& img, const FigureModel& m, Weapon w, float hx, float hy, const WeaponPose& wp) {
    float rad = wp.angle * kPi / 180.0f;
    // The sine is negated because image rows grow downwards while 90 degrees means up.
    float dx = std::cos(rad), dy = -std::sin(rad);
    // Positive k lies below a weapon held forward and in front of one held upright. That is the
    // leading side of a downward swing, where the axe blade sits; scythe blade and flag cloth
    // subtract the normal and lie on the trailing side.
    float nx = -dy, ny = dx;  // perpendicular
    Color wood = pal::kBrown[2], woodDark = pal::kBrown[1];
    Color steel = pal::kGrey[4], steelDark = pal::kGrey[3];
    Color acc = m.accent[3], accLight = m.accent[4];
    switch (w) {
        case Weapon::Sword:
            ray(img, hx, hy, dx, dy, -1, 0, woodDark);
            for (int k = -1; k <= 1; ++k) px(img, hx + dx + nx * k + 0.5f, hy + dy + ny * k + 0.5f, pal::kYellow[3]);
            ray(img, hx, hy, dx, dy, 2, 8, steel);
            ray(img, hx + nx * 0.6f, hy + ny * 0.6f, dx, dy, 2, 7, steelDark);
            break;
        case Weapon::Dagger:
            ray(img, hx, hy, dx, dy, 0, 0, woodDark);
            ray(img, hx, hy, dx, dy, 1, 4, steel);
            break;
        case Weapon::Axe:
            ray(img, hx, hy, dx, dy, -2, 6, wood);
            for (int i = 4; i <= 7; ++i)
                for (int k = 1; k <= 3; ++k) px(img, hx + dx * i + nx * k + 0.5f, hy + dy * i + ny * k + 0.5f, k == 3 ? steel : steelDark);
            break;
        case Weapon::Hammer:
            ray(img, hx, hy, dx, dy, -2, 5, wood);
            for (int i = 5; i <= 7; ++i)
                for (int k = -2; k <= 2; ++k) px(img, hx + dx * i + nx * k + 0.5f, hy + dy * i + ny * k + 0.5f, i == 7 ? acc : steelDark);
            break;
        case Weapon::Spear:
            ray(img, hx, hy, dx, dy, -5, 7, wood);
            ray(img, hx, hy, dx, dy, 8, 10, steel);
            px(img, hx + dx * 8 + nx + 0.5f, hy + dy * 8 + ny + 0.5f, steelDark);
            px(img, hx + dx * 8 - nx + 0.5f, hy + dy * 8 - ny + 0.5f, steelDark);
            break;
        case Weapon::Scythe:
            ray(img, hx, hy, dx, dy, -4, 8, woodDark);
            for (int k = 1; k <= 5; ++k)
                px(img, hx + dx * (8 - k * 0.4f) - nx * k + 0.5f, hy + dy * (8 - k * 0.4f) - ny * k + 0.5f, steel);
            break;
        case Weapon::Staff:
            ray(img, hx, hy, dx, dy, -6, 6, wood);
            img.fillCircle(hx + dx * 7.5f + 0.5f, hy + dy * 7.5f + 0.5f, 1.8f, acc);
            px(img, hx + dx * 7.5f, hy + dy * 7.5f - 0.5f, accLight);
            break;
        case Weapon::Wand:
            ray(img, hx, hy, dx, dy, 0, 3, woodDark);
            for (int k = -1; k <= 1; ++k) {
                px(img, hx + dx * 4 + nx * k + 0.5f, hy + dy * 4 + ny * k + 0.5f, pal::kYellow[4]);
                px(img, hx + dx * (4 + k) + 0.5f, hy + dy * (4 + k) + 0.5f, pal::kYellow[3]);
            }
            break;
        case Weapon::Orb:
            img.fillCircle(hx + dx * 3 + 0.5f, hy + dy * 3 - 1.0f, 2.2f, acc);
            px(img, hx + dx * 3 - 0.5f, hy + dy * 3 - 2.0f, accLight);
            break;
        case Weapon::Book:
            img.fillRect(int(hx), int(hy) - 2, 4, 4, acc);
            img.fillRect(int(hx) + 1, int(hy) - 1, 2, 2, pal::kWhite);
            break;
        case Weapon::Fist:
            img.fillCircle(hx + dx + 0.5f, hy + dy + 0.5f, 1.8f, acc);
            px(img, hx + dx, hy + dy - 1, accLight);
            break;
        case Weapon::Shield:
            img.fillRoundRect(int(hx) - 1, int(hy) - 4, 4, 7, 1, m.trim[2]);
            img.fillRect(int(hx), int(hy) - 2, 2, 3, pal::kYellow[3]);
            break;
        case Weapon::Gun:
            ray(img, hx, hy, dx, dy, 0, 4, pal::kGrey[1]);
            ray(img, hx + nx, hy + ny, dx, dy, 0, 1, pal::kGrey[2]);
            break;
        case Weapon::Lute:
            img.fillEllipse(hx + 0.5f, hy + 1.0f, 2.2f, 1.8f, pal::kOrange[2]);
            ray(img, hx, hy, dx, dy, 1, 5, woodDark);
            break;
        case Weapon::Flag:
            ray(img, hx, hy, dx, dy, -4, 9, woodDark);
            for (int i = 6; i <= 9; ++i)
                for (int k = 1; k <= 3; ++k) px(img, hx + dx * i - nx * k + 0.5f, hy + dy * i - ny * k + 0.5f, m.trim[3]);
            break;
        case Weapon::Fan:
            // Adding a share of the normal to the direction spreads five ribs from the hand. The
            // odd ones, k = -1 and 1, take the trim colour; the test also holds for negative k.
            for (int k = -2; k <= 2; ++k) ray(img, hx, hy, dx + nx * k * 0.35f, dy + ny * k * 0.35f, 1, 4, k & 1 ? m.trim[3] : pal::kWhite);
            break;
        case Weapon::Bell:
            ray(img, hx, hy, dx, dy, 0, 3, woodDark);
            img.fillCircle(hx + dx * 5 + 0.5f, hy + dy * 5 + 0.5f, 1.9f, pal::kYellow[3]);
            break;
        case Weapon::Bow: {
            int bx = int(hx) + 1, by = int(hy);
            // The middle five rows sit one column further forward than the tips, which bends the
            // wood; the string is a straight column behind it.
            for (int k = -4; k <= 4; ++k) img.set(bx + (std::abs(k) < 3 ? 1 : 0), by + k, wood);
            for (int k = -3; k <= 3; ++k) img.set(bx - 1, by + k, pal::kWhite);
            // The arrow is level and shows during the strike phase alone, running from one column
            // behind the string to four columns ahead of bx.
            if (wp.glow) ray(img, float(bx - 2), float(by), 1, 0, 0, 6, steelDark);
            break;
        }
        default: break;
    }
    // A spark of three pixels around a point seven steps from the hand. The bow is left out
    // because its arrow already uses the flag.
    if (wp.glow && w != Weapon::Bow) {
        float tx = hx + dx * 7, ty = hy + dy * 7;
        px(img, tx + 1, ty, accLight);
        px(img, tx, ty - 1, accLight);
        px(img, tx, ty + 1, accLight);
    }
}

// Runs twice per figure: with behind set before the body is painted, so the body covers it, and
// again after the head for the cap of hair and the face opening.
void drawHair(Image& img, const FigureModel& m, const Frame& f, View view, bool behind) {
    Color base = m.hair[2], dark = m.hair[1], light = m.hair[3];
    float cx = f.headCx, cy = f.headCy;
    if (behind) {
        // Hair that hangs behind the body.
        if (m.hairStyle == 1 || (view == View::Back && m.hairStyle != 4 && m.hairStyle != 0)) {
            int x0 = view == View::Right ? int(cx - m.headRx - 1) : int(cx - m.headRx);
            int x1 = view == View::Right ? int(cx) : int(cx + m.headRx);
            // Fills down to the row above torsoBottom, with the last two rows in the dark shade.
            // In the side view the sheet ends at the head centre so that it stays at the back.
            for (int y = int(cy); y <= f.torsoBottom - 1; ++y)
                for (int x = x0; x <= x1; ++x) img.set(x, y, y > f.torsoBottom - 3 ? dark : base);
        }
        if (m.hairStyle == 2) {
            int x0 = view == View::Right ? int(cx - m.headRx - 3) : int(cx) - 1;
            // The tail is three columns wide and narrows to two once y passes cy + 3.
            for (int y = int(cy - 2); y <= int(cy + 5); ++y)
                for (int x = x0; x < x0 + 3 - (y > cy + 3 ? 1 : 0); ++x) img.set(x, y, base);
        }
        if (m.hairStyle == 3) {
            for (int side = -1; side <= 1; side += 2) {
                // From the side the second tail would hang in front of the face.
                if (view == View::Right && side > 0) continue;
                int x0 = int(cx + side * (m.headRx + 1.5f)) - 1;
                for (int y = int(cy - 1); y <= int(cy + 6); ++y)
                    for (int x = x0; x < x0 + 2; ++x) img.set(x, y, y > cy + 4 ? dark : base);
            }
        }
        if (m.hairStyle == 6) img.fillEllipse(cx - 0.5f, cy - 1.5f, m.headRx + 2.5f, m.headRy + 2.0f, dark);
        return;
    }
    // The cap of hair over the head, with its mirrored random top profile.
    int top = f.headTop;
    // The mask is indexed by distance from the centre, so its eight entries serve the fifteen
    // columns from -7 to 7 and both sides match.
    for (int dx = -7; dx <= 7; ++dx) {
        int h = m.hairMask[std::abs(dx)];
        int x = int(std::floor(cx)) + dx;
        float half = m.headRx + 0.8f;
        // Skips columns beyond the hairline, measured at pixel centres. For headRx 5.6 the limit
        // is 6.4, so -6 to 5 remain (5.5 each) while -7 and 6 (6.5) drop out: twelve columns, even
        // about the centre line.
        if (std::fabs(dx + 0.5f) > half) continue;
        // One light pixel tops each column; the rest runs to top + 1 so that it joins the ellipse
        // drawn next.
        for (int y = top - h; y <= top + 1; ++y) img.set(x, y, y <= top - h + 0 ? light : base);
    }
    // This ellipse also covers the upper face, so the skin has to be painted again after it. The
    // back view gets more hair instead of a face.
    img.fillEllipse(cx, cy - 1.2f, m.headRx + 0.7f, m.headRy - 0.6f, base);
    // Clear the face again.
    if (view == View::Right) {
        img.fillEllipse(cx + 1.6f, cy + 1.4f, m.headRx - 1.6f, m.headRy - 1.8f, m.skin[3]);
        for (int y = int(cy - 1); y <= int(cy); ++y) img.set(int(cx + m.headRx) - 1, y, base);  // fringe
    } else if (view == View::Front) {
        img.fillEllipse(cx, cy + 1.4f, m.headRx - 1.3f, m.headRy - 1.8f, m.skin[3]);
        for (int x = int(cx - 2); x <= int(cx + 1); x += 3) img.set(x, int(cy - 1), base);
    } else {
        img.fillEllipse(cx, cy + 0.5f, m.headRx + 0.3f, m.headRy - 0.2f, base);
        for (int x = int(cx - 3); x <= int(cx + 3); ++x) img.set(x, int(cy + m.headRy - 1), dark);
    }
    if (m.hairStyle == 5 && view != View::Back) {
        for (int y = int(cy); y <= int(cy + 3); ++y) {
            img.set(int(cx - m.headRx), y, base);
            if (view == View::Front) img.set(int(cx + m.headRx), y, base);
        }
    }
    if (m.hairStyle == 4)
        for (int k = -2; k <= 2; ++k) img.set(int(cx) + k * 2, top - m.hairMask[std::abs(k * 2)] - 1, light);
}

// Paints over the finished hair, so a hat hides what it overlaps. Helmet and hood cover the face
// too and therefore repaint a skin opening in the front and side views. Eyes come later in
// drawFigure and need no care here.
void drawHeadwear(Image& img, const FigureModel& m, const Frame& f, View view) {
    float cx = f.headCx, cy = f.headCy;
    int top = f.headTop;
    Color c1 = m.trim[2], c2 = m.trim[3], c0 = m.trim[1];
    // In the side view this moves parts towards the back of the head, since the figure faces
    // right. The wizard tip, for one, goes from cx - 2 to cx - 4.
    int back = view == View::Right ? -1 : 0;
    switch (m.headwear) {
        case Headwear::Wizard:
            img.fillRect(int(cx - m.headRx - 2), top + 1, int(2 * m.headRx + 5), 2, c0);
            img.fillPolygon({cx - 5.0f, top + 1.5f, cx + 5.0f, top + 1.5f, cx - 2.0f + back * 2, top - 8.0f}, c1);
            img.set(int(cx - 2 + back * 2), top - 7, c2);
            break;
        case Headwear::Helmet:
            img.fillEllipse(cx, cy - 1.5f, m.headRx + 1.0f, m.headRy - 0.5f, pal::kGrey[3]);
            img.fillRect(int(cx - m.headRx - 1), int(cy) - 1, int(2 * m.headRx + 2), 1, pal::kGrey[2]);
            if (view == View::Right) img.fillEllipse(cx + 2.0f, cy + 1.5f, m.headRx - 2.2f, m.headRy - 2.4f, m.skin[3]);
            if (view == View::Front) img.fillEllipse(cx, cy + 1.5f, m.headRx - 1.8f, m.headRy - 2.4f, m.skin[3]);
            img.fillRect(int(cx) - 1 + back, top - 3, 2, 3, m.accent[3]);
            break;
        case Headwear::Hood:
            img.fillEllipse(cx - 0.5f, cy - 0.5f, m.headRx + 1.4f, m.headRy + 1.0f, c1);
            if (view == View::Right) img.fillEllipse(cx + 1.8f, cy + 1.2f, m.headRx - 1.8f, m.headRy - 1.6f, m.skin[3]);
            if (view == View::Front) img.fillEllipse(cx, cy + 1.2f, m.headRx - 1.5f, m.headRy - 1.6f, m.skin[3]);
            if (view == View::Back) img.fillPolygon({cx - 2, cy + 4.0f, cx + 2, cy + 4.0f, cx, cy + 8.0f}, c0);
            break;
        case Headwear::Crown:
            img.fillRect(int(cx) - 3, top - 1, 7, 2, pal::kYellow[3]);
            for (int k = -3; k <= 3; k += 3) img.fillRect(int(cx) + k, top - 3, 1, 2, pal::kYellow[3]);
            img.set(int(cx), top - 1, pal::kRed[3]);
            break;
        case Headwear::Cap:
            img.fillEllipse(cx, cy - 2.0f, m.headRx + 0.6f, m.headRy - 1.6f, c1);
            // The brim juts out past the face in the side view and is a centred bar of seven
            // pixels from the front.
            if (view != View::Back) img.fillRect(int(cx + (view == View::Right ? 1 : -3)), int(cy - 1), view == View::Right ? int(m.headRx + 2) : 7, 1, c0);
            break;
        case Headwear::Bandana:
            img.fillRect(int(cx - m.headRx), int(cy) - 2, int(2 * m.headRx + 1), 2, c2);
            if (view != View::Front) img.fillRect(int(cx - m.headRx) - 3, int(cy) - 1, 3, 1, c2);
            break;
        case Headwear::Ears:
            for (int s = -1; s <= 1; s += 2) {
                float ex = cx + s * (m.headRx - 1.5f) + (view == View::Right ? -1.0f : 0.0f);
                img.fillPolygon({ex - 2, top + 2.0f, ex + 2, top + 2.0f, ex, top - 4.0f}, m.hair[2]);
                img.set(int(ex), top - 1, pal::kPink[3]);
            }
            break;
        case Headwear::Horns:
            for (int s = -1; s <= 1; s += 2) {
                float hx = cx + s * (m.headRx - 1.0f);
                img.set(int(hx), top, pal::kCream[3]);
                img.set(int(hx + s), top - 1, pal::kCream[3]);
                img.set(int(hx + s), top - 2, pal::kCream[4]);
                img.set(int(hx + 2 * s), top - 3, pal::kCream[4]);
            }
            break;
        case Headwear::Halo:
            img.ring(cx + 0.5f, top - 3.0f, 1.6f, 2.6f, pal::kYellow[4]);
            break;
        case Headwear::Bow:
            img.fillPolygon({cx - 4 + back * 2.0f, top - 2.0f, cx + back * 2.0f, top + 1.0f, cx - 4 + back * 2.0f, top + 3.0f}, pal::kPink[3]);
            img.fillPolygon({cx + 4 + back * 2.0f, top - 2.0f, cx + back * 2.0f, top + 1.0f, cx + 4 + back * 2.0f, top + 3.0f}, pal::kPink[3]);
            img.set(int(cx + back * 2), top + 1, pal::kPink[1]);
            break;
        case Headwear::Antenna:
            for (int s = -1; s <= 1; s += 2) {
                img.line(int(cx + s * 2), top, int(cx + s * 4), top - 4, pal::kGrey[2]);
                img.fillCircle(cx + s * 4 + 0.5f, top - 4.5f, 1.2f, m.accent[3]);
            }
            break;
        case Headwear::Flower:
            img.fillCircle(cx - m.headRx + 1.5f, top + 1.5f, 1.7f, pal::kPink[4]);
            img.set(int(cx - m.headRx + 1.5f), top + 1, pal::kYellow[3]);
            break;
        case Headwear::Tiara:
            img.fillRect(int(cx) - 3, top, 7, 1, pal::kYellow[4]);
            img.set(int(cx), top - 1, m.accent[3]);
            break;
        default: break;
    }
}

}  // namespace

// The key seeds the one generator used here, so the order of the draws is part of each figure's
// look. Adding, removing or moving a draw can change the fields after it for every key. Callers
// that want a fixed trait overwrite the field afterwards.
FigureModel makeFigure(const std::string& key, int range) {
    Rng r(key);
    FigureModel m;
    m.key = key;
    float s = r.unit();
    // For s = 0.80 the result is kSkinDark. The extra chance() draw happens only from 0.93 up, so
    // those figures use one more random value than the rest.
    m.skin = s < 0.78f ? pal::kSkin : s < 0.93f ? pal::kSkinDark : (r.chance(0.5f) ? pal::kLime : pal::kCyan);
    m.hair = pick(r, pal::kHair);
    m.cloth = pick(r, pal::kVivid);
    // Redraws until the middle shade differs from the cloth, as index 2 is the shade drawFigure
    // uses for both the garment and its belt. The accent is checked against the cloth in the same
    // way, but may equal the trim.
    do m.trim = pick(r, pal::kVivid);
    while (m.trim[2] == m.cloth[2]);
    do m.accent = pal::kVivid[size_t(r.range(0, 11))];
    while (m.accent[2] == m.cloth[2]);
    constexpr std::array<Ramp, 5> kLegs = {pal::kBrown, pal::kSlate, pal::kIndigo, pal::kGrey, pal::kTan};
    m.legs = r.chance(0.3f) ? m.cloth : pick(r, kLegs);
    // Reach decides which weapons are possible: long range from 220, middle from 140, close combat
    // below. A reach of 170 draws from the middle list.
    if (range >= 220) {
        constexpr std::array<Weapon, 7> w = {Weapon::Staff, Weapon::Bow, Weapon::Wand, Weapon::Orb,
                                             Weapon::Gun, Weapon::Book, Weapon::Lute};
        m.weapon = pick(r, w);
    } else if (range >= 140) {
        constexpr std::array<Weapon, 8> w = {Weapon::Spear, Weapon::Staff, Weapon::Bow, Weapon::Scythe,
                                             Weapon::Flag, Weapon::Fan, Weapon::Book, Weapon::Bell};
        m.weapon = pick(r, w);
    } else {
        // Sword stands twice in the list, which gives it two of the eight slots.
        constexpr std::array<Weapon, 8> w = {Weapon::Sword, Weapon::Axe, Weapon::Hammer, Weapon::Dagger,
                                             Weapon::Fist, Weapon::Shield, Weapon::Sword, Weapon::Scythe};
        m.weapon = pick(r, w);
    }
    // The second draw starts at 1 to leave out None, so the chance of a bare head is set by the
    // first draw alone.
    m.headwear = r.chance(0.3f) ? Headwear::None : Headwear(r.range(1, int(Headwear::Count) - 1));
    m.outfit = Outfit(r.range(0, int(Outfit::Count) - 1));
    m.cape = r.chance(0.25f);
    m.wings = r.chance(0.1f);
    m.tail = r.chance(0.12f);
    m.scarf = r.chance(0.15f);
    m.hairStyle = r.range(0, 6);
    int h = r.range(0, 2);
    for (int i = 0; i < 8; ++i) {
        // A random walk from the centre outwards. The stored height is clamped but h itself is
        // not, so it may wander outside the limits and come back later.
        m.hairMask[i] = uint8_t(std::clamp(h, 0, m.hairStyle == 4 ? 4 : 2));
        // Spiky hair drops by 1 after an even column and rises by 2 after an odd one. With h = 1
        // and random steps of 0 the mask is 1, 0, 2, 1, 3, 2, 4, 3: a zigzag that grows towards
        // the sides.
        h += r.range(-1, 1) + (m.hairStyle == 4 && (i & 1) ? 2 : 0) - (m.hairStyle == 4 && !(i & 1) ? 1 : 0);
    }
    m.headRx = r.range(4.8f, 6.2f);
    m.headRy = r.range(4.5f, 5.4f);
    // The extra width is stored in the model, so an outfit replaced later does not take it back.
    m.torsoW = r.range(6, 8) + (m.outfit == Outfit::Stout ? 2 : 0);
    m.torsoH = r.range(5, 7);
    m.legLen = r.range(3, 5);
    constexpr std::array<Color, 6> kEyes = {pal::kInk, pal::kBlue[1], pal::kGreen[1], pal::kRed[1], pal::kViolet[1], pal::kBrown[1]};
    m.eye = pick(r, kEyes);
    return m;
}

// Every body part is placed from the Frame, so bob and lean carry clothes, face and hand along.
// The order of the blocks is the depth order; moving one changes what hides what.
Image drawFigure(const FigureModel& m, const Pose& pose) {
    Image img(kFigureGrid, kFigureGrid);
    WeaponPose wp = weaponPose(m.weapon, pose.attack);
    Frame f = layout(m, pose, pose.attack >= 0 ? wp.lean : 0);
    bool right = pose.view == View::Right;
    Color cloth = m.cloth[2], clothDark = m.cloth[1], clothLight = m.cloth[3];

    // Behind the body: wings, cape, long hair, tail.
    if (m.wings) {
        for (int s = -1; s <= 1; s += 2) {
            // The side view shows just the rear wing, set two pixels further back.
            if (right && s > 0) continue;
            float wx = f.cx + s * 2.0f - (right ? 2.0f : 0.0f);
            img.fillPolygon({wx, f.torsoTop + 1.0f, wx + s * 8.0f, f.torsoTop - 5.0f, wx + s * 7.0f,
                             f.torsoTop + 3.0f, wx + s * 3.0f, f.torsoBottom + 0.0f},
                            m.accent[4]);
            img.line(int(wx), f.torsoTop + 1, int(wx + s * 7), f.torsoTop - 4, m.accent[3]);
        }
    }
    if (m.cape) {
        // From the side the cape hangs behind the back and overlaps the torso by up to three
        // columns; otherwise it sticks out one column on both sides of the torso.
        int x0 = right ? f.torsoL - 3 : f.torsoL - 1, x1 = right ? f.torsoL + 2 : f.torsoR + 1;
        img.fillPolygon({float(x0 + 2), float(f.torsoTop), float(x1), float(f.torsoTop),
                         float(x1), float(f.feetY - 1), float(x0 - (right ? 1 : 0)), float(f.feetY - 1)},
                        m.trim[1]);
    }
    drawHair(img, m, f, pose.view, true);
    if (m.tail) {
        int tx = right ? f.torsoL - 1 : f.cx;
        img.line(tx, f.torsoBottom, tx - 3, f.torsoBottom - 3, m.hair[1], 2);
        img.set(tx - 4, f.torsoBottom - 5, m.hair[3]);
    }

    // Back arm.
    if (right) {
        img.fillRect(f.torsoL - 1, f.torsoTop + 1, 2, m.torsoH - 2, clothDark);
        img.set(f.torsoL - 1, f.torsoTop + m.torsoH - 1, m.skin[2]);
    }

    // Legs and feet.
    bool robe = m.outfit == Outfit::Robe || m.outfit == Outfit::Dress;
    // Lift shortens the leg from below and raises the foot by the same amount, so the two stay
    // joined. With legTop 21 and legLen 4 the leg fills rows 21 to 24 and the foot row 25; lift 1
    // gives 21 to 23 and 24. The far leg uses darker shades.
    auto leg = [&](int x, int lift, bool front) {
        Color lc = front ? m.legs[2] : m.legs[1];
        img.fillRect(x, f.legTop, 2, m.legLen - lift, lc);
        int fy = f.feetY - lift;
        img.fillRect(x, fy, right ? 3 : 2, 1, front ? pal::kBrown[1] : pal::kBrown[0]);
    };
    if (pose.view == View::Back) {
        leg(f.cx - 3, pose.step > 0 ? 1 : 0, true);
        leg(f.cx + 1, pose.step < 0 ? 1 : 0, true);
    } else if (right) {
        // The legs move in opposite directions. Step 0 puts them at cx - 2 and cx, step 1 spreads
        // them to cx - 3 and cx + 1, and step -1 brings both to cx - 1, where the near leg, drawn
        // second, covers the raised far one.
        leg(f.cx - 2 - pose.step, pose.step != 0 ? 1 : 0, false);
        leg(f.cx + pose.step, 0, true);
    } else {
        leg(f.cx - 3, 0, true);
        leg(f.cx + 1, 0, true);
    }

    // Torso.
    if (robe) {
        int flare = m.outfit == Outfit::Dress ? 3 : 2;
        // The robe widens from the torso to the row above the feet and hides the legs drawn before
        // it, leaving the feet visible.
        img.fillPolygon({float(f.torsoL), float(f.torsoTop), float(f.torsoR + 1), float(f.torsoTop),
                         float(f.torsoR + 1 + flare), float(f.feetY - 1), float(f.torsoL - flare), float(f.feetY - 1)},
                        cloth);
        img.fillRect(f.torsoL - flare, f.feetY - 2, m.torsoW + 2 * flare, 1, m.trim[2]);
    } else if (m.outfit == Outfit::Stout) {
        img.fillEllipse(f.cx + 0.5f, (f.torsoTop + f.torsoBottom) / 2.0f + 0.5f, m.torsoW / 2.0f + 0.5f,
                        m.torsoH / 2.0f + 0.6f, cloth);
    } else {
        img.fillRect(f.torsoL, f.torsoTop, m.torsoW, m.torsoH, m.outfit == Outfit::Armour ? pal::kGrey[3] : cloth);
        // Starts on the torso's last row, so the coat adds one row below it, over the top of the
        // legs when bob is 0.
        if (m.outfit == Outfit::Coat) img.fillRect(f.torsoL, f.torsoBottom, m.torsoW, 2, cloth);
    }
    // A light left edge, a dark right edge and a belt give the flat body some shape. Robes and
    // dresses skip this because their hem carries the trim.
    if (!robe) {
        img.fillRect(f.torsoL, f.torsoTop, 1, m.torsoH, m.outfit == Outfit::Armour ? pal::kGrey[4] : clothLight);
        img.fillRect(f.torsoR, f.torsoTop, 1, m.torsoH, m.outfit == Outfit::Armour ? pal::kGrey[2] : clothDark);
        img.fillRect(f.torsoL, f.torsoBottom - 1, m.torsoW, 1, m.trim[2]);
        if (m.outfit == Outfit::Armour) img.fillRect(f.torsoL + 1, f.torsoTop + 1, m.torsoW - 2, 2, m.cloth[2]);
    }
    if (m.scarf) {
        img.fillRect(f.torsoL, f.torsoTop, m.torsoW, 1, pal::kRed[3]);
        if (pose.view != View::Front) img.fillRect(f.torsoL - 3, f.torsoTop + 1, 4, 1, pal::kRed[2]);
    }

    // Head and hair.
    img.fillEllipse(f.headCx, f.headCy, m.headRx, m.headRy, m.skin[3]);
    img.fillRect(int(f.headCx - 1), int(f.headCy + m.headRy) - 1, 3, 1, m.skin[2]);
    drawHair(img, m, f, pose.view, false);
    drawHeadwear(img, m, f, pose.view);
    // The face goes on after hair and headwear, which would otherwise paint over it.
    int ey = int(f.headCy) + 1;
    if (pose.view == View::Right) {
        int ex = int(f.headCx) + 1;
        for (int k : {0, 3}) {
            img.set(ex + k, ey, pal::kInk);
            img.set(ex + k, ey + 1, pose.surprised ? pal::kWhite : m.eye);
        }
        img.set(ex + 4, ey + 2, pal::kPink[3]);
        if (pose.surprised) img.set(ex + 2, ey + 3, pal::kInk);
    } else if (pose.view == View::Front) {
        int ex = int(f.headCx);
        // With ex 14 the eyes fall on columns 11 and 16 and the cheeks on 10 and 17, even about
        // the line between columns 13 and 14.
        for (int k : {-3, 2}) {
            img.set(ex + k, ey, pal::kInk);
            img.set(ex + k, ey + 1, pose.surprised ? pal::kWhite : m.eye);
        }
        img.set(ex - 4, ey + 2, pal::kPink[3]);
        img.set(ex + 3, ey + 2, pal::kPink[3]);
        if (pose.armsUp || pose.surprised) img.set(ex, ey + 3, pal::kInk);
    }

    // Front arm and weapon.
    if (pose.armsUp) {
        for (int s = -1; s <= 1; s += 2) {
            int sx = s < 0 ? f.torsoL - 1 : f.torsoR + 1;
            // Both arms are two columns wide and overlap the torso edge by one; the index shift
            // for the right arm makes them mirror each other.
            img.fillRect(sx - (s < 0 ? 0 : 1), f.torsoTop - 3, 2, 4, cloth);
            img.set(sx, f.torsoTop - 4, m.skin[3]);
        }
    } else if (pose.view == View::Back) {
        img.fillRect(f.torsoL - 1, f.torsoTop + 1, 1, m.torsoH - 2, clothDark);
        img.fillRect(f.torsoR + 1, f.torsoTop + 1, 1, m.torsoH - 2, clothDark);
    } else {
        float hx = float(f.torsoR + 1 + wp.handDx), hy = float(f.torsoTop + 3 + wp.handDy);
        if (pose.view == View::Front) {
            // From the front the hand stays beside the torso and ignores the attack offsets,
            // though the weapon angle and lean still apply.
            hx = float(f.torsoR + 1);
            hy = float(f.torsoTop + 3);
            img.fillRect(f.torsoL - 1, f.torsoTop + 1, 1, m.torsoH - 2, clothDark);
        }
        img.line(f.torsoR, f.torsoTop + 1, int(hx), int(hy), cloth, 2);
        drawWeapon(img, m, m.weapon, hx, hy, wp);
        // The hand is set after the weapon so that it closes over the grip.
        img.set(int(hx), int(hy), m.skin[3]);
    }
    // Needs the complete figure, weapon included, since shapes added afterwards would have no
    // outline.
    img.outline(pal::kOutline);
    return img;
}

// Reuses the idle standing figure: dulls and darkens it, turns it by a quarter and lays it on the
// ground.
Image drawFallen(const FigureModel& m) {
    Pose p;
    p.view = View::Right;
    Image stand = drawFigure(m, p);
    stand.greyscale(0.25f);
    stand.brighten(-0.25f);
    Image lying = stand.rotated90();
    int bx, by, bw, bh;
    Image out(kFigureGrid, kFigureGrid);
    if (lying.opaqueBounds(bx, by, bw, bh)) {
        // Centres the visible part and puts its lowest row on 25, the foot row of a standing
        // figure. With bx = 3 and bw = 20, ox is 1 and the body fills columns 4 to 23. A picture
        // without opaque pixels gives an empty grid.
        int ox = (kFigureGrid - bw) / 2 - bx, oy = (kFigureGrid - 2) - (by + bh);
        out.draw(lying, ox, oy);
    }
    // Closed eyes: a small cross where the face now lies.
    return out;
}

// Layers a dark rounded frame, a shaded tile and the enlarged top of the front view. The size has
// to exceed 4, or the two borders of at least 2 pixels leave no room for the tile.
Image drawPortrait(const FigureModel& m, int size, bool dark, Color tile) {
    Image out(size, size);
    int border = std::max(2, size / 25);
    out.fillRoundRect(0, 0, size, size, border * 2, pal::kOutline);
    Image inner(size - 2 * border, size - 2 * border);
    inner.ditherGradient(0, 0, inner.width(), inner.height(),
                         {mix(tile, pal::kWhite, 0.25f), tile, mix(tile, pal::kOutline, 0.35f)});
    out.draw(inner, border, border);
    Pose p;
    p.view = View::Front;
    Image fig = drawFigure(m, p);
    if (dark) {
        // Recolours by reference before cropping and scaling. Transparent pixels are skipped so
        // that the tile still shows around the silhouette.
        for (Color& c : fig.pixels())
            if (c.a) c = pal::kInk;
    }
    // Head and shoulders: the upper part of the figure, scaled to fill the tile.
    int bx, by, bw, bh;
    if (!fig.opaqueBounds(bx, by, bw, bh)) return out;
    // Keeps at most the top 17 rows, counted from the highest visible pixel, so a tall hat leaves
    // less of the body in view.
    int cropH = std::min(bh, 17);
    Image crop = fig.cropped(bx, by, bw, cropH);
    // The largest whole factor that fits both ways, and at least 1. For size 100 the border is 4
    // and 92 pixels remain; a crop of 20 x 17 gives min(4, 5) = 4, so 80 x 68, placed at x 10 and
    // y 28 to stand on the lower border.
    int scale = std::max(1, std::min((size - 2 * border) / bw, (size - 2 * border) / cropH));
    Image big = crop.scaled(scale);
    out.draw(big, (size - big.width()) / 2, size - border - big.height());
    return out;
}

namespace {

// Reach of each party kind, in kind order (kind = n - 1).
constexpr int kRange[40] = {170, 200, 110, 130, 80,  150, 70,  80,  140, 120, 120, 40,  70,  80,
                            160, 260, 220, 160, 190, 300, 260, 200, 70,  230, 60,  160, 50,  100,
                            50,  160, 320, 150, 280, 110, 115, 150, 260, 200, 120, 130};

struct Cast {
    FigureModel hero, heroine, keeper, endingBoss;
    std::vector<FigureModel> party, special;
};

// Starts each character from its seeded model and then overwrites chosen fields; whatever is not
// assigned keeps its seeded value. Overrides skip the colour checks in makeFigure, so trim, accent
// and cloth have to be kept apart by hand.
Cast buildCast() {
    Cast c;
    // Every field the drawing code reads is assigned below, so the hero's look does not depend on
    // the seed.
    c.hero = makeFigure("hero", 30);
    c.hero.skin = pal::kSkin;
    c.hero.hair = pal::kBrown;
    c.hero.cloth = pal::kBlue;
    c.hero.trim = pal::kYellow;
    c.hero.accent = pal::kCyan;
    c.hero.legs = pal::kSlate;
    c.hero.weapon = Weapon::Sword;
    c.hero.headwear = Headwear::None;
    c.hero.outfit = Outfit::Tunic;
    c.hero.cape = false;
    c.hero.wings = c.hero.tail = false;
    c.hero.scarf = true;
    c.hero.hairStyle = 4;
    // Heights 2 and 1 alternate from the centre, so the tips that drawHair adds on even columns
    // stand on the tall ones.
    const uint8_t heroHair[8] = {2, 1, 2, 1, 2, 1, 0, 0};
    std::copy(heroHair, heroHair + 8, c.hero.hairMask);
    c.hero.headRx = 5.6f;
    c.hero.headRy = 5.0f;
    c.hero.torsoW = 7;
    c.hero.torsoH = 6;
    c.hero.legLen = 4;
    c.hero.eye = pal::kBlue[1];

    // Torso size and leg length are not set below and still come from the seed.
    c.heroine = makeFigure("heroine", 200);
    c.heroine.skin = pal::kSkin;
    c.heroine.hair = pal::kPink;
    c.heroine.cloth = pal::kCream;
    c.heroine.trim = pal::kMagenta;
    c.heroine.accent = pal::kPink;
    c.heroine.legs = pal::kCream;
    c.heroine.weapon = Weapon::Wand;
    c.heroine.headwear = Headwear::Bow;
    c.heroine.outfit = Outfit::Dress;
    c.heroine.cape = c.heroine.wings = c.heroine.tail = c.heroine.scarf = false;
    c.heroine.hairStyle = 2;
    const uint8_t heroineHair[8] = {1, 1, 1, 1, 0, 0, 0, 0};
    std::copy(heroineHair, heroineHair + 8, c.heroine.hairMask);
    c.heroine.headRx = 5.4f;
    c.heroine.headRy = 5.0f;
    c.heroine.eye = pal::kMagenta[1];

    c.keeper = makeFigure("keeper", 100);
    c.keeper.headwear = Headwear::Wizard;
    c.keeper.outfit = Outfit::Robe;
    c.keeper.cloth = pal::kViolet;
    c.keeper.trim = pal::kYellow;
    c.keeper.weapon = Weapon::Orb;
    c.keeper.accent = pal::kYellow;

    c.endingBoss = makeFigure("final-boss", 280);
    c.endingBoss.headwear = Headwear::Horns;
    c.endingBoss.outfit = Outfit::Robe;
    c.endingBoss.cape = true;
    c.endingBoss.cloth = pal::kSlate;
    c.endingBoss.trim = pal::kRed;
    c.endingBoss.accent = pal::kViolet;
    c.endingBoss.weapon = Weapon::Staff;
    c.endingBoss.skin = pal::kGrey;
    c.endingBoss.eye = pal::kRed[3];

    for (int n = 1; n <= 40; ++n) {
        char key[16];
        // The text is the seed, so the zero padding matters: "unit-7" would seed a different
        // figure from "unit-07".
        std::snprintf(key, sizeof key, "unit-%02d", n);
        c.party.push_back(makeFigure(key, kRange[n - 1]));
    }
    // back() means the model pushed last, so the overrides must directly follow their own
    // push_back.
    c.special.push_back(makeFigure("special-1", 80));
    c.special.back().weapon = Weapon::Hammer;
    c.special.back().headwear = Headwear::Ears;
    c.special.back().cloth = pal::kOrange;
    c.special.back().accent = pal::kOrange;
    c.special.push_back(makeFigure("special-2", 160));
    c.special.back().weapon = Weapon::Book;
    c.special.back().headwear = Headwear::Wizard;
    c.special.back().outfit = Outfit::Robe;
    c.special.back().cloth = pal::kTeal;
    c.special.back().accent = pal::kTeal;
    return c;
}

// The local static is built on the first call, and the language makes that initialisation
// thread-safe. It is const from then on, so the references returned below stay valid while the
// program runs.
const Cast& cast() {
    static const Cast c = buildCast();
    return c;
}

}  // namespace

const FigureModel& heroModel() { return cast().hero; }
const FigureModel& heroineModel() { return cast().heroine; }
// Numbers outside 1 to 40 are clamped rather than rejected: 0 gives the first kind and 99 the
// last.
const FigureModel& partyModel(int n) { return cast().party[size_t(std::clamp(n, 1, 40) - 1)]; }
const FigureModel& specialModel(int n) { return cast().special[size_t(std::clamp(n, 1, 2) - 1)]; }
const FigureModel& keeperModel() { return cast().keeper; }
const FigureModel& endingBossModel() { return cast().endingBoss; }
// Clamps like partyModel, so both answer for the same kind. Reads the table directly and does not
// build the cast.
int partyRange(int n) { return kRange[std::clamp(n, 1, 40) - 1]; }

}  // namespace assetgen

// Emblems: the small symbols of icons, menu tabs and badges, each drawn on a 20 x 20 grid from
// a few shapes in the palette, with a highlight and the dark outline.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "PixelFont.h"

namespace assetgen {

namespace {

using namespace pal;

// The three discs shrink by one pixel of radius each, and the inner two shift half a pixel up and
// left, which leaves a thicker dark rim at lower right. The last disc has radius r - 2, so r must
// stay above 2; the smallest coin drawn here uses 3, giving an inner radius of 1.
void coin(Image& g, float cx, float cy, float r) {
    g.fillCircle(cx, cy, r, kYellow[1]);
    g.fillCircle(cx - 0.5f, cy - 0.5f, r - 1, kYellow[2]);
    g.fillCircle(cx - 0.5f, cy - 0.5f, r - 2, kYellow[3]);
    // Stamps a short vertical mark just left of centre, scaled with the coin. For cy 10 and r 7 it
    // starts at row int(6.5) = 6 and is 7 tall, so it covers rows 6 to 12.
    g.fillRect(int(cx) - 1, int(cy - r / 2), 1, int(r), kYellow[1]);
    g.set(int(cx - r / 2), int(cy - r / 2), kYellow[4]);
}

// The size s is half the width and half the height. The whole outline is filled with the middle
// shade first, then three facets are painted over it; the lower left and upper right facets are
// simply what remains of that base. With centre 10, 10 and s 7, the flat top runs from x 6.5 to
// 13.5 at y 3, the widest line is at y 7.9 and the tip is at y 17.
void gem(Image& g, float cx, float cy, float s, const Ramp& r) {
    g.fillPolygon({cx - s, cy - s * 0.3f, cx - s * 0.5f, cy - s, cx + s * 0.5f, cy - s, cx + s, cy - s * 0.3f, cx, cy + s}, r[2]);
    g.fillPolygon({cx - s, cy - s * 0.3f, cx - s * 0.5f, cy - s, cx, cy - s * 0.3f}, r[4]);
    g.fillPolygon({cx, cy - s * 0.3f, cx + s, cy - s * 0.3f, cx, cy + s}, r[1]);
    g.fillPolygon({cx - s * 0.5f, cy - s, cx + s * 0.5f, cy - s, cx, cy - s * 0.3f}, r[3]);
}

// Walks ten corners around the centre, alternating the outer radius ro on even steps with the
// inner radius ri on odd ones. A small ri against ro gives thin spikes, as in Sparkle with 8 and
// 2.
void star(Image& g, float cx, float cy, float ro, float ri, Color c) {
    std::vector<float> xy;
    for (int i = 0; i < 10; ++i) {
        // Angles are in radians: the start of -1.5708 is a quarter turn back, which points up
        // because y grows downwards, and 0.6283 is a tenth of a turn. For centre 10, 10.5 and ro
        // 8.5 the first corner is therefore at 10, 2.
        float a = -1.5708f + i * 0.6283f;
        float r = i % 2 ? ri : ro;
        xy.push_back(cx + std::cos(a) * r);
        xy.push_back(cy + std::sin(a) * r);
    }
    g.fillPolygon(xy, c);
}

void heart(Image& g, float cx, float cy, float s, const Ramp& r) {
    g.fillCircle(cx - s * 0.5f, cy - s * 0.25f, s * 0.55f, r[2]);
    g.fillCircle(cx + s * 0.5f, cy - s * 0.25f, s * 0.55f, r[2]);
    g.fillPolygon({cx - s * 1.05f, cy - s * 0.1f, cx + s * 1.05f, cy - s * 0.1f, cx, cy + s}, r[2]);
    g.fillCircle(cx - s * 0.6f, cy - s * 0.4f, s * 0.22f, r[4]);
}

// The shackle is a full ring, centred at y 8 with outer radius 5. The body starts at row 9 and
// must be painted after it to hide the lower half.
void lockShape(Image& g) {
    g.ring(10, 8, 3, 5, kGrey[3]);
    g.fillRect(4, 9, 12, 9, kYellow[2]);
    g.fillRect(4, 9, 12, 2, kYellow[3]);
    g.fillRect(9, 12, 2, 4, kOutline);
}

// x and y are the centre of the head, not a corner. The body hangs 3 pixels below that, 7 wide and
// 6 tall, so a figure at 10, 9 has its body on rows 12 to 17.
void person(Image& g, float x, float y, const Ramp& r) {
    g.fillCircle(x, y, 2.5f, kSkin[3]);
    g.fillRoundRect(int(x) - 3, int(y) + 3, 7, 6, 2, r[2]);
}

}  // namespace

// Each case paints back to front on a fresh 20 by 20 image, so the order of calls within a case
// decides what stays visible. Cases that break go on to the shared outline step at the end; a
// value without a case of its own gets the plain grey disc from default.
Image emblem(Emblem e) {
    Image g(20, 20);
    switch (e) {
        case Emblem::Sword:
            g.line(4, 15, 14, 5, kGrey[4], 2);
            g.line(5, 15, 15, 5, kGrey[2], 1);
            g.fillRect(14, 3, 3, 3, kGrey[4]);
            g.line(3, 11, 8, 16, kYellow[2], 2);
            g.line(2, 18, 5, 15, kBrown[2], 2);
            break;
        case Emblem::Shield:
            g.fillPolygon({3, 3, 17, 3, 17, 10, 10, 18, 3, 10}, kBlue[2]);
            g.fillPolygon({5, 5, 10, 5, 10, 15, 5, 10}, kBlue[3]);
            g.fillRect(9, 4, 2, 12, kYellow[3]);
            g.fillRect(4, 8, 12, 2, kYellow[3]);
            break;
        case Emblem::Heart: heart(g, 10, 10, 7, kRed); break;
        case Emblem::Boot:
            g.fillRect(6, 3, 6, 10, kRed[2]);
            g.fillRect(6, 3, 2, 10, kRed[3]);
            g.fillRoundRect(6, 11, 11, 5, 2, kRed[2]);
            g.fillRect(6, 16, 12, 2, kWhite);
            g.line(1, 7, 4, 7, kWhite);
            g.line(2, 10, 4, 10, kWhite);
            break;
        case Emblem::Coin: coin(g, 10, 10, 7); break;
        case Emblem::Coins:
            coin(g, 7, 12, 5);
            coin(g, 13, 12, 5);
            // Painted last so that the upper coin overlaps the two lower ones.
            coin(g, 10, 7, 5);
            break;
        case Emblem::Gem: gem(g, 10, 10, 7, kCyan); break;
        case Emblem::Gems:
            gem(g, 6, 12, 4.5f, kCyan);
            gem(g, 14, 12, 4.5f, kMagenta);
            gem(g, 10, 7, 4.5f, kLime);
            break;
        case Emblem::Potion:
            g.fillRect(8, 2, 4, 5, kCream[3]);
            g.fillRect(7, 2, 6, 1, kBrown[2]);
            g.fillCircle(10, 12, 6, kCream[4]);
            // The liquid is smaller than the glass circle and sits low in it, leaving a pale rim
            // all round and an empty space above.
            g.fillEllipse(10, 13.5f, 5, 4, kMagenta[3]);
            g.set(7, 10, kWhite);
            break;
        case Emblem::Book:
            g.fillRect(3, 4, 14, 13, kRed[2]);
            // The page block is two rows shorter than the cover, so red still shows on rows 15 and
            // 16 as the cover's lower edge.
            g.fillRect(5, 4, 12, 11, kPaper);
            g.fillRect(3, 4, 2, 13, kRed[1]);
            for (int y = 7; y < 14; y += 2) g.fillRect(7, y, 8, 1, kGrey[3]);
            break;
        case Emblem::Star: star(g, 10, 10.5f, 8.5f, 3.8f, kYellow[3]); break;
        case Emblem::Hourglass:
            g.fillRect(4, 2, 12, 2, kBrown[3]);
            g.fillRect(4, 16, 12, 2, kBrown[3]);
            // One polygon makes both bulbs: the corners run down the right side, through the
            // two-pixel waist at y 10, and back up the left. Reordering them would make the edges
            // cross.
            g.fillPolygon({5, 4, 15, 4, 11, 10, 15, 16, 5, 16, 9, 10}, kCyan[4]);
            g.fillPolygon({7, 6, 13, 6, 10, 9}, kYellow[3]);
            g.fillPolygon({10, 11, 14, 16, 6, 16}, kYellow[3]);
            break;
        case Emblem::Bolt:
            g.fillPolygon({12, 1, 4, 11, 9, 11, 7, 19, 16, 8, 11, 8, 13, 1}, kYellow[3]);
            g.fillPolygon({12, 1, 6, 10, 9, 10}, kYellow[4]);
            break;
        case Emblem::Flame:
            g.fillPolygon({10, 1, 16, 10, 15, 16, 10, 19, 5, 16, 4, 10, 7, 7, 8, 11}, kOrange[3]);
            g.fillPolygon({10, 8, 13, 13, 12, 17, 8, 17, 7, 13}, kYellow[3]);
            break;
        case Emblem::ArrowUp:
            g.fillPolygon({10, 1, 18, 10, 13, 10, 13, 19, 7, 19, 7, 10, 2, 10}, kLime[3]);
            g.fillRect(8, 10, 2, 8, kLime[4]);
            break;
        case Emblem::Fist:
            g.fillRoundRect(4, 6, 12, 10, 3, kSkin[3]);
            for (int x = 5; x < 16; x += 3) g.fillRect(x, 6, 1, 4, kSkin[1]);
            g.fillRect(4, 14, 12, 4, kRed[2]);
            g.fillRect(2, 9, 3, 4, kSkin[2]);
            break;
        case Emblem::Crown:
            g.fillPolygon({2, 6, 6, 10, 10, 3, 14, 10, 18, 6, 16, 15, 4, 15}, kYellow[3]);
            g.fillRect(4, 14, 12, 3, kYellow[2]);
            g.set(10, 9, kRed[3]);
            g.set(6, 12, kCyan[3]);
            g.set(14, 12, kCyan[3]);
            break;
        case Emblem::Key:
            g.ring(6, 7, 2, 4.5f, kYellow[3]);
            g.fillRect(9, 9, 8, 2, kYellow[3]);
            g.line(9, 9, 15, 15, kYellow[3], 2);
            g.fillRect(13, 14, 2, 4, kYellow[2]);
            g.fillRect(15, 12, 2, 3, kYellow[2]);
            break;
        case Emblem::Scroll:
            g.fillRect(4, 4, 12, 12, kPaper);
            g.fillRect(3, 2, 14, 3, kTan[3]);
            g.fillRect(3, 15, 14, 3, kTan[3]);
            for (int y = 7; y < 14; y += 2) g.fillRect(6, y, 8, 1, kBrown[2]);
            break;
        case Emblem::Chest:
        case Emblem::RedChest: {
            // Both chests come from the same picture and differ only in the flag, which is true
            // for Chest and false for RedChest. Taking one pixel from each 4 by 4 block, at offset
            // 1, reads up to 77, 61 and so stays inside 80 by 64. The 16 sampled rows land on rows
            // 3 to 18.
            Image c = chestImage(0, e == Emblem::Chest);
            // chestImage is 80 x 64 (4x); sample it down to the grid.
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 20; ++x) g.set(x, y + 3, c.at(x * 4 + 1, y * 4 + 1));
            // Returns straight away, so the shared outline at the end is not applied to the
            // sampled chest.
            return g;
        }
        case Emblem::Ticket:
            g.fillRect(2, 5, 16, 10, kOrange[3]);
            g.fillRect(2, 5, 16, 2, kOrange[4]);
            for (int y = 6; y < 15; y += 2) g.set(12, y, kOrange[1]);
            // The clear circles are centred on the ticket's left and right edges, so each removes
            // a half-round notch. They must come before the outline, which then follows the
            // notches.
            g.fillCircle(2, 10, 2, kClear);
            g.fillCircle(17.5f, 10, 2, kClear);
            star(g, 7, 10, 3, 1.3f, kWhite);
            break;
        case Emblem::Bag:
        case Emblem::Purse:
            // Bag and Purse share one shape and differ only in the colour ramp picked here and on
            // the neck below.
            g.fillEllipse(10, 13, 7, 5.5f, e == Emblem::Bag ? kTan[2] : kPink[2]);
            g.fillPolygon({6, 7, 14, 7, 12, 4, 8, 4}, e == Emblem::Bag ? kTan[3] : kPink[3]);
            g.fillRect(7, 7, 6, 1, kBrown[1]);
            coin(g, 10, 13, 3);
            break;
        case Emblem::Ring:
            g.ring(10, 12, 4, 6.5f, kYellow[3]);
            // Repaints only the outer pixel of the band in a second shade, since the full band
            // spans radius 4 to 6.5.
            g.ring(10, 12, 5.5f, 6.5f, kYellow[2]);
            gem(g, 10, 5, 3, kMagenta);
            break;
        case Emblem::Tower:
            g.fillRect(6, 5, 8, 14, kGrey[3]);
            g.fillRect(6, 5, 2, 14, kGrey[4]);
            // Battlements at x 5, 8, 11 and 14, each 2 wide, which leaves one empty column between
            // neighbours. They end at row 4, right above the wall.
            for (int x = 5; x < 16; x += 3) g.fillRect(x, 3, 2, 2, kGrey[3]);
            g.fillRect(9, 8, 2, 3, kYellow[4]);
            g.fillRect(8, 15, 4, 4, kBrown[1]);
            break;
        case Emblem::Clover: {
            const float leaf[4][2] = {{6.5f, 7}, {13.5f, 7}, {6.5f, 13}, {13.5f, 13}};
            for (const auto& l : leaf) g.fillCircle(l[0], l[1], 3.6f, kGreen[3]);
            // The disc also closes a gap: the centre is about 4.6 away from each leaf's centre,
            // while the leaves have a radius of only 3.6.
            g.fillCircle(10, 10, 2, kGreen[4]);
            g.line(12, 13, 16, 19, kGreen[1], 1);
            break;
        }
        case Emblem::Skull:
            g.fillCircle(10, 9, 7, kPaper);
            g.fillRect(6, 13, 8, 5, kPaper);
            g.fillCircle(7, 9, 2, kInk);
            g.fillCircle(13, 9, 2, kInk);
            g.fillRect(8, 16, 1, 2, kInk);
            g.fillRect(11, 16, 1, 2, kInk);
            break;
        case Emblem::Wing:
            g.fillPolygon({3, 15, 5, 6, 12, 2, 18, 3, 15, 8, 17, 9, 13, 13, 14, 14, 8, 17}, kWhite);
            g.line(6, 12, 14, 5, kCyan[3]);
            break;
        case Emblem::Bell:
            g.fillPolygon({10, 2, 15, 7, 16, 14, 18, 16, 2, 16, 4, 14, 5, 7}, kYellow[3]);
            g.fillRect(6, 7, 2, 7, kYellow[4]);
            g.fillCircle(10, 17.5f, 2, kYellow[1]);
            break;
        case Emblem::Eye:
            g.fillEllipse(10, 10, 8, 5, kWhite);
            g.fillCircle(10, 10, 3.5f, kBlue[2]);
            g.fillCircle(10, 10, 1.6f, kInk);
            g.set(8, 8, kWhite);
            break;
        case Emblem::Whistle:
            g.fillCircle(12, 12, 5, kGrey[4]);
            g.fillRect(2, 7, 10, 5, kGrey[4]);
            g.fillRect(2, 7, 10, 2, kWhite);
            g.fillCircle(12, 12, 2, kGrey[2]);
            g.line(14, 7, 18, 2, kRed[3]);
            break;
        case Emblem::Cup:
            g.fillRoundRect(3, 7, 11, 10, 3, kCream[4]);
            // The ring overlaps the body's right side in the same colour, so only its outer part
            // reads as a handle.
            g.ring(15, 11, 1.5f, 3, kCream[4]);
            g.fillRect(4, 8, 9, 2, kGreen[3]);
            g.line(7, 2, 6, 5, kWhite);
            g.line(10, 2, 11, 5, kWhite);
            break;
        case Emblem::Pig:
            g.fillEllipse(10, 11, 8, 6, kPink[3]);
            g.fillPolygon({4, 7, 6, 3, 8, 6}, kPink[2]);
            g.fillEllipse(16, 12, 2, 2, kPink[2]);
            g.set(12, 9, kInk);
            g.fillRect(8, 5, 4, 1, kOutline);
            g.fillRect(5, 16, 2, 3, kPink[2]);
            g.fillRect(12, 16, 2, 3, kPink[2]);
            break;
        case Emblem::Megaphone:
            g.fillPolygon({3, 8, 8, 8, 17, 3, 17, 17, 8, 12, 3, 12}, kRed[3]);
            g.fillRect(3, 8, 5, 4, kWhite);
            g.fillRect(5, 12, 2, 5, kGrey[2]);
            break;
        case Emblem::Headband:
            g.fillCircle(10, 11, 7, kSkin[3]);
            g.fillRect(3, 6, 14, 3, kRed[3]);
            g.fillPolygon({15, 7, 19, 5, 19, 11}, kRed[2]);
            g.fillRect(6, 12, 2, 2, kInk);
            g.fillRect(12, 12, 2, 2, kInk);
            break;
        case Emblem::Flag:
        case Emblem::Pennant:
            g.fillRect(3, 2, 2, 17, kBrown[2]);
            // The pole above is common to both; only the cloth differs.
            if (e == Emblem::Flag) {
                g.fillRect(5, 3, 12, 8, kBlue[3]);
                star(g, 11, 7, 3, 1.3f, kWhite);
            } else {
                g.fillPolygon({5, 3, 18, 7, 5, 11}, kRed[3]);
                g.fillPolygon({5, 3, 18, 7, 5, 6}, kRed[4]);
            }
            break;
        case Emblem::Bubble:
            g.ring(10, 10, 6, 8, kCyan[3]);
            g.fillCircle(10, 10, 6, faded(kCyan[4], 0.5f));
            g.fillRect(6, 5, 3, 2, kWhite);
            break;
        case Emblem::Stairs:
            // Each step starts 4 further right and 4 higher and is 4 narrower, so all four end at
            // the same right edge: i = 0 covers x 2 to 17 on rows 15 to 18, i = 3 covers x 14 to
            // 17 on rows 3 to 6.
            for (int i = 0; i < 4; ++i) g.fillRect(2 + i * 4, 15 - i * 4, 16 - i * 4, 4, i % 2 ? kTan[3] : kTan[2]);
            g.fillPolygon({14, 1, 18, 5, 16, 5, 16, 8, 12, 8, 12, 5, 10, 5}, kLime[3]);
            break;
        case Emblem::People:
            person(g, 6, 5, kBlue);
            person(g, 14, 5, kRed);
            // Drawn after the other two so that this figure stands in front.
            person(g, 10, 9, kGreen);
            break;
        case Emblem::Tag:
            g.fillPolygon({2, 10, 8, 3, 18, 3, 18, 17, 8, 17}, kRed[3]);
            g.fillCircle(7, 10, 1.5f, kWhite);
            g.line(11, 13, 15, 7, kWhite);
            break;
        case Emblem::Shirt:
            g.fillPolygon({6, 3, 14, 3, 19, 7, 16, 10, 15, 9, 15, 18, 5, 18, 5, 9, 4, 10, 1, 7}, kBlue[2]);
            g.fillPolygon({8, 3, 12, 3, 10, 7}, kWhite);
            g.fillRect(9, 8, 2, 9, kBlue[3]);
            break;
        case Emblem::Chalk:
            g.line(4, 16, 15, 5, kWhite, 3);
            g.line(3, 18, 6, 15, kPink[3], 3);
            g.fillCircle(16, 16, 2, kWhite);
            break;
        case Emblem::Clipboard:
            g.fillRect(4, 3, 12, 16, kBrown[3]);
            g.fillRect(5, 5, 10, 13, kPaper);
            g.fillRect(7, 2, 6, 3, kGrey[3]);
            // Three entries, at y 8, 11 and 14, each a small box with a line beside it.
            for (int y = 8; y < 17; y += 3) {
                g.fillRect(6, y, 2, 2, kGreen[2]);
                g.fillRect(9, y, 5, 1, kGrey[2]);
            }
            break;
        case Emblem::Gear:
            for (int k = 0; k < 8; ++k) {
                float ang = k * 0.785f;
                // Finds the centre of a tooth on a circle of radius 7.5, with 0.785 being about an
                // eighth of a turn. Rounding matters: tooth 5 works out at about x 4.7 and lands
                // on 5, opposite tooth 1 on 15, while plain truncation would give 4.
                int tx = int(std::lround(10 + std::cos(ang) * 7.5f)), ty = int(std::lround(10 + std::sin(ang) * 7.5f));
                g.fillRect(tx - 1, ty - 1, 3, 3, kGrey[3]);
            }
            g.fillCircle(10, 10, 6, kGrey[3]);
            g.fillCircle(9.5f, 9.5f, 4.5f, kGrey[4]);
            // The hub hole is cut last, because the two discs before it would fill it again.
            g.fillCircle(10, 10, 2.5f, kClear);
            break;
        case Emblem::Play:
            g.fillPolygon({5, 3, 17, 10, 5, 17}, kWhite);
            break;
        case Emblem::Share:
            g.line(5, 10, 14, 5, kWhite, 1);
            g.line(5, 10, 14, 15, kWhite, 1);
            g.fillCircle(5, 10, 3, kWhite);
            g.fillCircle(14, 5, 3, kWhite);
            g.fillCircle(14, 15, 3, kWhite);
            break;
        case Emblem::Trophy:
            g.fillPolygon({4, 3, 16, 3, 15, 9, 10, 12, 5, 9}, kYellow[3]);
            g.ring(4, 6, 1.5f, 3, kYellow[2]);
            g.ring(16, 6, 1.5f, 3, kYellow[2]);
            g.fillRect(9, 11, 2, 4, kYellow[2]);
            g.fillRect(6, 15, 8, 3, kBrown[2]);
            g.fillRect(6, 4, 2, 4, kYellow[4]);
            break;
        case Emblem::Album:
            g.fillRect(3, 2, 14, 16, kViolet[2]);
            g.fillRect(5, 4, 10, 8, kCream[4]);
            g.fillCircle(10, 8, 2.5f, kSkin[3]);
            g.fillRect(3, 2, 2, 16, kViolet[1]);
            break;
        case Emblem::Lock: lockShape(g); break;
        case Emblem::Check:
            g.line(3, 10, 8, 15, kLime[3], 3);
            g.line(8, 15, 17, 4, kLime[3], 3);
            break;
        case Emblem::Cross:
            g.line(4, 4, 15, 15, kWhite, 3);
            g.line(15, 4, 4, 15, kWhite, 3);
            break;
        case Emblem::Gift:
            g.fillRect(3, 8, 14, 10, kMagenta[2]);
            g.fillRect(2, 6, 16, 3, kMagenta[3]);
            g.fillRect(9, 6, 2, 12, kYellow[3]);
            g.ring(7, 4, 1, 2.5f, kYellow[3]);
            g.ring(13, 4, 1, 2.5f, kYellow[3]);
            break;
        case Emblem::Mail:
            g.fillRect(2, 5, 16, 11, kWhite);
            g.line(2, 5, 10, 11, kGrey[2]);
            g.line(17, 5, 10, 11, kGrey[2]);
            g.fillCircle(10, 11, 1.5f, kRed[3]);
            break;
        case Emblem::Cloud:
            g.fillCircle(7, 11, 4, kWhite);
            g.fillCircle(12, 9, 5, kWhite);
            g.fillCircle(15, 12, 3.5f, kWhite);
            g.fillRect(6, 12, 11, 4, kWhite);
            g.fillPolygon({10, 10, 13, 13, 11, 13, 11, 16, 9, 16, 9, 13, 7, 13}, kBlue[3]);
            break;
        case Emblem::Speaker:
            g.fillRect(3, 7, 4, 6, kWhite);
            g.fillPolygon({6, 7, 11, 3, 11, 17, 6, 13}, kWhite);
            g.ring(11, 10, 3.5f, 4.5f, kWhite);
            g.ring(11, 10, 6, 7, kWhite);
            // The rings are full circles, but only the waves on the right are wanted. This clears
            // columns 4 to 10 over the full height, which also wipes most of the speaker, so the
            // body is painted a second time below.
            g.fillRect(4, 0, 7, 20, kClear);
            g.fillRect(3, 7, 4, 6, kWhite);
            g.fillPolygon({6, 7, 11, 3, 11, 17, 6, 13}, kWhite);
            break;
        case Emblem::Question: {
            // Doubling the glyph to 10 by 14 and offsetting it by 5 and 3 centres it on the grid.
            // Only pixels with some alpha are copied, and the first four rows, which are the
            // glyph's top two, get the lighter yellow.
            Image q = pixelGlyph('?').scaled(2);  // 10 x 14
            for (int y = 0; y < q.height(); ++y)
                for (int x = 0; x < q.width(); ++x)
                    if (q.at(x, y).a) g.set(x + 5, y + 3, y < 4 ? kYellow[4] : kYellow[3]);
            break;
        }
        case Emblem::Photo:
            g.fillRect(2, 3, 16, 14, kWhite);
            g.fillRect(3, 4, 14, 10, kCyan[3]);
            g.fillPolygon({3, 14, 8, 8, 12, 12, 14, 10, 17, 14}, kGreen[2]);
            g.fillCircle(14, 7, 1.5f, kYellow[4]);
            break;
        case Emblem::Gacha:
            g.fillCircle(10, 8, 6, faded(kCyan[4], 0.7f));
            g.fillCircle(8, 9, 2, kRed[3]);
            g.fillCircle(12, 7, 2, kYellow[3]);
            g.fillCircle(11, 11, 2, kGreen[3]);
            // The base is painted after the dome and balls because it must cover the dome's lower
            // edge, which reaches down to y 14.
            g.fillRect(4, 12, 12, 7, kRed[2]);
            g.fillRect(8, 14, 4, 3, kGrey[4]);
            break;
        case Emblem::Cards:
            g.fillRect(3, 4, 9, 13, kBlue[3]);
            g.fillRect(8, 3, 9, 13, kWhite);
            // 12.5, 9.5 is the exact middle of the white front card, which starts at 8, 3 and
            // measures 9 by 13.
            heart(g, 12.5f, 9.5f, 3, kRed);
            break;
        case Emblem::Moon:
            g.fillCircle(10, 10, 7, kYellow[3]);
            // The clear circle is offset up and right and reaches past the yellow disc's edge, so
            // what remains is an open crescent on the lower left.
            g.fillCircle(13, 8, 6, kClear);
            break;
        case Emblem::Sparkle:
            star(g, 10, 10, 8, 2, kYellow[4]);
            g.fillCircle(10, 10, 2, kWhite);
            break;
        case Emblem::Menu:
            // Gives three bars, at y 4, 9 and 14, with two empty rows between them.
            for (int y = 4; y < 16; y += 5) g.fillRect(3, y, 14, 3, kWhite);
            break;
        default: g.fillCircle(10, 10, 6, kGrey[3]); break;
    }
    // Must stay after all the painting, so that the dark edge follows the final silhouette,
    // including the parts cut away with the clear colour.
    g.outline(kOutline);
    return g;
}

// Size is a wish, not a guarantee: only whole factors are used, so the result is a multiple of the
// 20-pixel grid. Adding 8 before the division moves up to the next factor from 12 pixels past a
// multiple: 31 gives 39 / 20 = 1, while 32 gives 40 / 20 = 2 and so a 40-pixel emblem. Sizes below
// 12 would give 0, which the maximum lifts to 1.
Image emblemAt(Emblem e, int size) {
    Image g = emblem(e);
    return g.scaled(std::max(1, (size + 8) / 20));
}

}  // namespace assetgen

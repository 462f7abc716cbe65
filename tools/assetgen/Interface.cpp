// The interface frames without words: the header bar, the skill bar, the footer and its menus,
// portraits, icons, pop-up frames, the gacha, album and video panels, the story pieces, and the
// plain picture files. Frames that carry words are drawn per language in Words.cpp.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Art.h"
#include "Catalogue.h"
#include "Figures.h"
#include "PixelFont.h"
#include "Rng.h"
#include "UiKit.h"

namespace assetgen {

namespace {

using namespace pal;

// The format must take exactly one int. Text beyond 95 characters is cut off, and the result is
// copied out before buf goes away.
std::string fmt(const char* f, int a) {
    char buf[96];
    std::snprintf(buf, sizeof buf, f, a);
    return buf;
}
std::string fmt2(const char* f, int a, int b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, f, a, b);
    return buf;
}

// ---- Shared pieces ------------------------------------------------------------------------

// The album's pages: a violet frame around light paper, on which its black numbers, names and
// descriptions read.
Image albumFrame(int w, int h) {
    Image img = uiPanel(w, h, kViolet);
    constexpr int inset = 16;  // the panel's rim and inner outline
    Image paper((w - 2 * inset) / kUiScale, (h - 2 * inset) / kUiScale);
    paper.ditherGradient(0, 0, paper.width(), paper.height(), {kCream[4], kCream[3]});
    Image fine = paper.scaled(kUiScale);
    for (int y = 0; y < fine.height(); ++y)
        for (int x = 0; x < fine.width(); ++x)
            if (img.at(x + inset, y + inset).a) img.set(x + inset, y + inset, fine.at(x, y));
    return img;
}

// An emblem button: round or square tile with the emblem in the middle.
Image emblemTile(int size, const Ramp& ramp, Emblem e, bool dark = false, bool round = false) {
    // The emblem takes seven tenths of the tile: a 100-pixel tile gets a 70-pixel emblem and a
    // last offset of -2. Below a size of 40 the integer division makes that offset 0.
    Image img = round ? uiRoundButton(size, ramp) : uiTile(size, ramp);
    Image em = emblemAt(e, size * 7 / 10);
    drawCentred(img, em, 0, -size / 40);
    // Runs after the emblem is in place, so the darkening reaches the finished tile and not just
    // its background.
    if (dark) uiDarken(img);
    return img;
}

Image redBadge(int size, const char* mark) {
    // The label scale grows with the badge, 28 and 40 both giving 2; the max keeps it at 1 or more
    // for sizes under 14.
    Image img = uiRoundButton(size, kRed);
    Image t = pixelLabel(mark, std::max(1, size / 14), kWhite, kOutline);
    drawCentred(img, t);
    return img;
}

// A quest room's token: a small tile with its emblem high up, room below for "done/size".
Image roomToken(const Ramp& ramp, Emblem e, bool dark) {
    Image img = uiTile(60, ramp);
    drawCentred(img, emblemAt(e, 28), 0, -10);
    if (dark) uiDarken(img);
    return img;
}

// A horizontal rule with gold ends.
Image rule(int w, int h) {
    // Drawn at half size and doubled, so odd sizes lose a pixel. A 500 x 6 rule is a 250 x 3 grid
    // whose gold ends come out 6 pixels wide.
    Image g(w / 2, h / 2);
    g.fillRect(0, 0, w / 2, h / 2, kTan[3]);
    g.fillRect(0, h / 2 - 1, w / 2, 1, kTan[1]);
    g.fillRect(0, 0, 3, h / 2, kYellow[3]);
    g.fillRect(w / 2 - 3, 0, 3, h / 2, kYellow[3]);
    return g.scaled(2);
}

// A framed illustration: a scene in a box (sky, ground, a figure or object).
Image vignette(int w, int h, const std::string& seed, Emblem e, const Ramp& sky) {
    int gw = w / 4, gh = h / 4;
    Image g(gw, gh);
    g.fillRect(0, 0, gw, gh, kOutline);
    Image in(gw - 2, gh - 2);
    in.ditherGradient(0, 0, in.width(), in.height(), {sky[4], sky[3], sky[2]});
    Rng r(seed);
    int ground = in.height() * 2 / 3;
    for (int x = 0; x < in.width(); ++x) {
        int top = ground + int(std::sin(x * 0.2f + r.range(0.0f, 0.3f)) * 1.5f);
        in.fillRect(x, top, 1, in.height() - top, kGreen[2]);
        in.set(x, top, kGreen[3]);
    }
    for (int k = 0; k < 3; ++k) {
        int cx = r.range(4, in.width() - 5), cy = r.range(3, ground / 2);
        in.fillEllipse(float(cx), float(cy), 4, 1.5f, kWhite);
    }
    g.draw(in, 1, 1);
    // Emblem::Count: a bare landscape, for words to be written over.
    if (e != Emblem::Count) {
        Image em = emblem(e).scaled(std::max(1, std::min(gw, gh) / 28));
        g.draw(em, (gw - em.width()) / 2, gh - em.height() - 2);
    }
    return g.scaled(4);
}

// Packs the arguments into a pose and enlarges after drawing, so one figure pixel becomes a square
// of scale x scale. Callers name only what differs from a standing figure; the defaults stand for
// no step, no surprise, lowered arms and a negative attack value.
Image figureImage(const FigureModel& m, View view, int scale, int step = 0, bool surprised = false,
                  bool armsUp = false, float attack = -1.0f) {
    Pose p;
    p.view = view;
    p.step = step;
    p.surprised = surprised;
    p.armsUp = armsUp;
    p.attack = attack;
    return drawFigure(m, p).scaled(scale);
}

// A speech bubble with a tail at the bottom left (or right), or near the middle when `centred`.
Image speechBubble(int w, int h, bool right, Color body, bool centred = false) {
    int gw = w / 2, gh = h / 2;
    Image g(gw, gh);
    int tail = 8;
    g.fillRoundRect(1, 1, gw - 2, gh - tail - 2, 6, body);
    // Centred tails sit a little right of the middle: the skits place their bubbles a little
    // left of the speaker.
    float tx = centred ? (right ? gw * 0.62f : gw * 0.56f) : right ? gw * 0.78f : gw * 0.22f;
    const float tip = centred ? 4.0f : 8.0f;
    g.fillPolygon({tx - 6, float(gh - tail - 3), tx + 6, float(gh - tail - 3), tx + (right ? tip : -tip), float(gh - 2)}, body);
    g.fillRect(4, 3, gw - 8, 1, kWhite);
    g.outline(kOutline);
    return g.scaled(2);
}

// A progress bar track and its fill.
Image gauge(int w, int h, const Ramp& fill, bool filled) {
    int gw = w / 2, gh = h / 2;
    Image g(gw, gh);
    // The dark shell is the same for both states, so a filled and an empty gauge of equal size
    // line up exactly. Capping the radius at half the height keeps low bars from being cut away.
    g.fillRoundRect(0, 0, gw, gh, std::min(3, gh / 2), kOutline);
    if (filled) {
        g.fillRoundRect(1, 1, gw - 2, gh - 2, std::min(2, gh / 2), fill[2]);
        // The highlight takes a third of the inner height, at least one row: a 16-pixel gauge has
        // 8 grid rows, 6 of them inside, and so 2 bright ones.
        g.fillRect(2, 1, gw - 4, std::max(1, (gh - 2) / 3), fill[4]);
        g.fillRect(2, gh - 2, gw - 4, 1, fill[1]);
    } else {
        g.fillRoundRect(1, 1, gw - 2, gh - 2, std::min(2, gh / 2), kInk);
        g.fillRect(2, gh - 2, gw - 4, 1, mix(kInk, kWhite, 0.15f));
    }
    return g.scaled(2);
}

// A downward pointer with a symbol (the header's floor markers).
Image pointer(const Ramp& r, Emblem e) {
    Image g(14, 18);
    g.fillRoundRect(0, 0, 14, 13, 4, r[2]);
    // Starts at row 12, inside the rounded body that ends there, so the point joins it without a
    // gap.
    g.fillPolygon({4, 12, 10, 12, 7, 17}, r[2]);
    g.fillRect(2, 1, 10, 2, r[3]);
    Image em = emblem(e);
    // Shrink the 20 x 20 emblem to 10 x 10 by sampling.
    Image small(10, 10);
    // Takes the second pixel of each pair, 1, 3, up to 19, so the last sample still lies inside
    // the 20-pixel emblem.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) small.set(x, y, em.at(x * 2 + 1, y * 2 + 1));
    g.draw(small, 2, 2);
    g.outline(kOutline);
    return g.scaled(2);
}

// The index wraps round the palette, so callers can step through it with sums such as i * 3 + 1
// without knowing its length.
const Ramp& vivid(int i) { return kVivid[size_t(i) % kVivid.size()]; }

// ---- Catalogue helpers --------------------------------------------------------------------

Emblem trainingEmblem(int t) {
    // The index is used unchecked and must be 0..13, which is the range of the loop that draws the
    // training icons.
    static const Emblem e[14] = {Emblem::Stairs, Emblem::People, Emblem::Shield, Emblem::Tag,
                                 Emblem::RedChest, Emblem::Bag, Emblem::Eye, Emblem::Star,
                                 Emblem::Clipboard, Emblem::Boot, Emblem::Heart, Emblem::Sword,
                                 Emblem::Fist, Emblem::Bolt};
    return e[t];
}
Emblem skillEmblem(int k) {
    // One emblem per skill, index 0..7 without a check. skillRamp is indexed the same way, so the
    // two tables have to stay in step.
    static const Emblem e[8] = {Emblem::Megaphone, Emblem::Headband, Emblem::Coins, Emblem::Bell,
                                Emblem::Flag, Emblem::Bubble, Emblem::ArrowUp, Emblem::Pennant};
    return e[k];
}
Emblem itemEmblem(int i) {
    // Index 0..21, unchecked here; addIconFrames tests the range itself before calling. From 14
    // on, the entries follow the order of skillEmblem, except that 16 and 20 use another emblem.
    static const Emblem e[22] = {Emblem::Sword,  Emblem::Shirt,     Emblem::Boot,     Emblem::Whistle,
                                 Emblem::Bag,    Emblem::Chalk,     Emblem::Cup,      Emblem::Pig,
                                 Emblem::Purse,  Emblem::Ticket,    Emblem::Book,     Emblem::Ring,
                                 Emblem::Photo,  Emblem::Hourglass, Emblem::Megaphone, Emblem::Headband,
                                 Emblem::Purse,  Emblem::Bell,      Emblem::Flag,     Emblem::Bubble,
                                 Emblem::Key,    Emblem::Pennant};
    return e[i];
}
const Ramp& skillRamp(int k) {
    // Holds pointers to the palette's ramps, so the returned reference outlives the call and
    // nothing is copied. Skills 1 and 3 share red and are told apart by their emblems.
    static const Ramp* r[8] = {&kOrange, &kRed, &kYellow, &kRed, &kBlue, &kCyan, &kGreen, &kMagenta};
    return *r[k];
}

// The album's figure for index k: the hero, party kinds, and pictures of the towers.
Image albumPicture(int k, int size, bool dark) {
    // Index 0 is the hero and 1..36 are the party kinds of the same number. The test for 50 and
    // above must come before the chest pictures below, which take whatever is left.
    if (k == 0) return drawPortrait(heroModel(), size, dark, kBlue[2]);
    if (k >= 1 && k <= 36) return drawPortrait(partyModel(k), size, dark, vivid(k)[2]);
    // The party kinds go on after the gap: 50..53 map to 37..40. The background colour still
    // follows k, not the shifted number.
    if (k >= 50) return drawPortrait(partyModel(k - 13), size, dark, vivid(k)[2]);
    // 37..49: pictures found in chests, a monster of a tower in its frame.
    Image img = drawPortrait(heroModel(), size, false, towerWall((k - 37) % 12)[2]);
    // The portrait serves only for its border here: this panel, set in by 4 pixels, covers the
    // figure in the middle. The portrait is asked for undarkened because darkening follows at the
    // end, once the monster is in.
    Image inner(size - 8, size - 8);
    inner.ditherGradient(0, 0, inner.width(), inner.height(),
                         {towerAccent((k - 37) % 12)[4], towerWall((k - 37) % 12)[2]});
    img.draw(inner, 4, 4);
    // Steps through the monsters by three and stays within 1..36: k = 38 gives 4 and k = 48 gives
    // 34. The second argument alternates between 1 and 0 with odd and even k.
    Image mob = monsterImage(((k - 37) * 3) % 36 + 1, k % 2);
    int bx, by, bw, bh;
    mob.opaqueBounds(bx, by, bw, bh);
    // Cutting away the clear margin first lets drawFitted scale the visible monster to the box
    // rather than its empty surroundings.
    Image crop = mob.cropped(bx, by, bw, bh);
    Image fitted(size - 16, size - 16);
    fitted.drawFitted(crop, 0, 0, fitted.width(), fitted.height());
    img.draw(fitted, 8, 8);
    // Moves each visible pixel 85 percent towards the ink colour, leaving a faint shape. Clear
    // pixels are skipped, since mixing would also give them a share of the ink's alpha.
    if (dark)
        for (Color& c : img.pixels())
            if (c.a) c = mix(c, kInk, 0.85f);
    return img;
}

}  // namespace

void addInterfaceFrames(Catalogue& cat) {
    // ---- Header bar ----
    cat.frame("top", "bg_head_X.png", [] {
        // A stone parapet: brick body, gold trim, a dark well along the bottom for the gauge.
        constexpr int gw = 320, gh = 85;
        Image g(gw, gh);
        g.ditherGradient(0, 0, gw, gh, {kIndigo[2], kIndigo[1], kIndigo[0]});
        for (int y = 4; y < gh - 22; y += 6)
            for (int x = ((y / 6) % 2) * 6; x < gw; x += 12) {
                g.fillRect(x, y, 12, 1, faded(kIndigo[0], 0.55f));
                g.fillRect(x, y - 5, 1, 5, faded(kIndigo[0], 0.45f));
            }
        g.fillRect(0, gh - 22, gw, 2, kYellow[2]);
        g.fillRect(0, gh - 22, gw, 1, kYellow[4]);
        g.fillRect(0, gh - 20, gw, 20, kInk);
        g.fillRect(0, gh - 2, gw, 2, kOutline);
        for (int x = 8; x < gw; x += 48) {
            g.fillRect(x, gh - 23, 4, 4, kYellow[3]);
            g.set(x, gh - 23, kYellow[4]);
        }
        g.fillRect(0, 0, 2, gh, kOutline);
        g.fillRect(gw - 2, 0, 2, gh, kOutline);
        return g.scaled(2);
    });
    cat.frame("top", "stage_gauge.png", [] { return gauge(400, 16, kLime, false); });
    cat.frame("top", "stage_gauge_on.png", [] { return gauge(400, 16, kLime, true); });
    cat.frame("top", "stage_boss.png", [] { return emblemTile(28, kRed, Emblem::Skull, false, true); });
    cat.frame("top", "stage_boss_clear.png", [] { return emblemTile(28, kGreen, Emblem::Check, false, true); });
    cat.frame("top", "now.png", [] { return pointer(kYellow, Emblem::Star); });
    cat.frame("top", "now_box.png", [] { return pointer(kBlue, Emblem::Chest); });
    cat.frame("top", "now_save.png", [] { return pointer(kGreen, Emblem::Flag).flippedH().rotated90().rotated90(); });
    for (int t = 0; t < 12; ++t)
        cat.frame("top", fmt("stage_%02d.png", t + 1), [t] {
            Image img = uiTile(44, towerWall(t));
            Image n = pixelLabel(std::to_string(t + 1), 2, kWhite, kOutline);
            drawCentred(img, n);
            return img;
        });
    // The diamond count sits in the header's top row between the gacha button and the tower's
    // name: a small pill, the gem on its left and room for four digits on its right.
    // The pill is drawn in the picture's lower half: the count is laid 15 points below the
    // picture's centre, and the invisible button over it hangs from that centre.
    cat.frame("top", "bg_badge.png", [] {
        Image img(88, 60);
        Image pill = uiPill(88, 30, kInk, kCyan[2]);
        pill.draw(emblemAt(Emblem::Gem, 26), 2, 2);
        img.draw(pill, 0, 30);
        return img;
    });
    cat.frame("top", "bg_money.png", [] {
        Image img = uiPill(300, 50, kInk, kYellow[2]);
        return img;
    });
    cat.frame("top", "btn_menu.png", [] { return emblemTile(56, kSlate, Emblem::Gear, false, true); });

    // ---- Skill bar ----
    // The bar holds the hero panel, two rows of skills up to +470 and the video button at +545
    // above its bottom edge (+440 on a tablet, whose skills sit on one paged row).
    for (int w : {640, 768})
        cat.frame("top", w == 640 ? "bg_top.png" : "bg_top_ipad.png", [w] {
            Image img = uiPanel(w, w == 640 ? 600 : 500, kBlue, true);
            return img;
        });
    for (int k = 0; k < 8; ++k) {
        cat.frame("support", fmt("btn_support_%02d.png", k), [k] { return emblemTile(72, skillRamp(k), skillEmblem(k), false, true); });
        cat.frame("support", fmt("dark_support_%02d.png", k), [k] { return emblemTile(72, skillRamp(k), skillEmblem(k), true, true); });
        cat.frame("support", fmt("active_support_%02d.png", k), [k] {
            Image g(40, 40);
            g.ring(20, 20, 16, 19, skillRamp(k)[4]);
            g.ring(20, 20, 14, 16, faded(skillRamp(k)[3], 0.6f));
            return g.scaled(2);
        });
        int frames = (k == 0 || k == 5) ? 5 : 4;
        for (int f = 0; f < frames; ++f)
            cat.frame("support", fmt2("active_support_%02d_%02d.png", k, f), [k, f, frames] {
                Image g(44, 44);
                float t = float(f) / frames;
                for (int s = 0; s < 6; ++s) {
                    float a = t * 6.283f + s * 1.047f;
                    float rr = 17 + 2 * std::sin(a * 2);
                    g.fillCircle(22 + std::cos(a) * rr, 22 + std::sin(a) * rr, 2.2f - (s % 2) * 0.8f, skillRamp(k)[4]);
                    g.set(int(22 + std::cos(a) * rr), int(22 + std::sin(a) * rr), kWhite);
                }
                g.outline(faded(skillRamp(k)[1], 0.8f));
                return g.scaled(2);
            });
        cat.frame("support", fmt("support_cutin_%02d.png", k), [k] {
            // A banner that sweeps across with the hero and the skill's emblem.
            Image g(160, 40);
            g.fillPolygon({12, 2, 160, 2, 148, 38, 0, 38}, skillRamp(k)[2]);
            g.fillPolygon({12, 2, 160, 2, 158, 8, 10, 8}, skillRamp(k)[3]);
            for (int x = 20; x < 150; x += 9) g.line(x, 34, x + 8, 10, faded(skillRamp(k)[4], 0.5f));
            Image hero = figureImage(heroModel(), View::Right, 1, 0, false, true);
            g.draw(hero, 24, 6);
            Image em = emblem(skillEmblem(k)).scaled(1);
            g.draw(em, 96, 10);
            g.outline(kOutline);
            return g.scaled(4);
        });
        cat.frame("support", fmt("support_%02d.png", k), [k] { return emblemTile(100, skillRamp(k), skillEmblem(k)); });
        cat.frame("support", fmt("support_dark_%02d.png", k), [k] { return emblemTile(100, skillRamp(k), skillEmblem(k), true); });
    }
    cat.frame("support", "support_lock.png", [] { return emblemTile(72, kGrey, Emblem::Lock, false, true); });
    cat.frame("top", "btn_movie_off.png", [] { return emblemTile(80, kRed, Emblem::Play, false, true); });
    cat.frame("top", "btn_share_off.png", [] { return emblemTile(80, kCyan, Emblem::Share, false, true); });
    cat.frame("top", "btn_album_off.png", [] { return emblemTile(80, kViolet, Emblem::Album, false, true); });
    cat.frame("achiv", "btn_ach_off.png", [] { return emblemTile(80, kYellow, Emblem::Trophy, false, true); });
    cat.frame("top", "batch_new.png", [] {
        Image img = uiPill(52, 28, kRed[3], kRed[4]);
        drawCentred(img, pixelLabel("NEW", 1, kWhite, kOutline).scaled(2));
        return img;
    });
    cat.frame("top", "batch_share.png", [] { return redBadge(28, "!"); });
    cat.frame("achiv", "batch_ach.png", [] { return redBadge(28, "!"); });
    // The trophy beside each achievement's name.
    cat.frame("achiv", "trophy_get.png", [] { return emblemTile(60, kYellow, Emblem::Trophy, false, true); });

    // ---- Footer and menus ----
    // A footer panel: its list reaches 660 above the panel's bottom, the title and the close
    // button stand above that.
    cat.frame("game", "bg_menu.png", [] { return uiPanel(640, 700, kSlate, false); });
    static const Emblem kTabs[5] = {Emblem::People, Emblem::Sword, Emblem::Star, Emblem::Bag, Emblem::Gem};
    static const Ramp* kTabRamps[5] = {&kBlue, &kOrange, &kMagenta, &kGreen, &kCyan};
    for (int i = 0; i < 5; ++i)
        for (int on = 0; on < 2; ++on)
            cat.frame("game", fmt(on ? "btn_menu_%02d_on.png" : "btn_menu_%02d_off.png", i + 1),
                      [i, on] {
                          Image img = uiButton(120, 110, on ? *kTabRamps[i] : kSlate);
                          Image em = emblemAt(kTabs[i], 80);
                          drawCentred(img, em, 0, -4);
                          if (!on) img.brighten(-0.1f);
                          return img;
                      });
    cat.frame("ui", "btn_close.png", [] { return emblemTile(60, kRed, Emblem::Cross, false, true); });
    // A plain button that carries its words as a label (the save notice's).
    cat.frame("ui", "btn_notice.png", [] { return uiButton(300, 72, kTeal); });
    cat.frame("game", "bg_badge_shop.png", [] { return redBadge(40, "!"); });
    cat.frame("game", "hero_number.png", [] {
        Image img = uiPill(80, 40, kInk, kBlue[3]);
        return img;
    });
    cat.frame("game", "btn_gacha.png", [] { return emblemTile(100, kPink, Emblem::Gacha, false, true); });
    cat.frame("quest", "_quest/icon_quest.png", [] { return emblemTile(90, kTan, Emblem::Scroll, false, true); });
    cat.frame("training", "flame_chara.png", [] { return uiRow(600, 140, kBlue); });
    cat.frame("training", "flame_skill.png", [] { return uiRow(600, 140, kIndigo); });
    cat.frame("training", "flame_reset.png", [] { return uiRow(600, 140, kRed); });

    // ---- Portraits ----
    cat.frame("char0", "chara_00.png", [] { return drawPortrait(heroModel(), 110, false, kBlue[2]); });
    for (int n = 1; n <= 40; ++n) {
        cat.frame(n <= 20 ? "char0" : "char1", fmt("chara_%02d.png", n), [n] { return drawPortrait(partyModel(n), 110, false, vivid(n)[2]); });
        cat.frame(n <= 20 ? "char0" : "char1", fmt("chara_dark_%02d.png", n), [n] { return drawPortrait(partyModel(n), 110, true, kGrey[1]); });
    }
    for (int s = 1; s <= 2; ++s) {
        cat.frame("char1", fmt("chara_sp%d.png", s), [s] { return drawPortrait(specialModel(s), 110, false, kYellow[2]); });
        cat.frame("char1", fmt("chara_dark_sp%d.png", s), [s] { return drawPortrait(specialModel(s), 110, true, kGrey[1]); });
    }
    cat.frame("gacha", "chara_gacha.png", [] { return figureImage(keeperModel(), View::Front, 6); });

    // ---- Icons ----
    for (int t = 0; t < 14; ++t)
        cat.frame("training", fmt("training_%02d.png", t), [t] { return emblemTile(100, vivid(t * 5), trainingEmblem(t)); });
    for (int i = 0; i < 22; ++i) {
        cat.frame("item", fmt("item_%02d.png", i), [i] { return emblemTile(100, vivid(i * 3 + 1), itemEmblem(i)); });
        cat.frame("item", fmt("item_dark_%02d.png", i), [i] { return emblemTile(100, vivid(i * 3 + 1), itemEmblem(i), true); });
        cat.frame("gacha", fmt("gacya_item_%02d.png", i), [i] {
            Image img(140, 140);
            Image glow(70, 70);
            glow.fillCircle(35, 35, 33, faded(kYellow[4], 0.35f));
            glow.fillCircle(35, 35, 26, faded(kYellow[4], 0.5f));
            img.draw(glow.scaled(2), 0, 0);
            drawCentred(img, emblemTile(100, vivid(i * 3 + 1), itemEmblem(i)));
            return img;
        });
    }
    cat.frame("item", "item_reset.png", [] { return emblemTile(100, kRed, Emblem::Tower); });
    cat.frame("shop", "icon_shop_00.png", [] { return emblemTile(100, kCyan, Emblem::Gem); });
    cat.frame("shop", "dd/icon_shop_01.png", [] { return emblemTile(100, kCyan, Emblem::Gems); });
    cat.frame("shop", "dd/icon_shop_06.png", [] { return emblemTile(100, kMagenta, Emblem::Gems); });
    cat.frame("shop", "dd/icon_shop_07.png", [] { return emblemTile(100, kYellow, Emblem::Chest); });

    // ---- Tutorial ----
    cat.frame("game", "bg_tutorial_X.png", [] {
        // The guide at the left of a dark notice panel. The game writes the step's text in white
        // over the panel's right part, from 90 points below the picture's top; the top 50 points
        // stay clear but for the guide's head, as the box may rest a little above the screen.
        Image img(520, 280);
        img.draw(uiPanel(520, 228, kPink, false), 0, 52);
        Image guide = figureImage(heroineModel(), View::Front, 5);
        int bx, by, bw, bh;
        if (guide.opaqueBounds(bx, by, bw, bh)) guide = guide.cropped(bx, by, bw, bh);
        img.draw(guide, 96 - guide.width() / 2, 262 - guide.height());
        return img;
    });
    cat.frame("game", "tutorial_push.png", [] {
        Image g(40, 40);
        g.ring(20, 20, 14, 18, kPink[3]);
        g.ring(20, 20, 6, 9, kWhite);
        g.outline(kOutline);
        return g.scaled(2);
    });
    cat.frame("game", "tutorial_hand.png", [] {
        Image g(16, 18);
        g.fillRect(5, 0, 4, 10, kSkin[3]);
        g.fillRoundRect(3, 7, 12, 10, 3, kSkin[3]);
        g.fillRect(9, 7, 1, 4, kSkin[1]);
        g.fillRect(12, 7, 1, 4, kSkin[1]);
        g.fillRect(6, 1, 2, 2, kSkin[4]);
        g.outline(kOutline);
        return g.scaled(4);
    });

    // ---- Notices, clear, reset, rest ----
    cat.frame("rest", "bg_popup_top.png", [] { return uiPanel(600, 80, kGreen, false); });
    cat.frame("rest", "bg_popup_mini.png", [] { return uiPanel(560, 420, kIndigo); });
    // The language choice: the small pop-up made taller by the English button and its gap.
    cat.frame("rest", "bg_popup_lang.png", [] { return uiPanel(560, 420 + 64 + 12, kIndigo); });
    cat.frame("rest", "result_badge.png", [] {
        // The first-clear tag: a gem at its left; the game writes the diamonds on its right.
        Image img = uiPill(96, 40, kRed[2], kYellow[3]);
        Image gem = emblemAt(Emblem::Gem, 36);
        img.draw(gem, 6, (img.height() - gem.height()) / 2);
        return img;
    });
    cat.frame("rest", "flame_reset_new.png", [] { return uiRow(560, 200, kRed); });
    cat.frame("rest", "badge.png", [] { return redBadge(40, "!"); });
    cat.frame("ui", "bg_popup.png", [] { return uiPanel(560, 640, kIndigo); });
    for (int f = 0; f < 8; ++f)
        cat.frame("rest", fmt("break_%02d.png", f), [f] {
            // The tower's seal cracking and falling apart.
            Image g(30, 30);
            float t = f / 7.0f;
            Rng r("break");
            for (int k = 0; k < 9; ++k) {
                int px = (k % 3) * 8 + 3, py = (k / 3) * 8 + 3;
                float dx = (px - 12) * t * 0.5f + r.range(-1.0f, 1.0f) * t * 3;
                float dy = (py - 12) * t * 0.3f + t * t * 12 * (0.5f + (k % 3) * 0.3f);
                Color c = mix(kGrey[3], kGrey[2], float(k % 2));
                if (dy + py < 29) g.fillRect(int(px + dx), int(py + dy), 7, 7, f == 0 ? kGrey[3] : c);
            }
            if (f > 0 && f < 4) g.line(4, 4 + f * 3, 26, 26 - f * 2, kOutline);
            g.outline(kOutline);
            return g.scaled(2);
        });
    cat.frame("rest", "ed_update.png", [] { return vignette(400, 200, "ed-update", Emblem::Tower, kViolet); });
    cat.frame("ui", "line.png", [] { return rule(500, 6); });
    cat.frame("rest", "mail_ed_image.png", [] { return vignette(300, 200, "mail-ed", Emblem::Mail, kCyan); });
    cat.frame("rest", "skit/popup_img.png", [] { return vignette(400, 220, "popup", Emblem::Tower, kIndigo); });

    // ---- Bonus buttons ----
    // The video button hangs from behind the header on two cords, so that sliding down by its
    // own height brings the sign out below the header and the gacha button.
    cat.frame("game", "alert_movie.png", [] {
        Image img(84, 210);
        for (int x : {20, 61}) {
            img.fillRect(x, 0, 3, 130, kTan[1]);
            img.fillRect(x + 1, 0, 1, 130, kTan[3]);
        }
        img.draw(emblemTile(84, kRed, Emblem::Play, false, true), 0, 126);
        return img;
    });
    for (int f = 0; f < 6; ++f)
        cat.frame("game", fmt("bonus_%02d.png", f), [f] {
            Image img(100, 100);
            if (f == 0) {
                img = uiRoundButton(100, kPink);
                return img;
            }
            // 01..03: a gift bobbing; 04/05: the trade offer (coins in and out).
            Emblem e = f >= 4 ? Emblem::Coins : Emblem::Gift;
            Image em = emblemAt(e, 80);
            static const int kBob[6] = {0, 0, 4, 8, 0, 4};
            int bob = kBob[f];
            img.draw(em, 10, 10 - bob);
            if (f == 5) img.draw(emblemAt(Emblem::Sparkle, 40), 60, 0);
            return img;
        });

    // ---- Quest panel ----
    cat.frame("quest", "_quest/quest_imege.png", [] { return vignette(520, 112, "quest", Emblem::Count, kCyan); });
    cat.frame("quest", "_quest/quest_line.png", [] { return rule(500, 6); });
    // Room tokens: five share a 422-point page, their counts written over the lower part.
    cat.frame("quest", "_quest/quest.png", [] { return roomToken(kTan, Emblem::Scroll, false); });
    cat.frame("quest", "_quest/quest_lock.png", [] { return roomToken(kGrey, Emblem::Lock, true); });
    cat.frame("quest", "_quest/quest_select.png", [] { return roomToken(kYellow, Emblem::Scroll, false); });
    cat.frame("ui", "back.png", [] { return uiArrow(48, 64, true); });
    cat.frame("ui", "next.png", [] { return uiArrow(48, 64, false); });
    cat.frame("quest", "bg_trade.png", [] { return uiPanel(560, 420, kTeal); });
    cat.frame("cloudsave", "cloud_save/bg_code_dialog.png", [] {
        Image img = uiPanel(560, 400, kCyan);
        img.draw(emblemAt(Emblem::Cloud, 60), 20, 20);
        return img;
    });

    // ---- Log-in bonus and trade ----
    cat.frame("loginBonus", "bg_popup_login_bonus.png", [] {
        Image img = uiPanel(540, 500, kOrange);
        return img;
    });
    cat.frame("loginBonus", "bg_popup_movie.png", [] { return uiPanel(560, 560, kRed); });
    cat.frame("loginBonus", "bonus_image.png", [] { return vignette(300, 200, "bonus", Emblem::Gift, kPink); });
    // "Hide for today": a check box, its words stand beside it.
    cat.frame("loginBonus", "btn_hidden.png", [] {
        Image g(24, 24);
        g.fillRoundRect(0, 0, 24, 24, 3, kOutline);
        g.fillRoundRect(2, 2, 20, 20, 2, kCream[4]);
        g.fillRect(3, 3, 18, 2, kWhite);
        Image img = g.scaled(2);
        drawCentred(img, emblemAt(Emblem::Check, 34));
        return img;
    });
    // The mark after a number of diamonds: one small diamond, the same in every language.
    cat.frame("loginBonus", "txt_unit.png", [] { return emblemAt(Emblem::Gem, 40); });
    cat.frame("loginBonus", "bonus_get_image.png", [] { return vignette(300, 200, "bonus-get", Emblem::Coins, kYellow); });

    // ---- Settings ----
    cat.frame("setting", "bg_setting.png", [] { return uiPanel(600, 800, kSlate); });
    cat.frame("setting", "mail_image.png", [] { return vignette(200, 140, "mail", Emblem::Mail, kBlue); });
    cat.frame("setting", "sound_gauge.png", [] { return gauge(360, 20, kCyan, false); });
    cat.frame("setting", "sound_gauge_on.png", [] { return gauge(360, 20, kCyan, true); });
    cat.frame("setting", "sound_cursor.png", [] { return uiRoundButton(36, kYellow); });
    // The reminders switch: a lit track with the knob at the right, or a grey one with it left.
    for (bool on : {true, false})
        cat.frame("setting", on ? "btn_switch_on.png" : "btn_switch_off.png", [on] {
            Image g(44, 24);
            g.fillRoundRect(0, 0, 44, 24, 12, kOutline);
            g.fillRoundRect(2, 2, 40, 20, 10, on ? kGreen[3] : kGrey[1]);
            g.fillRect(8, 4, 28, 2, on ? kGreen[4] : kGrey[2]);
            const float knob = on ? 32.0f : 12.0f;
            g.fillCircle(knob, 12, 9, kOutline);
            g.fillCircle(knob, 12, 7.5f, kWhite);
            g.fillCircle(knob - 2, 10, 3, kCream[4]);
            return g.scaled(2);
        });
    cat.frame("ui", "black_1px.png", [] { return Image(1, 1, rgb(0x000000)); });
    cat.frame("setting", "review_image.png", [] { return vignette(240, 140, "review", Emblem::Star, kYellow); });

    // ---- Gacha ----
    // The diamonds the player holds stand beside it in the machine's pop-ups.
    cat.frame("gacha", "gacha_badge.png", [] { return emblemTile(44, kCyan, Emblem::Gem, false, true); });
    cat.frame("gacha", "effect.png", [] {
        Image g(100, 100);
        for (int k = 0; k < 16; ++k) {
            float a = k * 0.3927f;
            float a2 = a + 0.12f;
            g.fillPolygon({50, 50, 50 + std::cos(a) * 60, 50 + std::sin(a) * 60, 50 + std::cos(a2) * 60, 50 + std::sin(a2) * 60},
                          faded(k % 2 ? kYellow[4] : kWhite, 0.7f));
        }
        g.fillCircle(50, 50, 14, faded(kWhite, 0.9f));
        return g.scaled(4);
    });
    cat.frame("gacha", "bg_white.png", [] { return Image(64, 64, kWhite); });
    // Sized for the skits' text: 235 wide with 15 on each side, four lines, and the tail.
    // The skits stand the speaker under the bubble's middle, so the tail points there.
    cat.frame("select", "skit/talk.png", [] { return speechBubble(266, 130, false, kWhite, true); });
    cat.frame("select", "skit/talk2.png", [] { return speechBubble(266, 130, true, kCream[4], true); });

    // ---- Album ----
    for (int k = 0; k <= 53; ++k) {
        cat.frame("album", fmt("list/%02d.png", k), [k] { return albumPicture(k, 110, false); });
        cat.frame("album", fmt("list/%02d_dark.png", k), [k] { return albumPicture(k, 110, true); });
        cat.frame("album", fmt("plof/%02d.png", k), [k] { return albumPicture(k, 280, false); });
    }
    for (int s = 1; s <= 2; ++s) {
        cat.frame("album", fmt("list/sp%d.png", s), [s] { return drawPortrait(specialModel(s), 110, false, kYellow[2]); });
        cat.frame("album", fmt("list/sp%d_dark.png", s), [s] { return drawPortrait(specialModel(s), 110, true, kGrey[1]); });
        cat.frame("album", fmt("plof/sp%d.png", s), [s] { return drawPortrait(specialModel(s), 280, false, kYellow[2]); });
    }
    cat.frame("album", "frame_album.png", [] { return albumFrame(600, 860); });
    cat.frame("album", "bg_message.png", [] { return uiRow(460, 220, kCream); });

    // ---- Video panels ----
    cat.frame("movie", "movie_imege.png", [] { return vignette(300, 200, "movie", Emblem::Play, kRed); });
    cat.frame("movie", "movie_time_reset_imege.png", [] { return vignette(300, 200, "movie-time", Emblem::Hourglass, kCyan); });
    cat.frame("movie", "movie_skip_ticket.png", [] { return emblemAt(Emblem::Ticket, 64); });
    cat.frame("movie", "bg_popup_long.png", [] { return uiPanel(560, 760, kRed); });
    cat.frame("movie", "image_restart01.png", [] { return vignette(260, 180, "restart1", Emblem::Moon, kIndigo); });
    cat.frame("movie", "image_restart02.png", [] { return vignette(260, 180, "restart2", Emblem::Coins, kYellow); });

    // ---- Story ----
    cat.frame("select", "skit/heroine_front.png", [] { return figureImage(heroineModel(), View::Front, kUnitScale); });
    cat.frame("select", "skit/heroine_right.png", [] { return figureImage(heroineModel(), View::Right, kUnitScale); });
    for (int f = 0; f < 2; ++f) {
        cat.frame("select", fmt("skit/heroine_right_%02d.png", f), [f] { return figureImage(heroineModel(), View::Right, kUnitScale, f ? -1 : 1); });
        cat.frame("select", fmt("skit/boss_right_%02d.png", f), [f] { return figureImage(endingBossModel(), View::Right, kUnitScale, f ? -1 : 1); });
    }
    cat.frame("select", "skit/boss_front.png", [] { return figureImage(endingBossModel(), View::Front, kUnitScale); });
    cat.frame("select", "skit/boss_right.png", [] { return figureImage(endingBossModel(), View::Right, kUnitScale); });
    cat.frame("select", "skit/00_skit_00.png", [] { return figureImage(heroModel(), View::Front, kUnitScale, 0, true); });
    cat.frame("select", "skit/00_skit_01.png", [] { return figureImage(heroModel(), View::Front, kUnitScale, 0, false, true); });
    for (int f = 0; f < 4; ++f)
        cat.frame("select", fmt("skit/00_skit_03_%02d.png", f), [f] {
            return figureImage(heroModel(), View::Right, kUnitScale, f % 2 ? 1 : -1, false, f >= 2);
        });
    // A key, a scroll, the bookworm's book (story 13) and the Council's chest.
    static const Emblem kSkitItems[4] = {Emblem::Key, Emblem::Scroll, Emblem::Book, Emblem::Chest};
    for (int i = 2; i <= 5; ++i)
        cat.frame("select", fmt("skit/skit_item_%02d.png", i), [i] { return emblemAt(kSkitItems[i - 2], 80); });
    cat.frame("select", "skit/skit_aitem_04.png", [] {
        Image img = emblemAt(Emblem::Ring, 80);
        img.draw(emblemAt(Emblem::Sparkle, 40), 40, 0);
        return img;
    });
    cat.frame("select", "skit/skit_item_05_open.png", [] {
        Image c = chestImage(6, true);
        return c;
    });
    cat.frame("select", "skit/35_skit_00.png", [] { return figureImage(partyModel(35), View::Front, kUnitScale, 0, true); });
    cat.frame("select", "skit/35_skit_01.png", [] { return figureImage(partyModel(35), View::Front, kUnitScale, 0, false, true); });
    cat.frame("char1", "21_skit.png", [] { return figureImage(partyModel(21), View::Front, kUnitScale, 0, false, true); });
    cat.frame("select", "skit/logo_1.5.png", [] {
        Image img = uiPanel(400, 200, kYellow);
        Image t = pixelLabel("1.5", 8, kYellow[4], kOutline);
        drawCentred(img, t);
        return img;
    });
    cat.frame("select", "skit/ed_1.5.png", [] { return vignette(500, 300, "ed-1.5", Emblem::Crown, kOrange); });
}

// Icons whose names come from the quest list, and the reward icons it is known to use.
void addIconFrames(Catalogue& cat, const std::vector<std::string>& questIconPaths) {
    // Starts with the names that are always wanted; names from the quest list are added only when
    // not yet present. The search covers the growing list, so repeats inside the quest list are
    // dropped as well.
    std::vector<std::string> paths = {"reward_coin", "reward_ticket"};
    for (int i = 0; i < 22; ++i) paths.push_back(fmt("reward_item_%02d", i));
    for (const std::string& p : questIconPaths)
        if (std::find(paths.begin(), paths.end(), p) == paths.end()) paths.push_back(p);
    for (const std::string& p : paths) {
        // The name is captured by value, because paths is gone once this function returns.
        cat.frame("quest", "_quest/" + p + ".png", [p] {
            // Star, tan and -1 are only starting values. The ramp is a copy, not a reference, so
            // that the branches can replace it without writing into the palette.
            Emblem e = Emblem::Star;
            Ramp ramp = kTan;
            int item = -1;
            // Known names are tried first. reward_item_07 reads as item 7 and gets ramp 22, the
            // same as its item icon; reward_item_30 is out of range and falls through. Names left
            // over pick an emblem by hash, taken modulo the number of emblems, and keep the tan
            // ramp.
            if (p == "reward_coin") e = Emblem::Coins, ramp = kYellow;
            else if (p == "reward_ticket") e = Emblem::Ticket, ramp = kOrange;
            else if (std::sscanf(p.c_str(), "reward_item_%d", &item) == 1 && item >= 0 && item < 22)
                e = itemEmblem(item), ramp = vivid(item * 3 + 1);
            else e = Emblem(hashName(p) % uint64_t(Emblem::Count));
            return emblemTile(90, ramp, e);
        });
    }
}

// Registers pictures that stand on their own and so carry no group, only a path.
void addPictureFiles(Catalogue& cat) {
    cat.picture("black.png", [] { return Image(800, 1400, rgb(0x000000)); });
    cat.picture("black_1px.png", [] { return Image(1, 1, rgb(0x000000)); });
    // Without a fill colour a new picture is clear, so this is one transparent pixel, unlike the
    // black one above.
    cat.picture("none.png", [] { return Image(1, 1); });
    cat.picture("Ads/none.png", [] { return Image(1, 1); });
    cat.picture("Ads/btn_ad_cross_promotion_close.png", [] { return emblemTile(60, kGrey, Emblem::Cross, false, true); });
    cat.picture("number/number_head_en.png", [] { return emblemAt(Emblem::Coin, 40); });
    cat.picture("number/number_skill_en.png", [] { return emblemAt(Emblem::Coin, 20); });
    // Character-map atlases: glyphs ',' '-' '.' '/' '0'..'9' in one row.
    cat.picture("number/number_coin_head.png", [] {
        // The codes from ',' (44) to '9' (57) are 14 in a row, so a character sits at (code - 44)
        // * 24: '0' starts at 96. Order and cell width must stay fixed for that sum to hold.
        Image atlas(24 * 14, 32);
        for (int i = 0; i < 14; ++i) {
            Image glyph = pixelGlyph(char(',' + i));  // 5 x 7
            // One column and one row more than the glyph, so that four times its size is exactly
            // one 24 x 32 atlas cell.
            Image cell(6, 8);
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 5; ++x)
                    if (glyph.at(x, y).a) cell.set(x, y, y < 3 ? kWhite : kYellow[4]);
            Image big = cell.scaled(4);  // 24 x 32, glyph 20 x 28 at the top left
            Image shifted(24, 32);
            // Drops the empty strip on the right and below and moves the glyph in by 2, which
            // leaves 2 clear pixels on all four sides for the outline.
            shifted.draw(big.cropped(0, 0, 20, 28), 2, 2);
            shifted.outline(kOutline, true);
            shifted.outline(kOutline, false);
            atlas.draw(shifted, i * 24, 0);
        }
        return atlas;
    });
    cat.picture("number/number_skill_shop_org.png", [] {
        // The same 14 characters in smaller cells: a 5 x 6 glyph doubled to 10 x 12, with one
        // clear pixel on each side for a single outline pass. Here '0' starts at 4 * 12 = 48.
        Image atlas(12 * 14, 14);
        for (int i = 0; i < 14; ++i) {
            char c = char(',' + i);
            Image glyph = pixelGlyph(c, GlyphSet::SmallDigits);
            Image cell(5, 6);
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 5; ++x)
                    if (glyph.at(x, y).a) cell.set(x, y, kWhite);
            Image big = cell.scaled(2);  // 10 x 12
            Image shifted(12, 14);
            shifted.draw(big, 1, 1);
            shifted.outline(kOutline, true);
            atlas.draw(shifted, i * 12, 0);
        }
        return atlas;
    });
    cat.picture("share.png", [] {
        // Two floors of the first towers, the hero facing a monster on each, and the title.
        Image img(640, 640, kInk);
        img.draw(towerPage(3, 640, 0), 0, 40);
        img.draw(towerPage(0, 640, 0), 0, 340);
        for (int f = 0; f < 2; ++f) {
            // The line the figures stand on, 252 rows below the top of each page: 292 for the
            // upper floor and 592 for the lower.
            int ground = 40 + 300 * f + 252;
            Image hero = figureImage(heroModel(), View::Right, kUnitScale, 0, false, false, f ? 0.6f : -1.0f);
            // Subtracting the picture's height puts its lower edge on the ground whatever the
            // figure's size. On the lower floor the hero stands 40 pixels further left and the
            // monster 40 further right.
            img.draw(hero, 150 - f * 40, ground - hero.height());
            Image mob = monsterImage(f ? 1 : 14, f).flippedH();
            // Set 8 pixels lower than the hero's picture relative to the same ground line.
            img.draw(mob, 380 + f * 40, ground - mob.height() + 8);
        }
        Image title = pixelLabel("QUENMOOR", 6, kYellow[4], kOutline);
        // Drawn after the floors because it reaches 16 rows into the upper page, which begins at
        // 40; being slightly transparent, it lets them show through. The title follows last,
        // centred in the band.
        Image band(640, 56, faded(kOutline, 0.85f));
        img.draw(band, 0, 0);
        img.draw(title, (640 - title.width()) / 2, (56 - title.height()) / 2);
        return img;
    });
}

}  // namespace assetgen

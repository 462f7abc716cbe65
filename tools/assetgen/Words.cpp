// Frames that carry words. Buttons and titles are drawn once per language sheet code: "ja"
// (English and Japanese share it, so it has short English words), "zh" (Traditional Chinese)
// and "sh" (Simplified Chinese), under the same names in each code's two sheets. The unit-word
// images of the two number types and the language choice buttons are common frames.
#include <cstdio>
#include <string>

#include "Art.h"
#include "Catalogue.h"
#include "PixelFont.h"
#include "Text.h"
#include "UiKit.h"

namespace assetgen {

namespace {

using namespace pal;

// Registers and paints the frames that hold lettering. The static table kWords describes one
// picture per row, and addWordFrames turns each row into three catalogue entries, one per language
// code, each with a small function that paints it later on request. That function calls
// drawWordFrame, which builds a background for the row's Look, adds an optional emblem, fits the
// words into the space left and darkens the result for Dark. Unit words and language buttons take
// the same deferred route into the "ui" and "setting" sheets. The painters may run on worker
// threads after addWordFrames has returned, so what they capture must outlive that call or be
// copied.
enum class Look { Button, Dark, Title, Stamp, Banner, Ribbon };

// A row holds plain pointers to string literals and to a ramp, so copying or pointing at it costs
// nothing. The two last members have defaults, which lets a row stop after the Simplified text.
// Values are matched by position, so a new member belongs at the end.
struct WordFrame {
    const char* name;
    Look look;
    int w, h;
    const Ramp* ramp;
    const char* en;
    const char* zh;  // Traditional
    const char* sh;  // Simplified
    // Count doubles as "no emblem". A row that sets leftHalf has to spell it out, since the icon
    // comes before it in the row.
    Emblem icon = Emblem::Count;  // drawn left of the words when set
    bool leftHalf = false;        // the words keep to the left half: a figure is drawn on the right
};

// Each row yields one frame in each of the three codes. A row named _dark repeats the size, ramp,
// words and emblem of the Button row above it, so the two differ just by the darkening; change
// them together. Row order does not decide the sheet, Look does.
const WordFrame kWords[] = {
    // Party, training, support, item menus
    {"btn_buy_lvup.png", Look::Button, 160, 80, &kOrange, "LV UP", "升級", "升级", Emblem::ArrowUp},
    {"btn_buy_lvup_dark.png", Look::Dark, 160, 80, &kOrange, "LV UP", "升級", "升级", Emblem::ArrowUp},
    {"btn_buy_chara.png", Look::Button, 160, 80, &kGreen, "HIRE", "招募", "招募", Emblem::People},
    {"btn_buy_chara_dark.png", Look::Dark, 160, 80, &kGreen, "HIRE", "招募", "招募", Emblem::People},
    {"btn_release.png", Look::Button, 160, 80, &kCyan, "LV DOWN", "降級", "降级"},
    {"btn_release_dark.png", Look::Dark, 160, 80, &kCyan, "LV DOWN", "降級", "降级"},
    {"btn_sipport.png", Look::Button, 160, 80, &kMagenta, "LEARN", "學習", "学习", Emblem::Star},
    {"btn_sipport_dark.png", Look::Dark, 160, 80, &kMagenta, "LEARN", "學習", "学习", Emblem::Star},
    {"btn_buy_reset.png", Look::Button, 160, 80, &kRed, "RESET", "重置", "重置", Emblem::Tower},
    {"btn_buy_reset_dark.png", Look::Dark, 160, 80, &kRed, "RESET", "重置", "重置", Emblem::Tower},
    {"btn_movie.png", Look::Button, 200, 80, &kRed, "VIDEO", "看影片", "看视频", Emblem::Play},
    {"btn_movie_dark.png", Look::Dark, 200, 80, &kRed, "VIDEO", "看影片", "看视频", Emblem::Play},
    {"btn_gacha_back.png", Look::Button, 180, 72, &kSlate, "BACK", "返回", "返回"},
    // Gacha
    {"bth_gacha_once.png", Look::Button, 220, 84, &kPink, "DRAW x1", "抽1次", "抽1次", Emblem::Gacha},
    {"bth_gacha_once_dark.png", Look::Dark, 220, 84, &kPink, "DRAW x1", "抽1次", "抽1次", Emblem::Gacha},
    {"btn_gacha_10_times.png", Look::Button, 220, 84, &kYellow, "DRAW x10", "抽10次", "抽10次", Emblem::Gacha},
    {"btn_gacha_10_times_dark.png", Look::Dark, 220, 84, &kYellow, "DRAW x10", "抽10次", "抽10次", Emblem::Gacha},
    {"bth_gacha_more.png", Look::Button, 220, 84, &kPink, "AGAIN", "再抽一次", "再抽一次"},
    {"bth_gacha_more_dark.png", Look::Dark, 220, 84, &kPink, "AGAIN", "再抽一次", "再抽一次"},
    {"btn_gacha_next.png", Look::Button, 220, 84, &kBlue, "NEXT", "下一個", "下一个"},
    {"btn_gacha_next_dark.png", Look::Dark, 220, 84, &kBlue, "NEXT", "下一個", "下一个"},
    // Quests and achievements
    // The quest rows draw the reward's picture on the right half of these.
    {"_quest/btn_get.png", Look::Button, 120, 60, &kGreen, "GET", "領取", "领取", Emblem::Count, true},
    {"_quest/btn_get_dark.png", Look::Dark, 120, 60, &kGreen, "GET", "領取", "领取", Emblem::Count, true},
    {"_quest/btn_got.png", Look::Dark, 120, 60, &kGrey, "DONE", "已領取", "已领取", Emblem::Count, true},
    {"_quest/btn_yes.png", Look::Button, 180, 72, &kGreen, "YES", "領取", "领取"},
    {"_quest/btn_no.png", Look::Button, 180, 72, &kSlate, "NO", "取消", "取消"},
    // The achievements write the diamonds on the right half of these.
    {"btn_get.png", Look::Button, 140, 64, &kGreen, "GET", "領取", "领取", Emblem::Count, true},
    {"btn_get_dark.png", Look::Dark, 140, 64, &kGreen, "GET", "領取", "领取", Emblem::Count, true},
    {"btn_yes_off.png", Look::Button, 200, 72, &kGreen, "OK", "確定", "确定"},
    {"btn_yes_on.png", Look::Button, 200, 72, &kLime, "OK", "確定", "确定"},
    {"btn_no_review_off.png", Look::Button, 200, 72, &kSlate, "NO", "取消", "取消"},
    {"btn_no_review_on.png", Look::Button, 200, 72, &kGrey, "NO", "取消", "取消"},
    // Log-in bonus, rating, settings
    {"received.png", Look::Stamp, 88, 44, &kRed, "GOT", "已領取", "已领取"},
    {"txt_login_reward.png", Look::Title, 200, 40, &kOrange, "REWARD", "獎勵", "奖励"},
    {"btn_get_login.png", Look::Button, 160, 72, &kGreen, "GET", "領取", "领取"},
    {"btn_evaluation_yes.png", Look::Button, 180, 64, &kGreen, "OK", "好的", "好的"},
    {"btn_evaluation_no.png", Look::Button, 180, 64, &kSlate, "NO", "還好", "还好"},
    {"btn_evaluation_mail_.png", Look::Button, 200, 60, &kBlue, "MAIL", "寄送郵件", "发送邮件", Emblem::Mail},
    {"btn_later.png", Look::Button, 180, 64, &kSlate, "LATER", "稍後", "稍后"},
    {"btn_review.png", Look::Button, 200, 60, &kYellow, "REVIEW", "評價", "评价", Emblem::Star},
    {"btn_change.png", Look::Button, 200, 60, &kBlue, "CHANGE", "切換", "切换"},
    {"btn_data.png", Look::Button, 200, 60, &kCyan, "SAVE", "儲存", "保存", Emblem::Cloud},
    {"btn_help.png", Look::Button, 120, 40, &kGreen, "HELP", "說明", "说明"},
    {"btn_review_yes.png", Look::Button, 180, 64, &kGreen, "REVIEW", "去評價", "去评价", Emblem::Star},
    {"btn_back.png", Look::Button, 180, 64, &kSlate, "BACK", "返回", "返回"},
    {"btn_mail.png", Look::Button, 180, 64, &kBlue, "MAIL", "寄信", "发邮件", Emblem::Mail},
    {"btn_inherit.png", Look::Button, 156, 56, &kTeal, "RESTORE", "還原存檔", "还原存档", Emblem::Cloud},
    // Clear, reset and rest
    {"clear_boss.png", Look::Banner, 520, 140, &kYellow, "BOSS CLEAR!", "擊敗頭目！", "击败首领！"},
    {"btn_reset.png", Look::Button, 240, 80, &kRed, "RESET", "重置", "重置", Emblem::Tower},
    // Album
    {"ttl_album.png", Look::Ribbon, 320, 72, &kViolet, "ALBUM", "圖鑑", "图鉴"},
    {"btn_album_share.png", Look::Button, 180, 64, &kCyan, "SHARE", "分享", "分享", Emblem::Share},
    {"btn_album_back.png", Look::Button, 200, 64, &kSlate, "BACK", "返回", "返回"},
    {"btn_skit.png", Look::Button, 160, 60, &kPink, "STORY", "劇情", "剧情", Emblem::Book},
    // Video panels
    {"btn_movie_skip.png", Look::Button, 220, 72, &kOrange, "SKIP", "跳過", "跳过", Emblem::Ticket},
    {"btn_get_movie.png", Look::Button, 220, 80, &kRed, "GET MORE", "看影片多領", "看视频多领", Emblem::Play},
    {"btn_skip.png", Look::Button, 200, 72, &kOrange, "SKIP", "跳過", "跳过"},
    {"skip.png", Look::Button, 120, 48, &kSlate, "SKIP", "跳過", "跳过"},
    {"btn_notget_.png", Look::Button, 200, 72, &kSlate, "TAKE", "直接領取", "直接领取"},
    // Cross promotion
    {"Ads/bg_ad_cross_promotion_en.png", Look::Banner, 560, 700, &kIndigo, "MORE GAMES", "更多遊戲", "更多游戏"},
    {"Ads/bg_ad_cross_promotion_ja.png", Look::Banner, 560, 700, &kIndigo, "MORE GAMES", "更多遊戲", "更多游戏"},
    {"Ads/bg_ad_cross_promotion_zh.png", Look::Banner, 560, 700, &kIndigo, "MORE GAMES", "更多遊戲", "更多游戏"},
    {"Ads/bg_ad_cross_promotion_sh.png", Look::Banner, 560, 700, &kIndigo, "MORE GAMES", "更多遊戲", "更多游戏"},
};

// Gives all lettering here the same outline colour. The thinner outline of 1 is for the small unit
// words, where 2 would take up much of the glyph.
TextStyle wordStyle(Color fill, int outline = 2) {
    TextStyle s;
    s.fill = fill;
    s.outline = kOutline;
    s.outlineWidth = outline;
    return s;
}

// The order matters: background first, then emblem, then words, then the darkening over all of
// them. The cases of the switch also adjust the text box (textW, textH, maxSize) and colour that
// the shared code below uses.
Image drawWordFrame(const WordFrame& f, const char* text, Script script) {
    Image img;
    // Default text box for a button: a 160 x 80 frame leaves 136 x 60 for the words, with a size
    // limit of 40.
    int textW = f.w - 24, textH = f.h - 20, maxSize = f.h / 2;
    Color fill = kWhite;
    switch (f.look) {
        case Look::Button:
        // Dark starts from the same plate as Button; its difference is applied at the very end.
        case Look::Dark: img = uiButton(f.w, f.h, *f.ramp); break;
        case Look::Title:
            // A title has no plate, so its words may use the whole frame and a larger share of its
            // height: 40 high allows size 30.
            img = Image(f.w, f.h);
            textW = f.w;
            textH = f.h;
            maxSize = f.h * 3 / 4;
            fill = (*f.ramp)[4];
            break;
        case Look::Stamp: {
            // Drawn at half size and doubled, so the coordinates here are half-size units. The
            // frame's width and height must be even to come back exact: 88 x 44 is drawn as 44 x
            // 22.
            Image g(f.w / 2, f.h / 2);
            g.fillRoundRect(0, 0, g.width(), g.height(), 4, (*f.ramp)[3]);
            // The inset of 2 units on each side leaves the first rectangle showing as a rim.
            g.fillRoundRect(2, 2, g.width() - 4, g.height() - 4, 3, (*f.ramp)[1]);
            g.outline(kOutline);
            img = g.scaled(2);
            fill = (*f.ramp)[4];
            break;
        }
        case Look::Banner: {
            img = uiPanel(f.w, f.h, *f.ramp);
            // The words of a banner sit on a band at most 110 high. The 520 x 140 banner gets a
            // 480 x 110 band at y = 15, centred; the 560 x 700 ones get 520 x 110 at y = 40, near
            // the top.
            Image band = uiButton(f.w - 40, std::min(f.h - 20, 110), *f.ramp);
            img.draw(band, 20, f.h > 200 ? 40 : (f.h - band.height()) / 2);
            // 40 is kept free on each side: 20 outside the band and 20 within it.
            textW = f.w - 80;
            textH = band.height() - 20;
            maxSize = textH;
            fill = kYellow[4];
            // The same limit of 200 picks the tall layout here, in the band's position and in the
            // final y of the words, so the three must change together.
            if (f.h > 200) {
                Image em = emblemAt(Emblem::Gacha, 200);
                drawCentred(img, em, 0, 60);
            }
            break;
        }
        case Look::Ribbon: {
            Image g(f.w / 2, f.h / 2);
            int w = g.width(), h = g.height();
            // The points are x, y pairs. The fifth one cuts the notch of the ribbon's tail: with h
            // = 36 it lies at y = 19, midway between the edges at 4 and 34.
            g.fillPolygon({0, 4, 14, 4, 14, float(h - 2), 0, float(h - 2), 5, h / 2.0f + 1}, (*f.ramp)[1]);
            g.fillPolygon({float(w), 4, float(w - 14), 4, float(w - 14), float(h - 2), float(w), float(h - 2), float(w - 5), h / 2.0f + 1}, (*f.ramp)[1]);
            // The body starts at x = 8 and so overlaps the tails, which reach in to 14, leaving no
            // gap. It ends 2 units above their lower edge, which makes the tails hang below it.
            g.fillRect(8, 0, w - 16, h - 4, (*f.ramp)[2]);
            g.fillRect(8, 0, w - 16, 3, (*f.ramp)[3]);
            g.outline(kOutline);
            img = g.scaled(2);
            textH = f.h - 22;
            break;
        }
    }
    int iconW = 0;
    if (f.icon != Emblem::Count && f.look != Look::Title) {
        // The emblem size is rounded down to a multiple of 20: height 80 gives 56, then 40; height
        // 84 gives 60; height 56 gives 32, then 20. A row with an emblem must be at least 44 high,
        // or the size becomes 0.
        Image em = emblemAt(f.icon, std::min(f.h - 24, 60) / 20 * 20);
        iconW = em.width() + 4;
        img.draw(em, 12, (f.h - em.height()) / 2 - 2);
        textW -= iconW;
    }
    // This replaces the width instead of reducing it: a 120 wide frame gives 48, which together
    // with the left margin of 12 ends at the middle, 60. The rows that set it have no emblem, so
    // iconW is 0 here.
    if (f.leftHalf) textW = f.w / 2 - 12;
    Image words = renderTextFitted(text, script, textW, textH, maxSize, wordStyle(fill));
    // Centres the words in what the emblem leaves. For a 160 wide button with an emblem 40 wide,
    // iconW is 44 and textW 92, so words 60 wide start at 44 + 12 + 16 = 72.
    int x = iconW + 12 + (textW - words.width()) / 2;
    if (f.look == Look::Title) x = (f.w - words.width()) / 2;
    if (f.look == Look::Banner) x = 40 + (textW - words.width()) / 2;  // centred in the band
    int y = (f.h - words.height()) / 2 - ((f.look == Look::Button || f.look == Look::Dark) ? 3 : 0);
    // Repeats the band's top and height from the Banner case: words 50 high start at 40 + 30 - 3 =
    // 67. In the low banner the band is centred, so the frame's middle already fits.
    if (f.look == Look::Banner) y = (f.h > 200 ? 40 + (std::min(f.h - 20, 110) - words.height()) / 2 - 3 : y);
    img.draw(words, x, y);
    // Done last so that plate, emblem and words are dimmed alike.
    if (f.look == Look::Dark) uiDarken(img);
    return img;
}

// The pattern must take exactly one int. Results longer than 127 characters would be cut.
std::string fmt(const char* f, int a) {
    char buf[128];
    std::snprintf(buf, sizeof buf, f, a);
    return buf;
}

// The unit words of the two number types, positions 1..31.
const char* const kUnitJp[31] = {"万", "億", "兆", "京", "垓", "秭", "穰", "溝", "澗", "正", "載",
                                 "極", "恒", "河", "沙", "阿", "憎", "祇", "那", "由", "多", "不",
                                 "可", "思", "議", "天", "鐚", "攀", "彝", "營", "恵"};
// Shares its index with kUnitJp. The loop in addWordFrames reads both up to 30, so tables and loop
// must keep the same length; an entry left out would be a null pointer.
const char* const kUnitEn[31] = {"K", "M", "B", "T", "a", "b", "c", "d", "e", "f", "g",
                                 "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                 "s", "t", "u", "v", "w", "x", "y", "z", "aa"};

// A unit word sized to sit beside the digits of its atlas (32 or 14 points tall).
Image unitWord(const char* word, int height, bool header) {
    TextStyle st = wordStyle(header ? kYellow[4] : kWhite, header ? 2 : 1);
    // The alignment below works from the image's lower edge, so spare line space under the word
    // would lift it off the baseline.
    st.fullLineHeight = false;
    Image t = renderTextFitted(word, Script::Japanese, height * 3, height, height, st);
    // Sit on the digits' baseline: bottom-align in a box of the digit height.
    Image box(std::max(t.width(), height / 2), height);
    // The box is at least half as wide as it is high: a word 10 wide and 26 high in a 32 high box
    // lands at x = 3, y = 6.
    box.draw(t, (box.width() - t.width()) / 2, height - t.height());
    return box;
}

}  // namespace

// Paints nothing itself; it hands the catalogue names and painters.
void addWordFrames(Catalogue& cat) {
    struct Code {
        const char* code;
        Script script;
    };
    const Code codes[3] = {{"ja", Script::Japanese}, {"zh", Script::Traditional}, {"sh", Script::Simplified}};
    for (const WordFrame& f : kWords) {
        // Buttons go to the first sheet of the code, titles, stamps and banners to the second.
        bool first = f.look == Look::Button || f.look == Look::Dark;
        for (const Code& c : codes) {
            std::string sheet = std::string("lang_") + c.code + (first ? "-1" : "-2");
            // The "ja" code takes the English text although it is rendered with the Japanese
            // script setting.
            const char* text = c.script == Script::Japanese ? f.en : c.script == Script::Traditional ? f.zh : f.sh;
            // kWords is static, so a pointer to the row stays valid for the painter; text points
            // to a literal.
            const WordFrame* fp = &f;
            Script script = c.script;
            cat.frame(sheet, f.name, [fp, text, script] { return drawWordFrame(*fp, text, script); });
        }
    }
    // Unit words: position p is frame p - 1.
    for (int i = 0; i < 31; ++i) {
        // Frames run from 00 to 30 in both folders. The index is captured by value because the
        // loop is over when the painter runs.
        cat.frame("ui", fmt("number/JP/number_coin_head_digit_%02d.png", i), [i] { return unitWord(kUnitJp[i], 32, true); });
        cat.frame("ui", fmt("number/EN/number_coin_head_digit_%02d.png", i), [i] { return unitWord(kUnitEn[i], 32, true); });
        cat.frame("ui", fmt("number/JP/number_skill_digit_%02d.png", i), [i] { return unitWord(kUnitJp[i], 16, false); });
        cat.frame("ui", fmt("number/EN/number_skill_digit_%02d.png", i), [i] { return unitWord(kUnitEn[i], 16, false); });
    }
    // The language choice shows each language in its own script, whatever the current one.
    struct Choice {
        const char* name;
        const char* text;
        Script script;
    };
    // Four buttons: three side by side, 175 apart, and English under them.
    const Choice choices[4] = {{"btn_original.png", "繁體中文", Script::Traditional},
                               {"btn_simple.png", "简体中文", Script::Simplified},
                               {"btn_jp.png", "日本語", Script::Japanese},
                               {"btn_en.png", "English", Script::Japanese}};
    // The entry is copied into the painter, as the choices array is local and gone by then.
    for (const Choice& c : choices)
        cat.frame("setting", c.name, [c] {
            Image img = uiButton(164, 64, kBlue);
            Image t = renderTextFitted(c.text, c.script, 144, 44, 30, wordStyle(kWhite));
            // Raised by 3, as the words of the other buttons are.
            drawCentred(img, t, 0, -3);
            return img;
        });
}

}  // namespace assetgen

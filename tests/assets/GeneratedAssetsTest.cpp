// The generated assets: every sprite sheet loads as a property list and its texture, every
// frame the game asks for exists (on phones and tablets, in every language sheet code) and is
// not empty, and every picture, font and sound file is there and decodes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <pugixml.hpp>
#include <rapidjson/document.h>

namespace {

namespace fs = std::filesystem;

// Root of the generated files. The tests below expect artworks, fonts, sounds and config directly
// under it.
const std::string kGen = QM_GENERATED_ASSET_DIR;

// The pattern comes from a table and not from a literal, so it must hold exactly one int
// conversion. A name longer than 127 characters would be cut, not written past the buffer.
std::string fmt(const char* f, int a) {
    char buf[128];
    std::snprintf(buf, sizeof buf, f, a);
    return buf;
}
// The same with two int conversions, filled in the order a, b: "%02d_attack_%02d.png" with 3 and 1
// gives 03_attack_01.png.
std::string fmt2(const char* f, int a, int b) {
    char buf[128];
    std::snprintf(buf, sizeof buf, f, a, b);
    return buf;
}

// ---- What the game asks for ----------------------------------------------------------------

const std::vector<std::string> kCommonSheets = {
    "achiv", "album", "char0", "char1", "gacha", "game", "item", "mob", "movie", "rest",
    "select", "setting", "shop", "support", "top", "training", "loginBonus", "cloudsave", "quest", "ui"};
// A device is checked with either the phone or the tablet sheets, not both, so each set must hold
// all the backgrounds by itself.
const std::vector<std::string> kPhoneSheets = {"640bg0", "640bg1", "640bg2"};
const std::vector<std::string> kTabletSheets = {"768bg0", "768bg1", "768bg2", "768bg3"};
// Each code stands for two sheets: ja gives lang_ja-1 and lang_ja-2.
const std::vector<std::string> kLangCodes = {"ja", "zh", "sh"};

// A name pattern with an integer range (inclusive), or a plain name when the pattern has no
// conversion.
struct Range {
    const char* pattern;
    // Both ends count, so 0 to 6 means seven frames. A plain name leaves them at 0 and they are
    // not read.
    int from = 0, to = 0;
};

// A percent sign in a pattern marks it as a range, so a plain name must not contain one. For
// example {"stage_%02d.png", 1, 12} stands for stage_01.png to stage_12.png.
const Range kFrameRanges[] = {
    // Monsters, chests, markers
    {"money_00_right.png"}, {"money_01_right.png"}, {"hp_gauge.png"}, {"hp_gauge_red.png"},
    {"monster_revive_%02d.png", 0, 6}, {"effect_coin_%02d.png", 0, 17},
    {"box_%02d.png", 0, 6}, {"box2_%02d.png", 0, 6}, {"save_point_%02d.png", 0, 1}, {"alert_boss_%02d.png", 0, 1},
    // Backgrounds of the map
    {"bg_select_01.png"}, {"bg_select_02.png"}, {"sead_select_X.png"},
    // Header
    {"bg_head_X.png"}, {"stage_gauge.png"}, {"stage_gauge_on.png"}, {"stage_boss.png"}, {"stage_boss_clear.png"},
    {"now.png"}, {"now_box.png"}, {"now_save.png"}, {"stage_%02d.png", 1, 12}, {"bg_badge.png"}, {"bg_money.png"},
    {"btn_menu.png"},
    // Unit words of both number types (position p is frame p - 1)
    {"number/JP/number_coin_head_digit_%02d.png", 0, 30}, {"number/EN/number_coin_head_digit_%02d.png", 0, 30},
    {"number/JP/number_skill_digit_%02d.png", 0, 30}, {"number/EN/number_skill_digit_%02d.png", 0, 30},
    // Footer and menus
    {"btn_menu_%02d_off.png", 1, 5}, {"btn_menu_%02d_on.png", 1, 5}, {"bg_menu.png"}, {"btn_close.png"},
    {"bg_badge_shop.png"}, {"batch_ach.png"}, {"hero_number.png"}, {"btn_gacha.png"}, {"btn_gacha_back.png"},
    {"_quest/icon_quest.png"}, {"flame_chara.png"}, {"flame_skill.png"}, {"flame_reset.png"},
    {"btn_buy_lvup.png"}, {"btn_buy_lvup_dark.png"}, {"btn_buy_chara.png"}, {"btn_buy_chara_dark.png"},
    {"btn_release.png"}, {"btn_release_dark.png"}, {"btn_sipport.png"}, {"btn_sipport_dark.png"},
    {"btn_buy_reset.png"}, {"btn_buy_reset_dark.png"}, {"btn_movie.png"}, {"btn_movie_dark.png"},
    // Portraits
    {"chara_00.png"}, {"chara_%02d.png", 1, 40}, {"chara_dark_%02d.png", 1, 40}, {"chara_sp%d.png", 1, 2},
    {"chara_dark_sp%d.png", 1, 2}, {"chara_gacha.png"},
    // Icons
    {"training_%02d.png", 0, 13}, {"support_%02d.png", 0, 7}, {"support_dark_%02d.png", 0, 7},
    {"item_%02d.png", 0, 21}, {"item_dark_%02d.png", 0, 21}, {"item_reset.png"}, {"gacya_item_%02d.png", 0, 21},
    {"icon_shop_00.png"}, {"dd/icon_shop_01.png"}, {"dd/icon_shop_06.png"}, {"dd/icon_shop_07.png"},
    // Skill bar
    {"bg_top.png"}, {"bg_top_ipad.png"}, {"btn_support_%02d.png", 0, 7}, {"dark_support_%02d.png", 0, 7},
    {"support_lock.png"}, {"active_support_%02d.png", 0, 7}, {"support_cutin_%02d.png", 0, 7},
    {"btn_movie_off.png"}, {"next.png"}, {"btn_share_off.png"}, {"btn_album_off.png"}, {"btn_ach_off.png"},
    {"batch_new.png"}, {"batch_share.png"},
    // Tutorial
    {"bg_tutorial_X.png"}, {"tutorial_push.png"}, {"tutorial_hand.png"},
    // Notices, clear, reset, rest
    {"bg_popup_top.png"}, {"clear_boss.png"}, {"bg_popup_mini.png"}, {"result_badge.png"},
    {"flame_reset_new.png"}, {"badge.png"}, {"btn_reset.png"}, {"bg_popup.png"}, {"break_%02d.png", 0, 7},
    {"ed_update.png"}, {"line.png"}, {"mail_ed_image.png"}, {"btn_evaluation_mail_.png"}, {"skit/popup_img.png"},
    // Bonus buttons
    {"alert_movie.png"}, {"bonus_%02d.png", 0, 5},
    // Quest panel
    {"skit/heroine_right.png"}, {"00_right.png"}, {"_quest/quest_imege.png"}, {"_quest/quest_line.png"},
    {"_quest/quest.png"}, {"_quest/quest_lock.png"}, {"_quest/quest_select.png"}, {"_quest/btn_get.png"},
    {"_quest/btn_get_dark.png"}, {"_quest/btn_got.png"}, {"_quest/btn_yes.png"}, {"_quest/btn_no.png"},
    {"back.png"}, {"bg_trade.png"}, {"btn_yes_off.png"}, {"btn_yes_on.png"}, {"btn_no_review_off.png"},
    {"btn_no_review_on.png"}, {"cloud_save/bg_code_dialog.png"},
    // Achievements
    {"trophy_get.png"}, {"btn_get.png"}, {"btn_get_dark.png"},
    // Log-in bonus and trade
    {"bg_popup_login_bonus.png"}, {"received.png"}, {"txt_login_reward.png"}, {"txt_unit.png"},
    {"btn_get_login.png"}, {"bg_popup_movie.png"}, {"bonus_image.png"}, {"btn_evaluation_yes.png"},
    {"btn_later.png"}, {"btn_hidden.png"}, {"bonus_get_image.png"},
    // The save notice
    {"btn_notice.png"},
    // Settings, review, language
    {"bg_setting.png"}, {"mail_image.png"}, {"btn_review.png"}, {"btn_change.png"}, {"btn_data.png"},
    {"btn_help.png"}, {"sound_gauge.png"}, {"sound_gauge_on.png"}, {"sound_cursor.png"}, {"black_1px.png"},
    {"review_image.png"}, {"btn_evaluation_no.png"}, {"btn_review_yes.png"}, {"btn_back.png"},
    {"btn_mail.png"}, {"btn_original.png"}, {"btn_simple.png"}, {"btn_jp.png"}, {"btn_inherit.png"},
    {"btn_switch_on.png"}, {"btn_switch_off.png"},
    // Gacha
    {"gacha_badge.png"}, {"effect.png"}, {"bg_white.png"}, {"skit/talk.png"}, {"bth_gacha_once.png"},
    {"bth_gacha_once_dark.png"}, {"btn_gacha_10_times.png"}, {"btn_gacha_10_times_dark.png"},
    {"bth_gacha_more.png"}, {"bth_gacha_more_dark.png"}, {"btn_gacha_next.png"}, {"btn_gacha_next_dark.png"},
    // Album
    {"list/%02d.png", 0, 53}, {"list/%02d_dark.png", 0, 53}, {"list/sp%d.png", 1, 2}, {"list/sp%d_dark.png", 1, 2},
    {"plof/%02d.png", 0, 53}, {"plof/sp%d.png", 1, 2}, {"frame_album.png"}, {"ttl_album.png"},
    {"btn_album_share.png"}, {"bg_message.png"}, {"btn_album_back.png"}, {"btn_skit.png"},
    // Video panels
    {"movie_imege.png"}, {"movie_time_reset_imege.png"}, {"btn_movie_skip.png"}, {"movie_skip_ticket.png"},
    {"bg_popup_long.png"}, {"image_restart01.png"}, {"image_restart02.png"}, {"btn_get_movie.png"},
    {"btn_skip.png"}, {"skip.png"}, {"btn_notget_.png"},
    // Story
    {"skit/talk2.png"}, {"skit/heroine_front.png"}, {"skit/heroine_right_%02d.png", 0, 1},
    {"skit/00_skit_00.png"}, {"skit/00_skit_01.png"}, {"skit/00_skit_03_%02d.png", 0, 1},
    {"skit/skit_item_02.png"}, {"skit/skit_item_03.png"}, {"skit/skit_item_04.png"}, {"skit/skit_aitem_04.png"},
    {"skit/skit_item_05.png"}, {"skit/skit_item_05_open.png"}, {"skit/35_skit_00.png"}, {"skit/35_skit_01.png"},
    {"skit/boss_front.png"}, {"skit/boss_right.png"}, {"skit/boss_right_%02d.png", 0, 1},
    {"skit/logo_1.5.png"}, {"skit/ed_1.5.png"}, {"21_skit.png"},
    // Cross promotion, named by the language texts
    {"Ads/bg_ad_cross_promotion_en.png"}, {"Ads/bg_ad_cross_promotion_zh.png"},
};

// Background pages, in the phone and the tablet sheets.
const Range kBackgroundRanges[] = {
    {"bg_%02d.png", 1, 12}, {"bg_boss_%02d.png", 1, 40}, {"bg_op.png"}, {"bg_op_1.5.png"}, {"bg_ed.png"},
    {"op.png"}, {"bg_gacha.png"}, {"bg_bottom_extend.png"},
};

// Last walk, attack and effect index of party kind n = 1..40, and whether it has its own fallen frame.
struct KindFrames {
    // These are last indexes and not counts, and the frames begin at 0: {1, 2, 2, true} means two
    // walk, three attack and three effect frames.
    int walk, attack, effect;
    bool dead;
};
// Kind n is at index n - 1, so the order of the rows matters. Kind 35 is the only one with a walk
// index other than 1, and kind 37 the only one without a fallen frame.
const KindFrames kKinds[40] = {
    {1, 2, 2, true},  {1, 2, 2, true}, {1, 1, 4, true},  {1, 2, 3, true},  {1, 2, 2, true},
    {1, 2, 7, true},  {1, 2, 2, true}, {1, 2, 4, true},  {1, 2, 4, true},  {1, 3, 3, true},
    {1, 2, 4, true},  {1, 2, 6, true}, {1, 3, 4, true},  {1, 7, 1, true},  {1, 5, 2, true},
    {1, 5, 2, true},  {1, 2, 4, true}, {1, 1, 2, true},  {1, 3, 7, true},  {1, 3, 3, true},
    {1, 12, 1, true}, {1, 3, 1, true}, {1, 4, 1, true},  {1, 5, 2, true},  {1, 3, 2, true},
    {1, 2, 3, true},  {1, 5, 6, true}, {1, 5, 5, true},  {1, 2, 5, true},  {1, 3, 3, true},
    {1, 2, 4, true},  {1, 2, 4, true}, {1, 6, 5, true},  {1, 10, 5, true}, {7, 4, 1, true},
    {1, 2, 5, true},  {1, 2, 6, false}, {1, 2, 5, true}, {1, 4, 5, true},  {1, 4, 9, true}};

void expand(const Range& r, std::vector<std::string>& out) {
    // A plain name is added once and skips the formatting, whatever its range says.
    if (std::string(r.pattern).find('%') == std::string::npos) {
        out.push_back(r.pattern);
        return;
    }
    for (int i = r.from; i <= r.to; ++i) out.push_back(fmt(r.pattern, i));
}

// Lists the frames of party members. Kind 0 is spelled out because it has back views and is not in
// the table; kinds 1 to 40 follow the table, and the two sp kinds come last.
std::vector<std::string> unitFrameNames() {
    std::vector<std::string> n = {"00_front.png",    "00_right.png",    "00_right_00.png",
                                  "00_right_01.png", "00_back_00.png",  "00_back_01.png",
                                  "00_attack_00.png", "00_attack_01.png", "00_dead.png"};
    for (int i = 0; i <= 4; ++i) n.push_back(fmt("EFF/00_effect_%02d.png", i));
    // Kind 1, for instance, gives 11 names: front, right, two walking, three attacking, three
    // effects and the fallen one.
    for (int k = 1; k <= 40; ++k) {
        const KindFrames& f = kKinds[k - 1];
        n.push_back(fmt("%02d_front.png", k));
        n.push_back(fmt("%02d_right.png", k));
        for (int i = 0; i <= f.walk; ++i) n.push_back(fmt2("%02d_right_%02d.png", k, i));
        for (int i = 0; i <= f.attack; ++i) n.push_back(fmt2("%02d_attack_%02d.png", k, i));
        for (int i = 0; i <= f.effect; ++i) n.push_back(fmt2("EFF/%02d_effect_%02d.png", k, i));
        if (f.dead) n.push_back(fmt("%02d_dead.png", k));
    }
    for (int s = 1; s <= 2; ++s) {
        for (const char* p : {"sp%d_front.png", "sp%d_right.png", "sp%d_right_00.png", "sp%d_right_01.png",
                              "sp%d_attack_00.png", "sp%d_attack_01.png", "sp%d_attack_02.png",
                              "sp%d_attack_03.png", "sp%d_dead.png"})
            n.push_back(fmt(p, s));
        // sp1 has eight effect frames, 00 to 07, and sp2 has six, 00 to 05.
        for (int i = 0; i <= (s == 1 ? 7 : 5); ++i) n.push_back(fmt2("EFF/sp%d_effect_%02d.png", s, i));
    }
    return n;
}

// Joins the unit frames with the table and two groups that need two numbers in their names and so
// do not fit a Range. The result leaves out the backgrounds, which are checked per device.
std::vector<std::string> expectedFrames() {
    std::vector<std::string> n = unitFrameNames();
    for (const Range& r : kFrameRanges) expand(r, n);
    for (int kind = 1; kind <= 40; ++kind)
        for (int v = 0; v <= 1; ++v) n.push_back(fmt2("mob_%02d_%02d.png", kind, v));
    // Numbers 0 and 5 have five frames and the other six have four, 34 names in all. They come on
    // top of the active_support_00.png to active_support_07.png of the table.
    for (int k = 0; k < 8; ++k)
        for (int f = 0; f < ((k == 0 || k == 5) ? 5 : 4); ++f) n.push_back(fmt2("active_support_%02d_%02d.png", k, f));
    return n;
}

// ---- Loading ------------------------------------------------------------------------------

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Reads text such as "{{2,4},{100,50}}" as x 2, y 4, w 100, h 50. Fields that cannot be read keep
// their earlier value, which is 0 for a fresh Rect; loadSheet relies on that and rejects a frame
// of no width or height.
bool parseRect(const std::string& s, Rect& r) {
    return std::sscanf(s.c_str(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h) == 4;
}

// Owns its surface and frees it at the end of its life, so it must not be copied: two copies would
// free the same surface. That is why the pages of a sheet are held through unique_ptr. s is null
// when the file did not load, and callers test it before they read pixels.
struct SdlImage {
    SDL_Surface* s = nullptr;
    explicit SdlImage(const std::string& path) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (raw) {
            // One fixed format lets alpha() find its byte in the same place whatever the file
            // stores. RGBA32 names the order of bytes in memory, so alpha is the fourth byte on
            // any machine.
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~SdlImage() {
        if (s) SDL_FreeSurface(s);
    }
    uint8_t alpha(int x, int y) const {
        // Rows are pitch bytes apart, which may be more than w * 4. With a pitch of 400, pixel (2,
        // 1) has its alpha at 400 + 8 + 3 = 411. Nothing is checked here: the surface must exist
        // and the point must lie inside it.
        return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
    }
};

// A frame as the game sees it: its original size, and where its trimmed picture sits.
struct Frame {
    Rect rect;  // the rectangle in its page, upright size
    int page = 0;
    bool rotated = false;
    // Size before trimming. It stays upright even for a frame stored turned.
    int sourceW = 0, sourceH = 0;
};

struct Sheet {
    std::map<std::string, Frame> frames;
    // Sizes as the descriptor gives them, in page order, so Frame::page is also an index into this
    // list.
    std::vector<std::pair<int, int>> pageSizes;
};

// The value element after <key>name</key> in a dict.
pugi::xml_node valueOf(pugi::xml_node dict, const std::string& name) {
    // A property list puts each value right after its key, so the next sibling is the value. An
    // absent key gives an empty node, whose text is "" and whose name is "": numbers read from it
    // come out as 0 and flags as false.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (name == k.child_value()) return k.next_sibling();
    return {};
}

// Starts the image and font libraries once for all its tests and shares the loaded sheets among
// them through sheets().
class GeneratedAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
    }
    static void TearDownTestSuite() {
        TTF_Quit();
        IMG_Quit();
    }

    // Loads a sheet, checking its descriptor and every page; records failures. Each frame lies
    // inside its page (turned where it is stored turned), has drawn pixels on all four edges of
    // its trimmed rectangle's box, and its trimmed rectangle lies inside its original.
    static Sheet loadSheet(const std::string& name) {
        // Checks are EXPECT, because ASSERT cannot be used in a function that returns a value.
        // Where going on makes no sense the sheet is returned as far as it was filled, possibly
        // without frames.
        Sheet sheet;
        std::string plist = kGen + "/artworks/plist/" + name + ".plist";
        pugi::xml_document doc;
        pugi::xml_parse_result ok = doc.load_file(plist.c_str());
        EXPECT_TRUE(ok) << plist << ": " << ok.description();
        if (!ok) return sheet;
        pugi::xml_node root = doc.child("plist").child("dict");
        pugi::xml_node frames = valueOf(root, "frames"), metadata = valueOf(root, "metadata");
        EXPECT_TRUE(frames && metadata) << plist;
        if (!frames || !metadata) return sheet;
        EXPECT_EQ(std::atoi(valueOf(metadata, "format").child_value()), 2) << plist;
        std::vector<std::string> pageFiles;
        // Two layouts are accepted: a list of pages, each with its own size and texture, or one
        // texture named directly in the metadata. Both end up in pageFiles and pageSizes, so the
        // rest need not tell them apart.
        if (pugi::xml_node pages = valueOf(metadata, "pages")) {
            for (pugi::xml_node page = pages.child("dict"); page; page = page.next_sibling("dict")) {
                int w = 0, h = 0;
                // If the size cannot be read it stays 0 by 0 and the comparison with the loaded
                // texture fails.
                std::sscanf(valueOf(page, "size").child_value(), "{%d,%d}", &w, &h);
                pageFiles.push_back(valueOf(page, "textureFileName").child_value());
                sheet.pageSizes.push_back({w, h});
            }
            // A sheet with a single page has to use the other layout. With several, the texture
            // named at the top must be the first page.
            EXPECT_GE(pageFiles.size(), 2u) << plist;
            EXPECT_EQ(std::string(valueOf(metadata, "textureFileName").child_value()), pageFiles.front()) << plist;
        } else {
            int w = 0, h = 0;
            std::sscanf(valueOf(metadata, "size").child_value(), "{%d,%d}", &w, &h);
            pageFiles.push_back(valueOf(metadata, "textureFileName").child_value());
            sheet.pageSizes.push_back({w, h});
            EXPECT_EQ(pageFiles.front(), name + ".png") << plist;
        }
        // All pages are loaded before any frame is looked at, because a frame may lie on any of
        // them.
        std::vector<std::unique_ptr<SdlImage>> pages;
        for (size_t k = 0; k < pageFiles.size(); ++k) {
            pages.push_back(std::make_unique<SdlImage>(kGen + "/artworks/plist/" + pageFiles[k]));
            const SdlImage& page = *pages.back();
            EXPECT_TRUE(page.s) << pageFiles[k] << ": " << IMG_GetError();
            // Stops here because the size checks and alpha() both read the surface.
            if (!page.s) return sheet;
            EXPECT_EQ(page.s->w, sheet.pageSizes[k].first) << pageFiles[k];
            EXPECT_EQ(page.s->h, sheet.pageSizes[k].second) << pageFiles[k];
            EXPECT_LE(page.s->w, 2048) << pageFiles[k];
            EXPECT_LE(page.s->h, 2048) << pageFiles[k];
        }
        for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
            // From here to the end of the loop name is the frame's name and hides that of the
            // sheet.
            std::string name = k.child_value();
            pugi::xml_node d = k.next_sibling("dict");
            Frame f;
            Rect source;
            parseRect(valueOf(d, "frame").child_value(), f.rect);
            parseRect(valueOf(d, "sourceColorRect").child_value(), source);
            // The flag is an empty element, true or false, so its tag name is read and not its
            // text.
            f.rotated = std::string(valueOf(d, "rotated").name()) == "true";
            // Sheets of one page may leave this key out: it then reads as 0, the first page.
            f.page = std::atoi(valueOf(d, "page").child_value());
            std::sscanf(valueOf(d, "sourceSize").child_value(), "{%d,%d}", &f.sourceW, &f.sourceH);
            float ox = 0, oy = 0;
            std::sscanf(valueOf(d, "offset").child_value(), "{%f,%f}", &ox, &oy);
            const Rect& r = f.rect;
            // The offset places the trimmed rectangle where sourceColorRect says (y up).
            EXPECT_EQ(source.w, r.w) << name;
            EXPECT_EQ(source.h, r.h) << name;
            // The offset runs from the centre of the original to the centre of the trimmed
            // rectangle. In a 100 by 80 original, a 60 by 40 picture at (10, 10) has ox = 10 + 30
            // - 50 = -10 and oy = 40 - (10 + 20) = 10; the second is positive because the picture
            // sits above the middle.
            EXPECT_FLOAT_EQ(ox, source.x + r.w / 2.0f - f.sourceW / 2.0f) << name;
            EXPECT_FLOAT_EQ(oy, f.sourceH / 2.0f - (source.y + r.h / 2.0f)) << name;
            EXPECT_TRUE(source.x >= 0 && source.y >= 0 && source.x + r.w <= f.sourceW && source.y + r.h <= f.sourceH)
                << name;
            EXPECT_TRUE(f.page >= 0 && size_t(f.page) < pages.size()) << name;
            // The check above only records the failure, so the frame is skipped before its page
            // number is used as an index.
            if (f.page < 0 || size_t(f.page) >= pages.size()) continue;
            const SdlImage& tex = *pages[size_t(f.page)];
            // A turned frame swaps its sides on the page: one of 60 by 40 covers 40 across and 60
            // down.
            const int spanW = f.rotated ? r.h : r.w, spanH = f.rotated ? r.w : r.h;
            bool inside = r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + spanW <= tex.s->w && r.y + spanH <= tex.s->h;
            EXPECT_TRUE(inside) << name << ": frame " << name << " lies outside its page";
            // Must come before the edge checks, since alpha() would read outside the surface. A
            // frame whose rectangle could not be read has no width and ends here too.
            if (!inside) continue;
            // Trimmed tight: something is drawn in the first and last row and column.
            auto drawnRow = [&](int y) {
                for (int x = r.x; x < r.x + spanW; ++x)
                    if (tex.alpha(x, y) > 0) return true;
                return false;
            };
            auto drawnColumn = [&](int x) {
                for (int y = r.y; y < r.y + spanH; ++y)
                    if (tex.alpha(x, y) > 0) return true;
                return false;
            };
            // One drawn pixel on each of the four edges is enough. An empty frame fails, and so
            // does one with a blank row or column left along an edge.
            EXPECT_TRUE(drawnRow(r.y) && drawnRow(r.y + spanH - 1) && drawnColumn(r.x) && drawnColumn(r.x + spanW - 1))
                << name << ": frame " << name << " is empty or not trimmed";
            // A name may occur once in a sheet. On a repeat the first frame is kept and the
            // failure is recorded.
            EXPECT_TRUE(sheet.frames.emplace(name, f).second) << name;
        }
        return sheet;
    }

    static const std::map<std::string, Sheet>& sheets() {
        // Built on the first call and then kept for the whole run, so the 33 sheets are read from
        // disk once. Failures found while loading are reported by whichever test calls first.
        static const std::map<std::string, Sheet> all = [] {
            std::map<std::string, Sheet> m;
            std::vector<std::string> names = kCommonSheets;
            names.insert(names.end(), kPhoneSheets.begin(), kPhoneSheets.end());
            names.insert(names.end(), kTabletSheets.begin(), kTabletSheets.end());
            for (const std::string& c : kLangCodes)
                for (int i = 1; i <= 2; ++i) names.push_back("lang_" + c + "-" + std::to_string(i));
            // A sheet that failed to load still gets an entry, so at() in the tests finds it and
            // does not throw.
            for (const std::string& n : names) m[n] = loadSheet(n);
            return m;
        }();
        return all;
    }

    // The frame names loaded for a device's background sheets and a language code.
    static std::set<std::string> loaded(const std::vector<std::string>& bgSheets, const std::string& code) {
        // Merges the names of one device and one language, as a set, so a name held by two sheets
        // counts once. The sheet names must be among those of sheets(), or at() throws.
        std::set<std::string> names;
        std::vector<std::string> list = kCommonSheets;
        list.insert(list.end(), bgSheets.begin(), bgSheets.end());
        list.push_back("lang_" + code + "-1");
        list.push_back("lang_" + code + "-2");
        for (const std::string& s : list)
            for (const auto& [frame, rect] : sheets().at(s).frames) names.insert(frame);
        return names;
    }
};

TEST_F(GeneratedAssets, EverySheetLoadsWithDrawnFramesInsideItsTexture) {
    // Loading checks the descriptor, the texture and every frame; the language sheets of all
    // codes hold the same names.
    const auto& all = sheets();
    for (const auto& [name, sheet] : all) EXPECT_FALSE(sheet.frames.empty()) << name;
    for (int i = 1; i <= 2; ++i) {
        // Equal size together with the presence of each ja name means the same set of names.
        // Either check alone would let a missing or an extra frame through.
        const auto& ja = all.at("lang_ja-" + std::to_string(i)).frames;
        for (std::string c : {"zh", "sh"}) {
            const auto& other = all.at("lang_" + c + "-" + std::to_string(i)).frames;
            EXPECT_EQ(ja.size(), other.size()) << c;
            for (const auto& [frame, rect] : ja) EXPECT_TRUE(other.count(frame)) << c << " lacks " << frame;
        }
    }
}

TEST_F(GeneratedAssets, EveryFrameTheGameNamesIsLoadedOnPhonesAndTabletsInEveryLanguage) {
    std::vector<std::string> frames = expectedFrames();
    std::vector<std::string> backgrounds;
    for (const Range& r : kBackgroundRanges) expand(r, backgrounds);
    // Two devices and three codes make six combinations. Each gets its own set of names, so a
    // frame found only on another device's or language's sheet still counts as missing.
    for (const auto* device : {&kPhoneSheets, &kTabletSheets})
        for (const std::string& code : kLangCodes) {
            std::set<std::string> names = loaded(*device, code);
            for (const std::string& f : frames) EXPECT_TRUE(names.count(f)) << f << " missing (" << code << ")";
            for (const std::string& f : backgrounds)
                EXPECT_TRUE(names.count(f)) << f << " missing (" << device->front() << ")";
        }
}

TEST_F(GeneratedAssets, UnitFramesShareOneSizeAndFramesAreSensiblySized) {
    // Sizes are the frames' original sizes, what the game lays out with, however trimmed.
    const auto& all = sheets();
    // Holds only the common sheets. If two of them share a frame name, the later one in
    // kCommonSheets wins.
    std::map<std::string, Frame> common;
    for (const std::string& s : kCommonSheets)
        for (const auto& [frame, f] : all.at(s).frames) common[frame] = f;
    // Walking, attacking and standing frames of one kind line up when animated.
    for (int k = 1; k <= 40; ++k) {
        // An absent name is inserted here with size 0, which the size limits further down then
        // report. The reference stays valid while later names are inserted, as the elements of a
        // map do not move.
        const Frame& front = common[fmt("%02d_front.png", k)];
        // Each attack frame is compared with the front view, so all of them agree with one another
        // as well.
        for (int i = 0; i <= kKinds[k - 1].attack; ++i) {
            const Frame& a = common[fmt2("%02d_attack_%02d.png", k, i)];
            EXPECT_EQ(a.sourceW, front.sourceW) << k;
            EXPECT_EQ(a.sourceH, front.sourceH) << k;
        }
    }
    for (const auto& [frame, f] : common) {
        // This picture is a single pixel, below the limits on purpose.
        if (frame == "black_1px.png") continue;
        EXPECT_GE(f.sourceW, 8) << frame;
        EXPECT_GE(f.sourceH, 4) << frame;
        EXPECT_LE(f.sourceW, 1536) << frame;
    }
    // The backgrounds span the layout width of their device.
    EXPECT_EQ(loaded(kPhoneSheets, "ja").count("bg_01.png"), 1u);
    // Only names that begin with bg_ are held to the width; others on these sheets, such as
    // op.png, may be narrower.
    for (const std::string& s : kPhoneSheets)
        for (const auto& [frame, f] : all.at(s).frames)
            if (frame.starts_with("bg_")) {
                EXPECT_GE(f.sourceW, 640) << frame;
            }
    for (const std::string& s : kTabletSheets)
        for (const auto& [frame, f] : all.at(s).frames)
            if (frame.starts_with("bg_")) {
                EXPECT_GE(f.sourceW, 768) << frame;
            }
}

TEST_F(GeneratedAssets, QuestIconsExistForEveryButtonPathOfTheQuestList) {
    std::set<std::string> names = loaded(kPhoneSheets, "ja");
    for (const char* p : {"reward_coin", "reward_ticket", "reward_item_00", "reward_item_21"})
        EXPECT_TRUE(names.count(std::string("_quest/") + p + ".png")) << p;
    std::ifstream in(std::string(QM_SOURCE_DIR) + "/assets/quest_data.json");
    // Without the quest list only the fixed names above are checked and the test ends as passed.
    if (!in) return;
    std::stringstream ss;
    ss << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(ss.str().c_str());
    ASSERT_TRUE(doc.IsObject() && doc.HasMember("QUEST_DATA") && doc["QUEST_DATA"].IsArray());
    for (const auto& q : doc["QUEST_DATA"].GetArray())
        if (q.IsArray() && q.Size() > 7 && q[7].IsString()) {
            EXPECT_TRUE(names.count(std::string("_quest/") + q[7].GetString() + ".png")) << q[7].GetString();
        }
}

TEST_F(GeneratedAssets, PictureFilesDecodeAndTheDigitAtlasesHaveTheirGlyphGrid) {
    struct Picture {
        const char* path;
        int w, h;  // 0: any size
    };
    const Picture pictures[] = {
        {"black.png", 0, 0}, {"none.png", 0, 0}, {"black_1px.png", 1, 1},
        {"number/number_head_en.png", 0, 0}, {"number/number_skill_en.png", 0, 0},
        {"number/number_coin_head.png", 24 * 14, 32}, {"number/number_skill_shop_org.png", 12 * 14, 14},
        {"Ads/none.png", 1, 1}, {"Ads/btn_ad_cross_promotion_close.png", 0, 0}, {"share.png", 0, 0},
    };
    for (const Picture& p : pictures) {
        SdlImage img(kGen + "/artworks/" + p.path);
        ASSERT_TRUE(img.s) << p.path << ": " << IMG_GetError();
        // A width of 0 skips both comparisons, so the height is not read either.
        if (p.w) {
            EXPECT_EQ(img.s->w, p.w) << p.path;
            EXPECT_EQ(img.s->h, p.h) << p.path;
        }
    }
    // The full-screen overlay is opaque black; every digit glyph of the atlases is drawn.
    SdlImage black(kGen + "/artworks/black.png");
    EXPECT_EQ(black.alpha(black.s->w / 2, black.s->h / 2), 255);
    // Each atlas is a single row of 14 cells of cw pixels. In the first, glyph 13 covers x = 312
    // to 335 of a width of 24 * 14 = 336.
    for (auto [path, cw] : {std::pair{"number/number_coin_head.png", 24}, std::pair{"number/number_skill_shop_org.png", 12}}) {
        SdlImage atlas(kGen + "/artworks/" + path);
        for (int g = 0; g < 14; ++g) {
            bool drawn = false;
            // Both loops stop at the first pixel that is not fully transparent, so a blank cell is
            // the only one searched to its end.
            for (int y = 0; y < atlas.s->h && !drawn; ++y)
                for (int x = g * cw; x < (g + 1) * cw && !drawn; ++x) drawn = atlas.alpha(x, y) > 0;
            EXPECT_TRUE(drawn) << path << " glyph " << g;
        }
    }
}

TEST_F(GeneratedAssets, FontsOpenAndCoverTheCharactersTheGameShows) {
    struct Font {
        const char* path;
        // A sample of the characters a face must hold, not the whole set.
        std::vector<uint32_t> chars;
    };
    const std::vector<Font> fonts = {
        {"fonts/mgenplus-1cp-medium.ttf", {U'円', U'→', U'を', U'万', U'恵', U'K', U'%'}},
        {"fonts/mgenplus-1cp-bold.ttf", {U'円', U'→', U'を', U'營', U'a'}},
        {"fonts/SourceHanSansTC-Medium.otf", {U'請', U'選', U'擇', U'語', U'言', U'圖', U'寫'}},
        {"fonts/SourceHanSansSC-Medium.otf", {U'请', U'选', U'择', U'语', U'言', U'图', U'写'}},
        {"fonts/PixelMplus10-Bold.ttf", {U'0', U'9'}},
        {"fonts/HiraginoKakuGothicProNW6.otf", {U'0', U':'}},
    };
    for (const Font& f : fonts) {
        TTF_Font* font = TTF_OpenFont((kGen + "/" + f.path).c_str(), 16);
        ASSERT_TRUE(font) << f.path << ": " << TTF_GetError();
        // The code point is printed in hexadecimal to match the U+ form, since the character
        // itself might not show in a log.
        for (uint32_t c : f.chars) EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << f.path << " U+" << std::hex << c;
        TTF_CloseFont(font);
    }
}

TEST_F(GeneratedAssets, TheGameShipsSmall) {
    // Everything generated (pictures, sheets, fonts, sounds, the review contact sheets) fits in
    // 16 MB, the fonts in 4 MB: each CJK face is cut to the characters the game draws.
    uintmax_t all = 0, fonts = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kGen)) {
        if (!entry.is_regular_file()) continue;
        all += entry.file_size();
        // Only files directly in a folder named fonts count here; they are part of the total as
        // well.
        if (entry.path().parent_path().filename() == "fonts") fonts += entry.file_size();
    }
    // The shift by 20 turns megabytes into bytes: 16 << 20 is 16777216.
    EXPECT_LE(all, uintmax_t(16) << 20);
    EXPECT_LE(fonts, uintmax_t(4) << 20);
    for (const char* face : {"mgenplus-1cp-medium.ttf", "mgenplus-1cp-bold.ttf", "SourceHanSansTC-Medium.otf",
                             "SourceHanSansSC-Medium.otf", "HiraginoKakuGothicProNW6.otf"})
        EXPECT_LT(fs::file_size(fs::path(kGen) / "fonts" / face), uintmax_t(1) << 20) << face;
}

TEST_F(GeneratedAssets, TheSoundCatalogueListsEverySoundAndEachDecodes) {
    std::ifstream in(kGen + "/config/config_sound.json");
    ASSERT_TRUE(in);
    std::stringstream ss;
    ss << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(ss.str().c_str());
    ASSERT_TRUE(doc.IsObject() && doc["BGM"].IsArray() && doc["SFX"].IsArray());
    std::map<std::string, bool> listed;  // file -> music
    for (const char* kind : {"BGM", "SFX"})
        for (const auto& e : doc[kind].GetArray()) {
            ASSERT_TRUE(e.HasMember("name") && e.HasMember("file"));
            // The catalogue uses the path as the name, so the two fields of an entry must be the
            // same.
            EXPECT_STREQ(e["name"].GetString(), e["file"].GetString());
            // A file listed twice leaves one entry here, so the counts below are taken from the
            // document and not from this map.
            listed[e["file"].GetString()] = std::string(kind) == "BGM";
        }
    // Together 68 entries, as many as there are expected files. As each expected path is different
    // and has to be listed, the catalogue has no room for an extra or repeated entry.
    EXPECT_EQ(doc["BGM"].Size(), 20u);
    EXPECT_EQ(doc["SFX"].Size(), 48u);

    std::vector<std::string> music = {"MNF-116-25", "NSF-410-11", "NSF-362-15", "MNF-067-17", "NSR-471-08",
                                      "NSR-458-03", "NSF-410-13", "NSF-328-10", "NSC-SC-5708", "NSR-467-21",
                                      "MNF-068-08", "NSF-162-24", "NSF-190-17", "NSR-473-24", "NSC-SC-9806",
                                      "NSF-434-06", "SUB-MIX1-957", "NSF-380-10"};
    std::vector<std::pair<std::string, bool>> expected;
    for (const std::string& m : music) expected.push_back({"sounds/BGM/" + m + ".mp3", true});
    // These two lie in the SFX folder but are listed as music. The test for length goes by folder
    // as well, so they are spared the limit of four seconds.
    expected.push_back({"sounds/SFX/school-chime1.mp3", true});
    expected.push_back({"sounds/SFX/NSC-SC-0010.mp3", true});
    for (const char* s : {"NSE-S321-0607", "NSE-S321-1013", "SUB-MIX1-649", "NSE-S421-106", "NSE-S431-025",
                          "SUB-MIX1-430", "NSE-S371-026", "broadcasting-start1", "question1", "incorrect1",
                          "tsukutsukuboushi-cry1"})
        expected.push_back({std::string("sounds/SFX/") + s + ".mp3", false});
    for (const char* s : {"NSE-S121-0649", "NSE-661-073", "NSE-S101-0108", "NSE-S321-0123", "NSE-S421-096",
                          "NSE-S081-0809", "NSE-S172-43", "NSE-S321-0901", "NSE-S411-218", "NSE-S121-0210",
                          "NSE-S321-0607", "MN-S052-5701", "NSE-S441-060", "NSE-S391-036", "NSE-S302-33",
                          "NSE-S121-0718", "NSE-S101-0539", "NSE-S331-068", "NSE-S421-058", "NSE-S421-069",
                          "NSE-S161-36", "NSE-S302-99", "NSE-S421-088", "NSE-S071-0102", "NSE-S171-15",
                          "NSC-SC-6087", "NSC-SC-0846", "NSE-S421-085", "NSC-SC-9636", "NSE-S071-0240",
                          "NSC-SC-6086", "MN-S052-6400", "NSE-S292-23", "NSE-S081-1605", "NSE-S282-17",
                          "S101-0505", "NSE-S371-019"})
        expected.push_back({std::string("sounds/SFX/chara/") + s + ".mp3", false});
    ASSERT_EQ(expected.size(), 68u);

    // The device has to be open before the files are loaded, because the mixer converts each sound
    // to the format of the device while loading.
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    Mix_Init(MIX_INIT_MP3);
    for (const auto& [file, isMusic] : expected) {
        // Stops the test before listed[file] is read, which would add an absent file to the map as
        // not music.
        ASSERT_TRUE(listed.count(file)) << file << " is not in the catalogue";
        EXPECT_EQ(listed[file], isMusic) << file;
        Mix_Chunk* chunk = Mix_LoadWAV((kGen + "/" + file).c_str());
        EXPECT_TRUE(chunk) << file << ": " << Mix_GetError();
        if (!chunk) continue;
        // At least a tenth of a second of sound, music at least several seconds.
        Uint32 bytesPerSecond = 22050 * 2 * 2;
        // The length is in bytes after decoding: 22050 samples of two channels with two bytes each
        // make 88200 a second. A tenth of that is 8820 bytes, and four seconds of music are
        // 352800.
        EXPECT_GE(chunk->alen, bytesPerSecond / 10) << file;
        if (isMusic && file.starts_with("sounds/BGM/")) {
            EXPECT_GE(chunk->alen, bytesPerSecond * 4) << file;
        }
        // The chunk belongs to this loop and is freed before the next file is loaded and before
        // the device is closed.
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
}

#ifdef QM_ASSETGEN
// Reads the bytes unchanged. A file that cannot be opened gives an empty string and no error, so
// the caller has to check for that.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(GeneratedAssetsGenerator, RedrawsTheSameBytesWhateverTheNumberOfThreads) {
    // The background group shares its frames out over several sheets and the unit sheet is the
    // largest: drawn again on one thread they match the build's files byte for byte.
    fs::path dir = fs::temp_directory_path() / ("qm-assetgen-" + std::to_string(::getpid()));
    // The process number keeps runs at the same time apart. A folder left by an earlier run with
    // the same number is removed first, so that no old file can pass for a fresh one.
    fs::remove_all(dir);
    for (const char* only : {"640bg", "char1"}) {
        std::string cmd = std::string("\"") + QM_ASSETGEN + "\" --out \"" + dir.string() + "\" --jobs 1 --only " + only + " > /dev/null";
        // Any exit status but 0 ends the test, as there would be nothing sound to compare.
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    for (const char* sheet : {"640bg0_0.png", "640bg0_1.png", "640bg0.plist", "640bg1_0.png", "640bg1.plist",
                              "640bg2_1.png", "640bg2.plist", "char1_0.png", "char1_1.png", "char1.plist"})
        {
            std::string name = sheet;
            std::string fresh = readAll(dir / "artworks/plist" / name);
            // Without this check two absent files would both read as empty and count as equal.
            EXPECT_FALSE(fresh.empty()) << name;
            // Compared inside EXPECT_TRUE, so a difference prints the name and not the bytes of
            // both files.
            EXPECT_TRUE(fresh == readAll(fs::path(kGen) / "artworks/plist" / name)) << name << " differs";
        }
    fs::remove_all(dir);
}
#endif

}  // namespace

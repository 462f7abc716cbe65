#pragma once
// Every text key the game reads from the language files, with what its callers rely on:
//  - its kind (plain text, array, array of arrays) and how many elements they index into;
//  - the printf conversions of texts used as formats, in the order the caller passes values;
//  - the highlight markup the label understands: coloured runs written {...} or [...]
//    (Game::changeLabelColor) or SmartText spans written {tag="name"}...{/tag};
//  - texts that are web addresses or sprite-frame names rather than words;
//  - texts shown in a speech bubble, which must stay short.
//
// Sections: kinds and rules · story line counts · the table.

#include <array>
#include <cstddef>

namespace texttable {

enum class Kind { Plain, Array, Nested };
enum class Markup { None, Runs, Tags };
enum class Content { Words, Url, FrameName };

// An element index of -1 means "every element" (or the text itself for a plain key).
constexpr int kEvery = -1;

struct TextKey {
    const char* key = "";
    Kind kind = Kind::Plain;
    int count = 0;                   // elements of an array, outer elements of a nested array
    bool atLeast = false;            // the caller indexes only the first `count` elements
    const int* innerCounts = nullptr;  // nested: exact element count of each inner array
    int innerMin = 0;                // nested without exact counts: minimum inner count
    const char* conversions = nullptr;  // conversions the caller fills, space separated
    int formatElement = kEvery;      // which element is used as a format
    Markup markup = Markup::None;
    int markupElement = kEvery;
    bool markupRequired = false;     // the label expects at least one highlighted run
    const char* tagNames = "";       // names a SmartText span may use, space separated
    Content content = Content::Words;
    bool bubble = false;             // story line shown in a speech bubble

    constexpr TextKey format(const char* conv, int element = kEvery) const {
        TextKey k = *this;
        k.conversions = conv;
        k.formatElement = element;
        return k;
    }
    constexpr TextKey runs(int element = kEvery) const {
        TextKey k = *this;
        k.markup = Markup::Runs;
        k.markupElement = element;
        k.markupRequired = true;
        return k;
    }
    constexpr TextKey tags(const char* names, bool required) const {
        TextKey k = *this;
        k.markup = Markup::Tags;
        k.tagNames = names;
        k.markupRequired = required;
        return k;
    }
    constexpr TextKey minimum() const {
        TextKey k = *this;
        k.atLeast = true;
        return k;
    }
    constexpr TextKey is(Content c) const {
        TextKey k = *this;
        k.content = c;
        return k;
    }
    constexpr TextKey spoken() const {
        TextKey k = *this;
        k.bubble = true;
        return k;
    }
};

constexpr TextKey P(const char* key) { return TextKey{.key = key}; }
constexpr TextKey A(const char* key, int count) {
    return TextKey{.key = key, .kind = Kind::Array, .count = count};
}
constexpr TextKey N(const char* key, int count, const int* inner) {
    return TextKey{.key = key, .kind = Kind::Nested, .count = count, .innerCounts = inner};
}
constexpr TextKey N(const char* key, int count, int innerMin) {
    return TextKey{.key = key, .kind = Kind::Nested, .count = count, .innerMin = innerMin};
}

// Lines of each boss story (1 to 40) and of the two tutorial stories (41, 42). The story player
// reads exactly these lines, and the speaker tables of the game have one code per line.
constexpr std::array<int, 42> kStoryLines = {
    18, 15, 18, 15, 17, 14, 13, 14, 18, 13,  //  1-10
    14, 16, 15, 19, 16, 13, 14, 11, 13, 16,  // 11-20
    14, 16, 17, 19, 21, 15, 17, 16, 16, 12,  // 21-30
    14, 18, 12, 15, 13, 19, 15, 18, 18, 19,  // 31-40
    19, 23};                                 // tutorial stories

constexpr int kQuestsRead = 33;

// Speech bubbles hold about 60 Latin or 30 wide (CJK) characters.
constexpr int kBubbleWidth = 64;

inline constexpr TextKey kTextKeys[] = {
    // Application, reminders, alerts
    P("TEXT_APP_NAME"),
    A("TEXT_NOTIFICATION_DAILY_2100", 2).minimum(),
    A("TEXT_NOTIFICATION_DAY_1", 8).minimum(),
    P("TEXT_SOCIAL_MEDIA_PROMOTION_MESSAGE"),
    P("TEXT_OK"),
    P("TEXT_CANCEL"),
    P("URL_SOCIAL_MEDIA_PROMOTION_PAGE").is(Content::Url),
    P("TEXT_CLOUDSAVE_ERROR_CONNECT_FAILED"),
    P("TEXT_CLOUDSAVE_ERROR_PARSE_FAILED"),
    P("TEXT_CLOUDLOAD_ERROR_PARSE_FAILED"),

    // The save: restored, lost or not being saved
    P("TEXT_SAVE_NOTICE_TITLE"),
    P("TEXT_SAVE_RESTORED").format("%s"),
    P("TEXT_SAVE_TIME_FORMAT").format("%d %02d %02d %02d %02d"),
    P("TEXT_SAVE_LOST"),
    P("TEXT_SAVE_LOST_CLOUD"),
    P("TEXT_SAVE_RESTORE_CLOUD"),
    P("TEXT_SAVE_CANNOT_SAVE"),

    // Battle names and chests
    A("TEACHER_NAME", 2),
    P("PREFECT_NAME"),
    A("SOCIETY_NAME", 36),
    A("CHAR_NAME", 40),
    P("PREFECT_MEMBER_NAME"),
    A("SP_CHAR_NAME", 2),
    A("TREASURE_NOTI_TEXT", 3).format("%s", 0),

    // Main scene, header, footer, tutorial
    P("NEW_ACHI_NOTI_TEXT"),
    P("NEW_ITEM_NOTI_TEXT").format("%s"),
    A("ITEM_NAME", 23),
    P("STAGE_NAME"),
    A("TOWER_NAME", 12),
    A("TUTOR_TEXT", 23).minimum(),
    A("FOOTER_TITLE", 5),

    // Tower clear, reset, rest and the one-time notices
    P("CLEAR_TITLE").format("%s"),
    P("CLEAR_BG_TITLE"),
    P("CLEAR_BOSS_TITLE"),
    P("CLEAR_TIME_TITLE"),
    P("CLEAR_COIN_TITLE"),
    A("BOSS_BG_NAME", 40),
    A("ALBUM_CHAR_TITLE", 56),
    A("ALBUM_CHAR_NAME_CN", 56),
    P("MONEY_UNIT_NAME"),
    P("NEW_CHAR_NOTI_TEXT"),
    P("RESET_TITLE"),
    P("RESET_DESC"),
    P("RESET_REWARD_TITLE"),
    P("RESET_REWARD_TITLE_2"),
    P("EARN_GOLD_TITLE"),
    P("PARTY_HP_TITLE"),
    P("PARTY_ATTACK_TTILE"),
    P("REST_TITLE"),
    P("ED_POPUP_TITLE"),
    P("ED_POPUP_MAIL_TITLE"),
    P("ED_POPUP_MAIL_DESC"),
    P("TEXT_HELP_MAIL_ENTER_CONTENT"),
    P("TOWER_9_POPUP_TITLE"),
    P("TOWER_9_POPUP_DESC").runs(),

    // Sharing
    P("URL_SHARE_ANDROID").is(Content::Url),
    P("TEXT_SHARE_HASHTAG"),
    A("TEXT_SHARE_DESC", 3),
    A("TEXT_RESULT_SHARE_DESC", 2).format("%s"),
    P("TEXT_NEW_RESULT_SHARE_DESC").format("%s"),

    // Hero, party, training, support, items, shop
    P("HERO_NAME"),
    P("PARTY_MOVEMENT_SPEED_TITLE"),
    A("TRAIN_NAME", 14),
    A("TRAIN_DESC", 14),
    P("TRAIN_REQ").format("%d"),
    A("SKILL_NAME", 8),
    A("SKILL_DESC", 8),
    A("SKILL_REQ", 8),
    P("SEC_UNIT_NAME"),
    P("PPL_UNIT_NAME"),
    A("ITEM_DESC", 23).format("%d", 0).runs(0),
    P("RESET_REWARD_DESC"),
    P("RESET_REQ").format("%d %d"),
    A("SHOP_NAME", 1).minimum(),
    A("SHOP_DESC", 1).minimum().runs(0),
    P("MOVIE_REQ").format("%02d %02d"),

    // Quests and achievements
    P("QUEST_TITLE"),
    P("QUEST_RESET_DESC_TEXT"),
    N("QUEST_TEXT", kQuestsRead, 4).minimum(),
    P("QUEST_REWARD_MOVIE_COIN").format("%.0f %s"),
    P("QUEST_REWARD_SKIP_TICKET"),
    P("QUEST_REWARD_GET_TEXT"),
    P("QUEST_RESET_DIALOG_TITLE"),
    P("QUEST_RESET_DIALOG_TEXT"),
    P("QUEST_RESET_SUCCESS_TEXT"),
    P("ACHI_TITLE"),
    A("ACHI_NAME", 37),
    A("ACHI_DESC", 37),

    // Login bonus and trade
    P("LOGIN_TITLE").format("%d"),
    P("LOGIN_BONUS_TITLE").format("%d"),
    P("MOVIE_MONEY_DESC_TEXT"),
    P("TRADE_DESC_TEXT_1").tags("blue", true),
    P("TRADE_DESC_TEXT_2"),
    P("TRADE_DESC_TEXT_3").tags("blue", true),
    P("TRADE_HIDE_TEXT").tags("orange", true),
    P("TRADE_GET_TEXT"),

    // Settings and review
    P("CONFIG_TITLE"),
    P("VOLUME_TITLE"),
    P("RATE_TITLE"),
    P("LANGUAGE_TITLE"),
    P("CLOUD_SAVE_TITLE"),
    P("MAIL_TITLE"),
    P("RATE_DESC"),
    P("LANGUAGE_DESC"),
    P("CLOUD_SAVE_DESC"),
    P("MAIL_DESC"),
    P("BGM_TITLE"),
    P("SFX_TITLE"),
    P("NOTIF_TITLE"),
    P("CLOUD_SAVE_FAIL_TITLE"),
    P("CLOUD_SAVE_FAIL_TEXT"),
    P("CLOUD_SAVE_SAVE_SUCCESS_TITLE"),
    P("CLOUD_SAVE_SAVE_SUCCESS_WARNING"),
    P("REVIEW_MAIN_DESC_TEXT"),
    P("REVIEW_RATE_DESC_TEXT"),

    // Gacha and album
    P("GACHA_NPC_TALK"),
    P("GACHA_POPUP_TEXT"),
    P("FIRST_FREE_GACHA_TEXT"),
    P("GACHA_RESULT_TITLE"),
    A("GACHA_FIRST_STORY", 13).spoken(),
    A("ALBUM_CHAR_NAME_JP", 56),
    A("ALBUM_CHAR_INFO", 56),

    // Scenes and stories
    A("OPENING_OP_TEXT", 4),
    A("OPENING_STORY_TEXT", 26).spoken(),
    A("NEW_OP_STORY_TEXT", 28).spoken(),
    A("FINAL_ED_STORY_TEXT", 28).spoken(),
    P("CLOUD_LOAD_SUCCESS_TEXT"),
    P("CLOUD_LOAD_FAIL_TITLE"),
    N("ENDING_STORY_TEXT", static_cast<int>(kStoryLines.size()), kStoryLines.data()).spoken(),

    // Advertising and rewarded videos
    P("IMAGE_ADS_CROSS_PROMOTION_BG").is(Content::FrameName),
    P("MOVIE_REWARD_TITLE"),
    P("MOVIE_DESC_TEXT"),
    P("MOVIE_BADGE_DESC_TEXT"),
    P("MOVIE_CD_DESC_TEXT"),
    P("MOVIE_CANT_PLAY_TEXT"),
    P("MOVIE_PLAY_FAILED_TEXT"),
    A("MOVIE_TALK_TEXT", 4),
    P("SLEEP_COIN_TITLE_TEXT"),
    P("SLEEP_COIN_TEXT_1").tags("blue green orange", false),
    P("SLEEP_COIN_TEXT_2").tags("blue green orange", false),
    P("SLEEP_COIN_TEXT_3").tags("blue green orange", false),

    // Languages, regions, consent
    A("TEXT_LANGUAGES", 4),
    A("TEXT_REGIONS", 3),
    P("TEXT_NOTICE"),
    P("TEXT_CONSENT_WHY"),
    P("TEXT_CONSENT_ASK"),
    P("TEXT_CONSENT_DESC"),
    P("TEXT_CONSENT_YES"),
    P("TEXT_CONSENT_NO"),
};

constexpr std::size_t kTextKeyCount = sizeof(kTextKeys) / sizeof(kTextKeys[0]);

// The four language files, by the code in their names.
inline constexpr const char* kLanguageCodes[] = {"en", "ja", "zh", "sh"};

}  // namespace texttable

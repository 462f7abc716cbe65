// Every key of the settings store, with how its value is stored, its type, its default and,
// for indexed keys, how many elements it has.
//
// Sections: storage forms and the key table type · indexed keys · progress, tower and flow ·
// levels and unlocks · currencies, totals and times · collections, gacha and achievements ·
// daily systems and quests · settings, prompts and services · the table of every key.
//
// Forms: an encrypted key is written and read through DataManager with the encrypted flag; a
// plain key through DataManager without it; a native key directly with the settings store's
// typed operations. Value texts: integers in decimal, booleans "1" / "0", floats with at most 7
// significant digits, big numbers as their decimal text, times as seconds since the epoch.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Gives the settings store's keys their exact stored names and describes each base key in one
// table by form, type, element count and default text. Nothing here reads or writes the store, so
// callers have to honour what an entry says. A caller looks up the base key with findSavedKey and
// builds an element's stored name with indexedKey, because the table holds base keys and not their
// elements. All of it is constant data with no shared mutable state. A new key needs both a
// constant and a table row, since a constant without a row is not found by the lookup.
enum class KeyForm { Encrypted, Plain, Native };
// The type decides how a value's text is parsed, so changing it for an existing key changes how
// values already saved are understood. Long and Int64 are not interchangeable on every platform:
// C++ guarantees long only 32 bits, and a text such as "3000000000" needs more than a signed
// 32-bit number holds.
enum class KeyType { Int, Long, Int64, Bool, Float, Text, Trillion };

// An aggregate of pointers and plain values, which lets the whole table be a compile-time
// constant. The rows are filled by position, so the order of these fields is the order of the
// values in each row. Two neighbouring fields of similar type could be swapped without a compile
// error.
struct SavedKey {
    // The base key without any index. The entry does not own the text; it points at one of the
    // constants below, which live as long as the program.
    const char* name;
    KeyForm form;
    KeyType type;
    int indexCount;           // 0 for a single key; otherwise indices 0 ... indexCount - 1
    // The default is kept as text in the same notation as a stored value, so one parser can serve
    // both. Check for null before building a string from it, as several rows have no fixed
    // default.
    const char* defaultText;  // null when the default is computed (the current time, the video
                              // reward) or the key is written but never read
};

// --- Indexed keys ------------------------------------------------------------------------------
// One key per array element: the base key, an underscore and the index in brackets
// (CHAR_LEVEL_KEY with index 3 is "CHAR_LEVEL_KEY_[3]").
inline std::string indexedKey(std::string_view base, int index) {
    // The longest suffix comes from the lowest int: "_[" and "]" take 3 characters, "-2147483648"
    // takes 11 and the terminator 1, which makes 15 of the 16 bytes.
    char suffix[16];
    // The index is written without padding and without a check against the table's element count.
    // Index 40 on CHAR_LEVEL_KEY still yields "CHAR_LEVEL_KEY_[40]", although its row allows only
    // 0 to 39, so the caller has to keep the range.
    std::snprintf(suffix, sizeof suffix, "_[%d]", index);
    std::string key(base);
    key += suffix;
    return key;
}

// --- Progress, tower and flow (encrypted) -------------------------------------------------------
inline constexpr char CURR_TOWER_KEY[] = "CURR_TOWER_KEY";
// Defaults to "-1" while CURR_TOWER_KEY defaults to "0", so in a fresh store the two differ and no
// last tower can be mistaken for tower 0.
inline constexpr char LAST_TOWER_KEY[] = "LAST_TOWER_KEY";
// This floor key and the next three rows in the table default to "1", not "0", so a fresh store
// reads as the first floor of a count that starts at one.
inline constexpr char CURR_TOP_FLOOR_KEY[] = "CURR_TOP_FLOOR_KEY";
inline constexpr char ALL_RD_TOP_FLOOR_KEY[] = "ALL_RD_TOP_FLOOR_KEY";
inline constexpr char BIRTH_FLOOR_KEY[] = "BIRTH_FLOOR_KEY";
inline constexpr char LAST_BOSS_KEY[] = "LAST_BOSS_KEY";
inline constexpr char GAME_CLEAR_KEY[] = "GAME_CLEAR_KEY";
inline constexpr char GAME_FINISHED_KEY[] = "GAME_FINISHED_KEY";
inline constexpr char GAME_RESETTING_KEY[] = "GAME_RESETTING_KEY";
inline constexpr char RESET_COUNT_KEY[] = "RESET_COUNT_KEY";
inline constexpr char OPENING_FINISHED_KEY[] = "OPENING_FINISHED_KEY";
inline constexpr char TUTOR_FINISHED_KEY[] = "TUTOR_FINISHED_KEY";
inline constexpr char TUTOR_INDEX_KEY[] = "TUTOR_INDEX_KEY";
inline constexpr char ENDING_WATCHED_KEY[] = "ENDING_WATCHED_KEY";
inline constexpr char WATCHING_STORY_KEY[] = "WATCHING_STORY_KEY";
inline constexpr char SELECTING_SCENE_KEY[] = "SELECTING_SCENE_KEY";
// One flag for each of 40 elements, with the default "1". Unlike the other progress flags, an
// element that was never saved reads as true, so code has to store "0" to record that the first
// time is over.
inline constexpr char FIRST_CLEAR_STAGE_KEY[] = "FIRST_CLEAR_STAGE_KEY";
inline constexpr char CHECK_0413_UPDATE_KEY[] = "CHECK_0413_UPDATE_KEY";

// --- Levels and unlocks (encrypted) ------------------------------------------------------------
inline constexpr char HERO_LEVEL_KEY[] = "HERO_LEVEL_KEY";
// Has 14 elements, so the stored names run from "TRAIN_LEVEL_KEY_[0]" to "TRAIN_LEVEL_KEY_[13]".
// HERO_LEVEL_KEY above is a single key and takes no index.
inline constexpr char TRAIN_LEVEL_KEY[] = "TRAIN_LEVEL_KEY";
inline constexpr char SKILL_LEVEL_KEY[] = "SKILL_LEVEL_KEY";
// A Float for each of the 8 skills, as is SKILL_ACTIVE_KEY, while SKILL_LEVEL_KEY holds Ints. The
// three rows share the count 8 and have to change together when the number of skills does.
inline constexpr char SKILL_COOLDOWN_KEY[] = "SKILL_COOLDOWN_KEY";
inline constexpr char SKILL_ACTIVE_KEY[] = "SKILL_ACTIVE_KEY";
inline constexpr char ITEM_LEVEL_KEY[] = "ITEM_LEVEL_KEY";
// A single Int, although ITEM_LEVEL_KEY beside it has 22 elements. Adding an index here would
// produce a name that the table does not describe.
inline constexpr char ITEM_UNLOCKED_KEY[] = "ITEM_UNLOCKED_KEY";
inline constexpr char CHAR_LEVEL_KEY[] = "CHAR_LEVEL_KEY";
// A Bool for each of the same 40 elements as CHAR_LEVEL_KEY, so one index addresses both. The two
// SP_CHAR keys form a pair in the same way with 2 elements.
inline constexpr char CHAR_UNLOCKED_KEY[] = "CHAR_UNLOCKED_KEY";
inline constexpr char SP_CHAR_LEVEL_KEY[] = "SP_CHAR_LEVEL_KEY";
inline constexpr char SP_CHAR_UNLOCKED_KEY[] = "SP_CHAR_UNLOCKED_KEY";

// --- Currencies, totals and times (encrypted) --------------------------------------------------
inline constexpr char CURR_COIN_KEY[] = "CURR_COIN_KEY";
inline constexpr char CURR_RD_TOTAL_COIN_KEY[] = "CURR_RD_TOTAL_COIN_KEY";
inline constexpr char ALL_RD_TOTAL_COIN_KEY[] = "ALL_RD_TOTAL_COIN_KEY";
inline constexpr char TOWER_TOTAL_COIN_KEY[] = "TOWER_TOTAL_COIN_KEY";
inline constexpr char DIAMOND_KEY[] = "DIAMOND_KEY";
// Starts at "3" where the other currencies start at "0", so a store without this key already
// grants three.
inline constexpr char KEY_SKIP_TICKET[] = "KEY_SKIP_TICKET";
inline constexpr char CURR_RD_TOTAL_PLAY_TIME_KEY[] = "CURR_RD_TOTAL_PLAY_TIME_KEY";
inline constexpr char ALL_RD_TOTAL_PLAY_TIME_KEY[] = "ALL_RD_TOTAL_PLAY_TIME_KEY";
// Has no fixed default, unlike the two play time totals above, which start at "0". A reader that
// handles the three alike has to allow for the null.
inline constexpr char TOWER_TOTAL_PLAY_TIME_KEY[] = "TOWER_TOTAL_PLAY_TIME_KEY";
inline constexpr char LAST_SAVE_TIME_KEY[] = "LAST_SAVE_TIME_KEY";
// The default is computed here, while the shop's counterpart on the next line starts at "0". The
// two keys therefore behave differently in a fresh store.
inline constexpr char LAST_MOVIE_ADS_TIME_KEY[] = "LAST_MOVIE_ADS_TIME_KEY";
inline constexpr char LAST_SHOP_MOVIE_ADS_TIME_KEY[] = "LAST_SHOP_MOVIE_ADS_TIME_KEY";
inline constexpr char LAST_REFRESH_TIME_KEY[] = "LAST_REFRESH_TIME_KEY";
// A Text key and not a number, because before the first rewarded share it holds the word in
// SHARE_TIME_FIRST_SHARE. Compare with that word before parsing the value as a time.
inline constexpr char SHARE_TIME_KEY[] = "SHARE_TIME_KEY";

// --- Collections, gacha and achievements (encrypted) -------------------------------------------
inline constexpr char UNLOCKED_ALBUM_KEY[] = "UNLOCKED_ALBUM_KEY";
// A separate count beside the 56 flags of UNLOCKED_ALBUM_KEY. Its row has a null default, so there
// is no fallback text to parse.
inline constexpr char UNLOCKED_ALBUM_COUNT_KEY[] = "UNLOCKED_ALBUM_COUNT_KEY";
inline constexpr char ALBUM_NOTI_KEY[] = "ALBUM_NOTI_KEY";
inline constexpr char GACHA_COUNT_KEY[] = "GACHA_COUNT_KEY";
// Defaults to "1", so a missing value means that the first gacha is still to come.
inline constexpr char FIRST_GACHA_KEY[] = "FIRST_GACHA_KEY";
inline constexpr char GACHA_STORY_KEY[] = "GACHA_STORY_KEY";
inline constexpr char GACHA_SCENE_ENTER_KEY[] = "GACHA_SCENE_ENTER_KEY";
// Stored as an Int for each of 37 achievements, where any non-zero value means unlocked. Testing
// for exactly 1 would miss other values. ACHI_REWARD_GOT_KEY has the same 37 indices but is a
// plain Bool.
inline constexpr char ACHI_UNLOCKED_KEY[] = "ACHI_UNLOCKED_KEY";
inline constexpr char ACHI_REWARD_GOT_KEY[] = "ACHI_REWARD_GOT_KEY";
inline constexpr char ACHI_VIDEO_COUNT_KEY[] = "ACHI_VIDEO_COUNT_KEY";
inline constexpr char ACHI_LOGIN_COUNT_KEY[] = "ACHI_LOGIN_COUNT_KEY";
inline constexpr char ACHI_HERO_COUNT_KEY[] = "ACHI_HERO_COUNT_KEY";
inline constexpr char ACHI_ENEMY_COUNT_KEY[] = "ACHI_ENEMY_COUNT_KEY";
inline constexpr char ACHI_CLOUD_SAVE_COUNT_KEY[] = "ACHI_CLOUD_SAVE_COUNT_KEY";

// --- Daily systems and quests (encrypted) ------------------------------------------------------
inline constexpr char LOGIN_DATE_KEY[] = "LOGIN_DATE_KEY";
// Starts at "1", so the day count is one-based from the first read.
inline constexpr char LOGIN_BONUS_DAY_COUNT_KEY[] = "LOGIN_BONUS_DAY_COUNT_KEY";
inline constexpr char LOGIN_BONUS_RECEIVED_KEY[] = "LOGIN_BONUS_RECEIVED_KEY";
inline constexpr char TRADE_COIN_TRADED_KEY[] = "TRADE_COIN_TRADED_KEY";
// The spelling is part of the stored name. Changing the text would leave values saved under the
// present name unread.
inline constexpr char QUEST_HAS_RESETED_KEY[] = "QUEST_HAS_RESETED_KEY";
// The kill, tap and chest counters are Int64, while the other whole-number quest counters are
// Long. Take the type from the row instead of assuming one for the whole group.
inline constexpr char QUEST_COUNTER_KILL_MONSTER_KEY[] = "QUEST_COUNTER_KILL_MONSTER_KEY";
inline constexpr char QUEST_COUNTER_TAP_HERO_KEY[] = "QUEST_COUNTER_TAP_HERO_KEY";
inline constexpr char QUEST_COUNTER_KILL_CHEST_MONSTER_KEY[] = "QUEST_COUNTER_KILL_CHEST_MONSTER_KEY";
inline constexpr char QUEST_COUNTER_LOGIN_BONUS_KEY[] = "QUEST_COUNTER_LOGIN_BONUS_KEY";
inline constexpr char QUEST_COUNTER_USE_SUMMON_KEY[] = "QUEST_COUNTER_USE_SUMMON_KEY";
inline constexpr char QUEST_COUNTER_SHOW_VIDEO_KEY[] = "QUEST_COUNTER_SHOW_VIDEO_KEY";
inline constexpr char QUEST_COUNTER_GET_ITEM_KEY[] = "QUEST_COUNTER_GET_ITEM_KEY";
inline constexpr char QUEST_COUNTER_RECEIVE_VILLAGERS_GIFT_KEY[] =
    "QUEST_COUNTER_RECEIVE_VILLAGERS_GIFT_KEY";
inline constexpr char QUEST_COUNTER_MAX_HERO_ON_SCREEN_KEY[] = "QUEST_COUNTER_MAX_HERO_ON_SCREEN_KEY";
// The one quest counter that holds a big number and has a null default, so it cannot share the
// code path of the integer counters.
inline constexpr char QUEST_COUNTER_MAX_VIDEO_COIN_KEY[] = "QUEST_COUNTER_MAX_VIDEO_COIN_KEY";
// The default "-1" keeps a date that was never set apart from any real time, since 0 is itself a
// valid number of seconds since the epoch.
inline constexpr char QUEST_SYSTEM_FIRST_DATE_KEY[] = "QUEST_SYSTEM_FIRST_DATE_KEY";
inline constexpr char QUEST_DAY_KEY[] = "QUEST_DAY_KEY";
inline constexpr char QUEST_CHECKED_NEW_QUEST_KEY[] = "QUEST_CHECKED_NEW_QUEST_KEY";
// Per-quest flags, indexed by the quest's position in the quest list.
inline constexpr char QUEST_COMPLETED_KEY[] = "QUEST_COMPLETED_KEY";
inline constexpr char QUEST_UNLOCKED_KEY[] = "QUEST_UNLOCKED_KEY";
inline constexpr char QUEST_REWARD_RECEIVED_KEY[] = "QUEST_REWARD_RECEIVED_KEY";

// --- Settings, prompts and services --------------------------------------------------------------
inline constexpr char KEY_LANGUAGE[] = "KEY_LANGUAGE";
inline constexpr char LANG_SELECT_KEY[] = "LANG_SELECT_KEY";
inline constexpr char FIRST_TIME_MOVIE_BTN_KEY[] = "FIRST_TIME_MOVIE_BTN_KEY";
inline constexpr char REVIEW_POPUP_KEY[] = "REVIEW_POPUP_KEY";
inline constexpr char RATED_KEY[] = "RATED_KEY";
// This key and the next are Plain, while most keys around them are Encrypted. Reader and writer
// both have to leave out the encrypted flag.
inline constexpr char KEY_SOCIAL_MEDIA_PROMOTION_SHOW_COUNT[] = "KEY_SOCIAL_MEDIA_PROMOTION_SHOW_COUNT";
inline constexpr char KEY_SOCIAL_MEDIA_PROMOTION_TIME[] = "KEY_SOCIAL_MEDIA_PROMOTION_TIME";
inline constexpr char KEY_ADS_CROSSPROMOTION_LC[] = "KEY_ADS_CROSSPROMOTION_LC";
// A video's reward seen but not yet paid (the video panels); "" when none waits.
inline constexpr char KEY_PENDING_VIDEO_REWARD[] = "KEY_PENDING_VIDEO_REWARD";
inline constexpr char KEY_TIMESTAMP[] = "KEY_TIMESTAMP";
inline constexpr char KEY_TIMEZONE[] = "KEY_TIMEZONE";
inline constexpr char KEY_LAST_CLOUD_SAVE_TIME[] = "KEY_LAST_CLOUD_SAVE_TIME";
inline constexpr char KEY_CLOUD_CODE[] = "KEY_CLOUD_CODE";
// The one key whose stored text differs from its constant's name. A lookup needs the text
// "device_id"; searching for "DEVICE_ID_KEY" returns null.
inline constexpr char DEVICE_ID_KEY[] = "device_id";
// From here to KEY_USER_CONSENT the keys are Native, so they bypass DataManager and use the
// store's typed calls. Their default texts still follow the common notation and have to be
// converted to the typed value first.
inline constexpr char KEY_AUDIO[] = "KEY_AUDIO";
inline constexpr char KEY_AUDIO_BGM[] = "KEY_AUDIO_BGM";
inline constexpr char KEY_AUDIO_SFX[] = "KEY_AUDIO_SFX";
// A Float whose default "1" means 1.0. The switch KEY_AUDIO has the same default text but is a
// Bool, so the text alone does not tell the type.
inline constexpr char KEY_AUDIO_VOLUME[] = "KEY_AUDIO_VOLUME";
inline constexpr char KEY_AUDIO_BGM_VOLUME[] = "KEY_AUDIO_BGM_VOLUME";
inline constexpr char KEY_AUDIO_SFX_VOLUME[] = "KEY_AUDIO_SFX_VOLUME";
inline constexpr char KEY_HAPTIC[] = "KEY_HAPTIC";
inline constexpr char KEY_NOTIF[] = "KEY_NOTIF";
// An Int and not a Bool, with the default "-1", so a missing answer stays distinct from both 0 and
// 1.
inline constexpr char KEY_USER_CONSENT[] = "KEY_USER_CONSENT";

// The text SHARE_TIME_KEY holds before the first rewarded share.
inline constexpr char SHARE_TIME_FIRST_SHARE[] = "firstTimeShare";

// --- The table of every key --------------------------------------------------------------------
inline constexpr SavedKey SAVED_KEYS[] = {
    // progress, tower and flow
    {CURR_TOWER_KEY, KeyForm::Encrypted, KeyType::Int, 0, "0"},
    {LAST_TOWER_KEY, KeyForm::Encrypted, KeyType::Int, 0, "-1"},
    {CURR_TOP_FLOOR_KEY, KeyForm::Encrypted, KeyType::Int, 0, "1"},
    {ALL_RD_TOP_FLOOR_KEY, KeyForm::Encrypted, KeyType::Int, 0, "1"},
    {BIRTH_FLOOR_KEY, KeyForm::Encrypted, KeyType::Int, 0, "1"},
    {LAST_BOSS_KEY, KeyForm::Encrypted, KeyType::Int, 0, "1"},
    {GAME_CLEAR_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "0"},
    {GAME_FINISHED_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "0"},
    {GAME_RESETTING_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "0"},
    {RESET_COUNT_KEY, KeyForm::Encrypted, KeyType::Int, 0, "0"},
    {OPENING_FINISHED_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "0"},
    {TUTOR_FINISHED_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "0"},
    {TUTOR_INDEX_KEY, KeyForm::Encrypted, KeyType::Int, 0, "0"},
    {ENDING_WATCHED_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "0"},
    {WATCHING_STORY_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "0"},
    {SELECTING_SCENE_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "0"},
    {FIRST_CLEAR_STAGE_KEY, KeyForm::Encrypted, KeyType::Bool, 40, "1"},
    {CHECK_0413_UPDATE_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "0"},
    // levels and unlocks
    {HERO_LEVEL_KEY, KeyForm::Encrypted, KeyType::Int, 0, "1"},
    {TRAIN_LEVEL_KEY, KeyForm::Encrypted, KeyType::Int, 14, "0"},
    {SKILL_LEVEL_KEY, KeyForm::Encrypted, KeyType::Int, 8, "0"},
    {SKILL_COOLDOWN_KEY, KeyForm::Encrypted, KeyType::Float, 8, "0"},
    {SKILL_ACTIVE_KEY, KeyForm::Encrypted, KeyType::Float, 8, "0"},
    {ITEM_LEVEL_KEY, KeyForm::Encrypted, KeyType::Int, 22, "0"},
    {ITEM_UNLOCKED_KEY, KeyForm::Encrypted, KeyType::Int, 0, "0"},
    {CHAR_LEVEL_KEY, KeyForm::Encrypted, KeyType::Int, 40, "0"},
    {CHAR_UNLOCKED_KEY, KeyForm::Encrypted, KeyType::Bool, 40, "0"},
    {SP_CHAR_LEVEL_KEY, KeyForm::Encrypted, KeyType::Int, 2, "0"},
    {SP_CHAR_UNLOCKED_KEY, KeyForm::Encrypted, KeyType::Bool, 2, "0"},
    // currencies, totals and times
    {CURR_COIN_KEY, KeyForm::Encrypted, KeyType::Trillion, 0, "0"},
    {CURR_RD_TOTAL_COIN_KEY, KeyForm::Encrypted, KeyType::Trillion, 0, "0"},
    {ALL_RD_TOTAL_COIN_KEY, KeyForm::Encrypted, KeyType::Trillion, 0, "0"},
    {TOWER_TOTAL_COIN_KEY, KeyForm::Encrypted, KeyType::Trillion, 0, "0"},
    {DIAMOND_KEY, KeyForm::Encrypted, KeyType::Int, 0, "0"},
    {KEY_SKIP_TICKET, KeyForm::Encrypted, KeyType::Int, 0, "3"},
    {CURR_RD_TOTAL_PLAY_TIME_KEY, KeyForm::Encrypted, KeyType::Int64, 0, "0"},
    {ALL_RD_TOTAL_PLAY_TIME_KEY, KeyForm::Encrypted, KeyType::Int64, 0, "0"},
    {TOWER_TOTAL_PLAY_TIME_KEY, KeyForm::Encrypted, KeyType::Int64, 0, nullptr},
    {LAST_SAVE_TIME_KEY, KeyForm::Encrypted, KeyType::Long, 0, nullptr},
    {LAST_MOVIE_ADS_TIME_KEY, KeyForm::Encrypted, KeyType::Long, 0, nullptr},
    {LAST_SHOP_MOVIE_ADS_TIME_KEY, KeyForm::Encrypted, KeyType::Long, 0, "0"},
    {LAST_REFRESH_TIME_KEY, KeyForm::Encrypted, KeyType::Long, 0, "0"},
    {SHARE_TIME_KEY, KeyForm::Encrypted, KeyType::Text, 0, SHARE_TIME_FIRST_SHARE},
    // collections, gacha and achievements
    {UNLOCKED_ALBUM_KEY, KeyForm::Encrypted, KeyType::Bool, 56, "0"},
    {UNLOCKED_ALBUM_COUNT_KEY, KeyForm::Encrypted, KeyType::Int, 0, nullptr},
    {ALBUM_NOTI_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "0"},
    {GACHA_COUNT_KEY, KeyForm::Encrypted, KeyType::Int, 0, "0"},
    {FIRST_GACHA_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "1"},
    {GACHA_STORY_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "0"},
    {GACHA_SCENE_ENTER_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "0"},
    {ACHI_UNLOCKED_KEY, KeyForm::Encrypted, KeyType::Int, 37, "0"},  // non-zero is true
    {ACHI_REWARD_GOT_KEY, KeyForm::Encrypted, KeyType::Bool, 37, "0"},
    {ACHI_VIDEO_COUNT_KEY, KeyForm::Encrypted, KeyType::Int, 0, "0"},
    {ACHI_LOGIN_COUNT_KEY, KeyForm::Encrypted, KeyType::Int, 0, "0"},
    {ACHI_HERO_COUNT_KEY, KeyForm::Encrypted, KeyType::Int, 0, "0"},
    {ACHI_ENEMY_COUNT_KEY, KeyForm::Encrypted, KeyType::Int, 0, "0"},
    {ACHI_CLOUD_SAVE_COUNT_KEY, KeyForm::Encrypted, KeyType::Int, 0, "0"},
    // daily systems and quests
    {LOGIN_DATE_KEY, KeyForm::Encrypted, KeyType::Int, 0, "0"},
    {LOGIN_BONUS_DAY_COUNT_KEY, KeyForm::Encrypted, KeyType::Int, 0, "1"},
    {LOGIN_BONUS_RECEIVED_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "0"},
    {TRADE_COIN_TRADED_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "0"},
    {QUEST_HAS_RESETED_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "0"},
    {QUEST_COUNTER_KILL_MONSTER_KEY, KeyForm::Encrypted, KeyType::Int64, 0, "0"},
    {QUEST_COUNTER_TAP_HERO_KEY, KeyForm::Encrypted, KeyType::Int64, 0, "0"},
    {QUEST_COUNTER_KILL_CHEST_MONSTER_KEY, KeyForm::Encrypted, KeyType::Int64, 0, "0"},
    {QUEST_COUNTER_LOGIN_BONUS_KEY, KeyForm::Encrypted, KeyType::Long, 0, "0"},
    {QUEST_COUNTER_USE_SUMMON_KEY, KeyForm::Encrypted, KeyType::Long, 0, "0"},
    {QUEST_COUNTER_SHOW_VIDEO_KEY, KeyForm::Encrypted, KeyType::Long, 0, "0"},
    {QUEST_COUNTER_GET_ITEM_KEY, KeyForm::Encrypted, KeyType::Long, 0, "0"},
    {QUEST_COUNTER_RECEIVE_VILLAGERS_GIFT_KEY, KeyForm::Encrypted, KeyType::Long, 0, "0"},
    {QUEST_COUNTER_MAX_HERO_ON_SCREEN_KEY, KeyForm::Encrypted, KeyType::Long, 0, "0"},
    {QUEST_COUNTER_MAX_VIDEO_COIN_KEY, KeyForm::Encrypted, KeyType::Trillion, 0, nullptr},
    {QUEST_SYSTEM_FIRST_DATE_KEY, KeyForm::Encrypted, KeyType::Long, 0, "-1"},
    {QUEST_DAY_KEY, KeyForm::Encrypted, KeyType::Int, 0, "0"},
    {QUEST_CHECKED_NEW_QUEST_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "0"},
    // per quest; the count comes from the quest list
    {QUEST_COMPLETED_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "0"},
    {QUEST_UNLOCKED_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "0"},
    {QUEST_REWARD_RECEIVED_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "0"},
    // settings, prompts and services
    {KEY_LANGUAGE, KeyForm::Encrypted, KeyType::Int, 0, "-1"},
    {LANG_SELECT_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "0"},
    {FIRST_TIME_MOVIE_BTN_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "1"},
    {REVIEW_POPUP_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "0"},
    {RATED_KEY, KeyForm::Encrypted, KeyType::Bool, 0, "0"},
    {KEY_SOCIAL_MEDIA_PROMOTION_SHOW_COUNT, KeyForm::Plain, KeyType::Int, 0, "0"},
    {KEY_SOCIAL_MEDIA_PROMOTION_TIME, KeyForm::Plain, KeyType::Long, 0, "0"},
    {KEY_ADS_CROSSPROMOTION_LC, KeyForm::Encrypted, KeyType::Int, 0, "-1"},
    {KEY_PENDING_VIDEO_REWARD, KeyForm::Encrypted, KeyType::Text, 0, ""},
    {KEY_TIMESTAMP, KeyForm::Encrypted, KeyType::Int64, 0, "0"},
    {KEY_TIMEZONE, KeyForm::Encrypted, KeyType::Int, 0, "0"},
    {KEY_LAST_CLOUD_SAVE_TIME, KeyForm::Encrypted, KeyType::Int64, 0, nullptr},
    {KEY_CLOUD_CODE, KeyForm::Encrypted, KeyType::Int, 0, nullptr},
    {DEVICE_ID_KEY, KeyForm::Plain, KeyType::Long, 0, "0"},
    {KEY_AUDIO, KeyForm::Native, KeyType::Bool, 0, "1"},
    {KEY_AUDIO_BGM, KeyForm::Native, KeyType::Bool, 0, "1"},
    {KEY_AUDIO_SFX, KeyForm::Native, KeyType::Bool, 0, "1"},
    {KEY_AUDIO_VOLUME, KeyForm::Native, KeyType::Float, 0, "1"},
    {KEY_AUDIO_BGM_VOLUME, KeyForm::Native, KeyType::Float, 0, "1"},
    {KEY_AUDIO_SFX_VOLUME, KeyForm::Native, KeyType::Float, 0, "1"},
    {KEY_HAPTIC, KeyForm::Native, KeyType::Bool, 0, "1"},
    {KEY_NOTIF, KeyForm::Native, KeyType::Bool, 0, "1"},
    {KEY_USER_CONSENT, KeyForm::Native, KeyType::Int, 0, "-1"},
};

// The table entry of a base key, or null.
constexpr const SavedKey* findSavedKey(std::string_view name) {
    // A linear search that compares whole texts, not pointers, so a name built at run time matches
    // as well as a constant. The first match wins, and a second row with the same name would never
    // be reached. Being constexpr, the lookup can also run in a compile-time check.
    for (const auto& key : SAVED_KEYS)
        if (name == key.name) return &key;
    // Unknown names end here, and so do element names: "CHAR_LEVEL_KEY" is found, but
    // "CHAR_LEVEL_KEY_[3]" is not. Callers have to test for null before using the entry.
    return nullptr;
}

/*
 * Pins the names, storage forms and defaults under which the game's values are saved. Existing
 * saves are found by these exact strings, so a changed key or form would make a stored value
 * unreachable. The checks compare the key constants, indexedKey() and the SAVED_KEYS table with
 * literals written out here.
 */
#include "core/SavedKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// The literals are spelled out in full because a test built from the same constants would follow a
// renamed key without failing.
TEST(SavedKeys, IndexedKeysUseTheUnderscoreAndBracketsLiterally) {
    EXPECT_EQ(indexedKey(CHAR_LEVEL_KEY, 3), "CHAR_LEVEL_KEY_[3]");
    EXPECT_EQ(indexedKey(SKILL_LEVEL_KEY, 2), "SKILL_LEVEL_KEY_[2]");
    EXPECT_EQ(indexedKey(UNLOCKED_ALBUM_KEY, 55), "UNLOCKED_ALBUM_KEY_[55]");
}

TEST(SavedKeys, TableNamesEveryKeyOnceWithItsFormAndDefault) {
    std::set<std::string> names;
    // insert() reports false for a name already present, so a duplicate is named in the failure.
    for (const SavedKey& key : SAVED_KEYS) EXPECT_TRUE(names.insert(key.name).second) << key.name;

    struct Case {
        const char* name;
        KeyForm form;
        KeyType type;
        int indexCount;
        // Defaults are kept as text whatever the type: a true flag is "1" and a missing integer
        // may be "-1".
        const char* defaultText;
    };
    const Case kCases[] = {
        {"LAST_TOWER_KEY", KeyForm::Encrypted, KeyType::Int, 0, "-1"},
        {"FIRST_CLEAR_STAGE_KEY", KeyForm::Encrypted, KeyType::Bool, 40, "1"},
        {"ACHI_UNLOCKED_KEY", KeyForm::Encrypted, KeyType::Int, 37, "0"},  // read as an integer
        {"UNLOCKED_ALBUM_KEY", KeyForm::Encrypted, KeyType::Bool, 56, "0"},
        {"KEY_SKIP_TICKET", KeyForm::Encrypted, KeyType::Int, 0, "3"},
        {"LOGIN_BONUS_DAY_COUNT_KEY", KeyForm::Encrypted, KeyType::Int, 0, "1"},
        {"KEY_SOCIAL_MEDIA_PROMOTION_SHOW_COUNT", KeyForm::Plain, KeyType::Int, 0, "0"},
        {"device_id", KeyForm::Plain, KeyType::Long, 0, "0"},
        {"KEY_AUDIO_BGM_VOLUME", KeyForm::Native, KeyType::Float, 0, "1"},
        {"KEY_USER_CONSENT", KeyForm::Native, KeyType::Int, 0, "-1"},
        {"KEY_LANGUAGE", KeyForm::Encrypted, KeyType::Int, 0, "-1"},
        {"SHARE_TIME_KEY", KeyForm::Encrypted, KeyType::Text, 0, "firstTimeShare"},
    };
    for (const Case& c : kCases) {
        const SavedKey* key = findSavedKey(c.name);
        // Ends the test on an unknown name, since the checks below read through the pointer.
        ASSERT_NE(key, nullptr) << c.name;
        EXPECT_EQ(key->form, c.form) << c.name;
        EXPECT_EQ(key->type, c.type) << c.name;
        EXPECT_EQ(key->indexCount, c.indexCount) << c.name;
        ASSERT_NE(key->defaultText, nullptr) << c.name;
        EXPECT_STREQ(key->defaultText, c.defaultText) << c.name;
    }
    // Computed defaults, and keys that are written but never read.
    EXPECT_EQ(findSavedKey("LAST_SAVE_TIME_KEY")->defaultText, nullptr);
    EXPECT_EQ(findSavedKey("QUEST_COUNTER_MAX_VIDEO_COIN_KEY")->defaultText, nullptr);
    EXPECT_EQ(findSavedKey("TOWER_TOTAL_PLAY_TIME_KEY")->defaultText, nullptr);
    // An unknown name gives null, so callers must check before using the result.
    EXPECT_EQ(findSavedKey("NOT_A_KEY"), nullptr);
}

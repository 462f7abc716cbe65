// The whole saved state of Game against the key table: every saved field has its key, index
// range, form and default; filled with other values, saved and read back by a new process over
// the same save folder (a real store on disk), or restored on another device from the cloud
// copy, it comes back equal, but for the documented changes listed in kChanges. Also: the first
// launch, the tower-extension migration across start-ups, and saved values that index tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/BuildSettings.h"
#include "core/EconomyTables.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/base/MainThread.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataEncryptor.h"
#include "persistence/DataManager.h"
#include "platform/GameServices.h"
#include "rewards/QuestManager.h"
#include "support/FaultyVfs.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace {

DataManager& data() { return *DataManager::getInstance(); }

// --- Fields and their keys ---------------------------------------------------------------------

// Who writes a key: Game's periodic save, the code that changes the value (in the test: a
// save in the key's own form, as that code makes it), or nobody (read-only keys).
enum class Writer { AutoSave, Event, Nobody };

std::string text(int v) { return DataManager::toText(v); }
std::string text(int64_t v) { return DataManager::toText(static_cast<long long>(v)); }
std::string text(bool v) { return DataManager::toText(v); }
std::string text(float v) { return DataManager::toText(v); }
std::string text(const TrillionNumber& v) { return v.toNumString(); }

struct Field {
    const char* key;
    int count;  // 0 for a single key, else the indices 0 ... count - 1
    Writer writer;
    std::function<std::string(const Game&, int)> get;  // the value in its saved text form
    std::function<void(Game&, int)> fill;              // puts a value other than the default
};

template <class T, class V>
Field one(const char* key, T Game::*member, Writer writer, V value) {
    return {key, 0, writer, [member](const Game& g, int) { return text(g.*member); },
            [member, value](Game& g, int) { g.*member = static_cast<T>(value); }};
}

template <class T, size_t N, class F>
Field many(const char* key, T (Game::*member)[N], Writer writer, F value) {
    return {key, static_cast<int>(N), writer, [member](const Game& g, int i) { return text((g.*member)[i]); },
            [member, value](Game& g, int i) { (g.*member)[i] = static_cast<T>(value(i)); }};
}

TrillionNumber big(const char* digits) { return TrillionNumber(std::string_view(digits)); }

constexpr int64_t kNow = 1712970000;  // 2024-04-13 10:00 at UTC+9, the fixture's clock

// Every Game field that has a key. The values keep the save consistent with itself (tower,
// floors and bosses in range, the birth floor following training 0, both special characters
// and their album entries unlocked), so that a start-up over it changes nothing on its own.
std::vector<Field> savedFields() {
    using W = Writer;
    return {
        // progress, tower and flow
        one(CURR_TOWER_KEY, &Game::curTower, W::Event, 9),
        one(LAST_TOWER_KEY, &Game::lastTower, W::Event, 8),
        one(CURR_TOP_FLOOR_KEY, &Game::curTopFloor, W::Event, 37),
        one(ALL_RD_TOP_FLOOR_KEY, &Game::allRdTopFloor, W::Event, 448),
        one(BIRTH_FLOOR_KEY, &Game::birthFloor, W::Event, 31),
        one(LAST_BOSS_KEY, &Game::lastBoss, W::Event, 38),
        one(GAME_CLEAR_KEY, &Game::gameClear, W::Nobody, true),
        one(GAME_FINISHED_KEY, &Game::gameFinished, W::Event, true),
        one(GAME_RESETTING_KEY, &Game::gameResetting, W::Event, true),
        one(RESET_COUNT_KEY, &Game::resetCount, W::AutoSave, 4),
        one(OPENING_FINISHED_KEY, &Game::openingFinished, W::Event, true),
        one(TUTOR_FINISHED_KEY, &Game::tutorFinished, W::Event, true),
        one(TUTOR_INDEX_KEY, &Game::tutorIndex, W::Event, 26),
        one(ENDING_WATCHED_KEY, &Game::endingWatched, W::Event, true),
        one(WATCHING_STORY_KEY, &Game::watchingStory, W::Event, true),
        one(SELECTING_SCENE_KEY, &Game::selectingScene, W::Event, true),
        many(FIRST_CLEAR_STAGE_KEY, &Game::firstClearStage, W::Event, [](int i) { return i % 3 == 2; }),
        one(CHECK_0413_UPDATE_KEY, &Game::check0413Update, W::Event, true),
        // levels and unlocks
        one(HERO_LEVEL_KEY, &Game::heroLevel, W::Event, 1234),
        many(TRAIN_LEVEL_KEY, &Game::trainLevel, W::Event, [](int i) { return i == 0 ? 3 : 10 + i; }),
        many(SKILL_LEVEL_KEY, &Game::skillLevel, W::Event, [](int i) { return 20 + i; }),
        many(SKILL_COOLDOWN_KEY, &Game::skillCooldown, W::AutoSave, [](int i) { return 12.75f + 100.0f * i; }),
        many(SKILL_ACTIVE_KEY, &Game::skillActive, W::AutoSave, [](int i) { return 3.5f + 10.0f * i; }),
        many(ITEM_LEVEL_KEY, &Game::itemLevel, W::Event, [](int i) { return i + 1; }),
        one(ITEM_UNLOCKED_KEY, &Game::itemUnlockedCount, W::Event, 17),
        many(CHAR_LEVEL_KEY, &Game::charLevel, W::Event, [](int i) { return 100 + 7 * i; }),
        many(CHAR_UNLOCKED_KEY, &Game::charUnlocked, W::Event, [](int i) { return i % 3 != 2; }),
        many(SP_CHAR_LEVEL_KEY, &Game::spCharLevel, W::Event, [](int i) { return 55 + i; }),
        many(SP_CHAR_UNLOCKED_KEY, &Game::spCharUnlocked, W::Event, [](int) { return true; }),
        // currencies, totals and times
        one(CURR_COIN_KEY, &Game::coin, W::AutoSave, big("123456789012345678901234567890")),
        one(CURR_RD_TOTAL_COIN_KEY, &Game::curRdTotalCoin, W::AutoSave, big("5000000000000000000001")),
        one(ALL_RD_TOTAL_COIN_KEY, &Game::allRdTotalCoin, W::AutoSave, big("99990000999900009999000099990000")),
        one(TOWER_TOTAL_COIN_KEY, &Game::towerTotalCoin, W::AutoSave, big("31415926535")),
        one(DIAMOND_KEY, &Game::diamond, W::AutoSave, 4321),
        one(KEY_SKIP_TICKET, &Game::skipTicket, W::AutoSave, 9),
        one(CURR_RD_TOTAL_PLAY_TIME_KEY, &Game::curRdPlayTime, W::AutoSave, int64_t{5000000123}),
        one(ALL_RD_TOTAL_PLAY_TIME_KEY, &Game::allRdPlayTime, W::AutoSave, int64_t{9876543210}),
        one(TOWER_TOTAL_PLAY_TIME_KEY, &Game::towerPlayTime, W::AutoSave, int64_t{777}),
        one(LAST_SAVE_TIME_KEY, &Game::lastSaveTime, W::AutoSave, kNow - 5000),
        one(LAST_MOVIE_ADS_TIME_KEY, &Game::lastMovieAdsTime, W::Event, kNow - 100),
        one(LAST_SHOP_MOVIE_ADS_TIME_KEY, &Game::lastShopMovieAdsTime, W::Event, kNow - 200),
        one(LAST_REFRESH_TIME_KEY, &Game::lastRefreshTime, W::Event, kNow - 300),
        // collections, gacha and achievements
        many(UNLOCKED_ALBUM_KEY, &Game::albumUnlocked, W::Event, [](int i) { return i % 4 != 1 || i >= 54; }),
        one(UNLOCKED_ALBUM_COUNT_KEY, &Game::unlockedAlbumCount, W::Event, 99),
        one(ALBUM_NOTI_KEY, &Game::albumNoti, W::Event, true),
        one(GACHA_COUNT_KEY, &Game::gachaCount, W::Event, 66),
        one(FIRST_GACHA_KEY, &Game::firstGacha, W::Event, false),
        one(GACHA_STORY_KEY, &Game::gachaStory, W::Event, true),
        many(ACHI_UNLOCKED_KEY, &Game::achiUnlocked, W::AutoSave, [](int i) { return i % 2 == 0; }),
        many(ACHI_REWARD_GOT_KEY, &Game::achiRewardGot, W::Event, [](int i) { return i % 3 == 0; }),
        one(ACHI_VIDEO_COUNT_KEY, &Game::achiVideoCount, W::Event, 11),
        one(ACHI_LOGIN_COUNT_KEY, &Game::achiLoginCount, W::Event, 12),
        one(ACHI_HERO_COUNT_KEY, &Game::achiHeroCount, W::Event, 13),
        one(ACHI_ENEMY_COUNT_KEY, &Game::achiEnemyCount, W::Event, 14),
        one(ACHI_CLOUD_SAVE_COUNT_KEY, &Game::achiCloudSaveCount, W::Event, 15),
        // daily systems and quests
        one(LOGIN_DATE_KEY, &Game::loginDate, W::Event, 20240413),  // today: no day change
        one(LOGIN_BONUS_DAY_COUNT_KEY, &Game::loginBonusDayCount, W::Event, 4),
        one(LOGIN_BONUS_RECEIVED_KEY, &Game::loginBonusReceived, W::Event, true),
        one(TRADE_COIN_TRADED_KEY, &Game::tradeCoinTraded, W::Event, true),
        one(QUEST_HAS_RESETED_KEY, &Game::questHasReseted, W::Event, true),
        one(QUEST_COUNTER_KILL_MONSTER_KEY, &Game::questKillMonsterCount, W::AutoSave, int64_t{3000000000}),
        one(QUEST_COUNTER_TAP_HERO_KEY, &Game::questTapHeroCount, W::AutoSave, int64_t{123456}),
        one(QUEST_COUNTER_KILL_CHEST_MONSTER_KEY, &Game::questKillChestMonsterCount, W::AutoSave,
            int64_t{2147483648}),
        one(QUEST_COUNTER_LOGIN_BONUS_KEY, &Game::questLoginBonusCount, W::Event, 21),
        one(QUEST_COUNTER_USE_SUMMON_KEY, &Game::questUseSummonCount, W::Event, 22),
        one(QUEST_COUNTER_SHOW_VIDEO_KEY, &Game::questShowVideoCount, W::Event, 23),
        one(QUEST_COUNTER_GET_ITEM_KEY, &Game::questGetItemCount, W::Event, 24),
        one(QUEST_COUNTER_RECEIVE_VILLAGERS_GIFT_KEY, &Game::questReceiveVillagersGiftCount, W::Event, 25),
        one(QUEST_COUNTER_MAX_HERO_ON_SCREEN_KEY, &Game::questMaxHeroOnScreenCount, W::Event, 26),
        one(QUEST_COUNTER_MAX_VIDEO_COIN_KEY, &Game::questMaxVideoCoin, W::Event, big("98765432109876543210")),
        // settings and prompts
        one(FIRST_TIME_MOVIE_BTN_KEY, &Game::firstTimeMovieBtn, W::Event, false),
        one(REVIEW_POPUP_KEY, &Game::reviewPopup, W::Event, true),
        one(RATED_KEY, &Game::rated, W::Nobody, true),
    };
}

// Keys of the table that belong to other parts of the game, not to fields of Game.
const std::set<std::string> kKeysOfOthers = {
    SHARE_TIME_KEY,                 // the share reward's own record
    GACHA_SCENE_ENTER_KEY,          // the gacha scene
    QUEST_SYSTEM_FIRST_DATE_KEY, QUEST_DAY_KEY, QUEST_CHECKED_NEW_QUEST_KEY,
    QUEST_COMPLETED_KEY, QUEST_UNLOCKED_KEY, QUEST_REWARD_RECEIVED_KEY,  // the quest model
    KEY_LANGUAGE, LANG_SELECT_KEY,  // localisation and the first start
    KEY_SOCIAL_MEDIA_PROMOTION_SHOW_COUNT, KEY_SOCIAL_MEDIA_PROMOTION_TIME,
    KEY_ADS_CROSSPROMOTION_LC,      // advertising
    KEY_PENDING_VIDEO_REWARD,       // the video panels' reward in flight
    KEY_TIMESTAMP, KEY_TIMEZONE,    // the trusted clock
    KEY_LAST_CLOUD_SAVE_TIME, KEY_CLOUD_CODE,  // the cloud copy
    DEVICE_ID_KEY,                  // the log-in record
};

// --- What reading back may change --------------------------------------------------------------

enum class Back {
    WholeSeconds,  // timers are read back through the integer form
    ThirtyTwoBit,  // saved as 64-bit numbers, read back through the 32-bit form (-1 above it)
    SaveMoment,    // the periodic save stores the moment of saving, not the field
    Default,       // read only: no code writes the key, so the field starts from its default
    Zero,          // written, never read: the field starts from zero
    Counted,       // never read: counted afresh from the album entries
};

struct Change {
    const char* key;
    Back back;
};

constexpr Change kChanges[] = {
    {SKILL_COOLDOWN_KEY, Back::WholeSeconds},
    {SKILL_ACTIVE_KEY, Back::WholeSeconds},
    {QUEST_COUNTER_KILL_MONSTER_KEY, Back::ThirtyTwoBit},
    {QUEST_COUNTER_TAP_HERO_KEY, Back::ThirtyTwoBit},
    {QUEST_COUNTER_KILL_CHEST_MONSTER_KEY, Back::ThirtyTwoBit},
    {LAST_SAVE_TIME_KEY, Back::SaveMoment},
    {GAME_CLEAR_KEY, Back::Default},
    {RATED_KEY, Back::Default},
    {TOWER_TOTAL_PLAY_TIME_KEY, Back::Zero},
    {UNLOCKED_ALBUM_COUNT_KEY, Back::Counted},
};

const Change* changeOf(const std::string& key) {
    for (const Change& c : kChanges)
        if (key == c.key) return &c;
    return nullptr;
}

// Field texts by key and index.
using Snapshot = std::map<std::string, std::string>;

Snapshot snapshot(const Game& game) {
    Snapshot s;
    for (const Field& f : savedFields())
        for (int i = 0; i < std::max(f.count, 1); ++i)
            s[f.count ? indexedKey(f.key, i) : f.key] = f.get(game, i);
    return s;
}

// What a saved snapshot reads back as, given the moment of the periodic save.
Snapshot expectedAfterReading(const Snapshot& saved, int64_t savedAt) {
    int albumCount = 0;
    for (int i = 0; i < ALBUM_COUNT; ++i) albumCount += saved.at(indexedKey(UNLOCKED_ALBUM_KEY, i)) == "1";
    Snapshot back = saved;
    for (const Field& f : savedFields()) {
        const Change* change = changeOf(f.key);
        if (!change) continue;
        for (int i = 0; i < std::max(f.count, 1); ++i) {
            std::string& v = back[f.count ? indexedKey(f.key, i) : f.key];
            switch (change->back) {
            case Back::WholeSeconds: v = text(static_cast<float>(static_cast<int>(std::stof(v)))); break;
            case Back::ThirtyTwoBit: {
                const long long n = std::stoll(v);
                if (n > std::numeric_limits<int>::max()) v = "-1";
                break;
            }
            case Back::SaveMoment: v = text(savedAt); break;
            case Back::Default: v = findSavedKey(f.key)->defaultText; break;
            case Back::Zero: v = "0"; break;
            case Back::Counted: v = text(albumCount); break;
            }
        }
    }
    return back;
}

// Fills every field, then saves as the game does: the periodic save, and each other key in
// the form its own code saves it.
void fillAndSave(Game& game) {
    const auto fields = savedFields();
    for (const Field& f : fields)
        for (int i = 0; i < std::max(f.count, 1); ++i) f.fill(game, i);
    game.autoSave();
    for (const Field& f : fields) {
        if (f.writer != Writer::Event) continue;
        const bool encrypted = findSavedKey(f.key)->form == KeyForm::Encrypted;
        for (int i = 0; i < std::max(f.count, 1); ++i)
            data().saveData(f.count ? indexedKey(f.key, i) : std::string(f.key), f.get(game, i), encrypted);
    }
}

void expectSameState(const Snapshot& expected, const Snapshot& actual) {
    for (const auto& [key, value] : expected) {
        auto it = actual.find(key);
        ASSERT_NE(it, actual.end()) << key;
        EXPECT_EQ(it->second, value) << key;
    }
}

// --- The fixture: a store on disk in a save folder of its own ----------------------------------

class SavedStateTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        clock->set(static_cast<double>(kNow));
        engine::SettingsStore::openShared(saveFolder.path());
    }
    // The process ends and starts again over `folder`.
    void restartOver(const std::string& folder) {
        restartGame();
        engine::SettingsStore::closeShared();
        engine::SettingsStore::openShared(folder);
    }
    Game* start() {
        Game* game = Game::getInstance();
        game->initInstance();
        return game;
    }
    // Stores an integer in the encrypted form, as the game would.
    void store(const std::string& key, int value) { data().saveData(key.c_str(), value, true); }
    // The game of a finished eight-tower save once it has been moved on to the first new tower.
    static void expectMovedToTowerEight(const Game& game) {
        EXPECT_EQ(game.curTower, 8);
        EXPECT_EQ(game.lastTower, 7);
        EXPECT_EQ(game.curTopFloor, 1);
        EXPECT_EQ(game.allRdTopFloor, 361);
        EXPECT_EQ(game.lastBoss, 37);
        EXPECT_EQ(game.trainLevel[0], 0);
        EXPECT_EQ(game.birthFloor, 1);
        EXPECT_FALSE(game.gameFinished);
    }
    // The save of a player of the eight-tower game who had finished it.
    void saveFinishedEightTowerGame() {
        data().saveData(GAME_FINISHED_KEY, true, true);
        data().saveData(OPENING_FINISHED_KEY, true, true);
        data().saveData(TUTOR_FINISHED_KEY, true, true);
        store(CURR_TOWER_KEY, 7);
        store(LAST_TOWER_KEY, 6);
        store(CURR_TOP_FLOOR_KEY, 40);
        store(ALL_RD_TOP_FLOOR_KEY, 360);
        store(LAST_BOSS_KEY, 37);
        store(indexedKey(TRAIN_LEVEL_KEY, 0), 2);
    }

    testsupport::TempDir saveFolder;
};

// --- The key table -----------------------------------------------------------------------------

TEST_F(SavedStateTest, EverySavedFieldHasItsKeyInTheTableAndEveryTableKeyItsOwner) {
    std::set<std::string> bound;
    for (const Field& f : savedFields()) {
        const SavedKey* key = findSavedKey(f.key);
        ASSERT_NE(key, nullptr) << f.key;
        EXPECT_TRUE(bound.insert(f.key).second) << f.key << " bound twice";
        EXPECT_EQ(key->indexCount, f.count) << f.key;
        EXPECT_EQ(key->form, KeyForm::Encrypted) << f.key;
    }
    for (const SavedKey& key : SAVED_KEYS) {
        if (key.form == KeyForm::Native) continue;  // the settings store's own typed values
        EXPECT_TRUE(bound.count(key.name) + kKeysOfOthers.count(key.name) == 1) << key.name;
    }
    for (const Change& c : kChanges) EXPECT_TRUE(bound.count(c.key)) << c.key;
}

TEST_F(SavedStateTest, AnEmptySaveReadsAsEveryDefault) {
    Game* game = Game::getInstance();
    game->readData();
    game->checkNewUpdate();
    // Defaults that are not fixed texts: the current time, the video reward before the save is
    // read (nothing yet at the first reading), and keys that are never read.
    const std::map<std::string, std::string> computed = {
        {LAST_SAVE_TIME_KEY, text(kNow)},          {LAST_MOVIE_ADS_TIME_KEY, text(kNow)},
        {QUEST_COUNTER_MAX_VIDEO_COIN_KEY, "0"},   {TOWER_TOTAL_PLAY_TIME_KEY, "0"},
        {UNLOCKED_ALBUM_COUNT_KEY, "0"},
    };
    for (const Field& f : savedFields()) {
        const char* fixed = findSavedKey(f.key)->defaultText;
        const std::string expected = fixed ? fixed : computed.at(f.key);
        for (int i = 0; i < std::max(f.count, 1); ++i) EXPECT_EQ(f.get(*game, i), expected) << f.key << " " << i;
    }
}

TEST_F(SavedStateTest, TheVideoRecordDefaultsToTheRewardAsItStoodBeforeTheRead) {
    store(indexedKey(CHAR_LEVEL_KEY, 0), 300);
    store(HERO_LEVEL_KEY, 200);
    Game* game = start();
    EXPECT_EQ(game->questMaxVideoCoin, 0) << "nothing was derived before the first reading";
    const TrillionNumber reward = game->calMovieReward();
    ASSERT_GT(reward, 0);
    game->readData();  // as after a cloud restore: the values of the running game stand
    EXPECT_EQ(game->questMaxVideoCoin, reward);
}

// --- Round trips -------------------------------------------------------------------------------

TEST_F(SavedStateTest, EveryFieldSurvivesARestartOverTheSameSaveFolder) {
    Game* game = Game::getInstance();
    fillAndSave(*game);
    const Snapshot saved = snapshot(*game);

    restartOver(saveFolder.path());
    game = Game::getInstance();
    game->readData();
    game->checkNewUpdate();

    expectSameState(expectedAfterReading(saved, kNow), snapshot(*game));
    // What the periodic save writes is in the encrypted form: the store holds ciphertext.
    const std::string cipherKey = BuildSettings::get("storeCipherKey");
    for (const Field& f : savedFields()) {
        if (f.writer != Writer::AutoSave) continue;
        const std::string key = f.count ? indexedKey(f.key, 0) : f.key;
        const std::string raw = engine::SettingsStore::shared().getString(key, "");
        EXPECT_NE(raw, saved.at(key)) << key;
        EXPECT_EQ(DataEncryptor::getInstance()->decrypt(raw, cipherKey),
                  f.key == std::string(LAST_SAVE_TIME_KEY) ? text(kNow) : saved.at(key))
            << key;
    }
}

TEST_F(SavedStateTest, ACloudCopyRestoresTheWholeGameOnAnotherDevice) {
    testsupport::TempDir cloud, otherDevice;
    auto withCloud = [&] {
        auto services = std::make_unique<DesktopGameServices>(cloud.path());
        DesktopGameServices* raw = services.get();
        GameServicesPlugin::install(std::move(services));
        return raw;
    };
    struct Outcome : DataStorageListener {
        std::vector<bool> loaded, saved;
        void onDataLoaded(bool ok, std::string) override { loaded.push_back(ok); }
        void onDataSaved(bool ok, std::string) override { saved.push_back(ok); }
    } outcome;
    // Lets the plug-in's worker answer, then runs what it posted and what that posts in turn.
    auto settle = [](DesktopGameServices* services) {
        for (int i = 0; i < 4; ++i) {
            services->waitIdle();
            engine::drainMainThreadQueue();
        }
    };

    // This device: a game in progress, copied to the cloud.
    DesktopGameServices* services = withCloud();
    Game* game = start();
    fillAndSave(*game);
    // A frame checks the quests against the filled counters, as the restored game's quest
    // model does when it is built.
    game->questManager->checkQuestCompleteness();
    const Snapshot saved = snapshot(*game);
    data().setDataStorageListener(&outcome);
    data().saveToCloud();
    settle(services);
    ASSERT_EQ(outcome.saved, std::vector<bool>{true});
    const std::string savedStore = engine::SettingsStore::shared().exportJson();

    // Another device: a first start over an empty save folder, then the restore.
    restartOver(otherDevice.path());
    services = withCloud();
    game = start();
    EXPECT_EQ(game->heroLevel, 1);
    data().setDataStorageListener(&outcome);
    data().loadFromCloud(0);
    // The plug-in answers on its own thread; nothing is applied until the main thread runs.
    services->waitIdle();
    EXPECT_EQ(data().cloudLoadResult, 0);
    EXPECT_EQ(data().loadData(HERO_LEVEL_KEY, 1, true), 1);
    settle(services);
    ASSERT_EQ(outcome.loaded, std::vector<bool>{true});
    EXPECT_EQ(data().cloudLoadResult, 1);

    // The game took the copy up at once; the store is the saved one, key for key.
    expectSameState(expectedAfterReading(saved, kNow), snapshot(*game));
    EXPECT_EQ(engine::SettingsStore::shared().exportJson(), savedStore);
    data().setDataStorageListener(nullptr);
}

// --- Start-ups ---------------------------------------------------------------------------------

TEST_F(SavedStateTest, FirstLaunchStartsTheVideoTimerAndLogsInOnceADay) {
    Game* game = start();
    EXPECT_EQ(stored(LAST_MOVIE_ADS_TIME_KEY).empty(), false);
    EXPECT_NE(stored(LAST_MOVIE_ADS_TIME_KEY), text(kNow)) << "kept enciphered";
    EXPECT_EQ(data().loadData(LAST_MOVIE_ADS_TIME_KEY, "", true), text(kNow));
    EXPECT_EQ(data().loadData(LOGIN_DATE_KEY, "", true), "20240413");
    EXPECT_EQ(game->achiLoginCount, 1);
    EXPECT_EQ(data().loadData(ACHI_LOGIN_COUNT_KEY, 0, true), 1);
    EXPECT_NE(indexOf("QuestManager::nextDay"), -1);

    // Two hours later, the same day: the timer keeps its start and there is no new log-in.
    clock->advance(7200);
    restartOver(saveFolder.path());
    clearCalls();
    game = start();
    EXPECT_EQ(game->lastMovieAdsTime, kNow);
    EXPECT_EQ(game->achiLoginCount, 1);
    EXPECT_EQ(indexOf("QuestManager::nextDay"), -1);

    // The next morning: one log-in more.
    clock->advance(86400);
    restartOver(saveFolder.path());
    game = start();
    EXPECT_EQ(game->achiLoginCount, 2);
    EXPECT_EQ(game->loginDate, 20240414);
}

TEST_F(SavedStateTest, TheTowerExtensionMovesAnOldSaveOnOnceAndNeverBack) {
    saveFinishedEightTowerGame();

    // First start-up of the new version: on to tower 8, and the new opening is due.
    Game* game = start();
    expectMovedToTowerEight(*game);
    EXPECT_FALSE(game->openingFinished);

    // The player leaves during the new opening, so the migration is never marked as handled,
    // and then climbs the new towers to the end on later days.
    restartOver(saveFolder.path());
    game = start();
    EXPECT_EQ(game->curTower, 8);
    EXPECT_EQ(game->allRdTopFloor, 361);
    EXPECT_EQ(game->lastBoss, 37);
    store(CURR_TOWER_KEY, 11);
    store(LAST_TOWER_KEY, 10);
    store(CURR_TOP_FLOOR_KEY, 50);
    store(ALL_RD_TOP_FLOOR_KEY, 561);
    store(LAST_BOSS_KEY, 40);
    data().saveData(GAME_FINISHED_KEY, true, true);

    // Second start-up with the game finished and the migration still unmarked: nothing of the
    // new towers' progress is taken back.
    restartOver(saveFolder.path());
    game = start();
    EXPECT_FALSE(game->check0413Update);
    EXPECT_EQ(game->curTower, 11);
    EXPECT_EQ(game->lastTower, 10);
    EXPECT_EQ(game->curTopFloor, 50);
    EXPECT_EQ(game->allRdTopFloor, 561);
    EXPECT_EQ(game->lastBoss, 40);
    EXPECT_TRUE(game->gameFinished);
    EXPECT_TRUE(game->openingFinished);
}

TEST_F(SavedStateTest, AStopDuringTheTowerExtensionMoveLeavesItToBeMadeAgain) {
    // The process stops after every possible number of log writes of the first start-up of
    // the new version; the next start-up must then find the save either not moved at all (and
    // move it) or moved whole.
    const engine::SettingsStore::Options noCheckpoints = testsupport::faultyStoreWithoutCheckpoints();
    bool completed = false;
    for (long writes = 0; !completed && writes < 400; ++writes) {
        SCOPED_TRACE(testing::Message() << "stopped after " << writes << " log writes");
        testsupport::TempDir folder;
        restartGame();
        engine::SettingsStore::openShared(folder.path(), noCheckpoints);
        saveFinishedEightTowerGame();

        testsupport::setLogWriteBudget(writes);
        start();
        testsupport::setLogWriteBudget(-1);
        completed = engine::SettingsStore::shared().failedWrites() == 0;

        restartOver(folder.path());
        expectMovedToTowerEight(*start());
        if (HasFailure()) break;
    }
    EXPECT_TRUE(completed);
    restartGame();
    engine::SettingsStore::closeShared();
}

// --- Saved values that index tables ------------------------------------------------------------

TEST_F(SavedStateTest, SavedTableIndicesOutsideTheirTablesTakeTheirDefaults) {
    struct Case {
        const char* key;
        int index;     // -1 for a single key
        int stored;    // kDamaged: a ciphertext altered on disk
        int expected;
    };
    constexpr int kDamaged = std::numeric_limits<int>::min();
    const Case kCases[] = {
        {CURR_TOWER_KEY, -1, 12, 0},           {CURR_TOWER_KEY, -1, kDamaged, 0},
        {CURR_TOWER_KEY, -1, 11, 11},          {LAST_TOWER_KEY, -1, 12, -1},
        {LAST_TOWER_KEY, -1, -2, -1},          {LAST_TOWER_KEY, -1, 11, 11},
        {CURR_TOP_FLOOR_KEY, -1, 0, 1},        {CURR_TOP_FLOOR_KEY, -1, 31, 1},  // tower 0 has 30
        {CURR_TOP_FLOOR_KEY, -1, 30, 30},      {LAST_BOSS_KEY, -1, 0, 1},
        {LAST_BOSS_KEY, -1, kDamaged, 1},      {LAST_BOSS_KEY, -1, 40, 40},
        {LAST_BOSS_KEY, -1, 41, 40},           // one past the last boss stays at the last
        {HERO_LEVEL_KEY, -1, 0, 1},            {HERO_LEVEL_KEY, -1, kDamaged, 1},
        {LOGIN_BONUS_DAY_COUNT_KEY, -1, 6, 1}, {LOGIN_BONUS_DAY_COUNT_KEY, -1, 0, 1},
        {LOGIN_BONUS_DAY_COUNT_KEY, -1, 5, 5}, {TUTOR_INDEX_KEY, -1, kDamaged, 0},
        {CHAR_LEVEL_KEY, 39, kDamaged, 0},     {SP_CHAR_LEVEL_KEY, 1, -3, 0},
        {TRAIN_LEVEL_KEY, 13, -1, 0},          {SKILL_LEVEL_KEY, 7, kDamaged, 0},
        {ITEM_LEVEL_KEY, 12, kDamaged, 0},     {ITEM_LEVEL_KEY, 21, 250, 250},
    };
    auto field = [](const Game& g, const std::string& key, int index) -> int {
        const std::map<std::string, std::function<int()>> fields = {
            {CURR_TOWER_KEY, [&] { return g.curTower; }},
            {LAST_TOWER_KEY, [&] { return g.lastTower; }},
            {CURR_TOP_FLOOR_KEY, [&] { return g.curTopFloor; }},
            {LAST_BOSS_KEY, [&] { return g.lastBoss; }},
            {HERO_LEVEL_KEY, [&] { return g.heroLevel; }},
            {LOGIN_BONUS_DAY_COUNT_KEY, [&] { return g.loginBonusDayCount; }},
            {TUTOR_INDEX_KEY, [&] { return g.tutorIndex; }},
            {CHAR_LEVEL_KEY, [&] { return g.charLevel[index]; }},
            {SP_CHAR_LEVEL_KEY, [&] { return g.spCharLevel[index]; }},
            {TRAIN_LEVEL_KEY, [&] { return g.trainLevel[index]; }},
            {SKILL_LEVEL_KEY, [&] { return g.skillLevel[index]; }},
            {ITEM_LEVEL_KEY, [&] { return g.itemLevel[index]; }},
        };
        return fields.at(key)();
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.index << " stored " << c.stored);
        const std::string key = c.index < 0 ? std::string(c.key) : indexedKey(c.key, c.index);
        if (c.stored == kDamaged) {
            store(key, 7);
            std::string raw = stored(key);
            raw[2] = raw[2] == 'A' ? 'B' : 'A';
            engine::SettingsStore::shared().setString(key, raw);
        } else {
            store(key, c.stored);
        }
        Game* game = Game::getInstance();
        game->readData();
        EXPECT_EQ(field(*game, c.key, c.index), c.expected);
        engine::SettingsStore::shared().deleteKey(key);
    }
}

TEST_F(SavedStateTest, AnUnreadableSaveTimeCountsAsNowNotAsTheEpoch) {
    data().saveData(LAST_SAVE_TIME_KEY, std::string("12x"), true);
    std::string raw = stored(LAST_SAVE_TIME_KEY);
    raw[2] = raw[2] == 'A' ? 'B' : 'A';
    engine::SettingsStore::shared().setString(LAST_SAVE_TIME_KEY, raw);
    data().saveData(TUTOR_FINISHED_KEY, true, true);
    data().saveData(OPENING_FINISHED_KEY, true, true);
    Game* game = start();
    EXPECT_EQ(game->lastSaveTime, kNow);
    EXPECT_EQ(game->sleepCoin, 0) << "no absence was paid";
}

}  // namespace

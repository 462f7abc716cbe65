// Game: construction and screen metrics · start-up · reading the save · migration · periodic
// save · daily log-in · small operations.
#include "core/Game.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/BuildSettings.h"
#include "core/EconomyTables.h"
#include "core/SavedKeys.h"
#include "core/Singleton.h"
#include "core/SocialShareListener.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "persistence/DataManager.h"
#include "platform/AudioManager.h"
#include "platform/CommonFunction.h"
#include "platform/LocaleManager.h"
#include "platform/PluginKit.h"
#include "platform/ZEROV.h"
#include "rewards/QuestManager.h"

engine::Size Game::SCREEN_SIZE;
engine::Size Game::SCREEN_GL_SIZE;
engine::Vec2 Game::SCREEN_CENTER;
engine::Size Game::SCREEN_BASE_SIZE;
float Game::SCREEN_SAFE_LEFT = 0;
float Game::SCREEN_SAFE_RIGHT = 0;
float Game::SCREEN_SAFE_BOTTOM = 0;
float Game::SCREEN_SAFE_TOP = 0;
float Game::SCREEN_SAFE_WIDTH = 0;
float Game::SCREEN_SAFE_HEIGHT = 0;

namespace {

constexpr bool kEncrypted = true;

SingletonSlot<Game>& slot() {
    static SingletonSlot<Game> s;
    return s;
}

DataManager& data() { return *DataManager::getInstance(); }

// Decimal text to a number; text that does not start with one reads as 0.
int64_t textToLong(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

// The last-save time is where an absence starts. A value that cannot be read (a damaged text
// reads as 0) counts as now, as it does when the time is read back at the background save: an
// absence measured from the epoch would pay the longest offline reward for nothing.
int64_t saveTimeOrNow(const std::string& text, int64_t now) {
    const int64_t value = textToLong(text);
    return value > 0 ? value : now;
}

// A saved value that is used as a table index or a level must lie in its range; a damaged
// value or a restored copy from elsewhere can hold anything, and then the key's default is used.
int inRangeOr(int value, int low, int high, int fallback, const char* key) {
    if (value >= low && value <= high) return value;
    engine::logOnce(std::string("saved-range-") + key,
                    std::string("saved value of ") + key + " is out of range; using its default");
    return fallback;
}

constexpr int kMaxInt = 0x7fffffff;

}  // namespace

// --- Construction and screen metrics ---------------------------------------------------------------

Game* Game::getInstance() {
    return slot().get([] { return new Game(); });
}

void Game::resetInstance() { slot().reset(); }

Game::Game() {
    computeScreenMetrics();
    engine::Random::seed(static_cast<uint32_t>(3 * (engine::Clock::get().now() / 10)));
    // No event of the device side is handled before start-up.
    auto* bridge = CommonFunction::getInstance();
    bridge->setCommonCallback(nullptr);
    bridge->setPermissionCallback(nullptr);
    bridge->setDownloadCallback(nullptr, nullptr);
}

Game::~Game() = default;

void Game::computeScreenMetrics() {
    auto* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    const engine::Size frame = director->getFrameSize();
    const engine::Rect safe = director->getSafeAreaRect();
    auto whole = [](float v) { return std::max(0.0f, std::round(v)); };
    const float x = whole(safe.origin.x), y = whole(safe.origin.y);
    const float w = whole(safe.size.width), h = whole(safe.size.height);

    SCREEN_SIZE = {origin.x + size.width, origin.y + size.height};
    SCREEN_GL_SIZE = frame;
    SCREEN_CENTER = origin + engine::Vec2(size.width / 2, size.height / 2);

    const bool landscape = frame.width > frame.height;
    float ratio = 0;
    if (landscape) {
        SCREEN_BASE_SIZE = {1136, 640};
        ratio = frame.height > 0 ? frame.width / frame.height : 0;
    } else {
        SCREEN_BASE_SIZE = {640, 1136};
        ratio = frame.width > 0 ? frame.height / frame.width : 0;
    }
    // Tablets and older phones are "wide"; their usable long side is capped shorter.
    const bool wide = ratio < 1.775f;

    float left = x, right = x + w, bottom = y, top = y + h;
    if (landscape) {
        const float cap = wide ? 852 : 1246;
        if (w > cap) {
            left = (SCREEN_SIZE.width - cap) / 2;
            right = left + cap;
        }
    } else {
        const float cap = wide ? 1136 : 1266;
        if (h > cap) {
            bottom = (SCREEN_SIZE.height - cap) / 2;
            top = bottom + cap;
        }
    }
    SCREEN_SAFE_LEFT = left;
    SCREEN_SAFE_RIGHT = right;
    SCREEN_SAFE_BOTTOM = bottom;
    SCREEN_SAFE_TOP = top;
    SCREEN_SAFE_WIDTH = right - left;
    SCREEN_SAFE_HEIGHT = top - bottom;
}

// --- Start-up --------------------------------------------------------------------------------------

void Game::initInstance() {
    if (initialised) return;
    initialised = true;

    auto* bridge = CommonFunction::getInstance();
    const bool china = bridge->isChinaRelease();
    PluginKit::configure(china ? PluginKit::kChinaConfigFile : PluginKit::kConfigFile);
    if (!china) {
        PluginKit::initStoreReview(this);
        PluginKit::initGameServices(this);
    }

    bridge->initLoadingIndicator();
    bridge->initGameShare();
    // The hashtag is the language's, as every later share sets it.
    bridge->setGameShareInfo("Content", BuildSettings::get("sharePageUrl"), LocalizedString("TEXT_SHARE_HASHTAG"),
                             "share.png");

    ZEROV::getInstance()->logIn();

    bridge->setCommonCallback(&Game::onCommonCallback);
    bridge->setPermissionCallback(&Game::onPermissionUpdated);
    bridge->setDownloadCallback(&Game::onDownloadStateChanged, &Game::onDownloadProgressUpdated);

    AudioManager::getInstance()->loadConfigFile("config/config_sound.json");
    TrillionNumber::init(LocaleManager::getInstance()->getLanguage());
    tabletScale = bridge->isTablet() ? 0.85f : 1.0f;
    clearTransientFlags();
    gameResetting = false;

    initData();
}

void Game::clearTransientFlags() {
    videoPlaying = false;
    battleStarted = false;
    bossFocus = false;
    videoButtonPressed = false;
    crossPromotionShown = false;
    gachaBusy = false;
    newItemFound = false;
    newItemIndex = 0;
    newAchiNotice = false;
    newAchiBadge = false;
    blueChestFloor = -1;
    endingNoticePending = false;
    newTowersNoticePending = false;
}

void Game::initData() {
    readData();
    checkNewUpdate();
    updateGameValue();
    repairSpecialCharacters();
    // A second run (after a cloud copy replaced the save) replaces the quest model of the first.
    questManager = std::make_unique<QuestManager>();
    if (getDateTxt() > loginDate) dailyLogin();
    if (tutorFinished && openingFinished) actionDuringSleep();
}

// Players who finished the tutorial before the two special characters and their album entries
// existed get them now.
void Game::repairSpecialCharacters() {
    if (!tutorFinished) return;
    if (spCharUnlocked[0] && spCharUnlocked[1] && albumUnlocked[54] && albumUnlocked[55]) return;
    auto together = data().saveTogether();
    for (int i = 0; i < SP_CHAR_COUNT; ++i) {
        spCharUnlocked[i] = true;
        data().saveData(indexedKey(SP_CHAR_UNLOCKED_KEY, i).c_str(), true, kEncrypted);
    }
    for (int i : {54, 55}) {
        // The count was taken when the save was read; an entry unlocked now is counted too.
        if (!albumUnlocked[i]) ++unlockedAlbumCount;
        albumUnlocked[i] = true;
        data().saveData(indexedKey(UNLOCKED_ALBUM_KEY, i).c_str(), true, kEncrypted);
    }
}

// --- Reading the save ------------------------------------------------------------------------------

void Game::readData() {
    readTimes(engine::Clock::get().now());
    diamond = data().loadData(DIAMOND_KEY, 0, kEncrypted);
    skipTicket = data().loadData(KEY_SKIP_TICKET, 3, kEncrypted);
    coin = data().loadData(CURR_COIN_KEY, "0", kEncrypted);
    allRdTotalCoin = data().loadData(ALL_RD_TOTAL_COIN_KEY, "0", kEncrypted);
    curRdTotalCoin = data().loadData(CURR_RD_TOTAL_COIN_KEY, "0", kEncrypted);
    towerTotalCoin = data().loadData(TOWER_TOTAL_COIN_KEY, "0", kEncrypted);
    readSingleValues();
    readQuestCounters();
    readArrays();
}

void Game::readTimes(int64_t now) {
    readTime = now;
    secondsSinceRead = 0;
    const std::string nowText = std::to_string(now);
    lastSaveTime = saveTimeOrNow(data().loadData(LAST_SAVE_TIME_KEY, nowText, kEncrypted), now);
    lastMovieAdsTime = textToLong(data().loadData(LAST_MOVIE_ADS_TIME_KEY, nowText, kEncrypted));
    lastRefreshTime = textToLong(data().loadData(LAST_REFRESH_TIME_KEY, "0", kEncrypted));
    allRdPlayTime = textToLong(data().loadData(ALL_RD_TOTAL_PLAY_TIME_KEY, "0", kEncrypted));
    curRdPlayTime = textToLong(data().loadData(CURR_RD_TOTAL_PLAY_TIME_KEY, "0", kEncrypted));
    lastShopMovieAdsTime = textToLong(data().loadData(LAST_SHOP_MOVIE_ADS_TIME_KEY, "0", kEncrypted));
    loginDate = static_cast<int>(textToLong(data().loadData(LOGIN_DATE_KEY, "0", kEncrypted)));
    // The first video timer starts at the first launch.
    if (lastMovieAdsTime == now) data().saveData(LAST_MOVIE_ADS_TIME_KEY, nowText, kEncrypted);
}

void Game::readSingleValues() {
    DataManager& d = data();
    albumNoti = d.loadData(ALBUM_NOTI_KEY, false, kEncrypted);
    gachaStory = d.loadData(GACHA_STORY_KEY, false, kEncrypted);
    firstGacha = d.loadData(FIRST_GACHA_KEY, true, kEncrypted);
    gachaCount = d.loadData(GACHA_COUNT_KEY, 0, kEncrypted);
    itemUnlockedCount = d.loadData(ITEM_UNLOCKED_KEY, 0, kEncrypted);
    firstTimeMovieBtn = d.loadData(FIRST_TIME_MOVIE_BTN_KEY, true, kEncrypted);
    achiVideoCount = d.loadData(ACHI_VIDEO_COUNT_KEY, 0, kEncrypted);
    achiLoginCount = d.loadData(ACHI_LOGIN_COUNT_KEY, 0, kEncrypted);
    achiHeroCount = d.loadData(ACHI_HERO_COUNT_KEY, 0, kEncrypted);
    achiEnemyCount = d.loadData(ACHI_ENEMY_COUNT_KEY, 0, kEncrypted);
    achiCloudSaveCount = d.loadData(ACHI_CLOUD_SAVE_COUNT_KEY, 0, kEncrypted);
    resetCount = d.loadData(RESET_COUNT_KEY, 0, kEncrypted);
    rated = d.loadData(RATED_KEY, false, kEncrypted);
    reviewPopup = d.loadData(REVIEW_POPUP_KEY, false, kEncrypted);
    // Values that index the game's tables are checked against them.
    curTower = inRangeOr(d.loadData(CURR_TOWER_KEY, 0, kEncrypted), 0, TOWER_COUNT - 1, 0,
                         CURR_TOWER_KEY);
    lastTower = inRangeOr(d.loadData(LAST_TOWER_KEY, -1, kEncrypted), -1, TOWER_COUNT - 1, -1,
                          LAST_TOWER_KEY);
    allRdTopFloor = d.loadData(ALL_RD_TOP_FLOOR_KEY, 1, kEncrypted);
    curTopFloor = inRangeOr(d.loadData(CURR_TOP_FLOOR_KEY, 1, kEncrypted), 1, TOTAL_FLOOR[curTower], 1,
                            CURR_TOP_FLOOR_KEY);
    birthFloor = d.loadData(BIRTH_FLOOR_KEY, 1, kEncrypted);
    // After the last boss of all the count can stand one past it; it is kept at the last boss
    // rather than sent back to the first.
    lastBoss = d.loadData(LAST_BOSS_KEY, 1, kEncrypted);
    lastBoss = lastBoss > BOSS_COUNT ? BOSS_COUNT : inRangeOr(lastBoss, 1, BOSS_COUNT, 1, LAST_BOSS_KEY);
    tutorFinished = d.loadData(TUTOR_FINISHED_KEY, false, kEncrypted);
    openingFinished = d.loadData(OPENING_FINISHED_KEY, false, kEncrypted);
    endingWatched = d.loadData(ENDING_WATCHED_KEY, false, kEncrypted);
    watchingStory = d.loadData(WATCHING_STORY_KEY, false, kEncrypted);
    selectingScene = d.loadData(SELECTING_SCENE_KEY, false, kEncrypted);
    gameResetting = d.loadData(GAME_RESETTING_KEY, false, kEncrypted);
    gameClear = d.loadData(GAME_CLEAR_KEY, false, kEncrypted);
    gameFinished = d.loadData(GAME_FINISHED_KEY, false, kEncrypted);
    const int storedBonusDay = d.loadData(LOGIN_BONUS_DAY_COUNT_KEY, 1, kEncrypted);
    loginBonusDayCount = inRangeOr(storedBonusDay, 1, 5, 1, LOGIN_BONUS_DAY_COUNT_KEY);
    // The cycle starts again from a damaged day, on disk too.
    if (storedBonusDay != loginBonusDayCount) d.saveData(LOGIN_BONUS_DAY_COUNT_KEY, loginBonusDayCount, kEncrypted);
    loginBonusReceived = d.loadData(LOGIN_BONUS_RECEIVED_KEY, false, kEncrypted);
    tradeCoinTraded = d.loadData(TRADE_COIN_TRADED_KEY, false, kEncrypted);
    tutorIndex = inRangeOr(d.loadData(TUTOR_INDEX_KEY, 0, kEncrypted), 0, kMaxInt, 0, TUTOR_INDEX_KEY);
    heroLevel = inRangeOr(d.loadData(HERO_LEVEL_KEY, 1, kEncrypted), 1, kMaxInt, 1, HERO_LEVEL_KEY);
}

void Game::readQuestCounters() {
    DataManager& d = data();
    for (int i = 0; i < ITEM_COUNT; ++i)
        itemLevel[i] = inRangeOr(d.loadData(indexedKey(ITEM_LEVEL_KEY, i).c_str(), 0, kEncrypted), 0,
                                 kMaxInt, 0, ITEM_LEVEL_KEY);
    questHasReseted = d.loadData(QUEST_HAS_RESETED_KEY, false, kEncrypted);
    // These three are saved as 64-bit numbers but read back through the 32-bit form.
    questKillMonsterCount = d.loadData(QUEST_COUNTER_KILL_MONSTER_KEY, 0, kEncrypted);
    questTapHeroCount = d.loadData(QUEST_COUNTER_TAP_HERO_KEY, 0, kEncrypted);
    questLoginBonusCount = d.loadData(QUEST_COUNTER_LOGIN_BONUS_KEY, 0, kEncrypted);
    questUseSummonCount = d.loadData(QUEST_COUNTER_USE_SUMMON_KEY, 0, kEncrypted);
    questShowVideoCount = d.loadData(QUEST_COUNTER_SHOW_VIDEO_KEY, 0, kEncrypted);
    questGetItemCount = d.loadData(QUEST_COUNTER_GET_ITEM_KEY, 0, kEncrypted);
    // Its default is the video reward as the values stand before the rest of the save is read.
    questMaxVideoCoin = d.loadData(QUEST_COUNTER_MAX_VIDEO_COIN_KEY, calMovieReward().toNumString(),
                                   kEncrypted);
    questReceiveVillagersGiftCount = d.loadData(QUEST_COUNTER_RECEIVE_VILLAGERS_GIFT_KEY, 0, kEncrypted);
    questKillChestMonsterCount = d.loadData(QUEST_COUNTER_KILL_CHEST_MONSTER_KEY, 0, kEncrypted);
    questMaxHeroOnScreenCount = d.loadData(QUEST_COUNTER_MAX_HERO_ON_SCREEN_KEY, 0, kEncrypted);
}

void Game::readArrays() {
    DataManager& d = data();
    auto level = [&d](const char* base, int i) {
        return inRangeOr(d.loadData(indexedKey(base, i).c_str(), 0, kEncrypted), 0, kMaxInt, 0, base);
    };
    auto flag = [&d](const char* base, int i, bool fallback) {
        return d.loadData(indexedKey(base, i).c_str(), fallback, kEncrypted);
    };
    for (int i = 0; i < CHAR_COUNT; ++i) {
        charLevel[i] = level(CHAR_LEVEL_KEY, i);
        charUnlocked[i] = flag(CHAR_UNLOCKED_KEY, i, false);
    }
    for (int i = 0; i < SP_CHAR_COUNT; ++i) {
        spCharLevel[i] = level(SP_CHAR_LEVEL_KEY, i);
        spCharUnlocked[i] = flag(SP_CHAR_UNLOCKED_KEY, i, false);
    }
    for (int i = 0; i < STAGE_COUNT; ++i) firstClearStage[i] = flag(FIRST_CLEAR_STAGE_KEY, i, true);
    // Counted afresh, so a second reading after a cloud restore does not add to the first.
    unlockedAlbumCount = 0;
    for (int i = 0; i < ALBUM_COUNT; ++i) {
        albumUnlocked[i] = flag(UNLOCKED_ALBUM_KEY, i, false);
        if (albumUnlocked[i]) ++unlockedAlbumCount;
    }
    for (int i = 0; i < TRAIN_COUNT; ++i) trainLevel[i] = level(TRAIN_LEVEL_KEY, i);
    for (int i = 0; i < SKILL_COUNT; ++i) {
        skillLevel[i] = level(SKILL_LEVEL_KEY, i);
        // Read back as whole seconds.
        skillCooldown[i] = static_cast<float>(d.loadData(indexedKey(SKILL_COOLDOWN_KEY, i).c_str(), 0,
                                                          kEncrypted));
        skillActive[i] = static_cast<float>(d.loadData(indexedKey(SKILL_ACTIVE_KEY, i).c_str(), 0,
                                                        kEncrypted));
    }
    for (int i = 0; i < ACHI_COUNT; ++i) {
        achiUnlocked[i] = d.loadData(indexedKey(ACHI_UNLOCKED_KEY, i).c_str(), 0, kEncrypted) != 0;
        achiRewardGot[i] = flag(ACHI_REWARD_GOT_KEY, i, false);
    }
}

// --- Migration -------------------------------------------------------------------------------------

void Game::checkNewUpdate() {
    check0413Update = data().loadData(CHECK_0413_UPDATE_KEY, false, kEncrypted);
    // Only saves from before the tower list grew: such a save cannot be past tower 7. A save
    // that already climbs the new towers (its player left during the new opening and finished
    // the game later) must not be pulled back to tower 8.
    if (check0413Update || !gameFinished || curTower > 7) return;
    trainLevel[0] = 0;
    lastTower = 7;
    curTower = 8;
    gameFinished = false;
    birthFloor = 1;
    curTopFloor = 1;
    allRdTopFloor = 361;  // the 360 floors of towers 0 to 7, plus one
    lastBoss = 37;        // the 36 bosses of towers 0 to 7, plus one
    // All in one transaction: the tower and the finished flag decide whether a save is moved,
    // so a stop between single writes would leave it half moved and never moved again.
    data().saveDataTogether({{CURR_TOWER_KEY, DataManager::toText(curTower)},
                             {LAST_TOWER_KEY, DataManager::toText(lastTower)},
                             {CURR_TOP_FLOOR_KEY, DataManager::toText(curTopFloor)},
                             {indexedKey(TRAIN_LEVEL_KEY, 0), DataManager::toText(trainLevel[0])},
                             {BIRTH_FLOOR_KEY, DataManager::toText(birthFloor)},
                             {ALL_RD_TOP_FLOOR_KEY, DataManager::toText(allRdTopFloor)},
                             {LAST_BOSS_KEY, DataManager::toText(lastBoss)},
                             {GAME_FINISHED_KEY, DataManager::toText(gameFinished)}},
                            kEncrypted);
    // In memory only: the new opening plays, and its end records the migration.
    openingFinished = false;
}

// --- Periodic save ---------------------------------------------------------------------------------

void Game::autoSave() {
    DataManager& d = data();
    {
        // One transaction: coins and their totals, play times and timers never land half
        // saved. It also stores whatever single saves the store refused since the last one.
        auto together = d.saveTogether();
        saveContinuousValues();
    }
    d.keepLastGoodCopy();
}

void Game::saveContinuousValues() {
    DataManager& d = data();
    // Never behind the time already paid for (a clock moved back does not earn the same hours
    // of absence twice).
    d.saveData(LAST_SAVE_TIME_KEY, std::to_string(std::max(engine::Clock::get().now(), lastSaveTime)), kEncrypted);
    d.saveData(CURR_COIN_KEY, coin.toNumString(), kEncrypted);
    d.saveData(ALL_RD_TOTAL_COIN_KEY, allRdTotalCoin.toNumString(), kEncrypted);
    d.saveData(CURR_RD_TOTAL_COIN_KEY, curRdTotalCoin.toNumString(), kEncrypted);
    d.saveData(TOWER_TOTAL_COIN_KEY, towerTotalCoin.toNumString(), kEncrypted);
    d.saveData(DIAMOND_KEY, diamond, kEncrypted);
    d.saveData(KEY_SKIP_TICKET, skipTicket, kEncrypted);
    d.saveData(ALL_RD_TOTAL_PLAY_TIME_KEY, std::to_string(allRdPlayTime), kEncrypted);
    d.saveData(CURR_RD_TOTAL_PLAY_TIME_KEY, std::to_string(curRdPlayTime), kEncrypted);
    d.saveData(TOWER_TOTAL_PLAY_TIME_KEY, std::to_string(towerPlayTime), kEncrypted);
    d.saveData(QUEST_COUNTER_TAP_HERO_KEY, static_cast<long long>(questTapHeroCount), kEncrypted);
    d.saveData(QUEST_COUNTER_KILL_MONSTER_KEY, static_cast<long long>(questKillMonsterCount), kEncrypted);
    d.saveData(QUEST_COUNTER_KILL_CHEST_MONSTER_KEY, static_cast<long long>(questKillChestMonsterCount),
               kEncrypted);
    for (int i = 0; i < SKILL_COUNT; ++i) {
        d.saveData(indexedKey(SKILL_COOLDOWN_KEY, i).c_str(), skillCooldown[i], kEncrypted);
        d.saveData(indexedKey(SKILL_ACTIVE_KEY, i).c_str(), skillActive[i], kEncrypted);
    }
    d.saveData(RESET_COUNT_KEY, resetCount, kEncrypted);
    for (int i = 0; i < ACHI_COUNT; ++i)
        d.saveData(indexedKey(ACHI_UNLOCKED_KEY, i).c_str(), achiUnlocked[i], kEncrypted);
}

// --- Daily log-in ----------------------------------------------------------------------------------

int Game::getDateTxt() {
    const engine::LocalTime t = engine::Clock::get().localNow();
    const int today = t.year * 10000 + t.month * 100 + t.day;
    if (data().loadData(LOGIN_DATE_KEY, -1, kEncrypted) == -1)
        data().saveData(LOGIN_DATE_KEY, std::to_string(today), kEncrypted);
    return today;
}

void Game::dailyLogin() {
    DataManager& d = data();
    // One transaction: a stop between the date and the bonus flags would skip a day's bonus or
    // offer it twice.
    auto together = d.saveTogether();
    ++achiLoginCount;
    d.saveData(ACHI_LOGIN_COUNT_KEY, achiLoginCount, kEncrypted);
    loginDate = getDateTxt();
    d.saveData(LOGIN_DATE_KEY, std::to_string(loginDate), kEncrypted);
    if (loginBonusReceived) {
        // A five-day cycle. A day count outside 1 ... 5 (a damaged save reads -1) starts the
        // cycle again rather than staying out of range for good.
        loginBonusReceived = false;
        loginBonusDayCount = (loginBonusDayCount >= 5 || loginBonusDayCount < 1) ? 1 : loginBonusDayCount + 1;
        d.saveData(LOGIN_BONUS_RECEIVED_KEY, loginBonusReceived, kEncrypted);
        d.saveData(LOGIN_BONUS_DAY_COUNT_KEY, loginBonusDayCount, kEncrypted);
    }
    // A bonus not taken yesterday keeps its day, so the same day's bonus is offered again.
    tradeCoinTraded = false;
    d.saveData(TRADE_COIN_TRADED_KEY, tradeCoinTraded, kEncrypted);
    if (questManager) questManager->nextDay();
}

// --- Small operations ------------------------------------------------------------------------------

void Game::addCoin(const TrillionNumber& n) {
    coin += n;
    allRdTotalCoin += n;
    curRdTotalCoin += n;
    towerTotalCoin += n;
}

bool Game::canReset() {
    resetRequiredFloor = 10 * resetCount + 21;
    resetDiamond = allRdTopFloor / 6;
    return allRdTopFloor >= resetRequiredFloor;
}

void Game::setSocialShareListener(SocialShareListener* listener) { socialShareListener = listener; }

void Game::updateGameValue() {
    updateArmyValue();
    updateBirthFloor();
    updateMaxHero();
    for (int i = 0; i < TRAIN_COUNT; ++i) updateTrainPrice(i);
    for (int i = 0; i < SKILL_COUNT; ++i) updateSkillPrice(i);
}

void Game::updateBirthFloor() { birthFloor = 10 * trainLevel[0] + 1; }

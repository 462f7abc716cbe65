// Game: the time spent away and the bonus rewards. On return the support-skill timers move on
// by the time away and, after at least a quarter of an hour, the party is credited with up to
// six hours of coins; beside that the video and share rewards, the share bonus, the
// occasional invitation to the social-media page, and items given as rewards.
#include <algorithm>
#include <climits>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/CallTrace.h"
#include "core/EconomyTables.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataManager.h"
#include "platform/AttributionAnalytics.h"
#include "platform/CommonFunction.h"
#include "platform/LocaleManager.h"

namespace {

constexpr int64_t kMinAbsence = 900;       // 15 minutes
constexpr int64_t kMaxPaidAbsence = 21600;  // 6 hours
constexpr int64_t kShareBonusWait = 10800;  // 3 hours
constexpr int64_t kDay = 86400;

DataManager& data() { return *DataManager::getInstance(); }

// The integer at the start of `text`, 0 when there is none (or it does not fit).
long long leadingInteger(const std::string& text) {
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    return errno == ERANGE ? 0 : v;
}

// A plain saved integer; a value that the plain form cannot read may still be held in the
// store's own integer form by an older version: it is moved over to the plain form.
long long loadPlainWithNativeFallback(const char* key, long long defaultValue) {
    long long value = data().loadData(key, defaultValue, false);
    if (value != -1) return value;
    auto& store = engine::SettingsStore::shared();
    value = store.getInt64(key, 0);
    store.deleteKey(key);
    data().saveData(key, value, false);
    return value;
}

// Seconds from the last rewarded share to `now`; none before the first share. A share time that
// cannot be read counts as 0, so long ago.
std::optional<long long> secondsSinceShare(long long now) {
    const std::string last = data().loadData(SHARE_TIME_KEY, SHARE_TIME_FIRST_SHARE, true);
    if (last == SHARE_TIME_FIRST_SHARE) return std::nullopt;
    return now - leadingInteger(last);
}

// The share reward's factor at `now`: 5 for a first share, else one per full hour since the
// last share, at most 3, and 0 within the same second.
int shareFactor(long long now) {
    const auto since = secondsSinceShare(now);
    if (!since) return 5;
    if (*since < 1) return 0;
    return static_cast<int>(std::min<long long>(*since / 3600, 3));
}

}  // namespace

TrillionNumber Game::coinsPerMonster(int difficulty) {
    if (difficulty <= 10) return TrillionNumber(ENEMY_COIN_DROP[std::max(difficulty, 1) - 1]);
    TrillionNumber c(ENEMY_COIN_DROP[9]);
    for (int i = 10; i < difficulty; ++i) c *= 1.12f;
    return c;
}

int Game::sleepDifficulty() const {
    int n = std::max(curTopFloor, 2) - 1;
    for (int i = 0; i < std::min(curTower, TOWER_COUNT); ++i) n += TOTAL_FLOOR[i] - 5;
    return n;
}

void Game::actionDuringSleep() {
    traceCall("Game::actionDuringSleep");
    if (videoPlaying) return;  // a video's own pause and resume are not an absence
    const int64_t now = engine::Clock::get().now();
    const int64_t since = lastSaveTime;
    // The time paid up to only moves forward: after a clock moved forward and back again,
    // nothing is paid again until the clock passes the furthest time already paid for.
    lastSaveTime = std::max(now, since);
    data().saveData(LAST_SAVE_TIME_KEY, static_cast<long>(lastSaveTime), true);
    const int64_t away = now - since;
    if (away < 0) return;  // the clock was moved back

    const float awayf = static_cast<float>(away);
    for (int s = 0; s < SKILL_COUNT; ++s) {
        skillCooldown[s] = std::max(skillCooldown[s] - awayf, 0.0f);
        skillActive[s] = std::max(skillActive[s] - awayf, 0.0f);
    }
    // An active skill that ran out while away no longer raises the hero limit.
    updateMaxHero();
    if (away < kMinAbsence) return;

    const int64_t paid = std::min(away, kMaxPaidAbsence);
    sleepCoin = coinsPerMonster(sleepDifficulty()) * static_cast<float>(paid / 60);
    if (itemLevel[7] >= 1) sleepCoin *= 1.0f + 0.1f * static_cast<float>(itemLevel[7]);
    awayRewards.push_back(sleepCoin);
}

TrillionNumber Game::calSleepCoin() const { return sleepCoin; }

TrillionNumber Game::calMovieReward() {
    traceCall("Game::calMovieReward");
    int best = -1;
    for (int i = CHAR_COUNT - 1; i >= 0; --i)
        if (charLevel[i] >= 1 && (best < 0 || charPrice[i] > charPrice[best])) best = i;
    const TrillionNumber& base = (best >= 0 && charPrice[best] >= heroPrice) ? charPrice[best] : heroPrice;
    movieReward = base * 9.0f;
    return movieReward;
}

TrillionNumber Game::calShareReward() {
    const int now = CommonFunction::getInstance()->getCurrentTime();
    const float factor = static_cast<float>(shareFactor(now));
    int recruited = -1;
    for (int i = CHAR_COUNT - 1; i >= 0 && recruited < 0; --i)
        if (charLevel[i] >= 1) recruited = i;
    shareReward = recruited >= 0 ? charPrice[recruited] * factor : (heroPrice * 3.0f) * factor;
    char text[24];
    std::snprintf(text, sizeof text, "%li", static_cast<long>(now));
    data().saveData(SHARE_TIME_KEY, text, true);
    return shareReward;
}

bool Game::haveShareBonus() const {
    const auto since = secondsSinceShare(CommonFunction::getInstance()->getCurrentTime());
    return !since || *since >= kShareBonusWait;
}

void Game::showSocialMediaPromotion() {
    traceCall("Game::showSocialMediaPromotion");
    const long long count = loadPlainWithNativeFallback(KEY_SOCIAL_MEDIA_PROMOTION_SHOW_COUNT, 0);
    if (count >= 3) return;
    const long long last = loadPlainWithNativeFallback(KEY_SOCIAL_MEDIA_PROMOTION_TIME, 0);
    const int64_t now = engine::Clock::get().now();
    if (last == 0) {
        // The first return starts the wait for the first invitation, a day from now.
        data().saveData(KEY_SOCIAL_MEDIA_PROMOTION_TIME, static_cast<long long>(now), false);
        return;
    }
    if (now - last < (count + 1) * kDay) return;
    {
        auto together = data().saveTogether();
        data().saveData(KEY_SOCIAL_MEDIA_PROMOTION_SHOW_COUNT, static_cast<int>(count + 1), false);
        data().saveData(KEY_SOCIAL_MEDIA_PROMOTION_TIME, static_cast<long long>(now), false);
    }
    auto* locale = LocaleManager::getInstance();
    CommonFunction::getInstance()->showAlert(
        "SocialMedia", locale->getString("TEXT_APP_NAME", ""),
        locale->getString("TEXT_SOCIAL_MEDIA_PROMOTION_MESSAGE", ""), locale->getString("TEXT_OK", ""),
        locale->getString("TEXT_CANCEL", ""), locale->getString("URL_SOCIAL_MEDIA_PROMOTION_PAGE", ""));
}

void Game::logAnalyticsEvent(const std::string& name) { AttributionAnalytics::getInstance()->logEvent(name); }

void Game::stampShopVideo(int64_t now) {
    readTime = now;
    lastShopMovieAdsTime = now;
    secondsSinceRead = 0;
}

bool Game::addItemLevel(int index, int count, const std::vector<std::pair<std::string, std::string>>& alsoSave) {
    if (index < 0 || index >= ITEM_COUNT || count < 1) {
        engine::logOnce("item.reward." + std::to_string(index),
                        "an item reward names no item (" + std::to_string(index) + " x " + std::to_string(count) +
                            "); nothing is given");
        return false;
    }
    std::vector<std::pair<std::string, std::string>> values = alsoSave;
    // A first copy is a new kind of item, whoever gives it: chests, the gacha or a quest.
    if (itemLevel[index] == 0) {
        ++itemUnlockedCount;
        values.emplace_back(ITEM_UNLOCKED_KEY, DataManager::toText(itemUnlockedCount));
    }
    itemLevel[index] = itemLevel[index] > INT_MAX - count ? INT_MAX : itemLevel[index] + count;
    values.emplace_back(indexedKey(ITEM_LEVEL_KEY, index), DataManager::toText(itemLevel[index]));
    data().saveDataTogether(values, true);
    checkHaveNewAchi();
    updateGameValue();
    return true;
}

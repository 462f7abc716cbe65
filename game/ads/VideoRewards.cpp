// The video panels' rewards: the pending note · the video panel's three kinds · a share · the
// welcome-back coins.
#include "ads/VideoRewards.h"

#include <string>
#include <utility>
#include <vector>

#include "ads/AdsManager.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/base/Log.h"
#include "persistence/DataManager.h"

namespace VideoRewards {
namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// A note is one prefix followed by its value: "movie:1" for diamonds, "sleep:1500" for 1500
// welcome-back coins. notePending writes this form and pending reads it, so both must change
// together.
constexpr char kMoviePrefix[] = "movie:";
constexpr char kSleepPrefix[] = "sleep:";
// Indexed by kind, which payMovie has checked by the time it logs.
constexpr const char* kMovieEvents[3] = {"movTegami", "movBadge", "movCoolDown"};

DataManager& data() { return *DataManager::getInstance(); }

// Takes the figures as they stand at the call, so addCoin has to come first.
void addCoinValues(const Game& game, Values& values) {
    values.emplace_back(CURR_COIN_KEY, game.coin.toNumString());
    values.emplace_back(CURR_RD_TOTAL_COIN_KEY, game.curRdTotalCoin.toNumString());
    values.emplace_back(ALL_RD_TOTAL_COIN_KEY, game.allRdTotalCoin.toNumString());
    values.emplace_back(TOWER_TOTAL_COIN_KEY, game.towerTotalCoin.toNumString());
}

// Spends a ticket into `values`; false when there is none to spend.
bool spendTicket(Game& game, Values& values) {
    // Tested before anything changes: a refusal leaves both the count and the batch untouched.
    if (game.skipTicket < 1) return false;
    --game.skipTicket;
    values.emplace_back(KEY_SKIP_TICKET, DataManager::toText(game.skipTicket));
    return true;
}

void store(const Values& values) {
    // A store that refuses keeps the values in memory; the periodic save writes them again.
    if (!data().saveDataTogether(values, true))
        engine::logOnce("video-reward-save", "a video reward could not be saved at once; the periodic save will keep it");
}

bool isDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

// --- The pending note ----------------------------------------------------------------------------

void notePending(const Pending& p) {
    // There is a single key, so a new note replaces the one before it.
    const std::string text = p.sleep ? kSleepPrefix + p.amount.toNumString() : kMoviePrefix + std::to_string(p.kind);
    data().saveData(KEY_PENDING_VIDEO_REWARD, text, true);
}

std::optional<Pending> pending() {
    const std::string text = data().loadData(KEY_PENDING_VIDEO_REWARD, std::string(), true);
    if (text.empty()) return std::nullopt;
    Pending p;
    if (text.rfind(kMoviePrefix, 0) == 0) {
        // sizeof also counts the terminating zero, hence the minus 1: six characters are cut from
        // "movie:2" and "2" remains.
        const std::string kind = text.substr(sizeof kMoviePrefix - 1);
        // Whole texts are compared, so "01" or "3" counts as damaged, and the digit taken below is
        // always 0, 1 or 2.
        if (kind == "0" || kind == "1" || kind == "2") {
            p.kind = kind[0] - '0';
            return p;
        }
    } else if (text.rfind(kSleepPrefix, 0) == 0) {
        const std::string amount = text.substr(sizeof kSleepPrefix - 1);
        // An amount with a sign, a point or no digits at all falls through to the damaged case.
        if (isDigits(amount)) {
            p.sleep = true;
            p.amount = std::string_view(amount);
            return p;
        }
    }
    engine::logOnce("video-reward-pending", "a damaged note of a video reward is dropped");
    // Clearing the key keeps the same damaged note from being met again at the next call.
    data().saveData(KEY_PENDING_VIDEO_REWARD, std::string(), true);
    return std::nullopt;
}

// --- The video panel's three kinds ---------------------------------------------------------------

std::optional<TrillionNumber> payMovie(int kind, Way way, int64_t now) {
    // Checked before the ticket is touched, so an unknown kind costs the player nothing.
    if (kind < KIND_COINS || kind > KIND_COOLDOWNS) {
        engine::logOnce("video-reward-kind", "a video reward of no known kind pays nothing");
        return std::nullopt;
    }
    Game& game = *Game::getInstance();
    Values values;
    if (way == Way::SkipTicket && !spendTicket(game, values)) return std::nullopt;
    // The other two ways leave the note's key alone.
    if (way == Way::Video) values.emplace_back(KEY_PENDING_VIDEO_REWARD, "");
    TrillionNumber paid;
    switch (kind) {
        case KIND_COINS:
            // Worked out once, then used for the balance, the quest counter and the return value,
            // so the three agree.
            paid = game.calMovieReward();
            game.addCoin(paid);
            addCoinValues(game, values);
            game.lastMovieAdsTime = now;
            values.emplace_back(LAST_MOVIE_ADS_TIME_KEY, std::to_string(now));
            // Without a video the coins and the time stamp still count, but the quest counter and
            // the offered amount stay as they were.
            if (way != Way::NoVideo) {
                // The quests count the largest video reward; the offered amount is used up.
                game.questMaxVideoCoin = paid;
                game.movieReward = TrillionNumber();
                values.emplace_back(QUEST_COUNTER_MAX_VIDEO_COIN_KEY, paid.toNumString());
            }
            break;
        case KIND_DIAMONDS:
            game.diamond += kDiamonds;
            ++game.achiVideoCount;
            game.stampShopVideo(now);
            values.emplace_back(DIAMOND_KEY, DataManager::toText(game.diamond));
            values.emplace_back(ACHI_VIDEO_COUNT_KEY, DataManager::toText(game.achiVideoCount));
            values.emplace_back(LAST_SHOP_MOVIE_ADS_TIME_KEY, std::to_string(now));
            break;
        case KIND_COOLDOWNS:
            game.refreshSkillCooldowns(now, values);
            break;
    }
    // By now each case has changed the game in memory and put its values into the one batch. A new
    // case must add its values above this line to be saved with the rest.
    store(values);
    // Diamonds are the kind that raises achiVideoCount, so the other kinds need no check.
    if (kind == KIND_DIAMONDS) game.checkHaveNewAchi();
    if (way != Way::NoVideo) game.logAnalyticsEvent(kMovieEvents[kind]);
    ++AdsManager::getInstance()->counts().videoRewards;
    game.autoSave();
    // Diamonds and cooldowns return a zero amount, which is still a value; an empty optional means
    // that nothing was paid.
    return paid;
}

// --- A share -------------------------------------------------------------------------------------

void payShare(const TrillionNumber& amount) {
    // A share involves no ticket and no pending note, and it does not raise the videoRewards
    // count.
    Game& game = *Game::getInstance();
    game.addCoin(amount);
    game.questMaxVideoCoin = amount;
    Values values;
    addCoinValues(game, values);
    values.emplace_back(QUEST_COUNTER_MAX_VIDEO_COIN_KEY, amount.toNumString());
    store(values);
    game.autoSave();
}

// --- The welcome-back coins ----------------------------------------------------------------------

bool paySleep(const TrillionNumber& amount, Way way) {
    Game& game = *Game::getInstance();
    Values values;
    // Leaves before any coin moves, so after false the panel's coins are still waiting.
    if (way == Way::SkipTicket && !spendTicket(game, values)) return false;
    if (way == Way::Video) values.emplace_back(KEY_PENDING_VIDEO_REWARD, "");
    // The amount comes from the caller rather than from sleepCoin, so a noted reward can be paid
    // with the amount in its note. Adding before sleepCoin is reset matters too: a caller may pass
    // a reference to sleepCoin itself.
    game.addCoin(amount);
    // The coins earned away are paid once: the panel is not offered again for them.
    game.sleepCoin = TrillionNumber();
    addCoinValues(game, values);
    store(values);
    game.logAnalyticsEvent("movRestart");
    ++AdsManager::getInstance()->counts().videoRewards;
    game.autoSave();
    return true;
}

}  // namespace VideoRewards

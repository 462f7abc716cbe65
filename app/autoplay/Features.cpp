/*
 * Turns the autoplayer's taps, the game's facts and the state of the screen into running counts
 * and one longest stretch without progress. Taps are matched by the start of the node's name,
 * while stories, rests and bosses are counted as they come up. A purchase tap just leaves a flag;
 * the next watchFacts uses it up and ends the stretch at its own time. All the times passed in
 * must come from one clock that does not run back.
 */
#include "app/autoplay/Features.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "app/autoplay/Screen.h"
#include "engine/base/JsonText.h"
#include "engine/platform/Facts.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace autoplay {
namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The scenes that tell a story of their own: the openings and the ending (the stories between
// the bosses play inside the main scene, over its tap area "storyTap").
bool tellsAStory(std::string_view scene) { return scene == "OpeningScene" || scene == "EndingScene"; }

}  // namespace

const char* FeatureLog::name(Feature feature) {
    // Indexed by the enum, so a new feature needs its name at the same place. One name too few
    // would leave a null pointer at the end, which summary would then quote.
    static constexpr const char* kNames[kCount] = {
        "menusOpened", "heroLevels", "characters", "trainings", "supports",     "skillsUsed", "bosses",
        "chests",      "quests",     "achievements", "dailyBonuses", "trades", "draws",      "videos",
        "shares",      "stories",    "clears",     "resets",    "rests"};
    return kNames[feature];
}

void FeatureLog::noticeTap(const std::string& target, double now) {
    struct Rule {
        std::string_view prefix;
        Feature feature;
        bool purchase;
        int times;
    };
    // A dialog's button tapped again while the dialog goes (its fade still shows it) is the
    // same deed.
    constexpr double kSameDeed = 5;
    static constexpr Rule kRules[] = {
        {"footerBtn", MenusOpened, false, 1},    {"btnHeroLevelUp", HeroLevels, true, 1},
        {"btnPartyBuy", Characters, true, 1},    {"btnPartySpBuy", Characters, true, 1},
        {"btnTrainBuy", Trainings, true, 1},     {"btnSupportBuy", Supports, true, 1},
        {"btnSkill", SkillsUsed, false, 1},      {"blueChest", Chests, false, 1},
        {"questGet", Quests, false, 1},
        {"achiGet", Achievements, false, 1},     {"loginGet", DailyBonuses, false, 1},
        {"tradeYes", Trades, false, 1},          {"gachaOnce", Draws, false, 1},
        {"gachaTen", Draws, false, 10},          {"adStandInClose", Videos, false, 1},
        {"btnShare", Shares, false, 1},          {"clearClose", Clears, false, 1},
        {"resetConfirmOk", Resets, false, 1},
    };
    // The first rule that fits ends the search, so a tap counts under one feature at most, and a
    // name that fits no rule changes nothing.
    for (const Rule& rule : kRules) {
        if (!startsWith(target, rule.prefix)) continue;
        const bool dialog = rule.feature == Resets || rule.feature == Clears || rule.feature == Trades ||
                            rule.feature == DailyBonuses;
        if (dialog) {
            // The time kept is that of the last counted tap, not of a skipped one: taps at 10, 14
            // and 16 s count at 10 and at 16. The count is tested too because lastDeed_ starts at
            // 0, and a first tap at 3 s would otherwise be dropped.
            if (now - lastDeed_[rule.feature] < kSameDeed && counts_[rule.feature] > 0) return;
            lastDeed_[rule.feature] = now;
        }
        counts_[rule.feature] += rule.times;
        if (rule.purchase) purchase_ = true;
        return;
    }
}

void FeatureLog::watchFacts(const engine::Facts& facts, double now) {
    const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    const std::string& scene = running ? running->getName() : std::string();
    if (scene != scene_ && tellsAStory(scene)) ++counts_[Stories];
    // A story that follows another of the same scene class is a new scene all the same.
    if (running != lastScene_ && scene == scene_ && tellsAStory(scene) && lastScene_) ++counts_[Stories];
    // Stored after both tests above, which need the previous call's values. The two cannot both
    // count one scene, as the first needs a changed name and the second the same name.
    lastScene_ = running;
    scene_ = scene;

    // The header's facts stay as they were while another scene runs: no progress is seen there,
    // and the stretch goes on.
    const double floor = facts.number("topFloor", topFloor_);
    const double tower = facts.number("tower", tower_);
    const double hero = facts.number("heroLevel", heroLevel_);
    // Any difference counts as progress, a fall as well as a rise. The values start at -1, so the
    // first floor, tower or level of 0 or more already ends the opening stretch.
    if (floor != topFloor_ || tower != tower_ || hero != heroLevel_ || purchase_) {
        topFloor_ = floor;
        tower_ = tower;
        heroLevel_ = hero;
        purchase_ = false;
        progressed(now);
    }
}

void FeatureLog::progressed(double now) {
    // Progress at 40, 100 and 130 s gives stretches of 40, 60 and 30 s, so the longest stays 60 s,
    // from 40. A tie keeps the earlier one.
    if (now - stillSince_ > longest_) {
        longest_ = now - stillSince_;
        longestFrom_ = stillSince_;
        longestWhere_ = stillWhere_;
    }
    stillSince_ = now;
    char where[160];
    // Describes the start of the new stretch, so watchFacts must have stored the new values and
    // scene first. Values still at -1 are written as 0, and a long scene name is cut to fit the
    // buffer.
    std::snprintf(where, sizeof where, "tower %.0f floor %.0f in %s", std::max(tower_, 0.0), std::max(topFloor_, 0.0),
                  scene_.empty() ? "no scene" : scene_.c_str());
    stillWhere_ = where;
}

void FeatureLog::watchScreen(const Screen& screen) {
    const bool story = screen.isShown("storyTap");
    // Counts the change from hidden to shown, so a story that stays up over many looks counts
    // once. One that goes and comes back between two looks is not counted again.
    if (story && !storyShown_) ++counts_[Stories];
    storyShown_ = story;
    const bool rest = screen.isShown("restClose");
    if (rest && !restShown_) ++counts_[Rests];
    restShown_ = rest;
    const bool boss = screen.isShown("bossAlert");
    if (boss && !bossShown_) ++counts_[Bosses];
    bossShown_ = boss;
}

double FeatureLog::longestStuck(double now) const { return std::max(longest_, now - stillSince_); }

engine::SummaryMembers FeatureLog::summary(double now) const {
    std::string features = "{";
    for (int f = 0; f < kCount; ++f) {
        if (f) features += ',';
        features += engine::jsonQuoted(name(static_cast<Feature>(f))) + ":" + std::to_string(counts_[f]);
    }
    features += "}";
    double seconds = longest_, from = longestFrom_;
    std::string where = longestWhere_;
    // The running stretch is compared here without being stored, so a summary can be taken in
    // mid-run and leaves the log unchanged.
    if (now - stillSince_ > longest_) {
        seconds = now - stillSince_;
        from = stillSince_;
        where = stillWhere_;
    }
    char stuck[96];
    std::snprintf(stuck, sizeof stuck, "{\"seconds\":%.1f,\"from\":%.1f,\"where\":", seconds, from);
    return {{"features", features}, {"stuck", stuck + engine::jsonQuoted(where.empty() ? "the start" : where) + "}"}};
}

}  // namespace autoplay

// What the autoplayer did, counted for the run's summary, and the longest stretch it went
// without getting anywhere.
//
// "features" counts the player's deeds as the finger made them (the node each tap aimed at:
// "footerBtn2" is a menu opened, "questGet3" a quest claimed, "adStandInClose" a video watched
// to its end) and as the screen showed them (a story's lines coming up, the rest panel). The
// purchases count taps on their buttons; a tap the screen refused still counts, as it does for
// a person's thumb (the "buying" member counts only the taps that raised a level).
//
// "stuck" is the longest game time with no purchase and no progress (no new top floor, tower or
// hero level), with where it happened: the tower, the floor and the scene when it began.
#pragma once

#include <array>
#include <string>

#include "engine/platform/HostHooks.h"

namespace engine {
class Facts;
}

namespace autoplay {

class Screen;

class FeatureLog {
public:
    enum Feature {
        MenusOpened,
        HeroLevels,
        Characters,
        Trainings,
        Supports,
        SkillsUsed,
        Bosses,
        Chests,
        Quests,
        Achievements,
        DailyBonuses,
        Trades,
        Draws,
        Videos,
        Shares,
        Stories,
        Clears,
        Resets,
        Rests,
        kCount
    };
    // The member names, in the order above.
    static const char* name(Feature feature);

    // A tap (or hold) the finger starts on the node of that name at game time `now`.
    void noticeTap(const std::string& target, double now = 0);
    // Every frame: the facts the progress is read from, at game time `now`.
    void watchFacts(const engine::Facts& facts, double now);
    // Whenever the autoplayer looks: what the screen shows.
    void watchScreen(const Screen& screen);

    long count(Feature feature) const { return counts_[feature]; }
    // The longest stretch so far, the one still running included.
    double longestStuck(double now) const;

    // "features":{"menusOpened":n,...} and "stuck":{"seconds":s,"from":t,"where":"..."}.
    engine::SummaryMembers summary(double now) const;

private:
    void progressed(double now);

    std::array<long, kCount> counts_{};
    std::array<double, kCount> lastDeed_{};
    // The screen's state last look, for counting what comes up.
    bool storyShown_ = false, restShown_ = false, bossShown_ = false;
    // Progress: the last values seen and since when nothing moved.
    double topFloor_ = -1, tower_ = -1, heroLevel_ = -1;
    bool purchase_ = false;
    double stillSince_ = 0;
    std::string stillWhere_;
    double longest_ = 0, longestFrom_ = 0;
    std::string longestWhere_;
    std::string scene_;
    const void* lastScene_ = nullptr;  // only compared
};

}  // namespace autoplay

// How the hero's and the party's values grow with their levels: one multiplication of a big
// number per level, each truncating, so a value at level L is reached only by walking every
// level up to L. A GrowthSeries remembers where its last walk ended and continues from there
// when the level rises, so a level-up costs one step instead of a walk from the start.
#pragma once

#include "core/TrillionNumber.h"

// The per-level rate of one kind of value, with the rules that change it: from level 1000 on
// the rate falls to K / L, and every tenth and hundredth level multiply it.
struct GrowthRule {
    float rate = 0;              // below rateChangeLevel
    float rateFrom = 0;          // from rateChangeLevel on
    int rateChangeLevel = 0;     // 0: a single rate
    float k = 0;
    // The multipliers of every 100th and every 10th level. Held in double precision: the hero's
    // attack multiplies by 3.6 and 1.8 as doubles, and 3.6f or 1.8f would differ from them in
    // the 8th digit, which a long walk carries into the value (from level 2200 on).
    double m100 = 0;
    double m10 = 0;
    bool doubleMultipliers = false;  // the 10th/100th-level products in double precision
    const float* firstLevels = nullptr;  // multipliers of levels 1 ... 10 instead of the rule

    // The factor 1 + r by which the value of the step at `level` is multiplied.
    float factor(int level) const;
};

class GrowthSeries {
public:
    GrowthSeries() = default;
    // `start` is the value at `startLevel`; steps are the levels after it.
    GrowthSeries(const GrowthRule& rule, const TrillionNumber& start, int startLevel)
        : rule_(rule), start_(start), startLevel_(startLevel), level_(startLevel), value_(start) {}

    // The value grown to `level` (the start for levels at or below the start level).
    const TrillionNumber& at(int level);
    // Steps still to walk to reach `level` from the kept one.
    int stepsTo(int level) const {
        if (level <= startLevel_) return 0;
        return level >= level_ ? level - level_ : level - startLevel_;
    }
    // Forgets the walk (after a change of the start value).
    void reset(const TrillionNumber& start);

private:
    GrowthRule rule_;
    TrillionNumber start_;
    int startLevel_ = 0;
    int level_ = 0;
    TrillionNumber value_;
};

// Grows `value` through the steps startLevel + 1 ... level, without a cache.
TrillionNumber growFrom(const GrowthRule& rule, TrillionNumber value, int startLevel, int level);

// Walks every series to its level, the long walks on worker threads at once (a start-up with
// a late-game save walks a million steps); short walks are left to at().
struct GrowthRequest {
    GrowthSeries* series;
    int level;
};
void extendGrowth(GrowthRequest* requests, int count);

// Forgets every kept walk of the hero's and the party's values, as in a fresh process (for
// benchmarks that measure a cold start).
void resetGameGrowth();

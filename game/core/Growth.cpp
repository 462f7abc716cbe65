/*
 * Computes level-based values by repeated multiplication, one factor per level. GrowthRule::factor
 * gives the multiplier of a step, growFrom walks without memory, and GrowthSeries::at continues
 * from its kept level. extendGrowth runs long walks ahead of time on several threads, so later
 * at() calls find them done.
 */
#include "core/Growth.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

float GrowthRule::factor(int level) const {
    // These entries are whole multipliers, returned without the added 1, and level 10 skips the
    // m10 rule.
    if (firstLevels && level >= 1 && level <= 10) return firstLevels[level - 1];
    float r = (rateChangeLevel > 0 && level >= rateChangeLevel) ? rateFrom : rate;
    if (level >= 1000) r = static_cast<float>(static_cast<double>(k) / level);
    // A hundredth level takes m100 alone: level 1000 gives 1 + k / 1000 * m100, without m10.
    if (level % 100 == 0) {
        r = doubleMultipliers ? static_cast<float>(static_cast<double>(r) * m100) : r * static_cast<float>(m100);
    } else if (level % 10 == 0) {
        r = doubleMultipliers ? static_cast<float>(static_cast<double>(r) * m10) : r * static_cast<float>(m10);
    }
    return 1.0f + r;
}

TrillionNumber growFrom(const GrowthRule& rule, TrillionNumber value, int startLevel, int level) {
    for (int l = startLevel + 1; l <= level; ++l) value *= rule.factor(l);
    return value;
}

const TrillionNumber& GrowthSeries::at(int level) {
    if (level <= startLevel_) return start_;
    // Truncated products cannot be divided back, so a lower level restarts: from 50 down to 30
    // with start 1 takes 29 steps.
    if (level < level_) {
        level_ = startLevel_;
        value_ = start_;
    }
    while (level_ < level) {
        ++level_;
        value_ *= rule_.factor(level_);
    }
    return value_;
}

void GrowthSeries::reset(const TrillionNumber& start) {
    start_ = start;
    level_ = startLevel_;
    value_ = start;
}

void extendGrowth(GrowthRequest* requests, int count) {
    // Below this many steps a walk is quicker than handing it to a thread.
    constexpr int kLongWalk = 2000;
    std::vector<GrowthRequest*> longWalks;
    long steps = 0;
    for (int i = 0; i < count; ++i) {
        const int n = requests[i].series->stepsTo(requests[i].level);
        if (n >= kLongWalk) {
            longWalks.push_back(&requests[i]);
            steps += n;
        }
    }
    // Three walks of 2500 steps give 7500 / 2000 = 3 threads at most; no long walk gives 0.
    const int threads = static_cast<int>(std::min<size_t>(
        {longWalks.size(), static_cast<size_t>(std::max(1u, std::thread::hardware_concurrency())),
         static_cast<size_t>(steps / kLongWalk)}));
    if (threads <= 1) {
        for (auto* r : longWalks) r->series->at(r->level);
        return;
    }
    // Each series is walked by exactly one thread; the caller's thread takes part.
    std::atomic<size_t> next{0};
    // The series keep their walk without a lock, so no two requests may name the same one.
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < longWalks.size();)
            longWalks[i]->series->at(longWalks[i]->level);
    };
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
}

#include "core/Growth.h"

float GrowthRule::factor(int level) const {
    if (firstLevels && level >= 1 && level <= 10) return firstLevels[level - 1];
    float r = (rateChangeLevel > 0 && level >= rateChangeLevel) ? rateFrom : rate;
    if (level >= 1000) r = static_cast<float>(static_cast<double>(k) / level);
    if (level % 100 == 0) {
        r = doubleMultipliers ? static_cast<float>(static_cast<double>(r) * m100) : r * m100;
    } else if (level % 10 == 0) {
        r = doubleMultipliers ? static_cast<float>(static_cast<double>(r) * m10) : r * m10;
    }
    return 1.0f + r;
}

TrillionNumber growFrom(const GrowthRule& rule, TrillionNumber value, int startLevel, int level) {
    for (int l = startLevel + 1; l <= level; ++l) value *= rule.factor(l);
    return value;
}

const TrillionNumber& GrowthSeries::at(int level) {
    if (level <= startLevel_) return start_;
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

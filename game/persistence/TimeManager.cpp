/*
 * Turns clock readings into SmartTime values and keeps the newest plausible one as the reference
 * for judging the next. pause() and resume() both go through updateTime, which reads the clock,
 * checks the reading against the reference and, when it passes, moves the reference and saves it
 * through DataManager. An implausible reading still becomes the current time but leaves the
 * reference and the save alone. The constructor restores the reference, so DataManager has to be
 * usable first.
 */
#include "persistence/TimeManager.h"

#include <cstdio>
#include <cstdlib>

#include "core/CallTrace.h"
#include "core/SavedKeys.h"
#include "core/Singleton.h"
#include "persistence/DataManager.h"

namespace {

constexpr int64_t kEarliestStamp = 20171013185201;
constexpr int64_t kLongestMoveBack = 97200;  // 27 hours

SingletonSlot<TimeManager>& slot() {
    static SingletonSlot<TimeManager> s;
    return s;
}

}  // namespace

TimeManager* TimeManager::getInstance() {
    return slot().get([] { return new TimeManager(); });
}

void TimeManager::resetInstance() { slot().reset(); }

void TimeManager::pause() {
    traceCall("TimeManager::pause");
    updateTime(TimeStatePause);
}

void TimeManager::resume() {
    traceCall("TimeManager::resume");
    updateTime(TimeStateResume);
}

TimeManager::TimeManager() {
    auto& data = *DataManager::getInstance();
    const long long stamp = data.loadData(KEY_TIMESTAMP, 0LL, true);
    const int zone = data.loadData(KEY_TIMEZONE, 0, true);
    current_ = lastValid_ = loadSmartTime(stamp, zone);
}

// Splits the stamp by decimal places: 20240413093005 gives date 20240413 and clock 93005, hence
// 2024, 4, 13 and 9:30:05. The zone is kept even when the stamp is dropped to 0.
SmartTime TimeManager::loadSmartTime(int64_t stamp, int zone) const {
    SmartTime t;
    if (stamp < kEarliestStamp) stamp = 0;
    t.timestamp = stamp;
    t.timezone = zone;
    const int64_t date = stamp / 1000000;
    t.year = static_cast<int>(date / 10000);
    t.month = static_cast<int>(date % 10000 / 100);
    t.day = static_cast<int>(date % 100);
    const int64_t clock = stamp - 1000000 * date;
    t.hour = static_cast<int>(clock / 10000);
    t.minute = static_cast<int>(clock % 10000 / 100);
    t.second = static_cast<int>(clock % 100);
    t.text = getTimeString(t);
    return t;
}

SmartTime TimeManager::loadSmartTime(const engine::LocalTime& local) const {
    SmartTime t;
    t.year = local.year;
    t.month = local.month;
    t.day = local.day;
    t.hour = local.hour;
    t.minute = local.minute;
    t.second = local.second;
    // The cast cuts towards zero, so an offset of 19800 seconds (5:30) becomes 5.
    t.timezone = static_cast<int>(static_cast<float>(local.utcOffsetSeconds) / 60.0f / 60.0f);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    t.timestamp = stringToLong(stamp);
    t.text = getTimeString(t);
    return t;
}

int64_t TimeManager::calculateTimeDiff(const SmartTime& from, const SmartTime& to) const {
    auto seconds = [](const SmartTime& t) {
        return engine::epochFromUtc(t.year, t.month, t.day, t.hour, t.minute, t.second);
    };
    return seconds(to) - seconds(from);
}

bool TimeManager::isValidTime(const SmartTime& time) const {
    // With a reference of 12:00 in zone 2, a reading of 11:00 in zone 1 gives -3600 and passes,
    // while 11:00 in zone 2 fails. Exactly -97200 still passes after a change of zone.
    const int64_t d = calculateTimeDiff(lastValid_, time);
    if (d >= 0) return time.timezone == lastValid_.timezone;
    return time.timezone != lastValid_.timezone && d > -(kLongestMoveBack + 1);
}

void TimeManager::updateTime(TimeState state) {
    const SmartTime t = loadSmartTime(engine::Clock::get().localNow());
    const bool valid = isValidTime(t);
    current_ = t;
    if (valid) {
        lastValid_ = t;
        auto& data = *DataManager::getInstance();
        auto together = data.saveTogether();  // the time and its zone belong together
        data.saveData(KEY_TIMESTAMP, std::to_string(t.timestamp), true);
        data.saveData(KEY_TIMEZONE, t.timezone, true);
        if (state == TimeStatePause) pauseTime_ = t;
    } else if (state == TimeStatePause) {
        // The reading cannot be relied on, so the pause is counted from the reference instead.
        pauseTime_ = lastValid_;
    }
    if (state == TimeStateResume && listener_) {
        // The current time may be an implausible one before the pause; the listener then gets 0,
        // not a negative length. It hears this before onTimeUpdated.
        const int64_t slept = calculateTimeDiff(pauseTime_, current_);
        listener_->onSleepTimeUpdated(slept > 0 ? slept : 0);
    }
    if (listener_) listener_->onTimeUpdated(current_);
}

int64_t TimeManager::stringToLong(const std::string& text) {
    const double v = std::strtod(text.c_str(), nullptr);
    if (!(v > -9.2e18 && v < 9.2e18)) return 0;  // not a number, or beyond 64 bits
    return static_cast<int64_t>(v);
}

std::string TimeManager::getTimeString(const SmartTime& time) {
    char text[48];
    std::snprintf(text, sizeof text, "%d-%d-%d", time.year, time.month, time.day);
    return text;
}

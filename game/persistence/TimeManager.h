// TimeManager: the device's local time in broken-down form, the last reading that looked
// plausible (the reference, kept in the save), how long the game was paused, and one listener
// told of every reading.
//
// Plausibility guards against the clock being moved back while allowing travel across time
// zones: a reading at or after the reference is plausible in the reference's zone; a reading
// before it only with a change of zone and by at most 27 hours. Differences are taken between
// the readings' wall-clock fields, as if both were UTC, so they do not depend on the zone the
// machine itself runs in.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Clock.h"

struct SmartTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int timezone = 0;        // whole hours from UTC
    int64_t timestamp = 0;   // yyyymmddhhmmss of the same local time, or 0
    std::string text;        // "2024-4-13"
};

// Why a reading is taken.
enum TimeState { TimeStateUpdate = 0, TimeStatePause = 1, TimeStateResume = 2 };

class TimeUpdateListener {
public:
    virtual ~TimeUpdateListener() = default;
    virtual void onTimeUpdated(SmartTime time) = 0;
    // No reading could be made; the local clock never raises it.
    virtual void onTimeUpdateFailed() = 0;
    // How long the game was paused, in seconds.
    virtual void onSleepTimeUpdated(long long seconds) = 0;
};

class TimeManager {
public:
    static TimeManager* getInstance();
    static void resetInstance();  // tests

    void pause();
    void resume();
    void updateTime(TimeState state);
    void setTimeUpdateListener(TimeUpdateListener* listener) { listener_ = listener; }

    // From a 14-digit stamp and a zone; a stamp before 13 October 2017 18:52:01 gives the zero time.
    SmartTime loadSmartTime(int64_t stamp, int zone) const;
    SmartTime loadSmartTime(const engine::LocalTime& local) const;
    bool isValidTime(const SmartTime& time) const;
    // Seconds from `from` to `to`, by their wall-clock fields.
    int64_t calculateTimeDiff(const SmartTime& from, const SmartTime& to) const;
    // Decimal text through a double: exact up to 15 digits; 0 for text that is not a number.
    static int64_t stringToLong(const std::string& text);
    static std::string getTimeString(const SmartTime& time);

    const SmartTime& getCurrent() const { return current_; }
    const SmartTime& getLastValid() const { return lastValid_; }
    const SmartTime& getPauseTime() const { return pauseTime_; }

private:
    TimeManager();

    SmartTime current_;
    SmartTime lastValid_;
    SmartTime pauseTime_;
    TimeUpdateListener* listener_ = nullptr;
};

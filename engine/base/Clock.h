// Wall-clock time for the game: seconds since the epoch, the local broken-down time and the
// offset from UTC. Every read of the date or time goes through Clock::get(), so the headless
// runner and tests can swap in a ManualClock and move time on at will (daily log-in, offline
// rewards and the plausibility of the device clock all become testable).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

namespace engine {

// A local date and time, as the C library's broken-down time but with plain numbers: the full
// year, months and days counted from 1, and the offset from UTC of that moment.
struct LocalTime {
    int year = 1970;
    int month = 1;      // 1..12
    int day = 1;        // 1..31
    int hour = 0;       // 0..23
    int minute = 0;     // 0..59
    int second = 0;     // 0..60
    int weekday = 4;    // 0 = Sunday .. 6 = Saturday
    int yearDay = 0;    // 0..365
    int32_t utcOffsetSeconds = 0;
    bool daylightSaving = false;
    bool operator==(const LocalTime&) const = default;
};

class Clock {
public:
    virtual ~Clock() = default;

    // Whole seconds since 1970-01-01 00:00:00 UTC (rounded down).
    int64_t now() const;
    // Seconds since the epoch with the fraction.
    virtual double nowPrecise() const = 0;
    // The local time of `epochSeconds` on this clock's time zone.
    virtual LocalTime localTime(int64_t epochSeconds) const = 0;
    LocalTime localNow() const { return localTime(now()); }
    int32_t utcOffsetSeconds() const { return localNow().utcOffsetSeconds; }

    // The process-wide clock: the system clock unless a test or the headless runner installed
    // another. Replacing it is for start-up and tests, while no other thread reads the clock.
    static Clock& get();
    // Installs `clock` (null restores the system clock) and returns the previous one.
    static std::shared_ptr<Clock> install(std::shared_ptr<Clock> clock);
};

// The device clock and the process's time zone (TZ and the system's zone files).
class SystemClock final : public Clock {
public:
    double nowPrecise() const override;
    LocalTime localTime(int64_t epochSeconds) const override;
};

// A clock that stands still until told otherwise, in a fixed time zone without daylight
// saving. Safe to read from any thread while another moves it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double epochSeconds = 0, int32_t utcOffsetSeconds = 0)
        : seconds_(epochSeconds), offset_(utcOffsetSeconds) {}

    void set(double epochSeconds);
    void advance(double seconds);
    void setUtcOffset(int32_t seconds);

    double nowPrecise() const override;
    LocalTime localTime(int64_t epochSeconds) const override;

private:
    mutable std::mutex mutex_;
    double seconds_;
    int32_t offset_;
};

// For the headless runner and tests: installs a manual clock that starts at the system clock's
// present moment and zone, and returns it (the previous clock is dropped; Clock::install
// restores one).
std::shared_ptr<ManualClock> installManualClock();
// Moves the installed clock on by `seconds` (negative: back) when it is a manual clock, as the
// runner's time away does. With the system clock nothing changes and the result is false.
bool advanceClock(double seconds);

// Calendar arithmetic on the proleptic Gregorian calendar, independent of any time zone.
// Seconds since the epoch of the given UTC date and time (fields may be out of range and are
// carried, e.g. month 13 is January of the next year).
int64_t epochFromUtc(int year, int month, int day, int hour, int minute, int second);
// The broken-down form of `epochSeconds` + `utcOffsetSeconds`, labelled with that offset.
LocalTime localTimeAtOffset(int64_t epochSeconds, int32_t utcOffsetSeconds);
// The moment that `local`'s fields name in `local`'s offset (weekday and year day ignored).
int64_t epochFromLocal(const LocalTime& local);

}  // namespace engine

/*
 * Provides the current time through one replaceable process-wide clock, and converts between epoch
 * seconds and calendar fields. The system clock asks the C library for local time, while the
 * manual clock keeps its own seconds and offset under a mutex and uses the calendar arithmetic
 * here. That arithmetic works in whole days and seconds with 64-bit intermediates and floor
 * division, so it also holds before 1970.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

// A function-local static is built on first use, so the clock is ready even for code that runs
// during static initialization. The pointer is never null, as install puts a SystemClock in place
// of null.
std::shared_ptr<Clock>& installed() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

// Plain division rounds toward zero; this rounds down, so second -1 falls on day -1 and not on day
// 0.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a civil date (Howard Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, which puts the leap day at the end. For 1970-01-01, y becomes
    // 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const int64_t era = floorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool isLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

// The floor matters before the epoch: -0.5 becomes -1, where a bare cast would give 0.
int64_t Clock::now() const { return static_cast<int64_t>(std::floor(nowPrecise())); }

// The reference does not keep the clock alive, so it should not be held across an install.
Clock& Clock::get() { return *installed(); }

std::shared_ptr<Clock> Clock::install(std::shared_ptr<Clock> clock) {
    if (!clock) clock = std::make_shared<SystemClock>();
    std::shared_ptr<Clock> previous = installed();
    installed() = std::move(clock);
    return previous;
}

std::shared_ptr<ManualClock> installManualClock() {
    SystemClock system;
    double now = system.nowPrecise();
    // The offset is the one in force now and stays fixed, so the manual clock does not follow
    // later daylight saving changes.
    auto clock = std::make_shared<ManualClock>(now, system.localTime(static_cast<int64_t>(std::floor(now))).utcOffsetSeconds);
    Clock::install(clock);
    return clock;
}

bool advanceClock(double seconds) {
    auto* manual = dynamic_cast<ManualClock*>(&Clock::get());
    if (!manual) return false;
    manual->advance(seconds);
    return true;
}

double SystemClock::nowPrecise() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

LocalTime SystemClock::localTime(int64_t epochSeconds) const {
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    // localtime_r fails when the year does not fit its field; the time is then given in UTC.
    if (!localtime_r(&t, &tm)) return localTimeAtOffset(epochSeconds, 0);
    LocalTime out;
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec;
    out.weekday = tm.tm_wday;
    out.yearDay = tm.tm_yday;
    out.utcOffsetSeconds = static_cast<int32_t>(tm.tm_gmtoff);
    out.daylightSaving = tm.tm_isdst > 0;
    return out;
}

void ManualClock::set(double epochSeconds) {
    std::lock_guard lock(mutex_);
    seconds_ = epochSeconds;
}

void ManualClock::advance(double seconds) {
    std::lock_guard lock(mutex_);
    seconds_ += seconds;
}

void ManualClock::setUtcOffset(int32_t seconds) {
    std::lock_guard lock(mutex_);
    offset_ = seconds;
}

double ManualClock::nowPrecise() const {
    std::lock_guard lock(mutex_);
    return seconds_;
}

LocalTime ManualClock::localTime(int64_t epochSeconds) const {
    int32_t offset;
    {
        // The lock covers only the copy of the offset; the conversion needs no shared state.
        std::lock_guard lock(mutex_);
        offset = offset_;
    }
    return localTimeAtOffset(epochSeconds, offset);
}

int64_t epochFromUtc(int year, int month, int day, int hour, int minute, int second) {
    int64_t m0 = static_cast<int64_t>(month) - 1;
    // Months are counted from 0 for the carry: month 13 gives January of the next year, and month
    // 0 gives December of the year before.
    int64_t y = year + floorDiv(m0, 12);
    int64_t m = m0 - floorDiv(m0, 12) * 12 + 1;
    // The day is added as a plain count from the first of the month, so day 0 is the last day of
    // the month before.
    int64_t days = daysFromCivil(y, m, 1) + (static_cast<int64_t>(day) - 1);
    return days * 86400 + static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60 +
           second;
}

LocalTime localTimeAtOffset(int64_t epochSeconds, int32_t utcOffsetSeconds) {
    const int64_t local = epochSeconds + utcOffsetSeconds;
    const int64_t days = floorDiv(local, 86400);
    const int64_t secs = local - days * 86400;
    // Civil date from days (the inverse of daysFromCivil).
    const int64_t z = days + 719468;
    const int64_t era = floorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: 146096 - 100 + 4 - 1 = 145999 gives year 399, not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so 10 and 11 are January and February, which belong to the next
    // calendar year; hence the (m <= 2) below.
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2);

    static constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    LocalTime out;
    out.year = static_cast<int>(y);
    out.month = static_cast<int>(m);
    out.day = static_cast<int>(d);
    out.hour = static_cast<int>(secs / 3600);
    out.minute = static_cast<int>(secs / 60 % 60);
    out.second = static_cast<int>(secs % 60);
    // The floor division keeps the remainder within 0 to 6 for negative days: day -5 gives -1 + 7
    // = 6, a Saturday.
    out.weekday = static_cast<int>(floorDiv(days + 4, 7) * -7 + days + 4);  // 1970-01-01 was a Thursday
    out.yearDay = kDaysBefore[m - 1] + static_cast<int>(d) - 1 + (m > 2 && isLeap(y) ? 1 : 0);
    out.utcOffsetSeconds = utcOffsetSeconds;
    out.daylightSaving = false;
    return out;
}

int64_t epochFromLocal(const LocalTime& local) {
    return epochFromUtc(local.year, local.month, local.day, local.hour, local.minute, local.second) -
           local.utcOffsetSeconds;
}

}  // namespace engine

/*
 * Checks the conversion between epoch seconds and calendar fields, first on chosen dates and then
 * against the C library, and the clocks that supply the current time. The installed clock is
 * shared by the whole process, so a test that replaces it keeps the one returned by install and
 * puts it back at the end. The time zone test does the same with the TZ variable.
 */
#include "engine/base/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <random>
#include <string>

namespace {

using engine::Clock;
using engine::LocalTime;
using engine::ManualClock;

// Months and days count from 1, weekdays from 0 for Sunday and days of the year from 0. The first
// row, a Thursday, therefore has weekday 4 and yearDay 0.
struct CivilCase {
    int64_t epoch;
    int32_t offset;
    int year, month, day, hour, minute, second, weekday, yearDay;
};
// 1713012000 is 12:40 UTC, so nine hours east gives 21:40 and eleven hours west gives 1:40 on the
// same day. An offset of a single second is enough to move 1704067199 into the next year.
constexpr CivilCase kCivil[] = {
    {0, 0, 1970, 1, 1, 0, 0, 0, 4, 0},
    {-1, 0, 1969, 12, 31, 23, 59, 59, 3, 364},
    {951782400, 0, 2000, 2, 29, 0, 0, 0, 2, 59},
    {1713012000, 9 * 3600, 2024, 4, 13, 21, 40, 0, 6, 103},
    {1713012000, -11 * 3600, 2024, 4, 13, 1, 40, 0, 6, 103},
    {1704067199, 0, 2023, 12, 31, 23, 59, 59, 0, 364},
    {1704067199, 1, 2024, 1, 1, 0, 0, 0, 1, 0},
    {4102444800, 0, 2100, 1, 1, 0, 0, 0, 5, 0},
    {-2208988800, 0, 1900, 1, 1, 0, 0, 0, 1, 0},
};

TEST(Clock, BreaksDownEpochSecondsAtAnOffset) {
    for (const auto& c : kCivil) {
        LocalTime t = engine::localTimeAtOffset(c.epoch, c.offset);
        EXPECT_EQ(t.year, c.year) << c.epoch;
        EXPECT_EQ(t.month, c.month) << c.epoch;
        EXPECT_EQ(t.day, c.day) << c.epoch;
        EXPECT_EQ(t.hour, c.hour) << c.epoch;
        EXPECT_EQ(t.minute, c.minute) << c.epoch;
        EXPECT_EQ(t.second, c.second) << c.epoch;
        EXPECT_EQ(t.weekday, c.weekday) << c.epoch;
        EXPECT_EQ(t.yearDay, c.yearDay) << c.epoch;
        EXPECT_EQ(t.utcOffsetSeconds, c.offset);
        // The offset is stored in the result, which lets the conversion back recover the same
        // epoch from local fields.
        EXPECT_EQ(engine::epochFromLocal(t), c.epoch) << c.epoch;
    }
}

TEST(Clock, CalendarAgreesWithTheCLibraryOverFourCenturies) {
    std::mt19937_64 rng(11);
    // From the start of 1840 into 2230. The range includes 2000, a leap year, as well as 1900,
    // 2100 and 2200, which are not.
    std::uniform_int_distribution<int64_t> moment(-4102444800LL, 8210266876LL);
    for (int i = 0; i < 20000; ++i) {
        int64_t epoch = moment(rng);
        std::time_t tt = static_cast<std::time_t>(epoch);
        std::tm tm{};
        ASSERT_TRUE(gmtime_r(&tt, &tm));
        LocalTime t = engine::localTimeAtOffset(epoch, 0);
        // The C library counts years from 1900 and months from 0, hence the additions here and
        // below.
        ASSERT_EQ(t.year, tm.tm_year + 1900) << epoch;
        ASSERT_EQ(t.month, tm.tm_mon + 1) << epoch;
        ASSERT_EQ(t.day, tm.tm_mday) << epoch;
        ASSERT_EQ(t.hour * 3600 + t.minute * 60 + t.second, tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec);
        ASSERT_EQ(t.weekday, tm.tm_wday) << epoch;
        ASSERT_EQ(t.yearDay, tm.tm_yday) << epoch;
        ASSERT_EQ(engine::epochFromLocal(t), epoch);
    }
}

TEST(Clock, CarriesFieldsOutsideTheirRange) {
    // Month 13 is January of the next year and month 0 is December of the one before. Day 0 is the
    // last day of the previous month, and hour 24 less one second is 23:59:59.
    EXPECT_EQ(engine::epochFromUtc(2023, 13, 1, 0, 0, 0), engine::epochFromUtc(2024, 1, 1, 0, 0, 0));
    EXPECT_EQ(engine::epochFromUtc(2024, 0, 1, 0, 0, 0), engine::epochFromUtc(2023, 12, 1, 0, 0, 0));
    EXPECT_EQ(engine::epochFromUtc(2024, 3, 0, 0, 0, 0), engine::epochFromUtc(2024, 2, 29, 0, 0, 0));
    EXPECT_EQ(engine::epochFromUtc(2024, 1, 1, 24, 0, -1), engine::epochFromUtc(2024, 1, 1, 23, 59, 59));
}

TEST(Clock, ManualClockIsSetAndAdvancedAndKeepsItsZone) {
    auto clock = std::make_shared<ManualClock>(1713012000.25, 9 * 3600);
    auto previous = Clock::install(clock);
    EXPECT_EQ(Clock::get().now(), 1713012000);
    EXPECT_DOUBLE_EQ(Clock::get().nowPrecise(), 1713012000.25);
    EXPECT_EQ(Clock::get().localNow().hour, 21);
    EXPECT_EQ(Clock::get().utcOffsetSeconds(), 9 * 3600);

    clock->advance(86400 * 2 + 0.75);
    // The 0.25 s of the start and the 0.75 s added here make a full second, which gives the final
    // + 1.
    EXPECT_EQ(Clock::get().now(), 1713012000 + 86400 * 2 + 1);
    EXPECT_EQ(Clock::get().localNow().day, 15);

    // Changing the zone moves the local hour but not the moment: 12:40 UTC reads as 9:40.
    clock->setUtcOffset(-3 * 3600);
    EXPECT_EQ(Clock::get().localNow().hour, 9);
    EXPECT_EQ(Clock::get().localNow().utcOffsetSeconds, -3 * 3600);

    clock->set(-0.5);
    EXPECT_EQ(Clock::get().now(), -1);  // rounds down, not toward zero

    Clock::install(previous);
    EXPECT_NE(&Clock::get(), clock.get());
}

TEST(Clock, TheRunnersClockStartsNowAndMovesOnlyWhenTold) {
    // Installing null leaves the system clock in charge, and advanceClock answers false when there
    // is no manual clock to move.
    auto previous = Clock::install(nullptr);
    EXPECT_FALSE(engine::advanceClock(3600));  // the system clock is not moved
    auto clock = engine::installManualClock();
    EXPECT_EQ(&Clock::get(), clock.get());
    // The two times are read one after the other and time() gives whole seconds, so they may
    // differ slightly.
    EXPECT_NEAR(clock->nowPrecise(), static_cast<double>(std::time(nullptr)), 2.0);
    EXPECT_EQ(clock->utcOffsetSeconds(), engine::SystemClock().localNow().utcOffsetSeconds);
    double start = clock->nowPrecise();
    EXPECT_TRUE(engine::advanceClock(8 * 3600));
    // Time may also go back. The net change is 28800 - 60 = 28740 s.
    EXPECT_TRUE(engine::advanceClock(-60));
    EXPECT_DOUBLE_EQ(Clock::get().nowPrecise(), start + 8 * 3600 - 60);
    Clock::install(previous);
}

TEST(Clock, SystemClockFollowsTheProcessTimeZone) {
    const char* old = std::getenv("TZ");
    // Copied because setenv may overwrite or release the text that getenv points to.
    std::string saved = old ? old : "";
    setenv("TZ", "XST-9", 1);  // nine hours east of UTC, no daylight saving
    // Makes the C library read TZ again. It is needed here and once more after the old value is
    // back.
    tzset();
    engine::SystemClock clock;
    LocalTime t = clock.localTime(1713012000);
    EXPECT_EQ(t.utcOffsetSeconds, 9 * 3600);
    EXPECT_EQ(t.hour, 21);
    EXPECT_EQ(t.day, 13);
    EXPECT_EQ(engine::epochFromLocal(t), 1713012000);
    EXPECT_NEAR(clock.nowPrecise(), static_cast<double>(std::time(nullptr)), 2.0);
    // A variable that was not set is removed instead of being set to an empty string, which is a
    // different state.
    if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();
}

}  // namespace

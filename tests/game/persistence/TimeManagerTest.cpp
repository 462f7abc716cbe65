// The trusted clock: readings, the plausibility of a reading against the reference, the
// reference kept in the save, and the time between a pause and a resume.
#include "persistence/TimeManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/SavedKeys.h"
#include "engine/base/Clock.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataManager.h"

namespace {

// 13 April 2024 10:00:00 UTC.
const double kNoonish = static_cast<double>(engine::epochFromUtc(2024, 4, 13, 10, 0, 0));

// Keeps readings and sleep times in arrival order, so a case can check how many calls came as well
// as what they carried.
struct RecordingListener : TimeUpdateListener {
    std::vector<SmartTime> readings;
    std::vector<long long> sleeps;
    void onTimeUpdated(SmartTime t) override { readings.push_back(t); }
    void onTimeUpdateFailed() override {}
    void onSleepTimeUpdated(long long s) override { sleeps.push_back(s); }
};

class TimeManagerTest : public testing::Test {
protected:
    void SetUp() override {
        previousStore = engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
        previousClock = engine::Clock::install(clock);
        // The managers are dropped after the store and clock are swapped, so the instance a case
        // creates first starts from the empty in-memory store and the manual clock.
        DataManager::resetInstance();
        TimeManager::resetInstance();
    }
    void TearDown() override {
        // Undone in reverse: the managers go while the test store and clock are still installed,
        // and the previous ones return last.
        TimeManager::resetInstance();
        DataManager::resetInstance();
        engine::Clock::install(previousClock);
        engine::SettingsStore::installShared(std::move(previousStore));
    }
    // Moves the wall clock to `seconds` after kNoonish in a zone of `hours` from UTC and reads.
    SmartTime readingAt(double seconds, int hours) {
        // The position is absolute, so successive calls don't add up. Both settings must precede
        // localNow(): readingAt(59, 9) is 10:00:59 UTC, which reads as 19:00:59 local.
        clock->set(kNoonish + seconds);
        clock->setUtcOffset(hours * 3600);
        return TimeManager::getInstance()->loadSmartTime(clock->localNow());
    }
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(kNoonish);
    std::shared_ptr<engine::Clock> previousClock;
    std::unique_ptr<engine::SettingsStore> previousStore;
};

TEST_F(TimeManagerTest, ReadingsCarryTheLocalFieldsStampZoneAndText) {
    const SmartTime t = readingAt(59, 9);
    EXPECT_EQ(t.year, 2024);
    EXPECT_EQ(t.month, 4);
    EXPECT_EQ(t.day, 13);
    EXPECT_EQ(t.hour, 19);
    EXPECT_EQ(t.second, 59);
    EXPECT_EQ(t.timezone, 9);
    // The stamp is the local date and time written as decimal digits, so numeric order is time
    // order within one zone but not across zones.
    EXPECT_EQ(t.timestamp, 20240413190059);
    EXPECT_EQ(t.text, "2024-4-13");
    clock->setUtcOffset(5 * 3600 + 1800);  // half-hour zones count in whole hours
    EXPECT_EQ(TimeManager::getInstance()->loadSmartTime(clock->localNow()).timezone, 5);
}

TEST_F(TimeManagerTest, StampsBeforeTheEarliestReadAsTheZeroTime) {
    auto* tm = TimeManager::getInstance();
    const SmartTime old = tm->loadSmartTime(20170101000000, 9);
    EXPECT_EQ(old.timestamp, 0);
    EXPECT_EQ(old.year, 0);
    EXPECT_EQ(old.text, "0-0-0");
    // An accepted stamp is split back into fields: in 20240413215900 the digits 21 and 59 become
    // hour and minute.
    const SmartTime kept = tm->loadSmartTime(20240413215900, 9);
    EXPECT_EQ(kept.hour, 21);
    EXPECT_EQ(kept.minute, 59);
    EXPECT_EQ(kept.day, 13);
}

TEST_F(TimeManagerTest, FirstStartAcceptsOnlyReadingsInZoneZero) {
    // The store is empty, so there is no reference yet. Both readings are the same instant and
    // differ only in zone.
    auto* tm = TimeManager::getInstance();
    EXPECT_FALSE(tm->isValidTime(readingAt(0, 9)));
    EXPECT_TRUE(tm->isValidTime(readingAt(0, 0)));
}

TEST_F(TimeManagerTest, PlausibilityAgainstTheReference) {
    struct Case { double seconds; int zone; bool valid; const char* what; };
    // With the zone changed, these cases put the backward limit between 27 and 28 hours. For -8
    // hours, 02:00 UTC reads at -11 as 15:00 the day before, 28 hours behind 19:00. For +10 hours,
    // 20:00 UTC reads at +1 as 21:00, two hours ahead of the reference, and is refused.
    const Case cases[] = {
        {86400, 9, true, "a day forward, same zone"},
        {0, 9, true, "unchanged"},
        {-1, 9, false, "a second back, same zone"},
        // The reference is 19:00 at +9; the same moment at -11 is 23:00 the day before.
        {0, -11, true, "20 hours back on the wall clock, +9 to -11"},
        {-8 * 3600, -11, false, "28 hours back on the wall clock, zone changed"},
        {-7 * 3600, -11, true, "27 hours back, zone changed"},
        {10 * 3600, 1, false, "forward on the wall clock, zone changed"},
    };
    for (const auto& c : cases) {
        // The old manager goes first, so the getInstance() after the two saves builds one that
        // takes its reference from them.
        TimeManager::resetInstance();
        DataManager::getInstance()->saveData(KEY_TIMESTAMP, "20240413190000", true);
        DataManager::getInstance()->saveData(KEY_TIMEZONE, 9, true);
        auto* tm = TimeManager::getInstance();
        // Without a loaded reference the first-start rule would judge the reading, and a case
        // could pass for the wrong reason.
        ASSERT_EQ(tm->getLastValid().timestamp, 20240413190000);
        EXPECT_EQ(tm->isValidTime(readingAt(c.seconds, c.zone)), c.valid) << c.what;
    }
}

TEST_F(TimeManagerTest, ValidReadingsBecomeTheSavedReference) {
    auto* tm = TimeManager::getInstance();
    // Zone zero is needed here, since a first reading in another zone would not be accepted as the
    // reference.
    clock->setUtcOffset(0);
    tm->updateTime(TimeStateUpdate);
    EXPECT_EQ(tm->getLastValid().timestamp, 20240413100000);
    clock->advance(-3600);  // moved back: reported but not kept
    RecordingListener listener;
    // Registered after the first update, so the list holds just the reading that was moved back.
    tm->setTimeUpdateListener(&listener);
    tm->updateTime(TimeStateUpdate);
    ASSERT_EQ(listener.readings.size(), 1u);
    EXPECT_EQ(listener.readings[0].timestamp, 20240413090000);
    EXPECT_EQ(tm->getLastValid().timestamp, 20240413100000);
    TimeManager::resetInstance();  // a new process reads the reference back
    EXPECT_EQ(TimeManager::getInstance()->getLastValid().timestamp, 20240413100000);
}

TEST_F(TimeManagerTest, ResumeReportsTheTimePausedAndNeverLessThanZero) {
    clock->setUtcOffset(0);
    auto* tm = TimeManager::getInstance();
    RecordingListener listener;
    tm->setTimeUpdateListener(&listener);
    // The first pause lasts from 10:00 to 10:30, giving 1800. In the second the clock falls back
    // to 10:20, and the difference of -600 is reported as 0.
    tm->pause();
    clock->advance(1800);
    tm->resume();
    tm->pause();
    clock->advance(-600);
    tm->resume();
    EXPECT_EQ(listener.sleeps, (std::vector<long long>{1800, 0}));
    EXPECT_EQ(listener.readings.size(), 4u);
}

TEST_F(TimeManagerTest, TextToNumber) {
    // The stamp has 14 digits and would not fit in 32 bits.
    EXPECT_EQ(TimeManager::stringToLong("20240413215900"), 20240413215900);
    EXPECT_EQ(TimeManager::stringToLong("12ab"), 12);
    EXPECT_EQ(TimeManager::stringToLong("x"), 0);
    // A leading 1 is not enough here: the text as a whole is a number too large for the result,
    // and that gives 0.
    EXPECT_EQ(TimeManager::stringToLong("1e300"), 0);
}

}  // namespace

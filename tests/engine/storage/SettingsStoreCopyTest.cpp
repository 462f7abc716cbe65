// The last good copy of the settings store: made whole and checked, never from a store that
// failed its check, and put in the store's place when the store is found damaged or missing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/storage/SettingsStore.h"
#include "support/FaultyVfs.h"
#include "support/SqliteIntegrity.h"
#include "support/TempDir.h"

namespace {

using engine::SettingsStore;
using Outcome = SettingsStore::Recovery::Outcome;
using testsupport::LogCapture;
using testsupport::TempDir;
namespace fs = std::filesystem;

// The copy times and moved-aside file names expected below are worked out from this moment, so
// changing it means changing the literal names too.
constexpr int64_t kCopyTime = 1713012000;  // 2024-04-13 12:40 UTC

class SettingsStoreCopyTest : public ::testing::Test {
protected:
    // Installing a clock replaces the one the engine uses and hands back the old one, which
    // TearDown must put back or later tests would run on this fixture's fixed time.
    void SetUp() override { previous = engine::Clock::install(clock); }
    void TearDown() override { engine::Clock::install(previous); }

    std::string path() const { return dir.file(SettingsStore::kFileName); }
    std::string copy() const { return path() + SettingsStore::kCopySuffix; }
    // The values a copy holds, read as the store would read them.
    std::string copyJson() const {
        // The copy is read through a scratch duplicate, so opening it as a store cannot change the
        // copy or leave files beside it that the tests would then find. Turning copyAtOpen off
        // keeps the scratch store from making a copy of its own. The store is a temporary that
        // closes at the end of its statement, before its files are removed; removing one that is
        // absent does nothing.
        const std::string scratch = dir.file("peek.db");
        fs::copy_file(copy(), scratch, fs::copy_options::overwrite_existing);
        SettingsStore::Options options;
        options.copyAtOpen = false;
        std::string json = SettingsStore::open(scratch, options)->exportJson();
        for (const char* suffix : {"", "-wal", "-shm", ".lastgood"}) fs::remove(scratch + suffix);
        return json;
    }

    TempDir dir;
    // The second argument is the offset from UTC in seconds. At nine hours, 12:40 UTC becomes
    // 21:40 in the names of files moved aside.
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(kCopyTime, 9 * 3600);
    std::shared_ptr<engine::Clock> previous;
};

TEST_F(SettingsStoreCopyTest, OpeningCopiesTheCheckedStoreAndLaterCopiesFollowIt) {
    {
        auto s = SettingsStore::open(path());
        ASSERT_TRUE(s->setString("coins", "100"));
    }
    // Moving the clock makes the copy of this second opening tell itself apart from one the first
    // store may have made at kCopyTime: the time expected below is kCopyTime + 60.
    clock->advance(60);
    auto s = SettingsStore::open(path());
    EXPECT_EQ(s->recovery().outcome, Outcome::None);
    EXPECT_EQ(testsupport::waitForCopies(*s, 1), 1u);  // on the store's thread
    EXPECT_EQ(s->lastGoodCopyTime(), kCopyTime + 60);
    EXPECT_EQ(testsupport::sqliteIntegrity(copy(), testsupport::OpenFor::Reading), "ok");
    EXPECT_EQ(copyJson(), R"({"coins":"100"})");
    // Nothing but the copy is left beside it: no temporary file, no journal, no log.
    for (const char* suffix : {"-new", "-new-journal", "-wal", "-journal"}) EXPECT_FALSE(fs::exists(copy() + suffix));

    ASSERT_TRUE(s->setStrings({{"coins", "250"}, {"diamonds", "3"}}));
    EXPECT_EQ(copyJson(), R"({"coins":"100"})");  // the copy waits to be asked
    // The clock now stands at 60 + 600 = 660 seconds past kCopyTime, the time the explicit copy
    // must report.
    clock->advance(600);
    ASSERT_TRUE(s->saveLastGoodCopy());
    EXPECT_EQ(copyJson(), R"({"coins":"250","diamonds":"3"})");
    EXPECT_EQ(s->lastGoodCopyTime(), kCopyTime + 660);

    ASSERT_TRUE(s->setString("coins", "300"));
    s->requestLastGoodCopy();
    // The count covers this store object only: one copy at opening, one from saveLastGoodCopy and
    // one from this request make three. The request is carried out later, so the copy may be read
    // only after the wait.
    EXPECT_EQ(testsupport::waitForCopies(*s, 3), 3u);
    EXPECT_EQ(copyJson(), R"({"coins":"300","diamonds":"3"})");
}

// Ways a store file is found unusable at opening.
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> apply;
};

// Fills a store in one batch and closes it before returning, as the store is a temporary. With
// 3000 keys the values alone take 120,000 bytes, so cutting or overwriting part of the file
// reaches real data and not just the first pages.
void fillStore(const std::string& path, int keys) {
    SettingsStore::Options options;
    options.copyAtOpen = false;  // leaves the copy that is there alone
    std::vector<std::pair<std::string, std::string>> values;
    for (int i = 0; i < keys; ++i) values.emplace_back("key_" + std::to_string(i), std::string(40, 'a' + i % 26));
    SettingsStore::open(path, options)->setStrings(values);
}

// The order matters: the test with both files damaged picks entries from this table by index.
const Damage kDamages[] = {
    {"overwritten in the middle",
     [](const std::string& p) {
         fillStore(p, 3000);
         std::string bytes = testsupport::readFile(p);
         // A fixed seed writes the same noise on every run. Only the middle third is hit, so the
         // start of the file still looks like a database and the damage has to be found further
         // in.
         std::mt19937 rng(7);
         for (size_t i = bytes.size() / 3; i < bytes.size() * 2 / 3; ++i) bytes[i] = static_cast<char>(rng());
         testsupport::writeFile(p, bytes);
     }},
    {"emptied", [](const std::string& p) { testsupport::writeFile(p, ""); }},
    {"a file of another kind", [](const std::string& p) { testsupport::writeFile(p, "\x89PNG\r\n\x1a\n not a store"); }},
    {"truncated",
     [](const std::string& p) {
         fillStore(p, 3000);
         fs::resize_file(p, fs::file_size(p) / 2);
     }},
    {"failing its integrity check",
     [](const std::string& p) {
         // The index is built on x, holding 1 and 2, and its definition is then rewritten to say
         // y, where the table holds 'a' and 'b'. Every page still reads, so only a check of the
         // index against its table notices. IF NOT EXISTS lets this run on a file that already has
         // a settings table.
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         sqlite3_exec(db,
                      "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
                      "CREATE TABLE t(x, y); CREATE INDEX ix ON t(x); INSERT INTO t VALUES(1, 'a'), (2, 'b');"
                      "PRAGMA writable_schema=ON;"
                      "UPDATE sqlite_schema SET sql = 'CREATE INDEX ix ON t(y)' WHERE name = 'ix';",
                      nullptr, nullptr, nullptr);
         // Closing the last connection folds a write-ahead log into the main file, so the damage
         // is in the file whose bytes the tests save and compare.
         sqlite3_close(db);
     }},
    {"missing", [](const std::string& p) { fs::remove(p); }},
};

TEST_F(SettingsStoreCopyTest, ADamagedStoreIsKeptAsideAndTheLastGoodCopyTakesItsPlace) {
    for (const auto& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        TempDir folder;
        const std::string p = folder.file(SettingsStore::kFileName);
        // The round before left the clock an hour ahead, and the expected copy time and file name
        // count from kCopyTime.
        clock->set(kCopyTime);
        {
            auto s = SettingsStore::open(p);
            // The copy made at opening must be finished before the writes start. Running late, it
            // could pick up coins at 150 and the restored value would no longer be 100.
            testsupport::waitForCopies(*s, 1);
            ASSERT_TRUE(s->setStrings({{"coins", "100"}, {"tower", "3"}}));
            ASSERT_TRUE(s->saveLastGoodCopy());
            ASSERT_TRUE(s->setString("coins", "150"));  // after the copy: lost with the store
        }
        damage.apply(p);
        const bool wasThere = fs::exists(p);
        // The bytes are taken before the store is opened again, because opening moves the damaged
        // file away and puts another in its place.
        const std::string damagedBytes = wasThere ? testsupport::readFile(p) : "";
        // An hour between copy and restore shows that copyTakenAt is the time of the copy, not of
        // the restore. It also sets the name of the moved file: 21:40 local time plus one hour
        // gives 224000.
        clock->advance(3600);
        LogCapture log;
        auto s = SettingsStore::open(p);
        EXPECT_EQ(s->recovery().outcome, Outcome::RestoredFromCopy);
        EXPECT_EQ(s->recovery().copyTakenAt, kCopyTime);
        EXPECT_TRUE(s->isPersistent());
        // Coins are back at 100, not 150, and the keys that fillStore added in some cases are
        // absent, so the content came from the copy and nothing was salvaged from the damaged
        // file.
        EXPECT_EQ(s->exportJson(), R"({"coins":"100","tower":"3"})");
        EXPECT_TRUE(log.contains("restored the last good copy"));
        if (wasThere) {
            EXPECT_EQ(s->movedAsidePath(), p + ".damaged-20240413-224000");
            EXPECT_EQ(testsupport::readFile(s->movedAsidePath()), damagedBytes);
        } else {
            EXPECT_EQ(s->movedAsidePath(), "");
        }
        // The restored store writes, and the next start finds it sound.
        EXPECT_TRUE(s->setString("coins", "120"));
        s.reset();
        auto again = SettingsStore::open(p);
        EXPECT_EQ(again->recovery().outcome, Outcome::None);
        EXPECT_EQ(again->getString("coins", ""), "120");
        EXPECT_EQ(testsupport::sqliteIntegrity(p, testsupport::OpenFor::Reading), "ok");
    }
}

TEST_F(SettingsStoreCopyTest, WhenTheCopyIsDamagedTooAFreshStoreStartsAndBothAreKeptAside) {
    // Each kind of damage on each side once: the copy's damage is the store's next one.
    const Damage* damaged[] = {&kDamages[0], &kDamages[1], &kDamages[2], &kDamages[4]};
    for (size_t i = 0; i < std::size(damaged); ++i) {
        const Damage* store = damaged[i];
        {
            // The pairs of table entries, store first, are 0 and 1, 1 and 2, 2 and 4, 4 and 0.
            // "Missing" cannot take part, since both files are expected to be kept aside.
            const Damage* copy = damaged[(i + 1) % std::size(damaged)];
            SCOPED_TRACE(std::string("store ") + store->name + ", copy " + copy->name);
            TempDir folder;
            const std::string p = folder.file(SettingsStore::kFileName);
            const std::string c = p + SettingsStore::kCopySuffix;
            SettingsStore::open(p)->setString("coins", "100");
            store->apply(p);
            // Each of the four kinds used here creates its file when there is none, so the case
            // does not depend on the store above having finished its copy before it closed.
            copy->apply(c);
            const std::string copyBytes = testsupport::readFile(c);
            LogCapture log;
            auto s = SettingsStore::open(p);
            EXPECT_EQ(s->recovery().outcome, Outcome::StartedEmpty);
            EXPECT_EQ(s->size(), 0u);
            EXPECT_TRUE(s->isPersistent());
            EXPECT_TRUE(log.contains("started a fresh store"));
            ASSERT_FALSE(s->recovery().damagedCopy.empty());
            EXPECT_EQ(testsupport::readFile(s->recovery().damagedCopy), copyBytes);
            EXPECT_TRUE(fs::exists(s->recovery().damagedStore));
            // The fresh store has a sound copy of its own from now on.
            EXPECT_EQ(testsupport::waitForCopies(*s, 1), 1u);
            EXPECT_EQ(testsupport::sqliteIntegrity(c, testsupport::OpenFor::Reading), "ok");
        }
    }
    // No copy at all: a fresh store as well.
    TempDir folder;
    const std::string p = folder.file(SettingsStore::kFileName);
    testsupport::writeFile(p, "garbage");
    LogCapture log;
    EXPECT_EQ(SettingsStore::open(p)->recovery().outcome, Outcome::StartedEmpty);
}

TEST_F(SettingsStoreCopyTest, ACopyIsNeverTakenFromAStoreThatFailsItsCheck) {
    {
        auto s = SettingsStore::open(path());
        testsupport::waitForCopies(*s, 1);
        ASSERT_TRUE(s->setString("coins", "100"));
        ASSERT_TRUE(s->saveLastGoodCopy());
        // From here the store says 200 and the copy 100, so the value read later tells which of
        // the two it came from.
        ASSERT_TRUE(s->setString("coins", "200"));
        // The file goes bad under the running store: an index stops matching its table.
        sqlite3* db = nullptr;
        // A second connection changes the file while the store has it open. The damage sits in a
        // table of its own and the settings still read well, so the copy can only be refused by a
        // check of the whole file.
        ASSERT_EQ(sqlite3_open(path().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE t(x, y); CREATE INDEX ix ON t(x); INSERT INTO t VALUES(1, 'a'), (2, 'b');"
                               "PRAGMA writable_schema=ON;"
                               "UPDATE sqlite_schema SET sql = 'CREATE INDEX ix ON t(y)' WHERE name = 'ix';",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        LogCapture log;
        EXPECT_FALSE(s->saveLastGoodCopy());
        EXPECT_TRUE(log.contains("could not be made"));
        EXPECT_EQ(copyJson(), R"({"coins":"100"})");
    }
    // Opening finds it damaged: the copy from before is restored, never one of the bad store.
    LogCapture log;
    auto s = SettingsStore::open(path());
    EXPECT_EQ(s->recovery().outcome, Outcome::RestoredFromCopy);
    EXPECT_EQ(s->getString("coins", ""), "100");
}

TEST_F(SettingsStoreCopyTest, ACopyStoppedAtAnyWriteOrSyncLeavesTheCopyBefore) {
    // Each write and each sync of making a copy fails in turn (an I/O error, a full disk at
    // that byte): the copy in place is then the previous one, whole; never a part of the new.
    SettingsStore::Options options = testsupport::faultyStoreWithoutCheckpoints();
    auto s = SettingsStore::open(path(), options);
    ASSERT_TRUE(s->setString("coins", "100"));
    ASSERT_TRUE(s->saveLastGoodCopy());
    std::vector<std::pair<std::string, std::string>> more;
    // The values come to about 10,000 bytes, so a copy takes several writes and there are several
    // places to stop it.
    for (int i = 0; i < 200; ++i) more.emplace_back("key_" + std::to_string(i), std::string(50, 'x'));
    more.emplace_back("coins", "200");
    ASSERT_TRUE(s->setStrings(more));
    const std::string newJson = s->exportJson();

    // An empty plan fails nothing; this run only counts the writes and syncs of one full copy. The
    // counts become the loop limits below, and the assertions on them keep those loops from
    // passing without a single round.
    testsupport::setFaultPlan({});
    ASSERT_TRUE(s->saveLastGoodCopy());
    const auto counts = testsupport::ioCounts();
    testsupport::clearFaults();
    ASSERT_GT(counts.writes, 4);
    ASSERT_GT(counts.syncs, 0);

    struct Kind {
        const char* name;
        long limit;
        std::function<testsupport::FaultPlan(long n)> plan;
    };
    // For a full disk, n sets how many bytes still fit, in steps of 1024: n = 1 leaves none and n
    // = 5 leaves 4096.
    const Kind kinds[] = {
        {"write", counts.writes, [](long n) { return testsupport::FaultPlan{.failWrite = n}; }},
        {"sync", counts.syncs, [](long n) { return testsupport::FaultPlan{.failSync = n}; }},
        {"disk full", counts.writes,
         [](long n) { return testsupport::FaultPlan{.byteBudget = (n - 1) * 1024}; }},
    };
    LogCapture log;
    for (const auto& kind : kinds) {
        for (long n = 1; n <= kind.limit; ++n) {
            SCOPED_TRACE(testing::Message() << kind.name << " " << n);
            // Each round starts from the same state, a copy with coins at 100 and a store with
            // 200, whatever the round before left behind.
            ASSERT_TRUE(s->setString("coins", "100"));
            ASSERT_TRUE(s->saveLastGoodCopy());
            ASSERT_TRUE(s->setString("coins", "200"));
            testsupport::setFaultPlan(kind.plan(n));
            const bool made = s->saveLastGoodCopy();
            // The faults must be off before the checks and before the next round's writes, which
            // have to succeed.
            testsupport::clearFaults();
            EXPECT_EQ(testsupport::sqliteIntegrity(copy(), testsupport::OpenFor::Reading), "ok");
            const std::string held = copyJson();
            // Either result is accepted, but it has to match the file: true means the whole new
            // content, false the whole previous one.
            if (made) {
                EXPECT_EQ(held, newJson);
            } else {
                std::string before = newJson;
                // The previous content differs from newJson in this one member, whose text is 13
                // characters long: 7 for the quoted key, 1 for the colon and 5 for the quoted
                // value.
                before.replace(before.find("\"coins\":\"200\""), 13, "\"coins\":\"100\"");
                EXPECT_EQ(held, before);
            }
            EXPECT_FALSE(fs::exists(copy() + "-new"));
        }
    }
}

}  // namespace

/*
 * Drives the settings store through its public calls on real files in temporary folders, and
 * mostly judges it by closing it and opening the same file again, so that memory and disk are
 * compared. The tests go from plain values, keys and threads to damaged files, failing disks and
 * read-only folders, then to JSON import and export, background checkpoints and the shared store.
 * A store has to be closed before its file is damaged or reopened, which is what the inner blocks
 * and reset calls do. The clock, the switch for failing writes, the shared store and the writable
 * path outlive a test, so each test that changes one puts it back itself.
 */
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "support/FaultyVfs.h"
#include "support/SqliteIntegrity.h"
#include "support/TempDir.h"

namespace {

using engine::SettingsStore;
using testsupport::LogCapture;
using testsupport::TempDir;

class SettingsStoreTest : public ::testing::Test {
protected:
    std::string path() const { return dir.file(SettingsStore::kFileName); }
    // Each call makes a new store on the same file, so a second call within a test sees only what
    // the first store left on disk.
    std::unique_ptr<SettingsStore> open() { return SettingsStore::open(path()); }
    TempDir dir;
};

TEST_F(SettingsStoreTest, TypedValuesRoundTripInMemoryAndAfterReopening) {
    // The length is given because a string built from the literal alone would end at the zero byte
    // and hold just "a".
    const std::string zeroInside("a\0b", 3);
    // The same checks run twice, on the store that did the writing and on one opened afterwards.
    // Floating-point values are compared exactly, so the text they are stored as must lose no
    // bits, even for the smallest denormal. A stored empty string must come back as empty and not
    // as the default "x".
    auto check = [&](SettingsStore& s) {
        EXPECT_TRUE(s.getBool("on", false));
        EXPECT_FALSE(s.getBool("off", true));
        EXPECT_EQ(s.getInt("max", 0), INT_MAX);
        EXPECT_EQ(s.getInt("min", 0), INT_MIN);
        EXPECT_EQ(s.getInt64("big", 0), std::numeric_limits<int64_t>::min());
        EXPECT_EQ(s.getFloat("tenth", 0), 0.1f);
        EXPECT_EQ(s.getFloat("tiny", 0), std::numeric_limits<float>::denorm_min());
        EXPECT_EQ(s.getDouble("third", 0), 1.0 / 3.0);
        EXPECT_EQ(s.getString("empty", "x"), "");
        EXPECT_EQ(s.getString("text", ""), "日本語 & \"quotes\"");
        EXPECT_EQ(s.getString("zero", ""), zeroInside);
        EXPECT_EQ(s.size(), 11u);
    };
    {
        auto s = open();
        ASSERT_TRUE(s->isPersistent());
        EXPECT_TRUE(s->setBool("on", true));
        EXPECT_TRUE(s->setBool("off", false));
        EXPECT_TRUE(s->setInt("max", INT_MAX));
        EXPECT_TRUE(s->setInt("min", INT_MIN));
        EXPECT_TRUE(s->setInt64("big", std::numeric_limits<int64_t>::min()));
        EXPECT_TRUE(s->setFloat("tenth", 0.1f));
        EXPECT_TRUE(s->setFloat("tiny", std::numeric_limits<float>::denorm_min()));
        EXPECT_TRUE(s->setDouble("third", 1.0 / 3.0));
        EXPECT_TRUE(s->setString("empty", ""));
        EXPECT_TRUE(s->setString("text", "日本語 & \"quotes\""));
        EXPECT_TRUE(s->setString("zero", zeroInside));
        EXPECT_TRUE(s->flush());
        check(*s);
    }
    check(*open());
}

// One stored text and what each getter makes of it. "12.75" is no bool and no int, so those give
// true and -7, while the float is 12.75. "3000000000" is above INT_MAX (2147483647), so the int is
// the default and not a wrapped number, though the float reads it. A space before or after the
// digits spoils every type.
struct ParseCase {
    const char* stored;
    // With true as the default, only the texts "false" and "0" turn the answer to false.
    bool asBool;   // default true
    int asInt;     // default -7
    float asFloat; // default -7
};
// Text that is not the type asked for reads as the caller's default, never as a guess.
constexpr ParseCase kParse[] = {
    {"true", true, -7, -7},      {"false", false, -7, -7},    {"1", true, 1, 1},
    {"0", false, 0, 0},          {"12.75", true, -7, 12.75f}, {" 5", true, -7, -7},
    {"5 ", true, -7, -7},        {"abc", true, -7, -7},       {"", true, -7, -7},
    {"3000000000", true, -7, 3e9f}, {"-2147483648", true, INT_MIN, -2147483648.0f},
    {"yes", true, -7, -7},       {"1e3", true, -7, 1000},
};

TEST_F(SettingsStoreTest, UnreadableTextReadsAsTheDefault) {
    auto s = open();
    for (const auto& c : kParse) {
        // One key is reused for all cases, so every getter reads the text just written and
        // getString must hand it back unchanged, whatever the typed getters thought of it.
        ASSERT_TRUE(s->setString("k", c.stored));
        EXPECT_EQ(s->getBool("k", true), c.asBool) << c.stored;
        EXPECT_EQ(s->getInt("k", -7), c.asInt) << c.stored;
        EXPECT_EQ(s->getFloat("k", -7), c.asFloat) << c.stored;
        EXPECT_EQ(s->getString("k", "d"), c.stored);
    }
    EXPECT_FALSE(s->getBool("absent", false));
    EXPECT_EQ(s->getInt("absent", 42), 42);
    EXPECT_EQ(s->getString("absent", "fallback"), "fallback");
}

TEST_F(SettingsStoreTest, DeletedKeysAreGoneFromMemoryAndDisk) {
    {
        auto s = open();
        ASSERT_TRUE(s->setInt("a", 1));
        ASSERT_TRUE(s->setInt("b", 2));
        EXPECT_TRUE(s->deleteKey("a"));
        // Deleting a key that does not exist counts as success, because the result asked for
        // already holds.
        EXPECT_TRUE(s->deleteKey("never-there"));
        EXPECT_FALSE(s->hasKey("a"));
        EXPECT_EQ(s->getInt("a", -1), -1);
    }
    auto s = open();
    EXPECT_FALSE(s->hasKey("a"));
    EXPECT_EQ(s->getInt("b", -1), 2);
}

TEST_F(SettingsStoreTest, KeysMustBeOneToAThousandBytes) {
    LogCapture log;
    auto s = open();
    EXPECT_FALSE(s->setInt("", 1));
    // One byte over the limit is refused and exactly the limit is accepted. The final size of 1
    // shows that neither refused key was kept.
    EXPECT_FALSE(s->setInt(std::string(SettingsStore::kMaxKeyBytes + 1, 'k'), 1));
    EXPECT_TRUE(s->setInt(std::string(SettingsStore::kMaxKeyBytes, 'k'), 1));
    EXPECT_EQ(s->size(), 1u);
}

TEST_F(SettingsStoreTest, WritesFromManyThreadsAllLandAndMatchTheDisk) {
    constexpr int kThreads = 8, kWrites = 300;
    {
        auto s = open();
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < kWrites; ++i) {
                    EXPECT_TRUE(s->setInt("own_" + std::to_string(t) + "_" + std::to_string(i), i));
                    // All threads fight over ten shared keys, and the values run from 0 to 7 * 300
                    // + 299 = 2399. A read that comes before the first write gives the default 0,
                    // so a negative number could only come from a broken read.
                    EXPECT_TRUE(s->setInt("shared_" + std::to_string(i % 10), t * kWrites + i));
                    // Readers on other threads see whole values only.
                    int seen = s->getInt("shared_" + std::to_string((i + 5) % 10), 0);
                    EXPECT_GE(seen, 0);
                }
            });
        }
        for (auto& th : threads) th.join();
        // Each thread has 300 keys of its own, and the ten shared ones are added once: 8 * 300 +
        // 10 = 2410.
        EXPECT_EQ(s->size(), static_cast<size_t>(kThreads * kWrites + 10));
        // Which thread wins a shared key changes from run to run, so no fixed value can be
        // expected. The test instead compares the whole content before closing with the content
        // after reopening, which fails if memory and disk saw the writes in a different order.
        std::string before = s->exportJson();
        s.reset();
        EXPECT_EQ(open()->exportJson(), before);
    }
    auto s = open();
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kWrites; ++i) {
            ASSERT_EQ(s->getInt("own_" + std::to_string(t) + "_" + std::to_string(i), -1), i);
        }
    }
}

// --- Damaged files

void fillStore(const std::string& path, int keys) {
    // The store is opened with default options and may leave a last good copy beside the file; the
    // test below removes it.
    auto s = SettingsStore::open(path);
    for (int i = 0; i < keys; ++i) s->setString("key_" + std::to_string(i), std::string(40, 'a' + i % 26));
}

struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> damage;
};

// Without a last good copy beside it (SettingsStoreCopyTest has the cases with one).
TEST_F(SettingsStoreTest, DamagedFilesAreMovedAsideAndAFreshStoreStarts) {
    const DamageCase cases[] = {
        {"empty", [](const std::string& p) { testsupport::writeFile(p, ""); }},
        {"text", [](const std::string& p) { testsupport::writeFile(p, "KEY_COIN=100\nKEY_DIAMOND=3\n"); }},
        {"noise",
         [](const std::string& p) {
             std::mt19937 rng(5);
             std::string bytes(8192, '\0');
             for (auto& b : bytes) b = static_cast<char>(rng());
             testsupport::writeFile(p, bytes);
         }},
        {"truncated",
         [](const std::string& p) {
             fillStore(p, 3000);
             std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
         }},
        {"header only",
         [](const std::string& p) {
             fillStore(p, 3000);
             // An SQLite file begins with a header of 100 bytes, so this leaves a valid header
             // with no page content behind it.
             std::filesystem::resize_file(p, 100);
         }},
        {"failing its integrity check",
         [](const std::string& p) {
             // Every page reads, but an index no longer matches its table.
             sqlite3* db = nullptr;
             // The file does not exist yet in this case, so opening creates it and the settings
             // table has to be made by hand.
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db,
                          "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
                          "INSERT INTO settings VALUES('KEY_COIN', '100');"
                          "CREATE TABLE t(x, y); CREATE INDEX ix ON t(x); INSERT INTO t VALUES(1, 'a'), (2, 'b');"
                          "PRAGMA writable_schema=ON;"
                          "UPDATE sqlite_schema SET sql = 'CREATE INDEX ix ON t(y)' WHERE name = 'ix';",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"scrambled pages",
         [](const std::string& p) {
             fillStore(p, 3000);
             std::string bytes = testsupport::readFile(p);
             // The first three blocks of 4096 bytes stay as they are, and one byte is changed in
             // each later block, starting at 12288 + 100 = 12388. XOR with a nonzero value always
             // changes the byte, whatever it was.
             for (size_t i = 4096 * 3; i < bytes.size(); i += 4096) bytes[i + 100] ^= 0x5A;
             testsupport::writeFile(p, bytes);
         }},
    };
    // The time is 12:40 UTC with an offset of nine hours, which gives the 214000 in the file name
    // expected below.
    auto clock = std::make_shared<engine::ManualClock>(1713012000, 9 * 3600);
    auto previous = engine::Clock::install(clock);
    for (const auto& c : cases) {
        TempDir folder;
        std::string p = folder.file(SettingsStore::kFileName);
        c.damage(p);
        // With a copy still there, the store would be restored from it and the outcome would not
        // be StartedEmpty.
        std::filesystem::remove(p + SettingsStore::kCopySuffix);
        std::string damagedBytes = testsupport::readFile(p);
        LogCapture log;
        auto s = SettingsStore::open(p);
        EXPECT_EQ(s->recovery().outcome, SettingsStore::Recovery::Outcome::StartedEmpty) << c.name;
        EXPECT_EQ(s->movedAsidePath(), p + ".damaged-20240413-214000") << c.name;
        EXPECT_EQ(testsupport::readFile(s->movedAsidePath()), damagedBytes) << c.name;
        EXPECT_TRUE(log.contains("damaged")) << c.name;
        EXPECT_TRUE(s->isPersistent()) << c.name;
        EXPECT_EQ(s->size(), 0u) << c.name;
        EXPECT_TRUE(s->setInt("after", 1)) << c.name;
        s.reset();
        EXPECT_EQ(SettingsStore::open(p)->getInt("after", 0), 1) << c.name;
        EXPECT_EQ(testsupport::sqliteIntegrity(p, testsupport::OpenFor::Reading), "ok") << c.name;
    }
    // This fixture has no TearDown, so the clock must be put back here. The checks in the loop are
    // EXPECTs, which do not leave the test when they fail, so this line is still reached.
    engine::Clock::install(previous);
}

TEST_F(SettingsStoreTest, ASecondDamageOnTheSameSecondGetsItsOwnName) {
    auto clock = std::make_shared<engine::ManualClock>(1713012000, 0);
    auto previous = engine::Clock::install(clock);
    LogCapture log;
    testsupport::writeFile(path(), "garbage one");
    // The path is copied into a string before the temporary store closes. Closing it also frees
    // the file, so the next line can overwrite the fresh store with new garbage while the clock
    // still shows the same second.
    std::string first = open()->movedAsidePath();
    testsupport::writeFile(path(), "garbage two");
    std::string second = open()->movedAsidePath();
    EXPECT_NE(first, second);
    EXPECT_EQ(testsupport::readFile(first), "garbage one");
    EXPECT_EQ(testsupport::readFile(second), "garbage two");
    engine::Clock::install(previous);
}

TEST_F(SettingsStoreTest, AFolderThatCannotHoldAStoreRefusesWrites) {
    testsupport::writeFile(dir.file("not-a-folder"), "x");
    LogCapture log;
    // The parent of this path is a regular file, so no folder can be made there. Unlike file
    // permissions, this stops root as well.
    auto s = SettingsStore::open(dir.file("not-a-folder") + "/settings.db");
    EXPECT_FALSE(s->isPersistent());
    EXPECT_TRUE(s->isReadOnly());
    EXPECT_TRUE(log.contains("cannot be opened for writing"));
    EXPECT_FALSE(s->setInt("a", 5));
    EXPECT_FALSE(s->hasKey("a"));
    EXPECT_FALSE(s->flush());
    // The refused setInt is the one failure counted; the flush that returned false does not add to
    // it.
    EXPECT_EQ(s->failedWrites(), 1u);
    // A store in memory by design takes its writes.
    auto memory = SettingsStore::openInMemory();
    EXPECT_TRUE(memory->setInt("a", 5));
    EXPECT_EQ(memory->getInt("a", 0), 5);
    EXPECT_TRUE(memory->flush());
}

// --- Failed writes

TEST_F(SettingsStoreTest, AFailedWriteIsReportedAndLeavesMemoryEqualToDisk) {
    SettingsStore::Options options;
    options.vfs = testsupport::faultyVfsName();
    {
        auto s = SettingsStore::open(path(), options);
        ASSERT_TRUE(s->isPersistent());
        ASSERT_TRUE(s->setInt("coins", 100));
        ASSERT_TRUE(s->setString("name", "first"));

        LogCapture log;
        testsupport::setFailWrites(true);
        EXPECT_FALSE(s->setInt("coins", 200));
        EXPECT_FALSE(s->setInt("fresh", 1));
        EXPECT_FALSE(s->deleteKey("name"));
        EXPECT_FALSE(s->importJson(R"({"coins":"300","other":"x"})").ok);
        // This succeeds while the disk is still failing, since coins already holds 100 and nothing
        // needs to reach the disk.
        EXPECT_TRUE(s->setInt("coins", 100));  // unchanged value: nothing to write
        testsupport::setFailWrites(false);
        EXPECT_TRUE(log.contains("disk"));
        // Two sets, one delete and one import make four. The import counts once although it has
        // two members, and the unchanged set does not count.
        EXPECT_EQ(s->failedWrites(), 4u);

        EXPECT_EQ(s->getInt("coins", 0), 100);
        EXPECT_FALSE(s->hasKey("fresh"));
        EXPECT_FALSE(s->hasKey("other"));
        EXPECT_EQ(s->getString("name", ""), "first");

        EXPECT_TRUE(s->setInt("coins", 250));  // the store recovers once the disk does
    }
    // The file is opened again without the faulty VFS. It must hold the 250 written after the disk
    // recovered and none of the values refused before.
    auto s = open();
    EXPECT_EQ(s->exportJson(), R"({"coins":"250","name":"first"})");
    EXPECT_EQ(testsupport::sqliteIntegrity(path(), testsupport::OpenFor::Reading), "ok");
}

// Runs `body` in a child process that is refused what file permissions refuse (under root the
// child takes the unprivileged "nobody" identity) and returns the child's exit code.
int runWithFilePermissions(const std::function<int()>& body) {
    pid_t child = fork();
    if (child == 0) {
        // The group has to be dropped first, because a process that has given up root may no
        // longer change its group. Exit code 90 keeps a failure here apart from the small codes
        // that the body returns.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        // _exit ends the child without running destructors or exit handlers, so it cannot delete
        // the parent's temporary folder or flush the parent's buffered output a second time.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives 100 plus the signal number, for example 111 for signal 11,
    // so a crash never looks like success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST_F(SettingsStoreTest, AReadOnlyFolderKeepsTheSavedValuesAndRefusesWrites) {
    for (bool leftWithItsLog : {false, true}) {
        TempDir folder;
        const std::string p = folder.file(SettingsStore::kFileName);
        SettingsStore::Options options;
        // With an hour between checkpoints, the timer does not move the values out of the log
        // before the child exits.
        options.checkpointInterval = std::chrono::hours(1);
        auto save = [&] {
            auto s = SettingsStore::open(p, options);
            return s->setInt("coins", 100) && s->setString("name", "first");
        };
        if (leftWithItsLog) {
            // The game died without closing the store: the values are in the log only.
            pid_t child = fork();
            if (child == 0) {
                auto s = SettingsStore::open(p, options);
                // _exit skips the store's destructor, so the log is left behind as it would be
                // after a crash. The assertions that follow make sure of this, since the case
                // would otherwise test the same thing as the closed one.
                _exit(s->setInt("coins", 100) && s->setString("name", "first") ? 0 : 1);
            }
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            ASSERT_GT(std::filesystem::file_size(p + "-wal"), 0u);
        } else {
            ASSERT_TRUE(save());
            ASSERT_FALSE(std::filesystem::exists(p + "-wal"));
        }
        std::string bytesBefore = testsupport::readFile(p);
        for (const char* suffix : {"", "-wal", "-shm"}) chmod((p + suffix).c_str(), 0444);  // absent ones: nothing
        // Without write permission on the folder, no file can be created, renamed or removed in
        // it, so the store can neither add a log nor move anything aside.
        chmod(folder.path().c_str(), 0555);
        // The body runs in a forked child, where a failed EXPECT would not reach the parent's
        // results. Each group of checks therefore returns its own number, and the parent compares
        // the exit code with 0.
        int code = runWithFilePermissions([&] {
            LogCapture log;
            auto s = SettingsStore::open(p);
            if (s->isPersistent() || !s->isReadOnly()) return 1;
            if (s->getInt("coins", 0) != 100 || s->getString("name", "") != "first") return 2;
            if (s->setInt("coins", 200) || s->setInt("fresh", 1) || s->deleteKey("name")) return 3;
            if (s->importJson(R"({"coins":"300"})").ok || s->flush()) return 4;
            if (s->getInt("coins", 0) != 100 || s->hasKey("fresh") || !s->hasKey("name")) return 5;
            // The four failed writes are two sets, one delete and one import; the failed flush is
            // not counted.
            if (!log.contains("cannot be opened for writing") || s->failedWrites() != 4) return 6;
            return 0;
        });
        // Write permission has to come back before the store is opened below and before the
        // temporary folder can be cleared.
        chmod(folder.path().c_str(), 0755);
        EXPECT_EQ(code, 0) << (leftWithItsLog ? "left with its log" : "closed");
        EXPECT_EQ(testsupport::readFile(p), bytesBefore);
        EXPECT_EQ(SettingsStore::open(p)->getInt("coins", 0), 100);
    }
}

// --- Whole-store JSON

TEST_F(SettingsStoreTest, ExportsEveryKeyAsStoredTextInKeyOrder) {
    auto s = open();
    s->setInt("b", 2);
    s->setBool("a", true);
    s->setString("c", "say \"hi\"\n");
    s->setFloat("d", 0.5f);
    EXPECT_EQ(s->exportJson(), R"({"a":"true","b":"2","c":"say \"hi\"\n","d":"0.5"})");
    EXPECT_EQ(SettingsStore::openInMemory()->exportJson(), "{}");
}

TEST_F(SettingsStoreTest, ImportStoresStringMembersAtomically) {
    auto source = SettingsStore::openInMemory();
    for (int i = 0; i < 600; ++i) source->setString("KEY_" + std::to_string(i), "value " + std::to_string(i));
    {
        auto s = open();
        // KEY_0 is also in the import and gets overwritten, while LOCAL_ONLY is not and must
        // survive. The import merges into the store, which makes 600 + 1 = 601 keys after
        // reopening.
        s->setString("KEY_0", "old");
        s->setString("LOCAL_ONLY", "kept");
        auto result = s->importJson(source->exportJson());
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.written, 600u);
        EXPECT_EQ(s->getString("KEY_0", ""), "value 0");
        EXPECT_EQ(s->getString("LOCAL_ONLY", ""), "kept");
    }
    auto s = open();
    EXPECT_EQ(s->size(), 601u);
    EXPECT_EQ(s->getString("KEY_599", ""), "value 599");

    // Only "s" has both a string value and a usable key. The number, object, array, null, bool and
    // empty key make the six skipped, and skipping them does not fail the import.
    auto mixed = s->importJson(R"({"n":1,"o":{},"a":[],"z":null,"t":true,"s":"yes","":"empty key"})");
    EXPECT_TRUE(mixed.ok);
    EXPECT_EQ(mixed.written, 1u);
    EXPECT_EQ(mixed.skipped, 6u);
    EXPECT_EQ(s->getString("s", ""), "yes");
    EXPECT_FALSE(s->hasKey("n"));
}

TEST_F(SettingsStoreTest, ImportOfBadTextChangesNothing) {
    auto s = open();
    s->setString("keep", "me");
    // Nesting this deep could exhaust the stack of a parser that recurses without a limit; here it
    // has to come back as an ordinary error.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The value alone has the largest size allowed, so the braces, key and quotes around it push
    // the text over the limit.
    const std::string huge = "{\"k\":\"" + std::string(SettingsStore::kImportMaxBytes, 'x') + "\"}";
    std::string many = "{";
    // Counting from 0 up to and including the limit gives one member too many.
    for (size_t i = 0; i <= SettingsStore::kImportMaxMembers; ++i) {
        many += (i ? ",\"" : "\"") + std::to_string(i) + "\":\"v\"";
    }
    many += "}";
    const std::string bad[] = {"", "not json", "[\"a\",\"b\"]", "\"text\"", "{\"a\":\"b\"", "{\"a\":\"b\"} trailing",
                               deep, huge, many};
    for (const auto& text : bad) {
        auto result = s->importJson(text);
        EXPECT_FALSE(result.ok) << text.substr(0, 40);
        EXPECT_FALSE(result.error.empty());
    }
    // Some of the bad texts begin with a readable member "a". Its absence here shows that nothing
    // is stored before the whole text has been accepted.
    EXPECT_EQ(s->exportJson(), R"({"keep":"me"})");
}

// --- Checkpoints

TEST_F(SettingsStoreTest, CheckpointsRunInTheBackgroundAndFoldTheLogIntoTheFile) {
    SettingsStore::Options options;
    // A low threshold makes checkpoints due early: the 400 writes below are separate commits, and
    // each adds at least one page to the log.
    options.checkpointPages = 20;
    auto s = SettingsStore::open(path(), options);
    auto sizeBefore = std::filesystem::file_size(path());
    for (int i = 0; i < 400; ++i) ASSERT_TRUE(s->setString("k" + std::to_string(i), std::string(200, 'x')));
    // The file grows while a checkpoint runs; the count of checkpoints rises when it is done.
    for (int wait = 0; wait < 500 && (std::filesystem::file_size(path()) <= sizeBefore || s->checkpointsRun() == 0);
         ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GT(s->checkpointsRun(), 0u);
    EXPECT_GT(std::filesystem::file_size(path()), sizeBefore);
    EXPECT_EQ(testsupport::sqliteIntegrity(path(), testsupport::OpenFor::Reading), "ok");
}

// --- The process-wide store

TEST_F(SettingsStoreTest, SharedStoreLivesInTheSaveFolder) {
    // This takes out whatever shared store was installed, so the test starts with none. The old
    // one is held here until the last line gives it back.
    auto previous = SettingsStore::installShared(nullptr);
    {
        LogCapture log;
        EXPECT_FALSE(SettingsStore::shared().isPersistent());
        EXPECT_TRUE(log.contains("before the save folder"));
    }
    SettingsStore::openShared(dir.file("save/nested"));
    EXPECT_EQ(SettingsStore::shared().path(), dir.file("save/nested/settings.db"));
    EXPECT_TRUE(SettingsStore::shared().setInt("KEY_USER_CONSENT", 1));
    // The shared store is closed first, so the separate store opened next shows what reached the
    // disk.
    SettingsStore::closeShared();
    EXPECT_EQ(SettingsStore::open(dir.file("save/nested/settings.db"))->getInt("KEY_USER_CONSENT", 0), 1);

    auto* files = engine::FileUtils::getInstance();
    // The writable path belongs to the whole process and decides where openSharedInSaveFolder puts
    // the store, so it is saved here and set back before the test ends.
    const std::string savedWritable = files->getWritablePath();
    files->setWritablePath(dir.file("from-option"));
    SettingsStore::openSharedInSaveFolder();
    EXPECT_EQ(SettingsStore::shared().path(), dir.file("from-option/settings.db"));
    EXPECT_TRUE(SettingsStore::shared().isPersistent());
    SettingsStore::closeShared();
    files->setWritablePath(savedWritable);
    SettingsStore::installShared(std::move(previous));
}

}  // namespace

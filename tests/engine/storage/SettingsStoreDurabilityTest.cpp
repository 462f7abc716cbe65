// A child process writes as fast as it can and reports each acknowledged write through a pipe;
// the parent kills it with SIGKILL at a random moment, many times over, and checks after each
// kill that the store opens, passes its integrity check and still holds every acknowledged value
// (or a later one).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <random>
#include <string>

#include "engine/storage/SettingsStore.h"
#include "support/SqliteIntegrity.h"
#include "support/TempDir.h"

namespace {

using engine::SettingsStore;

constexpr int kKeys = 97;
constexpr int kRounds = 20;

std::string keyOf(int64_t value) { return "key_" + std::to_string(value % kKeys); }

[[noreturn]] void writeUntilKilled(const std::string& path, int64_t firstValue, int ackFd) {
    SettingsStore::Options options;
    options.checkpointPages = 40;  // checkpoints often, so kills land in them too
    options.checkpointInterval = std::chrono::milliseconds(2);
    auto store = SettingsStore::open(path, options);
    if (!store->isPersistent() || !store->movedAsidePath().empty()) _exit(3);
    for (int64_t value = firstValue;; ++value) {
        if (!store->setInt64(keyOf(value), value)) _exit(4);
        if (write(ackFd, &value, sizeof value) != sizeof value) _exit(5);
    }
}

TEST(SettingsStoreDurability, AcknowledgedWritesSurviveAKillAtAnyMoment) {
    testsupport::TempDir dir;
    const std::string path = dir.file(SettingsStore::kFileName);
    std::mt19937 rng(20240413);
    std::map<std::string, int64_t> acknowledged;
    int64_t nextValue = 1;
    int64_t totalAcknowledged = 0;

    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const int target = std::uniform_int_distribution<int>(1, 2000)(rng);
        const int extraMicros = std::uniform_int_distribution<int>(0, 300)(rng);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(path, nextValue, fds[1]);
        }
        close(fds[1]);

        auto record = [&](int64_t value) {
            acknowledged[keyOf(value)] = value;
            ++totalAcknowledged;
        };
        int seen = 0;
        int64_t value = 0;
        while (seen < target && read(fds[0], &value, sizeof value) == sizeof value) {
            record(value);
            ++seen;
        }
        ASSERT_EQ(seen, target) << "the writer stopped early in round " << round;
        usleep(static_cast<useconds_t>(extraMicros));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
        // What the child acknowledged before it died counts too.
        while (read(fds[0], &value, sizeof value) == sizeof value) record(value);
        close(fds[0]);

        ASSERT_EQ(testsupport::sqliteIntegrity(path, testsupport::OpenFor::Writing), "ok") << "round " << round;
        auto store = SettingsStore::open(path);
        ASSERT_TRUE(store->isPersistent());
        ASSERT_TRUE(store->movedAsidePath().empty()) << "round " << round;
        int64_t highest = 0;
        for (const auto& [key, ackValue] : acknowledged) {
            int64_t stored = store->getInt64(key, -1);
            ASSERT_GE(stored, ackValue) << key << " in round " << round;
            ASSERT_EQ(stored % kKeys, ackValue % kKeys) << key;
        }
        for (int k = 0; k < kKeys; ++k) highest = std::max(highest, store->getInt64(keyOf(k), 0));
        nextValue = highest + 1;
    }
    EXPECT_GT(totalAcknowledged, 5000);
}

}  // namespace

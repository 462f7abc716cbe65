// The periodic save under every fault the storage can throw at it, at every write and sync it
// makes: a failed write, a failed sync, a disk full at that byte, a power cut there (losing all
// or some of what was not synced). Reopened afterwards, the store passes its check and holds
// the whole old state or the whole new one, never a mix; a save reported done is there unless
// the power went before the next synced checkpoint; and the next periodic save stores what a
// fault held back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataManager.h"
#include "support/FaultyVfs.h"
#include "support/GameFixture.h"
#include "support/SqliteIntegrity.h"
#include "support/TempDir.h"

namespace {

using engine::SettingsStore;
using testsupport::FaultPlan;

class AutoSaveFaultTest : public GameFixture {
protected:
    void TearDown() override {
        testsupport::clearFaults();
        GameFixture::TearDown();
    }

    // Two states that differ in every value the periodic save writes.
    void setState(int s) {
        Game* g = Game::getInstance();
        setLocalTime(2024, 4, 13, 10, s);
        g->coin = std::to_string(1000 * (s + 1));
        g->allRdTotalCoin = std::to_string(5000 * (s + 1));
        g->curRdTotalCoin = std::to_string(3000 * (s + 1));
        g->towerTotalCoin = std::to_string(2000 * (s + 1));
        g->diamond = 10 + s;
        g->skipTicket = 3 + s;
        g->allRdPlayTime = 7200 + 60 * s;
        g->curRdPlayTime = 3600 + 60 * s;
        g->towerPlayTime = 600 + 60 * s;
        g->questTapHeroCount = 40 + s;
        g->questKillMonsterCount = 300 + s;
        g->questKillChestMonsterCount = 2 + s;
        for (int i = 0; i < SKILL_COUNT; ++i) {
            g->skillCooldown[i] = static_cast<float>(100 * s + i);
            g->skillActive[i] = static_cast<float>(10 * s + i);
        }
        g->resetCount = s;
        for (int i = 0; i < ACHI_COUNT; ++i) g->achiUnlocked[i] = (i + s) % 2 == 0;
    }

    // A fresh folder with state 0 saved and checkpointed: on disk for good.
    void startWithStateZero(const std::string& folder) {
        restartGame();
        SettingsStore::openShared(folder, testsupport::faultyStoreWithoutCheckpoints());
        setState(0);
        Game::getInstance()->autoSave();
        // The first save asks for the store's first copy; it is made on the store's thread,
        // and must be done before the faults count the save's own writes.
        ASSERT_EQ(testsupport::waitForCopies(SettingsStore::shared(), 1), 1u);
        ASSERT_TRUE(SettingsStore::shared().checkpointNow());
        ASSERT_FALSE(DataManager::getInstance()->hasUnsavedValues());
    }
    // The periodic save of state 1, then a checkpoint, as the store's thread would make it.
    // True when the save was reported done; `checkpointed` tells whether the checkpoint was too.
    bool saveStateOne(bool* checkpointed) {
        setState(1);
        Game::getInstance()->autoSave();
        const bool done = !DataManager::getInstance()->hasUnsavedValues();
        *checkpointed = SettingsStore::shared().checkpointNow();
        return done;
    }
    // The store as the next start-up reads it.
    std::string reopened(const std::string& folder) {
        const std::string path = folder + "/" + SettingsStore::kFileName;
        std::string verdict = testsupport::sqliteIntegrity(path, testsupport::OpenFor::Writing);
        EXPECT_EQ(verdict, "ok");
        SettingsStore::Options plain;
        plain.copyAtOpen = false;
        return SettingsStore::open(path, plain)->exportJson();
    }
};

TEST_F(AutoSaveFaultTest, EveryFaultAtEveryWriteAndSyncLeavesTheWholeOldOrTheWholeNewSave) {
    // The two whole states, and how many writes and syncs the save and its checkpoint make.
    std::string oldSave, newSave;
    testsupport::IoCounts counts;
    {
        testsupport::TempDir folder;
        startWithStateZero(folder.path());
        testsupport::setFaultPlan({});
        bool checkpointed = false;
        ASSERT_TRUE(saveStateOne(&checkpointed));
        ASSERT_TRUE(checkpointed);
        counts = testsupport::ioCounts();
        testsupport::clearFaults();
        SettingsStore::closeShared();
        newSave = reopened(folder.path());
    }
    {
        testsupport::TempDir folder;
        startWithStateZero(folder.path());
        SettingsStore::closeShared();
        oldSave = reopened(folder.path());
    }
    ASSERT_NE(oldSave, newSave);
    ASSERT_GT(counts.writes, 10);
    ASSERT_GE(counts.syncs, 2);  // the log before the checkpoint, the file after it

    enum class After { Close, PowerLossAll, PowerLossSome };
    struct Kind {
        const char* name;
        long limit;
        std::function<FaultPlan(long n)> plan;
        After after;
    };
    const long calls = counts.writes + counts.syncs;
    const Kind kinds[] = {
        {"failed write", counts.writes, [](long n) { return FaultPlan{.failWrite = n}; }, After::Close},
        {"failed sync", counts.syncs, [](long n) { return FaultPlan{.failSync = n}; }, After::Close},
        {"disk full", counts.writes, [](long n) { return FaultPlan{.byteBudget = (n - 1) * 512}; }, After::Close},
        {"power cut, nothing unsynced kept", calls, [](long n) { return FaultPlan{.cutPowerAt = n}; },
         After::PowerLossAll},
        {"power cut, some unsynced writes kept", calls, [](long n) { return FaultPlan{.cutPowerAt = n}; },
         After::PowerLossSome},
    };
    testsupport::LogCapture quiet;
    int keptNew = 0, keptOld = 0;
    for (const auto& kind : kinds) {
        for (long n = 1; n <= kind.limit; ++n) {
            SCOPED_TRACE(testing::Message() << kind.name << " at " << n);
            testsupport::TempDir folder;
            startWithStateZero(folder.path());
            testsupport::setFaultPlan(kind.plan(n));
            bool checkpointed = false;
            const bool done = saveStateOne(&checkpointed);
            SettingsStore::closeShared();
            if (kind.after == After::Close) {
                testsupport::clearFaults();
            } else {
                testsupport::loseUnsyncedWrites(kind.after == After::PowerLossSome, static_cast<uint32_t>(n));
            }
            const std::string disk = reopened(folder.path());
            ASSERT_TRUE(disk == oldSave || disk == newSave) << disk;
            (disk == newSave ? keptNew : keptOld)++;
            // Reported done and not lost to the power before a synced checkpoint: on disk.
            if (done && (kind.after == After::Close || checkpointed)) {
                ASSERT_EQ(disk, newSave);
            }

        }
    }
    EXPECT_GT(keptOld, 0);
    EXPECT_GT(keptNew, 0);
}

TEST_F(AutoSaveFaultTest, TheNextPeriodicSaveStoresWhatAFaultHeldBack) {
    testsupport::LogCapture quiet;
    for (const FaultPlan& plan : {FaultPlan{.failWrite = 3}, FaultPlan{.byteBudget = 0}}) {
        testsupport::TempDir folder;
        startWithStateZero(folder.path());
        testsupport::setFaultPlan(plan);
        setState(1);
        Game::getInstance()->autoSave();
        EXPECT_TRUE(DataManager::getInstance()->hasUnsavedValues());
        testsupport::clearFaults();
        setLocalTime(2024, 4, 13, 10, 1, 10);  // ten seconds on
        Game::getInstance()->autoSave();
        EXPECT_FALSE(DataManager::getInstance()->hasUnsavedValues());
        SettingsStore::closeShared();
        EXPECT_EQ(testsupport::sqliteIntegrity(folder.file(SettingsStore::kFileName), testsupport::OpenFor::Writing),
                  "ok");
        restartGame();  // the next start reads state 1
        SettingsStore::openShared(folder.path());
        EXPECT_EQ(DataManager::getInstance()->loadData(CURR_COIN_KEY, "0", true), "2000");
        EXPECT_EQ(DataManager::getInstance()->loadData(RESET_COUNT_KEY, 0, true), 1);
        SettingsStore::closeShared();
    }
}

}  // namespace

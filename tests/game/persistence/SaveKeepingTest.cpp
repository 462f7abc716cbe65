// How the save gateway keeps what the player earned: saves of several keys land in one
// transaction, a value the store refuses stays in memory until a later save stores it, the
// player hears once of a disk that will not take saves, and of a save restored at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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
using Notice = DataManager::SaveNotice;

// Counts the transactions the stores commit.
struct CommitCounter : SettingsStore::Observer {
    int commits = 0, failed = 0;
    std::vector<size_t> sizes;
    void willCommit(const std::vector<SettingsStore::Change>& changes) override { sizes.push_back(changes.size()); }
    void didCommit(bool ok) override { ++(ok ? commits : failed); }
};

class SaveKeepingTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        SettingsStore::setObserver(&counter);
    }
    void TearDown() override {
        SettingsStore::setObserver(nullptr);
        testsupport::clearFaults();
        GameFixture::TearDown();
    }
    DataManager& data() { return *DataManager::getInstance(); }
    // A store on disk through the fault layer, as the shared store.
    void openFaultyStore() { SettingsStore::openShared(folder.path(), testsupport::faultyStoreWithoutCheckpoints()); }
    std::string onDisk(const std::string& key) {
        SettingsStore::Options plain;
        plain.copyAtOpen = false;
        auto previous = SettingsStore::installShared(nullptr);
        previous.reset();  // closed, as the next start finds it
        SettingsStore::openShared(folder.path(), plain);
        std::string text = SettingsStore::shared().getString(key, "<absent>");
        SettingsStore::closeShared();
        openFaultyStore();
        return text;
    }

    CommitCounter counter;
    testsupport::TempDir folder;
};

TEST_F(SaveKeepingTest, SavesMadeTogetherLandInOneTransactionAndReadBackMeanwhile) {
    openFaultyStore();
    {
        auto together = data().saveTogether();
        data().saveData("A", 1, true);
        data().saveData("B", std::string("two"), false);
        {
            auto inner = data().saveTogether();  // nested: still the one transaction
            data().saveData("C", 3.5f, false);
        }
        EXPECT_EQ(counter.commits, 0);
        EXPECT_EQ(data().loadData("A", 0, true), 1);
        EXPECT_EQ(data().loadData("B", "", false), "two");
        EXPECT_FALSE(SettingsStore::shared().hasKey("A"));
        data().saveData("A", 4, true);  // the last value of a key is the one stored
    }
    EXPECT_EQ(counter.commits, 1);
    ASSERT_EQ(counter.sizes.size(), 1u);
    EXPECT_EQ(counter.sizes[0], 3u);
    EXPECT_EQ(data().loadData("A", 0, true), 4);
    EXPECT_EQ(onDisk("C"), "3.5");

    // A save of several keys in one call is a transaction of its own, or part of an open one.
    EXPECT_TRUE(data().saveDataTogether({{"D", "4"}, {"E", "5"}}, false));
    EXPECT_EQ(counter.commits, 2);
    {
        auto together = data().saveTogether();
        EXPECT_TRUE(data().saveDataTogether({{"F", "6"}}, false));
        data().saveData("G", 7, false);
    }
    EXPECT_EQ(counter.commits, 3);
    EXPECT_EQ(onDisk("F"), "6");
    EXPECT_FALSE(data().hasUnsavedValues());
}

TEST_F(SaveKeepingTest, AFullDiskKeepsTheValuesInMemoryTellsOnceAndStoresThemWhenSpaceReturns) {
    openFaultyStore();
    Game* game = Game::getInstance();
    game->coin = std::string("1000");
    game->autoSave();
    ASSERT_FALSE(data().isSaveFailing());
    // The first save asks for the store's first copy; its writes are not the ones counted here.
    ASSERT_EQ(testsupport::waitForCopies(SettingsStore::shared(), 1), 1u);

    testsupport::setFaultPlan({.byteBudget = 0});  // the disk is full
    data().saveData(HERO_LEVEL_KEY, 12, true);     // refused: held
    EXPECT_TRUE(data().isSaveFailing());
    EXPECT_TRUE(data().hasUnsavedValues());
    EXPECT_EQ(data().loadData(HERO_LEVEL_KEY, 1, true), 12);
    EXPECT_EQ(data().takeSaveNotice(), Notice::None);  // one refusal may be a passing error
    const long writesSoFar = testsupport::ioCounts().writes;
    data().saveData(GACHA_COUNT_KEY, 9, true);  // while failing, single saves wait for the next periodic one
    EXPECT_EQ(testsupport::ioCounts().writes, writesSoFar);
    EXPECT_EQ(data().loadData(GACHA_COUNT_KEY, 0, true), 9);

    game->coin = std::string("2000");
    game->autoSave();  // the retry fails too: the player is told, once
    EXPECT_EQ(data().takeSaveNotice(), Notice::CannotSave);
    EXPECT_EQ(data().takeSaveNotice(), Notice::None);
    clock->advance(10);
    game->autoSave();
    EXPECT_EQ(data().takeSaveNotice(), Notice::None);
    EXPECT_EQ(data().loadData(CURR_COIN_KEY, "0", true), "2000");

    testsupport::clearFaults();  // space returns
    game->coin = std::string("3000");
    clock->advance(10);
    game->autoSave();
    EXPECT_FALSE(data().isSaveFailing());
    EXPECT_FALSE(data().hasUnsavedValues());
    EXPECT_EQ(data().takeSaveNotice(), Notice::None);

    // A new spell soon after the notice is not told again; one ten minutes after it is.
    for (auto [wait, told] : {std::pair{60, false}, std::pair{600, true}}) {
        SCOPED_TRACE(wait);
        clock->advance(wait);
        testsupport::setFaultPlan({.byteBudget = 0});
        game->autoSave();
        clock->advance(10);
        game->autoSave();
        EXPECT_EQ(data().takeSaveNotice(), told ? Notice::CannotSave : Notice::None);
        testsupport::clearFaults();
        game->autoSave();
        ASSERT_FALSE(data().isSaveFailing());
    }

    // Nothing of the spells is lost: the next start reads all of it.
    restartGame();
    EXPECT_EQ(data().loadData(HERO_LEVEL_KEY, 1, true), 12);
    EXPECT_EQ(data().loadData(GACHA_COUNT_KEY, 0, true), 9);
    EXPECT_EQ(data().loadData(CURR_COIN_KEY, "0", true), "3000");
}

TEST_F(SaveKeepingTest, APassingWriteErrorIsRetriedWithoutTroublingThePlayer) {
    openFaultyStore();
    testsupport::setFaultPlan({.failWrite = 1});
    data().saveData(HERO_LEVEL_KEY, 12, true);
    EXPECT_TRUE(data().isSaveFailing());
    Game::getInstance()->autoSave();
    EXPECT_FALSE(data().isSaveFailing());
    EXPECT_EQ(data().takeSaveNotice(), Notice::None);
    testsupport::clearFaults();
    EXPECT_NE(onDisk(HERO_LEVEL_KEY), "<absent>");
}

TEST_F(SaveKeepingTest, ARestoreAtStartUpIsToldOnceWithTheTimeOfTheCopy) {
    struct Case {
        const char* name;
        bool copySound;
        Notice notice;
    };
    const Case cases[] = {{"copy restored", true, Notice::Restored}, {"both damaged", false, Notice::Lost}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir save;
        const std::string path = save.file(SettingsStore::kFileName);
        const int64_t copyTime = clock->now();
        {
            auto store = SettingsStore::open(path);
            store->setString("coins", "100");
            ASSERT_TRUE(store->saveLastGoodCopy());
        }
        testsupport::writeFile(path, "");
        if (!c.copySound) testsupport::writeFile(path + SettingsStore::kCopySuffix, "damaged too");
        clock->advance(3600);
        restartGame();
        testsupport::LogCapture log;
        SettingsStore::openShared(save.path());
        EXPECT_EQ(data().takeSaveNotice(), c.notice);
        if (c.copySound) {
            EXPECT_EQ(data().restoredCopyTime(), copyTime);
        }
        EXPECT_EQ(data().takeSaveNotice(), Notice::None);
        SettingsStore::closeShared();
    }
    // A sound save has nothing to tell.
    restartGame();
    SettingsStore::openShared(folder.path());
    EXPECT_EQ(data().takeSaveNotice(), Notice::None);
}

TEST_F(SaveKeepingTest, TheLastGoodCopyIsAskedForEveryTenMinutesOfSaves) {
    SettingsStore::openShared(folder.path());
    auto& store = SettingsStore::shared();
    ASSERT_EQ(testsupport::waitForCopies(store, 1), 1u);  // at opening
    auto copiesSettle = [&](uint64_t expected) { return testsupport::waitForCopies(store, expected); };
    Game* game = Game::getInstance();
    // Every ten seconds of play, as the main scene saves; ten minutes bring one copy.
    for (int i = 0; i < 59; ++i) {
        clock->advance(10);
        game->autoSave();
    }
    EXPECT_EQ(copiesSettle(1), 1u);
    clock->advance(10);
    game->autoSave();
    EXPECT_EQ(copiesSettle(2), 2u);
    // A clock moved back an hour counts from there: the next copy is ten minutes after it.
    clock->advance(-3600);
    game->autoSave();
    EXPECT_EQ(copiesSettle(3), 3u);
    clock->advance(300);
    game->autoSave();
    EXPECT_EQ(copiesSettle(3), 3u);
    SettingsStore::closeShared();
}

}  // namespace

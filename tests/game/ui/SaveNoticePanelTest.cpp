// What the player is told about the save, on the main scene: a damaged save started from its
// last good copy with the copy's date, a save lost with its copy (and the cloud copy offered),
// and a disk that will not take saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/platform/Application.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Label.h"
#include "engine/storage/SettingsStore.h"
#include "platform/GameServices.h"
#include "platform/LocaleManager.h"
#include "support/FakeGameServices.h"
#include "support/FaultyVfs.h"
#include "support/MainSceneFixture.h"
#include "support/SqliteIntegrity.h"
#include "support/TempDir.h"
#include "ui/SaveNoticePanel.h"
#include "ui/SmartButton.h"

namespace {

using engine::SettingsStore;

class SaveNoticeTest : public MainSceneTest {
protected:
    void TearDown() override {
        testsupport::clearFaults();
        MainSceneTest::TearDown();
    }
    std::string storePath() const { return folder.file(SettingsStore::kFileName); }
    SaveNoticePanel* panel() const {
        return dynamic_cast<SaveNoticePanel*>(runningMainScene()->getChildByName(SaveNoticePanel::kName));
    }
    bool noticeShown() const { return panel() && panel()->isVisible(); }
    // As when the process ends: the scene goes while the game it points to still lives, then
    // every game singleton; the store is closed.
    void endRun() {
        engine::Director::resetInstance();
        SettingsStore::closeShared();
        restartGame();
    }
    std::string noticeText() const { return panel()->getMessageLabel()->getString(); }
    // A player in tower 1 on floor 12 with 5000 coins, saved in the store on disk.
    void saveProgress() {
        saveFinishedPlayer();
        save(CURR_TOWER_KEY, 1);
        save(CURR_TOP_FLOOR_KEY, 12);
        save(CURR_COIN_KEY, std::string("5000"));
    }

    testsupport::TempDir folder;
};

void overwriteMiddle(const std::string& p) {
    std::string bytes = testsupport::readFile(p);
    std::mt19937 rng(11);
    for (size_t i = bytes.size() / 3; i < bytes.size() * 2 / 3; ++i) bytes[i] = static_cast<char>(rng());
    testsupport::writeFile(p, bytes);
}

TEST_F(SaveNoticeTest, ADamagedSaveStartsFromItsLastGoodCopyAndTellsFromWhen) {
    const std::pair<const char*, std::function<void(const std::string&)>> damages[] = {
        {"overwritten in the middle", overwriteMiddle},
        {"emptied", [](const std::string& p) { testsupport::writeFile(p, ""); }},
        {"a picture in its place", [](const std::string& p) { testsupport::writeFile(p, "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"); }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        endRun();
        testsupport::TempDir saveDir;
        const std::string path = saveDir.file(SettingsStore::kFileName);
        SettingsStore::openShared(saveDir.path());
        testsupport::waitForCopies(SettingsStore::shared(), 1);  // the one of the opening
        saveProgress();
        setLocalTime(2024, 4, 13, 21, 40);
        ASSERT_TRUE(SettingsStore::shared().saveLastGoodCopy());
        save(CURR_COIN_KEY, std::string("9000"));  // after the copy: lost with the store
        for (int i = 0; i < 300; ++i) save(indexedKey(ITEM_LEVEL_KEY, i % 22).c_str(), i);  // a store of many pages
        SettingsStore::closeShared();
        damage(path);

        setLocalTime(2024, 4, 14, 8, 0);
        endRun();
        testsupport::LogCapture log;
        SettingsStore::openShared(saveDir.path());
        launch();
        EXPECT_EQ(game->curTower, 1);
        EXPECT_EQ(game->curTopFloor, 12);
        EXPECT_EQ(game->coin.toNumString(), "5000");
        runFrames(1);
        ASSERT_TRUE(noticeShown());
        EXPECT_NE(noticeText().find("2024-04-13 at 21:40"), std::string::npos) << noticeText();
        EXPECT_FALSE(panel()->getCloudButton()->isVisible());
        EXPECT_TRUE(tapNode("saveNoticeOk"));
        runFrames(2);
        EXPECT_FALSE(noticeShown());
        runSeconds(2);
        EXPECT_FALSE(noticeShown());  // told once

        // The next start finds a sound save and has nothing to tell.
        endRun();
        SettingsStore::openShared(saveDir.path());
        launch();
        runFrames(2);
        EXPECT_FALSE(noticeShown());
        endRun();
    }
}

TEST_F(SaveNoticeTest, TheTimeOfTheCopyIsWrittenInThePlayersLanguage) {
    clock->set(1713012000);  // 2024-04-13 12:40 UTC, 21:40 at UTC+9
    const std::pair<int, const char*> languages[] = {
        {0, "2024-04-13 at 21:40"}, {10, "2024年04月13日 21:40"}, {1, "2024年04月13日 21:40"}, {2, "2024年04月13日 21:40"}};
    for (const auto& [language, when] : languages) {
        LocaleManager::getInstance()->setLanguage(language);
        const std::string text = SaveNoticePanel::messageFor(DataManager::SaveNotice::Restored, 1713012000, false);
        EXPECT_NE(text.find(when), std::string::npos) << text;
        EXPECT_EQ(text.find('%'), std::string::npos) << text;
    }
}

TEST_F(SaveNoticeTest, ASaveLostWithItsCopyStartsAnewAndOffersTheCloudCopy) {
    // The player saved to the cloud once, from a game in tower 1 on floor 12.
    saveProgress();
    save(KEY_LAST_CLOUD_SAVE_TIME, std::string("20240413100000"));
    const std::string cloudCopy = SettingsStore::shared().exportJson();

    SettingsStore::openShared(folder.path());
    saveFinishedPlayer();
    SettingsStore::closeShared();
    testsupport::writeFile(storePath(), "");
    testsupport::writeFile(storePath() + SettingsStore::kCopySuffix, "not a store");
    restartGame();
    auto fake = std::make_unique<FakeGameServices>();
    FakeGameServices* services = fake.get();
    services->games[DataManager::kCloudSaveName] = cloudCopy;
    GameServicesPlugin::install(std::move(fake));
    testsupport::LogCapture log;
    SettingsStore::openShared(folder.path());
    launch();
    EXPECT_EQ(game->curTopFloor, 1);
    runFrames(1);
    ASSERT_TRUE(noticeShown());
    EXPECT_NE(noticeText().find(LocaleManager::getInstance()->getString("TEXT_SAVE_LOST_CLOUD", "")), std::string::npos);
    ASSERT_TRUE(panel()->getCloudButton()->isVisible());

    ASSERT_TRUE(tapNode("saveNoticeCloud"));
    runFrames(2);
    ASSERT_EQ(services->loadRequests, 1);
    EXPECT_TRUE(noticeShown());  // waits for the answer
    services->answerLoad();
    runFrames(3);
    // The game took up the cloud copy, and a new main scene shows it.
    EXPECT_EQ(game->curTower, 1);
    EXPECT_EQ(game->curTopFloor, 12);
    ASSERT_NE(runningMainScene(), nullptr);
    EXPECT_FALSE(noticeShown());
    endRun();
    // Where the platform keeps no cloud copy, nothing is offered.
    GameServicesPlugin::install(nullptr);
    EXPECT_FALSE(SaveNoticePanel::cloudAvailable());
    EXPECT_EQ(SaveNoticePanel::messageFor(DataManager::SaveNotice::Lost, 0, false),
              LocaleManager::getInstance()->getString("TEXT_SAVE_LOST", ""));
}

TEST_F(SaveNoticeTest, AFailedCloudRestoreSaysWhyAndCanBeTriedAgain) {
    auto fake = std::make_unique<FakeGameServices>();
    FakeGameServices* services = fake.get();
    GameServicesPlugin::install(std::move(fake));
    testsupport::writeFile(storePath(), "garbage");
    testsupport::LogCapture log;
    SettingsStore::openShared(folder.path());
    launch();
    runFrames(1);
    ASSERT_TRUE(noticeShown());
    ASSERT_TRUE(tapNode("saveNoticeCloud"));
    runFrames(2);
    services->answerLoad();  // no saved game at all
    runFrames(3);
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(noticeText(), LocaleManager::getInstance()->getString("TEXT_CLOUDLOAD_ERROR_PARSE_FAILED", ""));
    EXPECT_TRUE(panel()->getCloudButton()->isEnabled());
    EXPECT_TRUE(tapNode("saveNoticeOk"));
    runFrames(2);
    EXPECT_FALSE(noticeShown());
    SettingsStore::closeShared();
}

TEST_F(SaveNoticeTest, AFullDiskIsToldOnceAndNothingIsLostWhenSpaceReturns) {
    SettingsStore::openShared(folder.path(), testsupport::faultyStoreWithoutCheckpoints());
    saveFinishedPlayer();
    launchIntoBattle();
    testsupport::setFaultPlan({.byteBudget = 0});
    game->coin = std::string("777");
    runSeconds(25);  // two periodic saves fail
    ASSERT_TRUE(noticeShown());
    EXPECT_EQ(noticeText(), LocaleManager::getInstance()->getString("TEXT_SAVE_CANNOT_SAVE", ""));
    EXPECT_TRUE(tapNode("saveNoticeClose"));
    runSeconds(30);
    EXPECT_FALSE(noticeShown());
    EXPECT_TRUE(DataManager::getInstance()->hasUnsavedValues());
    EXPECT_TRUE(game->battleStarted);  // the game goes on meanwhile

    save(HERO_LEVEL_KEY, 7);  // a single save meanwhile is held as well

    testsupport::clearFaults();
    runSeconds(11);  // the next periodic save stores everything held
    EXPECT_FALSE(DataManager::getInstance()->hasUnsavedValues());
    game->autoSave();
    const std::string coins = game->coin.toNumString();
    endRun();
    SettingsStore::openShared(folder.path());
    EXPECT_EQ(DataManager::getInstance()->loadData(CURR_COIN_KEY, "0", true), coins);
    EXPECT_EQ(DataManager::getInstance()->loadData(HERO_LEVEL_KEY, 1, true), 7);
    SettingsStore::closeShared();
}

}  // namespace

// Pictures of the three notices for people to look at, in the build tree under
// screenshots/save/, in each language at a phone's and a tablet's frame.
namespace {

struct NoticeShot {
    const char* code;
    const char* language;
    const char* country;
    float width, height;
};
constexpr NoticeShot kNoticeShots[] = {
    {"en", "en", "US", 450, 800}, {"ja", "ja", "JP", 450, 800}, {"zh", "zh", "TW", 450, 800},
    {"sh", "zh", "CN", 450, 800}, {"en", "en", "US", 768, 1024}, {"ja", "ja", "JP", 768, 1024},
};

class SaveNoticeScreens : public SaveNoticeTest, public testing::WithParamInterface<NoticeShot> {
protected:
    void TearDown() override {
        SaveNoticeTest::TearDown();
        engine::Application::setDeviceLocale("en", "US");
    }
};

TEST_P(SaveNoticeScreens, EachNotice) {
    const NoticeShot& shot = GetParam();
    setFrame({shot.width, shot.height});
    engine::Application::setDeviceLocale(shot.language, shot.country);
    bridge->countryCode = shot.country;
    SettingsStore::openShared(folder.path());
    testsupport::waitForCopies(SettingsStore::shared(), 1);
    saveProgress();
    setLocalTime(2024, 4, 13, 21, 40);
    ASSERT_TRUE(SettingsStore::shared().saveLastGoodCopy());
    SettingsStore::closeShared();
    testsupport::writeFile(storePath(), "");
    restartGame();
    testsupport::LogCapture log;
    SettingsStore::openShared(folder.path());
    launchIntoBattle();
    auto where = std::filesystem::path(QM_GENERATED_ASSET_DIR).parent_path() / "screenshots" / "save";
    std::filesystem::create_directories(where);
    auto take = [&](const char* what) {
        const auto path = where / (std::string(what) + "_" + shot.code + "_" + std::to_string(int(shot.width)) + ".png");
        EXPECT_TRUE(engine::captureToFile(path.string(), {shot.width, shot.height})) << path;
    };
    ASSERT_TRUE(noticeShown());
    take("restored");
    panel()->close();
    panel()->show(DataManager::SaveNotice::Lost);
    take("lost");
    panel()->close();
    panel()->show(DataManager::SaveNotice::CannotSave);
    take("cannot_save");
    endRun();
}

INSTANTIATE_TEST_SUITE_P(Frames, SaveNoticeScreens, testing::ValuesIn(kNoticeShots), [](const auto& info) {
    return std::string(info.param.code) + "_" + std::to_string(static_cast<int>(info.param.width));
});

}  // namespace

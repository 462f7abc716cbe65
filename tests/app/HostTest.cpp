/*
 * Checks what a host does when it cannot start properly: a save folder that cannot be made gives
 * an error naming it, and a launch refused for its build settings returns 1, prints the reason and
 * leaves the store's contents as they were. The tests work on process-wide state, the shared
 * settings store and the build settings, so each puts back what it changed.
 */
#include "app/Host.h"

#include <gtest/gtest.h>

#include "core/BuildSettings.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "support/TempDir.h"

namespace {

class SaveFolderTest : public testing::Test {
protected:
    // Runs before the member dir is destroyed, so the shared store is closed while its folder
    // still exists.
    void TearDown() override {
        engine::SettingsStore::closeShared();
        engine::FileUtils::resetInstance();
    }
    testsupport::TempDir dir;
};

TEST_F(SaveFolderTest, AGivenSaveFolderThatCannotHoldTheSaveIsAnError) {
    testsupport::writeFile(dir.file("plain-file"), "x");
    HostOptions options;
    options.saveDir = dir.file("plain-file") + "/save";  // below a file: can never be made
    applyCommonOptions(options);
    std::string error;
    EXPECT_FALSE(openSaveStore(options, error));
    EXPECT_NE(error.find(options.saveDir), std::string::npos) << error;

    // The same options then succeed with a folder whose parent does not exist yet either, so both
    // levels have to be made.
    options.saveDir = dir.file("fresh/save");
    applyCommonOptions(options);
    error.clear();
    ASSERT_TRUE(openSaveStore(options, error)) << error;
    EXPECT_TRUE(engine::SettingsStore::shared().isPersistent());
    EXPECT_TRUE(engine::SettingsStore::shared().setString("probe", "1"));
}

TEST(HostLaunchTest, ABuildWithoutItsStoreKeyExitsNonZeroWithTheReason) {
    engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
    engine::SettingsStore::shared().setString("HERO_LEVEL_KEY", "kept");
    // Taken before the launch and compared at the end, to show that the refused run changed
    // nothing.
    const std::string before = engine::SettingsStore::shared().exportJson();
    BuildSettings::loadFromText(R"({"storeCipherKey":""})");
    HostOptions options;
    options.headless = true;
    options.seconds = 1;
    testing::internal::CaptureStderr();
    const int status = runHeadless(options);
    const std::string said = testing::internal::GetCapturedStderr();
    BuildSettings::reload();
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find("quenmoor: the game cannot start: this build has no store key"), std::string::npos) << said;
    EXPECT_EQ(engine::SettingsStore::shared().exportJson(), before);
    engine::SettingsStore::closeShared();
}

}  // namespace

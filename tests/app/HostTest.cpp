/*
 * Checks that openSaveStore refuses a save folder that cannot be made and names it in the error,
 * and that a usable folder then gives a persistent shared store that accepts a write.
 */
#include "app/Host.h"

#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "support/TempDir.h"

namespace {

class SaveFolderTest : public testing::Test {
protected:
    // The store and FileUtils are shared by the whole process, so both are reset before the next
    // test; dir is destroyed only afterwards.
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

    options.saveDir = dir.file("fresh/save");
    applyCommonOptions(options);
    error.clear();
    ASSERT_TRUE(openSaveStore(options, error)) << error;
    EXPECT_TRUE(engine::SettingsStore::shared().isPersistent());
    EXPECT_TRUE(engine::SettingsStore::shared().setString("probe", "1"));
}

}  // namespace

/*
 * Checks how FileUtils finds, reads and writes files, using real files in the fixture's test
 * folder. Lookups go through two asset roots, first and second, and through search paths added
 * below them. Reads resolve a name before returning its contents, and writes land under the
 * writable path unless the target is absolute. FileUtils is one shared instance holding roots,
 * search paths and writable path, so a test that resets it must fetch the pointer again and set up
 * whatever it needs.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/RenderFixture.h"

using namespace engine;

namespace {

class FileUtilsTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        files = FileUtils::getInstance();
        files->setAssetRoots({path("first"), path("second")});
    }
    FileUtils* files = nullptr;
};

TEST_F(FileUtilsTest, ResolvesEachRootBeforeItsSearchPathsAndRootsInOrder) {
    // The full order is first, first/artworks, first/extra, then the same three under second. Each
    // row leaves out the places ahead of its expected one.
    struct Case {
        std::vector<const char*> present;
        const char* expected;  // relative to the test folder; "" when nothing is found
    };
    const Case cases[] = {
        {{"first/artworks/f.png", "first/f.png", "second/f.png"}, "first/f.png"},
        {{"first/extra/f.png", "first/artworks/f.png"}, "first/artworks/f.png"},
        {{"first/extra/f.png", "second/f.png"}, "first/extra/f.png"},
        {{"second/artworks/f.png", "second/f.png"}, "second/f.png"},
        {{"second/extra/f.png", "second/artworks/f.png"}, "second/artworks/f.png"},
        {{"second/extra/f.png"}, "second/extra/f.png"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(path("first"));
        std::filesystem::remove_all(path("second"));
        // A fresh instance starts without the search paths of the previous case. The roots then
        // have to be set again, and the pointer from SetUp must be replaced.
        FileUtils::resetInstance();
        files = FileUtils::getInstance();
        files->setAssetRoots({path("first"), path("second")});
        files->addSearchPath("artworks");
        files->addSearchPath("extra");
        // Each file contains its own relative path, so the text read back shows which of several
        // f.png files was opened.
        for (const char* p : c.present) writeText(p, p);
        // When nothing should be found, the expected value stays "", because path("") would name
        // the test folder.
        std::string expected = *c.expected ? path(c.expected) : "";
        EXPECT_EQ(files->fullPathForFilename("f.png"), expected) << c.expected;
        EXPECT_EQ(files->isFileExist("f.png"), *c.expected != 0);
        if (*c.expected) {
            EXPECT_EQ(files->getStringFromFile("f.png"), c.expected);
        }
    }
}

TEST_F(FileUtilsTest, NamesWithFoldersAndAbsolutePathsResolve) {
    files->addSearchPath("artworks");
    writeText("second/artworks/number/JP/number_coin_head_digit_00.png", "x");
    EXPECT_EQ(files->fullPathForFilename("number/JP/number_coin_head_digit_00.png"),
              path("second/artworks/number/JP/number_coin_head_digit_00.png"));
    EXPECT_TRUE(files->isFileExist(path("second/artworks/number/JP/number_coin_head_digit_00.png")));
    EXPECT_FALSE(files->isFileExist(path("second/nothing.png")));
    // An empty name is no file, even though the root folder second exists by now.
    EXPECT_FALSE(files->isFileExist(""));
}

TEST_F(FileUtilsTest, SearchPathsAreAppendedOnce) {
    files->addSearchPath("artworks");
    files->addSearchPath("artworks");
    files->addSearchPath("more");
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{"artworks", "more"}));
}

TEST_F(FileUtilsTest, MissingFileGivesEmptyResultsAndIsLoggedOnce) {
    // Three requests for the same absent name must share one log line, whichever method asked.
    EXPECT_EQ(files->getStringFromFile("config/absent.json"), "");
    EXPECT_TRUE(files->getDataFromFile("config/absent.json").empty());
    EXPECT_EQ(files->fullPathForFilename("config/absent.json"), "");
    EXPECT_EQ(logCount("config/absent.json"), 1);
    // Asking whether a file exists is not a failure.
    EXPECT_FALSE(files->isFileExist("config/other.json"));
    EXPECT_EQ(logCount("config/other.json"), 0);
}

TEST_F(FileUtilsTest, AFileWrittenLaterIsFoundAfterAMiss) {
    EXPECT_FALSE(files->isFileExist("late.txt"));
    // If the miss above were remembered, the read below would still come back empty.
    writeText("second/late.txt", "here");
    EXPECT_EQ(files->getStringFromFile("late.txt"), "here");
}

TEST_F(FileUtilsTest, BytesAreReadAndWrittenExactly) {
    // Zero bytes, including the last one, would be lost if the data were treated as a C string,
    // and the line endings would show any text translation.
    const std::vector<uint8_t> bytes = {0, 1, 0xFF, 0, 0x80, '\n', '\r', 0};
    ASSERT_TRUE(files->writeDataToFile(bytes, "blob/ad.bin"));
    std::string written = files->getWritablePath() + "blob/ad.bin";
    EXPECT_EQ(files->getDataFromFile(written), bytes);
    // The new text has 6 bytes and the old file had 8, so leftovers from the first write would
    // show up in the comparison.
    ASSERT_TRUE(files->writeStringToFile("second", "blob/ad.bin"));
    EXPECT_EQ(files->getStringFromFile(written), "second");
    // Only the file itself is left behind.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(files->getWritablePath() + "blob")) {
        (void)entry;
        // A temporary file left by either write would raise the count to 2.
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(FileUtilsTest, WritablePathEndsWithASlashAndWritingIntoAnUnwritablePlaceFails) {
    files->setWritablePath(path("save/inner"));
    EXPECT_EQ(files->getWritablePath(), path("save/inner") + "/");
    // A plain file can't be the parent of another file, so this write fails whatever permissions
    // the user has.
    writeText("blocker", "a file where a folder should be");
    EXPECT_FALSE(files->writeStringToFile("x", path("blocker/file.txt")));
    EXPECT_EQ(files->getStringFromFile(path("blocker")), "a file where a folder should be");
}

TEST_F(FileUtilsTest, DefaultWritablePathIsAPerUserFolder) {
    FileUtils::resetInstance();
    std::string writable = FileUtils::getInstance()->getWritablePath();
    // This has to stop the test on failure, since calling back() on an empty string is undefined.
    ASSERT_FALSE(writable.empty());
    EXPECT_EQ(writable.back(), '/');
}

}  // namespace

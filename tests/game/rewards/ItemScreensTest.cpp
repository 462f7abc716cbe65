// Pictures of the item and shop panels, the prize machine and the album for people to look at,
// kept in the build tree under screenshots/items/, on a phone (450 × 800) and a tablet
// (768 × 1024): the item panel, a line of the prize keeper's first talk and an album profile
// in all four languages; the shop, the machine's pop-up, the last prize of ten turns and the
// album's grid in English and Japanese. The test checks that every capture was written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/MainSceneFixture.h"

namespace {

struct Screen {
    const char* code;
    const char* language;
    const char* country;
    bool tablet;
    bool allScreens;  // the shop, the machine and the album's grid too (English and Japanese)
};
constexpr Screen kScreens[] = {
    {"en", "en", "US", false, true}, {"ja", "ja", "JP", false, true}, {"zh", "zh", "TW", false, false},
    {"sh", "zh", "CN", false, false}, {"en", "en", "US", true, true},  {"ja", "ja", "JP", true, true},
    {"zh", "zh", "TW", true, false},  {"sh", "zh", "CN", true, false},
};

std::filesystem::path screenshotFolder() {
    auto folder = std::filesystem::path(QM_GENERATED_ASSET_DIR).parent_path() / "screenshots" / "items";
    std::filesystem::create_directories(folder);
    return folder;
}

class ItemScreens : public MainSceneTest, public testing::WithParamInterface<Screen> {
protected:
    void TearDown() override {
        MainSceneTest::TearDown();
        engine::Application::setDeviceLocale("en", "US");
    }

    // A player some days in: items won and not, a reset behind them, diamonds for ten turns.
    void saveCollector() {
        saveFinishedPlayer();
        save(CURR_TOP_FLOOR_KEY, 28);
        save(ALL_RD_TOP_FLOOR_KEY, 28);
        save(RESET_COUNT_KEY, 1);
        save(DIAMOND_KEY, 140);
        const int levels[22] = {3, 1, 0, 2, 0, 5, 1, 3, 0, 0, 2, 4, 2, 1, 5, 0, 0, 1, 0, 0, 0, 2};
        for (int i = 0; i < 22; ++i) save(indexedKey(ITEM_LEVEL_KEY, i).c_str(), levels[i]);
        save(ITEM_UNLOCKED_KEY, 14);
        for (int k : {0, 1, 2, 3, 4, 5, 9, 37, 41, 54, 55}) save(indexedKey(UNLOCKED_ALBUM_KEY, k).c_str(), true);
        save(LAST_SHOP_MOVIE_ADS_TIME_KEY, std::to_string(static_cast<long long>(clock->now()) - 222));
    }
};

TEST_P(ItemScreens, ThePanelsThePrizeMachineAndTheAlbum) {
    const Screen& screen = GetParam();
    const engine::Size frame = screen.tablet ? engine::Size(768, 1024) : engine::Size(450, 800);
    setFrame(frame);
    bridge->tablet = screen.tablet;
    engine::Application::setDeviceLocale(screen.language, screen.country);
    bridge->countryCode = screen.country;
    engine::SpriteFrameCache::resetInstance();
    saveCollector();
    launchIntoBattle();
    runSeconds(3);  // the notices of the start have gone
    const auto folder = screenshotFolder();
    const std::string suffix = std::string(screen.code) + (screen.tablet ? "_tablet" : "_phone");
    auto shoot = [&](const std::string& what) {
        const auto path = folder / (what + "_" + suffix + ".png");
        std::filesystem::remove(path);
        EXPECT_TRUE(engine::captureToFile(path.string(), frame)) << path;
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    };

    ASSERT_TRUE(tapNode("footerBtn3"));
    runSeconds(0.5f);
    shoot("panelItems");
    ASSERT_TRUE(tapNode("footerClose3"));
    runSeconds(0.5f);
    if (screen.allScreens) {
        ASSERT_TRUE(tapNode("footerBtn4"));
        runSeconds(0.5f);
        shoot("panelShop");
        ASSERT_TRUE(tapNode("footerClose4"));
        runSeconds(0.5f);
    }

    // The album: its first page and a profile.
    ASSERT_TRUE(tapNode("btnAlbum"));
    runSeconds(0.7f);
    if (screen.allScreens) shoot("albumGrid");
    ASSERT_TRUE(tapNode("albumCell004"));
    runSeconds(0.4f);
    shoot("albumProfile");
    ASSERT_TRUE(tapNode("albumProfileBack"));
    runSeconds(0.2f);
    if (screen.allScreens) {
        ASSERT_TRUE(tapNode("albumNext"));
        runSeconds(0.8f);
        shoot("albumGridPage2");
    }
    ASSERT_TRUE(tapNode("albumClose"));
    runSeconds(0.7f);

    // The prize machine's room: the keeper's first talk, a line of each speaker.
    ASSERT_TRUE(tapNode("btnGacha"));
    runSeconds(0.6f + 3.2f);
    shoot("gachaTalkKeeper");
    ASSERT_TRUE(tapNode("gachaSkip"));
    runSeconds(0.3f);
    shoot("gachaTalkHero");
    for (int line = 2; line <= 13; ++line) {
        ASSERT_TRUE(tapNode("gachaSkip"));
        runFrames(2);
    }
    runSeconds(0.5f);
    if (!screen.allScreens) return;
    shoot("gachaPopup");
    ASSERT_TRUE(tapNode("gachaTen"));
    runSeconds(4.0f);
    shoot("gachaLight");
    runSeconds(2.0f);
    shoot("gachaPrize");
    for (int prize = 2; prize <= 10; ++prize) {
        ASSERT_TRUE(tapNode("gachaNext"));
        runFrames(2);
    }
    runSeconds(0.5f);
    shoot("gachaTenthPrize");
    ASSERT_TRUE(tapNode("gachaResultClose"));
    runSeconds(0.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ItemScreens, testing::ValuesIn(kScreens), [](const auto& info) {
    return std::string(info.param.code) + (info.param.tablet ? "Tablet" : "Phone");
});

}  // namespace

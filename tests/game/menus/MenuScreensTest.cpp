// Pictures of the skill bar and the upgrade menus for people to look at, kept in the build tree
// under screenshots/menus/: the bar with skills locked, ready, active and cooling and the video
// button, and the party, training and support panels with rows in mixed states, on a phone
// (450 × 800) and a tablet (768 × 1024), in English and Japanese, the training and support
// panels also in both Chinese. The test checks that every capture was written.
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
    bool allPanels;  // the party panel too (English and Japanese only)
};
constexpr Screen kScreens[] = {
    {"en", "en", "US", false, true}, {"ja", "ja", "JP", false, true}, {"zh", "zh", "TW", false, false},
    {"sh", "zh", "CN", false, false}, {"en", "en", "US", true, true},  {"ja", "ja", "JP", true, true},
    {"zh", "zh", "TW", true, false},  {"sh", "zh", "CN", true, false},
};

std::filesystem::path screenshotFolder() {
    auto folder = std::filesystem::path(QM_GENERATED_ASSET_DIR).parent_path() / "screenshots" / "menus";
    std::filesystem::create_directories(folder);
    return folder;
}

class MenuScreens : public MainSceneTest, public testing::WithParamInterface<Screen> {
protected:
    void TearDown() override {
        MainSceneTest::TearDown();
        engine::Application::setDeviceLocale("en", "US");
    }

    // A player some hours in: skills in every state, characters recruited, locked and not yet
    // recruited, trainings at different levels, one of them waiting for a higher floor.
    void saveMixedPlayer() {
        saveFinishedPlayer();
        save(CURR_TOP_FLOOR_KEY, 20);
        save(ALL_RD_TOP_FLOOR_KEY, 20);
        save(HERO_LEVEL_KEY, 260);
        save(CURR_COIN_KEY, std::string("123456789012"));
        const int skillLevels[8] = {3, 2, 1, 0, 1, 0, 0, 0};
        for (int k = 0; k < 8; ++k) save(indexedKey(SKILL_LEVEL_KEY, k).c_str(), skillLevels[k]);
        save(indexedKey(SKILL_ACTIVE_KEY, 1).c_str(), 12.5f);
        save(indexedKey(SKILL_COOLDOWN_KEY, 1).c_str(), 900.0f);
        save(indexedKey(SKILL_COOLDOWN_KEY, 2).c_str(), 533.0f);
        save(indexedKey(SKILL_COOLDOWN_KEY, 4).c_str(), 3599.5f);
        save(indexedKey(SP_CHAR_UNLOCKED_KEY, 0).c_str(), true);
        save(indexedKey(SP_CHAR_UNLOCKED_KEY, 1).c_str(), true);
        save(indexedKey(SP_CHAR_LEVEL_KEY, 0).c_str(), 35);
        save(indexedKey(CHAR_UNLOCKED_KEY, 0).c_str(), true);
        save(indexedKey(CHAR_LEVEL_KEY, 0).c_str(), 12);
        const int trainLevels[14] = {1, 4, 2, 3, 1, 0, 25, 2, 0, 1, 5, 5, 1, 0};
        for (int t = 0; t < 14; ++t) save(indexedKey(TRAIN_LEVEL_KEY, t).c_str(), trainLevels[t]);
    }
};

TEST_P(MenuScreens, TheBarAndEachMenuPanel) {
    const Screen& screen = GetParam();
    const engine::Size frame = screen.tablet ? engine::Size(768, 1024) : engine::Size(450, 800);
    setFrame(frame);
    bridge->tablet = screen.tablet;
    engine::Application::setDeviceLocale(screen.language, screen.country);
    // The language is told apart by the device's country as the bridge reports it (Simplified
    // Chinese in China).
    bridge->countryCode = screen.country;
    // Each language's sheets load afresh: a sheet loaded by an earlier case is not read again,
    // and the frames of another language would stand in for its own.
    engine::SpriteFrameCache::resetInstance();
    saveMixedPlayer();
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
    if (screen.allPanels) shoot("bar");
    for (int i = screen.allPanels ? 0 : 1; i <= 2; ++i) {
        ASSERT_TRUE(tapNode("footerBtn" + std::to_string(i)));
        runSeconds(0.5f);
        shoot(std::string("panel") + (i == 0 ? "Party" : i == 1 ? "Training" : "Support"));
        ASSERT_TRUE(tapNode("footerClose" + std::to_string(i)));
        runSeconds(0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuScreens, testing::ValuesIn(kScreens), [](const auto& info) {
    return std::string(info.param.code) + (info.param.tablet ? "Tablet" : "Phone");
});

}  // namespace

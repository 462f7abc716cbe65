// Pictures of the main scene for people to look at, kept in the build tree under
// screenshots/main/: each footer panel and each pop-up open, in each language, at 450 × 800.
// The test checks that every capture was written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "engine/render/ScreenCapture.h"
#include "support/MainSceneFixture.h"

namespace {

// One run of the suite. `code` ends up both in the picture names and in the test's own name, so it
// has to be unique and made only of letters, digits and underscores. `language` and `country` go
// to the device locale; both Chinese rows say "zh" and differ only in the country.
struct Language {
    const char* code;
    const char* language;
    const char* country;
};
constexpr Language kLanguages[] = {{"en", "en", "US"}, {"ja", "ja", "JP"}, {"zh", "zh", "TW"}, {"sh", "zh", "CN"}};

// The pictures go next to the generated assets: with assets in build/generated the folder is
// build/screenshots/main. Creating it again is harmless when it exists.
std::filesystem::path screenshotFolder() {
    auto folder = std::filesystem::path(QM_GENERATED_ASSET_DIR).parent_path() / "screenshots" / "main";
    std::filesystem::create_directories(folder);
    return folder;
}

class MainSceneScreens : public MainSceneTest, public testing::WithParamInterface<Language> {
protected:
    // The device locale is set through a static call and outlives the test, so it goes back to
    // English, or later tests in the same process would start in the last language pictured.
    void TearDown() override {
        MainSceneTest::TearDown();
        engine::Application::setDeviceLocale("en", "US");
    }
};

TEST_P(MainSceneScreens, EachPanelAndPopUpOpen) {
    const Language& language = GetParam();
    setFrame({450, 800});
    engine::Application::setDeviceLocale(language.language, language.country);
    bridge->countryCode = language.country;  // the script of Chinese follows the device's country
    saveFinishedPlayer();
    save(CURR_TOP_FLOOR_KEY, 6);
    save(ALL_RD_TOP_FLOOR_KEY, 6);
    save(DIAMOND_KEY, 12);
    launchIntoBattle();
    const auto folder = screenshotFolder();
    auto shoot = [&](const std::string& what) {
        const auto path = folder / (std::string("panel_") + what + "_" + language.code + ".png");
        // A picture left by an earlier run would satisfy the existence check below, so it goes
        // first.
        std::filesystem::remove(path);
        EXPECT_TRUE(engine::captureToFile(path.string(), {450, 800})) << path;
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    };
    for (int i = 0; i < GameScene::kMenuCount; ++i) {
        // A panel is closed again before the next button is tapped, so a picture shows one panel
        // alone. The half seconds let it finish moving. A failed tap ends the test, since the
        // pictures after it would show the wrong thing.
        ASSERT_TRUE(tapNode("footerBtn" + std::to_string(i)));
        runSeconds(0.5f);
        shoot("footer" + std::to_string(i));
        ASSERT_TRUE(tapNode("footerClose" + std::to_string(i)));
        runSeconds(0.5f);
    }
    struct Popup { const char* button; const char* close; const char* name; };
    constexpr Popup kPopups[] = {{"btnAchievements", "achiClose", "achievements"},
                                 {"headerMenu", "configClose", "settings"},
                                 {"btnAlbum", "albumClose", "album"}};
    for (const Popup& p : kPopups) {
        ASSERT_TRUE(tapNode(p.button)) << p.button;
        runSeconds(0.7f);
        shoot(p.name);
        ASSERT_TRUE(tapNode(p.close)) << p.close;
        runSeconds(0.7f);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MainSceneScreens, testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.code); });

}  // namespace

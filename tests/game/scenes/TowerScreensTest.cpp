// Pictures for people to look at, kept in the build tree under screenshots/tower/: the tutorial's
// notices at steps 0, 7, 14 and 19, the clear panel revealed, the reset's offer and its
// confirmation, and the two start-up notices, on a phone (450 × 800) and a tablet (768 × 1024)
// in the four languages; the rest panel in English and Japanese. The test checks that every
// capture was written.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/Application.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/TutorialFixture.h"

namespace {

struct Screen {
    const char* code;
    const char* language;
    const char* country;
    bool tablet;
};
constexpr Screen kScreens[] = {
    {"en", "en", "US", false}, {"ja", "ja", "JP", false}, {"zh", "zh", "TW", false}, {"sh", "zh", "CN", false},
    {"en", "en", "US", true},  {"ja", "ja", "JP", true},  {"zh", "zh", "TW", true},  {"sh", "zh", "CN", true},
};

std::filesystem::path screenshotFolder() {
    auto folder = std::filesystem::path(QM_GENERATED_ASSET_DIR).parent_path() / "screenshots" / "tower";
    std::filesystem::create_directories(folder);
    return folder;
}

class TowerScreens : public TutorialFixture, public testing::WithParamInterface<Screen> {
protected:
    void TearDown() override {
        TutorialFixture::TearDown();
        engine::Application::setDeviceLocale("en", "US");
    }
    engine::Size frame() const { return GetParam().tablet ? engine::Size(768, 1024) : engine::Size(450, 800); }

    // A fresh game on this screen and in this language, over the save `prepare` writes.
    void start(const std::function<void()>& prepare) {
        TutorialFixture::TearDown();
        TutorialFixture::SetUp();
        const Screen& screen = GetParam();
        setFrame(frame());
        bridge->tablet = screen.tablet;
        engine::Application::setDeviceLocale(screen.language, screen.country);
        bridge->countryCode = screen.country;
        // Each language's sheets load afresh, so that no other language's frames stand in.
        engine::SpriteFrameCache::resetInstance();
        prepare();
        launchIntoBattle();
    }
    void shoot(const std::string& what) {
        const Screen& screen = GetParam();
        const auto path =
            screenshotFolder() / (what + "_" + screen.code + (screen.tablet ? "_tablet" : "_phone") + ".png");
        std::filesystem::remove(path);
        EXPECT_TRUE(engine::captureToFile(path.string(), frame())) << path;
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
};

TEST_P(TowerScreens, TheTutorialThePanelsAndTheNotices) {
    // The tutorial's notices.
    start([this] { saveTutorialPlayer(std::nullopt); });
    runSeconds(0.8f);
    shoot("tutorial00");
    start([this] { saveTutorialPlayer(7); });
    runSeconds(2.0f);
    shoot("tutorial07");
    start([this] {
        saveTutorialPlayer(13);
        save(indexedKey(SP_CHAR_UNLOCKED_KEY, 0).c_str(), true);
    });
    runSeconds(2.0f);
    ASSERT_TRUE(tapNode("footerBtn0"));
    runSeconds(1.7f);
    shoot("tutorial14");
    start([this] {
        // Nobody on the field: a floor unlocked meanwhile would turn the pages, which the
        // tutorial takes for the swipe it asks for.
        saveTutorialPlayer(17);
        save(indexedKey(SP_CHAR_UNLOCKED_KEY, 0).c_str(), true);
    });
    ASSERT_TRUE(runUntil([this] { return game->tutorIndex == 20; }, 12));
    runSeconds(0.5f);
    shoot("tutorial19");

    // The clear panel, all shown.
    start([this] {
        saveFinishedPlayer();
        save(CURR_TOP_FLOOR_KEY, 10);
        save(ALL_RD_TOP_FLOOR_KEY, 10);
        save(CURR_RD_TOTAL_PLAY_TIME_KEY, 1234LL);
        save(CURR_RD_TOTAL_COIN_KEY, std::string("98765432"));
    });
    game->gameClear = true;
    game->bossFocus = true;
    runSeconds(14.5f);
    shoot("clear");

    // The reset's offer and confirmation.
    start([this] {
        saveFinishedPlayer();
        save(RESET_COUNT_KEY, 2);
        save(CURR_TOWER_KEY, 1);
        save(CURR_TOP_FLOOR_KEY, 25);
        save(ALL_RD_TOP_FLOOR_KEY, 55);
    });
    ASSERT_TRUE(game->canReset());
    scene->setupResetNode();
    runSeconds(0.5f);
    shoot("resetOffer");
    ASSERT_TRUE(tapNode("resetOk"));
    runSeconds(0.5f);
    shoot("resetConfirm");

    // The start-up notices.
    start([this] { saveFinishedPlayer(); });
    game->endingNoticePending = true;
    engine::Director::getInstance()->replaceScene(GameScene::create());
    runSeconds(0.5f);
    shoot("noticeEnd");
    start([this] { saveFinishedPlayer(); });
    game->newTowersNoticePending = true;
    engine::Director::getInstance()->replaceScene(GameScene::create());
    runSeconds(0.5f);
    shoot("noticeTowers");

    // The rest panel, in English and Japanese.
    const std::string language = GetParam().code;
    if (language == "en" || language == "ja") {
        start([this] { saveFinishedPlayer(); });
        scene->showRestNode();
        runSeconds(2.5f);
        shoot("rest");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TowerScreens, testing::ValuesIn(kScreens), [](const auto& info) {
    return std::string(info.param.code) + (info.param.tablet ? "Tablet" : "Phone");
});

}  // namespace

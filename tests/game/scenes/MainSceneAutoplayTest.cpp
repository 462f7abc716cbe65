// The autoplayer on the real main scene: from a save that can win, it climbs to the first boss,
// finishes it with a tap and the tower's clear begins. Then pictures after a minute of play, for
// people to look at, at a phone's and a tablet's frame in English and Japanese.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/autoplay/Autoplayer.h"
#include "battle/Battlefield.h"
#include "engine/platform/Application.h"
#include "engine/render/ScreenCapture.h"
#include "support/MainSceneFixture.h"

namespace {

class MainSceneAutoplay : public MainSceneTest {
protected:
    // Frames of dt with the autoplayer's turn before each, as the hosts run them.
    template <class Until>
    int playUntil(autoplay::Autoplayer& player, int maxFrames, Until until, float dt = 1.0f / 60) {
        int frames = 0;
        for (; frames < maxFrames && !until(); ++frames) {
            player.frame(dt);
            engine::Director::getInstance()->mainLoop(dt);
        }
        return frames;
    }
    void TearDown() override {
        MainSceneTest::TearDown();
        engine::Application::setDeviceLocale("en", "US");
    }
};

TEST_F(MainSceneAutoplay, AWinningSaveClimbsToTheFirstBossAndTapsItDown) {
    saveFinishedPlayer();
    save(HERO_LEVEL_KEY, 150);
    for (int k = 0; k < 4; ++k) save(indexedKey(CHAR_LEVEL_KEY, k).c_str(), 30);
    launch();
    auto player = autoplay::makeAutoplayer();
    Battlefield* field = scene->getBattlefield();
    const int frames = playUntil(*player, 10 * 60 * 60, [&] { return field->isBossWaiting(); });
    ASSERT_TRUE(field->isBossWaiting()) << "top floor " << game->curTopFloor;
    std::printf("[ autoplay ] the first boss waits after %.1f s of game time\n", frames / 60.0);
    playUntil(*player, 30 * 60, [&] { return game->gameClear; });
    EXPECT_TRUE(game->gameClear);
    EXPECT_EQ(game->curTopFloor, 10);
    EXPECT_GT(player->actionsBy("boss"), 0);
    EXPECT_GT(player->actionsBy("summon"), 0);
}

struct Shot {
    const char* name;
    float width, height;
    const char* language;
    const char* country;
};

class MainSceneAfterAMinute : public MainSceneAutoplay, public testing::WithParamInterface<Shot> {};

TEST_P(MainSceneAfterAMinute, IsCaptured) {
    const Shot& shot = GetParam();
    setFrame({shot.width, shot.height});
    bridge->tablet = shot.width / shot.height > 0.7f;
    engine::Application::setDeviceLocale(shot.language, shot.country);
    saveFinishedPlayer();
    save(HERO_LEVEL_KEY, 12);
    save(indexedKey(CHAR_LEVEL_KEY, 0).c_str(), 3);
    launch();
    auto player = autoplay::makeAutoplayer();
    playUntil(*player, 60 * 60, [] { return false; });
    EXPECT_GT(player->actionsBy("summon"), 0);
    const auto folder = std::filesystem::path(QM_GENERATED_ASSET_DIR).parent_path() / "screenshots" / "main";
    std::filesystem::create_directories(folder);
    const auto path = folder / (std::string("autoplay_") + shot.name + ".png");
    std::filesystem::remove(path);
    EXPECT_TRUE(engine::captureToFile(path.string(), {shot.width, shot.height}));
    EXPECT_TRUE(std::filesystem::exists(path));
}

constexpr Shot kShots[] = {
    {"450x800_en", 450, 800, "en", "US"},
    {"450x800_ja", 450, 800, "ja", "JP"},
    {"768x1024_en", 768, 1024, "en", "US"},
    {"768x1024_ja", 768, 1024, "ja", "JP"},
};

INSTANTIATE_TEST_SUITE_P(Frames, MainSceneAfterAMinute, testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

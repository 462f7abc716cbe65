// Pictures of the ads for people to look at, kept in the build tree under screenshots/ads/: the
// main scene with the video button and the banner, the video panel of each kind, a result, the
// cannot-play pop-up, the welcome-back panel and its result, the cross promotion and the
// desktop's stand-in ad, at a phone's and a tablet's frame in English and Japanese; the
// welcome-back panel and the coin video's panel in the two Chinese scripts too. The test checks
// that every capture was written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ads/AdsCrossPromotion.h"
#include "ads/AdsManager.h"
#include "engine/platform/Application.h"
#include "engine/render/Image.h"
#include "engine/render/ScreenCapture.h"
#include "platform/DesktopAdNetwork.h"
#include "support/MainSceneFixture.h"
#include "support/TempDir.h"

namespace {

struct Shot {
    const char* name;
    float width, height;
    const char* language;
    const char* country;
    bool everything;  // else the welcome-back panel and the coin video's panel only
};
constexpr Shot kShots[] = {
    {"450x800_en", 450, 800, "en", "US", true},   {"450x800_ja", 450, 800, "ja", "JP", true},
    {"768x1024_en", 768, 1024, "en", "US", true}, {"768x1024_ja", 768, 1024, "ja", "JP", true},
    {"450x800_zh", 450, 800, "zh", "TW", false},  {"450x800_sh", 450, 800, "zh", "CN", false},
};

// A picture of another app, as the maker's service would send: bands of colour with a frame.
std::vector<unsigned char> appPicture(const testsupport::TempDir& dir) {
    const int w = 480, h = 500;
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[static_cast<size_t>(y * w + x) * 4];
            const bool border = x < 8 || y < 8 || x >= w - 8 || y >= h - 8;
            p[0] = border ? 250 : static_cast<uint8_t>(40 + y * 150 / h);
            p[1] = border ? 220 : static_cast<uint8_t>(((x / 60 + y / 70) % 2) ? 120 : 70);
            p[2] = border ? 90 : static_cast<uint8_t>(200 - x * 120 / w);
            p[3] = 255;
        }
    auto* image = engine::Image::create();
    image->initWithRawData(w, h, rgba);
    image->saveToPNG(dir.file("app.png"));
    std::ifstream in(dir.file("app.png"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AdsScreens : public MainSceneTest, public testing::WithParamInterface<Shot> {
protected:
    void TearDown() override {
        MainSceneTest::TearDown();
        engine::Application::setDeviceLocale("en", "US");
    }
    void shoot(const std::string& what) {
        const Shot& shot = GetParam();
        auto folder = std::filesystem::path(QM_GENERATED_ASSET_DIR).parent_path() / "screenshots" / "ads";
        std::filesystem::create_directories(folder);
        const auto path = folder / (what + "_" + shot.name + ".png");
        std::filesystem::remove(path);
        EXPECT_TRUE(engine::captureToFile(path.string(), {shot.width, shot.height})) << path;
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
    testsupport::TempDir dir;
};

TEST_P(AdsScreens, AreCaptured) {
    const Shot& shot = GetParam();
    setFrame({shot.width, shot.height});
    bridge->tablet = shot.width / shot.height > 0.7f;
    bridge->countryCode = shot.country;
    engine::Application::setDeviceLocale(shot.language, shot.country);
    saveFinishedPlayer();
    save(HERO_LEVEL_KEY, 40);
    save(indexedKey(CHAR_LEVEL_KEY, 0).c_str(), 12);
    save(indexedKey(SKILL_LEVEL_KEY, 0).c_str(), 1);
    save(FIRST_TIME_MOVIE_BTN_KEY, false);
    save(LAST_MOVIE_ADS_TIME_KEY, std::to_string(clock->now() - 1000));
    launchIntoBattle();
    // The bottom banner, as the desktop's stand-in network draws it.
    DesktopAdNetwork network(bridge);
    network.createBanner(0, "AnyThink", {Game::SCREEN_CENTER.x, Game::SCREEN_SAFE_BOTTOM + 50, 320, 50,
                                        Game::SCREEN_SIZE.width, Game::SCREEN_SIZE.height, shot.width, shot.height});
    network.showBanner(0);
    runSeconds(1.5f);

    scene->createMovieRewardNode(0);
    runSeconds(0.5f);
    shoot("movie0");
    ASSERT_TRUE(tapNode("movieClose"));
    runSeconds(0.5f);

    game->sleepCoin = TrillionNumber(std::string_view("1234567"));
    runSeconds(0.5f);
    shoot("sleepCoin");
    if (!shot.everything) return;
    ASSERT_TRUE(tapNode("sleepCoinTake"));
    runSeconds(0.5f);
    shoot("sleepCoinResult");
    ASSERT_TRUE(tapNode("sleepCoinResultClose"));
    runSeconds(0.5f);

    shoot("main");
    for (int kind : {1, 2}) {
        scene->createMovieRewardNode(kind);
        runSeconds(0.5f);
        shoot("movie" + std::to_string(kind));
        ASSERT_TRUE(tapNode("movieClose"));
        runSeconds(0.5f);
    }

    // A video watched to its end, and its result.
    bridge->setVideoReady(true);
    scene->createMovieRewardNode(0);
    runSeconds(0.5f);
    ASSERT_TRUE(tapNode("movieWatch"));
    bridge->onAdsVideoStarted();
    bridge->onAdsVideoReward();
    bridge->onAdsVideoClosed();
    runSeconds(0.6f);
    shoot("movieResult");
    ASSERT_TRUE(tapNode("movieResultClose"));
    runSeconds(0.5f);

    // No ad to be had.
    bridge->setVideoReady(false);
    scene->createMovieRewardNode(1);
    runSeconds(0.5f);
    ASSERT_TRUE(tapNode("movieWatch"));
    runSeconds(0.5f);
    shoot("movieCantPlay");
    ASSERT_TRUE(tapNode("movieCantPlayClose"));
    runSeconds(0.5f);

    // The desktop's stand-in of a video, counting down.
    network.create(DesktopAdNetwork::Format::Video);
    runSeconds(2.1f);
    network.show(DesktopAdNetwork::Format::Video);
    runSeconds(1.2f);
    shoot("adStandIn");
    ASSERT_TRUE(tapNode("adStandInLeave"));
    runSeconds(0.3f);

    auto* ads = AdsManager::getInstance();
    ads->initCrossPromotionAd();
    ASSERT_TRUE(ads->getCrossPromotion()->showPicture(appPicture(dir), "https://apps.example/"));
    runSeconds(0.5f);
    shoot("crossPromotion");
}

INSTANTIATE_TEST_SUITE_P(Frames, AdsScreens, testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

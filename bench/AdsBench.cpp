// The ads' panels on the main scene at a tablet's frame in Japanese, fonts already loaded: each
// video panel built, opened and drawn in its first frame, a result, the welcome-back panel
// shown, the cross promotion's pop-up built from its picture; and a downloaded picture refused
// on its header, or decoded at the cross promotion's size (560 x 700), as PNG and as JPEG.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ads/AdsCrossPromotion.h"
#include "ads/AdsManager.h"
#include "ads/MovieNode.h"
#include "ads/MovieSleepCoin.h"
#include "bench/support/LaunchedGame.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/render/Image.h"
#include "engine/render/ImageDecode.h"
#include "persistence/DataManager.h"
#include "scenes/GameScene.h"

namespace {

// The main scene at 768 x 1024 in Japanese over an in-memory store.
bench::GameLaunch japaneseTablet() {
    bench::GameLaunch launch;
    launch.frame = {768, 1024};
    launch.language = "ja";
    launch.save = [](DataManager& data) { data.saveData(HERO_LEVEL_KEY, 40, true); };
    return launch;
}

std::string tempFile(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 560 x 700 picture with some detail, as the maker's service would send it.
std::vector<uint8_t> appPicture(bool jpeg) {
    const int w = 560, h = 700;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = pixels + y * surface->pitch + x * 4;
            p[0] = static_cast<uint8_t>(x * 255 / w);
            p[1] = static_cast<uint8_t>(((x / 20 + y / 20) % 2) ? 200 : 60);
            p[2] = static_cast<uint8_t>(y * 255 / h);
            p[3] = 255;
        }
    const std::string path = tempFile(jpeg ? "quenmoor_bench_app.jpg" : "quenmoor_bench_app.png");
    if (jpeg) IMG_SaveJPG(surface, path.c_str(), 85);
    else IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    std::vector<uint8_t> bytes = readBytes(path);
    std::filesystem::remove(path);
    return bytes;
}

void BM_VideoPanelOpenFirstFrame(benchmark::State& state) {
    bench::LaunchedGame main(japaneseTablet());
    if (!main.startedFor(state)) return;
    const int kind = static_cast<int>(state.range(0));
    auto open = [&] {
        main.scene->createMovieRewardNode(kind);
        main.runFrame();
    };
    auto close = [&] {
        main.scene->movieNode->removeFromParent();
        main.runFrame();
    };
    open();  // the fonts are loaded once, before any is timed
    close();
    for (auto _ : state) {
        open();
        state.PauseTiming();
        close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VideoPanelOpenFirstFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_VideoResultFirstFrame(benchmark::State& state) {
    bench::LaunchedGame main(japaneseTablet());
    if (!main.startedFor(state)) return;
    auto shown = [&] {
        auto* node = MovieNode::create(0);
        main.scene->addChild(node, 10005);
        node->ShowResultNode(TrillionNumber(123456));  // pays, into the store in memory
        main.runFrame();
        return node;
    };
    shown()->removeFromParent();
    for (auto _ : state) {
        MovieNode* node = shown();
        state.PauseTiming();
        node->removeFromParent();
        main.runFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VideoResultFirstFrame)->Unit(benchmark::kMillisecond);

void BM_WelcomeBackPanelShowFirstFrame(benchmark::State& state) {
    bench::LaunchedGame main(japaneseTablet());
    if (!main.startedFor(state)) return;
    MovieSleepCoin* panel = main.scene->getMovieSleepCoin();
    Game* game = Game::getInstance();
    game->sleepCoin = TrillionNumber(std::string_view("987654321"));
    panel->show();
    main.runFrame();
    for (auto _ : state) {
        // Another amount each time: its lines are laid out anew, as at a real return.
        game->sleepCoin = game->sleepCoin + TrillionNumber(10000);
        panel->show();
        main.runFrame();
        state.PauseTiming();
        panel->setVisible(false);
        main.runFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WelcomeBackPanelShowFirstFrame)->Unit(benchmark::kMillisecond);

void BM_CrossPromotionPopUpFirstFrame(benchmark::State& state) {
    bench::LaunchedGame main(japaneseTablet());
    if (!main.startedFor(state)) return;
    auto* ads = AdsManager::getInstance();
    ads->initCrossPromotionAd();
    const std::vector<uint8_t> picture = appPicture(false);
    const std::vector<unsigned char> bytes(picture.begin(), picture.end());
    for (auto _ : state) {
        if (!ads->getCrossPromotion()->showPicture(bytes, "https://apps.example/"))
            return state.SkipWithError("the picture was refused");
        main.runFrame();
        state.PauseTiming();
        main.scene->removeChildByName("crossPromotion");
        main.runFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CrossPromotionPopUpFirstFrame)->Unit(benchmark::kMillisecond);

// A PNG whose header declares 4000 x 4000: refused on the header, before any pixel is made.
void BM_PictureRefusedOverTheLimit(benchmark::State& state) {
    std::vector<uint8_t> bytes = appPicture(false);
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = i == 2 ? 0x0F : (i == 3 ? 0xA0 : 0);  // width 4000
        bytes[20 + i] = i == 2 ? 0x0F : (i == 3 ? 0xA0 : 0);  // height 4000
    }
    const engine::PictureLimits limits{AdsCrossPromotion::kMaxPictureBytes, AdsCrossPromotion::kMaxPictureSide,
                                       AdsCrossPromotion::kMaxPictureSide};
    for (auto _ : state) {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        std::string why;
        const bool decoded = engine::decodePictureWithin(bytes.data(), bytes.size(), limits, w, h, rgba, why);
        if (decoded || rgba.capacity() != 0) return state.SkipWithError("the picture was not refused on its header");
        benchmark::DoNotOptimize(why);
    }
}
BENCHMARK(BM_PictureRefusedOverTheLimit)->Unit(benchmark::kMicrosecond);

void BM_PictureDecode560x700(benchmark::State& state) {
    const std::vector<uint8_t> bytes = appPicture(state.range(0) != 0);
    const engine::PictureLimits limits{AdsCrossPromotion::kMaxPictureBytes, AdsCrossPromotion::kMaxPictureSide,
                                       AdsCrossPromotion::kMaxPictureSide};
    for (auto _ : state) {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        std::string why;
        if (!engine::decodePictureWithin(bytes.data(), bytes.size(), limits, w, h, rgba, why))
            return state.SkipWithError(why.c_str());
        benchmark::DoNotOptimize(rgba.data());
    }
    state.SetLabel(state.range(0) ? "JPEG" : "PNG");
}
BENCHMARK(BM_PictureDecode560x700)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

// Start-up and scene changes as a window sees them: pictures drawn through an offscreen SDL
// renderer that copies each texture once, as the window's renderer does (so decoded pixels are
// let go after the copy), on a phone-sized frame of 450 × 800.
//
// BM_LaunchToFirstFrame: from a fresh director, caches and store, the game's launch to the
// first frame of the main scene, pictures decoded when first drawn (lazy) beside every sheet
// decoded at launch as the engine once did (eager). Counters: the pictures decoded and the
// megabytes of decoded pictures the cache holds at the end.
//
// BM_SceneChangeWithSheetsAhead: a scene that draws from one sheet is replaced by one that
// names eight sheets; while their pages decode on the workers the first scene keeps running.
// "max_frame_ms" is the longest frame of the scene being left, "frames_waited" how many it
// ran meanwhile, and the time is the whole change up to the new scene's first frame. Beside
// it, the same change with nothing named ahead, where the new scene's first frame decodes.
// Frames are paced to 60 a second, as a window's are.
//
// BM_DecodePage: one background page (1438 × 1948) decoded from its indexed PNG as the
// generator writes it, beside the same picture written as RGBA.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/LaunchedGame.h"
#include "core/Game.h"
#include "core/GameApplication.h"
#include "core/GameManagers.h"
#include "engine/base/MainThread.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontRegistry.h"
#include "engine/render/Image.h"
#include "engine/render/SdlDrawListRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "scenes/SplashScene.h"

namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kFrameWidth = 450, kFrameHeight = 800;

// Draws into an offscreen surface through SDL's software renderer, keeping one renderer texture
// per texture as the window does.
class OffscreenBackend final : public engine::RenderBackend {
public:
    OffscreenBackend() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (renderer_) drawer_ = std::make_unique<engine::SdlDrawListRenderer>(renderer_, true);
    }
    ~OffscreenBackend() override {
        drawer_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ready() const { return drawer_ != nullptr; }
    void present(const engine::DrawList& list, engine::Rect) override {
        engine::Director* director = engine::Director::getInstance();
        const engine::Vec2 origin = director->convertDesignPointToFrame({0, 0});
        const engine::Vec2 unitX = director->convertDesignPointToFrame({1, 0}) - origin;
        const engine::Vec2 unitY = director->convertDesignPointToFrame({0, 1}) - origin;
        SDL_RenderClear(renderer_);
        drawer_->draw(list, {unitX.x, unitX.y, unitY.x, unitY.y, origin.x, origin.y});
    }
    void upload(const engine::Texture* texture) override { drawer_->upload(texture); }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::SdlDrawListRenderer> drawer_;
};

// Everything a launch builds, made afresh: director, file search, caches, fonts and an empty
// store in memory.
void freshProcess() {
    engine::drainMainThreadQueue();
    // The running scene ends first: its exit still reads the game it was built over.
    engine::Director::resetInstance();
    resetGameManagers();
    engine::AnimationCache::resetInstance();
    engine::SpriteFrameCache::resetInstance();
    engine::TextureCache::resetInstance();
    engine::FontRegistry::resetInstance();
    engine::FileUtils::resetInstance();
    engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
    engine::AutoreleasePool::current().clear();
}

// The game's launch as the hosts run it, a player past the tutorial.
class LaunchedGame : public GameApplication {
public:
    bool applicationDidFinishLaunching() override {
        if (!GameApplication::applicationDidFinishLaunching()) return false;
        Game::getInstance()->tutorFinished = true;
        Game::getInstance()->openingFinished = true;
        return true;
    }
};

bool runs(const char* sceneName) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene && scene->getName() == sceneName;
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
    const bool eager = state.range(0) != 0;
    size_t decoded = 0, resident = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshProcess();
        auto backend = std::make_unique<OffscreenBackend>();
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize({kFrameWidth, kFrameHeight});
        director->setRenderBackend(backend.get());
        engine::TextureCache::getInstance()->setDecodeOnLoad(eager);
        auto app = std::make_unique<LaunchedGame>();
        state.ResumeTiming();

        app->applicationDidFinishLaunching();
        // The splash's first frame, then its hold passed over in one step (its three seconds
        // are a wait, not work); the main scene then draws its own.
        director->mainLoop(kStep);
        for (int frame = 0; frame < 600 && !runs("GameScene"); ++frame) {
            director->mainLoop(runs("SplashScene") ? 3.0f : kStep);
        }

        state.PauseTiming();
        if (!runs("GameScene")) state.SkipWithError("the main scene never came");
        decoded = engine::TextureCache::getInstance()->decodeCount();
        resident = engine::TextureCache::getInstance()->residentBytes();
        director->setRenderBackend(nullptr);
        app.reset();
        freshProcess();
        backend.reset();
        state.ResumeTiming();
    }
    state.counters["decoded"] = static_cast<double>(decoded);
    state.counters["resident_MB"] = static_cast<double>(resident) / (1 << 20);
}
BENCHMARK(BM_LaunchToFirstFrame)->ArgName("eager")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A scene of sprites, one from each named sheet (the first frame of each of its pages), that
// names those sheets ahead or not.
class SheetScene : public engine::Scene {
public:
    static SheetScene* create(std::vector<std::string> sheets, bool ahead) {
        auto* scene = engine::createAutoreleased<SheetScene>();
        scene->sheets_ = std::move(sheets);
        scene->ahead_ = ahead;
        for (const std::string& sheet : scene->sheets_)
            for (engine::Texture* page : engine::SpriteFrameCache::getInstance()->getSheetTextures(sheet)) {
                engine::Sprite* sprite = engine::Sprite::createWithTexture(page);
                sprite->setScale(0.1f);
                sprite->setPosition(320, 512);
                scene->addChild(sprite);
            }
        return scene;
    }
    std::vector<std::string> requiredSheets() const override {
        return ahead_ ? sheets_ : std::vector<std::string>{};
    }

private:
    std::vector<std::string> sheets_;
    bool ahead_ = false;
};

std::string sheet(const char* name) { return std::string("artworks/plist/") + name + ".plist"; }

void BM_SceneChangeWithSheetsAhead(benchmark::State& state) {
    const bool ahead = state.range(0) != 0;
    const std::vector<std::string> next = {sheet("640bg0"), sheet("char0"), sheet("char1"), sheet("mob"),
                                           sheet("top"), sheet("ui"), sheet("game"), sheet("lang_ja-1")};
    double maxFrame = 0, waited = 0, firstFrame = 0, secondFrame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshProcess();
        auto backend = std::make_unique<OffscreenBackend>();
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize({kFrameWidth, kFrameHeight});
        director->setRenderBackend(backend.get());
        engine::FileUtils::getInstance()->addSearchPath("artworks");
        for (const std::string& s : next) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(s);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet("shop"));
        director->runWithScene(SheetScene::create({sheet("shop")}, true));
        for (int i = 0; i < 3; ++i) director->mainLoop(kStep);
        SheetScene* incoming = SheetScene::create(next, ahead);
        state.ResumeTiming();

        using Clock = std::chrono::steady_clock;
        director->replaceScene(incoming);
        maxFrame = 0;
        waited = 0;
        // Frames keep to the display's 60 a second, as a window's do.
        auto due = Clock::now();
        while (director->getRunningScene() != incoming) {
            std::this_thread::sleep_until(due);
            const auto start = Clock::now();
            due = start + std::chrono::microseconds(16667);
            director->mainLoop(kStep);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (director->getRunningScene() == incoming) {
                firstFrame = ms;
                const auto second = Clock::now();
                director->mainLoop(kStep);
                secondFrame = std::chrono::duration<double, std::milli>(Clock::now() - second).count();
                break;
            }
            maxFrame = std::max(maxFrame, ms);
            ++waited;
        }

        state.PauseTiming();
        director->setRenderBackend(nullptr);
        freshProcess();
        backend.reset();
        state.ResumeTiming();
    }
    state.counters["max_frame_ms"] = maxFrame;
    state.counters["frames_waited"] = waited;
    state.counters["first_frame_ms"] = firstFrame;
    state.counters["second_frame_ms"] = secondFrame;
}
BENCHMARK(BM_SceneChangeWithSheetsAhead)->ArgName("ahead")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodePage(benchmark::State& state) {
    const bool indexed = state.range(0) != 0;
    const std::string page = std::string(QM_GENERATED_ASSET_DIR) + "/artworks/plist/640bg1_0.png";
    std::string file = page;
    if (!indexed) {
        // The same pixels as an RGBA PNG.
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        std::string error;
        if (!engine::Image::decodePngFile(page, w, h, rgba, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::RefPtr<engine::Image> image(new engine::Image());
        image->release();
        image->initWithRawData(w, h, std::move(rgba));
        file = "/tmp/quenmoor-bench-rgba-page.png";
        image->saveToPNG(file);
    }
    size_t bytes = 0;
    for (auto _ : state) {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        std::string error;
        engine::Image::decodePngFile(file, w, h, rgba, error);
        bytes = rgba.size();
        benchmark::DoNotOptimize(rgba.data());
    }
    state.counters["MB"] = static_cast<double>(bytes) / (1 << 20);
    if (!indexed) std::remove(file.c_str());
}
BENCHMARK(BM_DecodePage)->ArgName("indexed")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

// The skits' start-up costs, as the headless director runs them on a phone's frame:
//   - a story's start over the running main scene: StoryScene::create (its set-up, figures,
//     bubble and walk-in) and its first drawn frame, with the story's pictures already decoded;
//     the first story of the process, whose pictures are decoded on that first frame, is timed
//     once and reported as "coldMs";
//   - a tap on a language button to the opening's first drawn frame: the language adopted (its
//     texts read, and its sheets swapped in for a language with pictures of its own), the
//     opening built and its first frame drawn, the pictures it draws decoded as it first uses
//     them (the English and Japanese openings share their pictures with the language choice).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

#include "app/autoplay/Screen.h"
#include "app/autoplay/Touches.h"
#include "core/Game.h"
#include "core/GameApplication.h"
#include "core/SavedKeys.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataManager.h"
#include "platform/LocaleManager.h"
#include "scenes/GameScene.h"
#include "scenes/LanguageSelectScene.h"
#include "scenes/OpeningScene.h"
#include "scenes/StoryScene.h"
#include "scenes/StoryTables.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The game launched over a fresh store, with `first` on stage in place of the splash.
struct Launched {
    std::unique_ptr<engine::SettingsStore> previousStore;
    std::shared_ptr<engine::Clock> previousClock;
    GameApplication app;

    template <class MakeScene>
    explicit Launched(bool finishedPlayer, MakeScene makeScene) {
        engine::Director::resetInstance();
        engine::Director::getInstance()->setFrameSize({450, 800});
        previousStore = engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
        previousClock = engine::Clock::install(std::make_shared<engine::ManualClock>(1.8e9));
        DataManager::resetInstance();
        Game::resetInstance();
        LocaleManager::resetInstance();
        if (finishedPlayer) {
            DataManager& data = *DataManager::getInstance();
            data.saveData(TUTOR_FINISHED_KEY, true, true);
            data.saveData(OPENING_FINISHED_KEY, true, true);
        }
        engine::Random::seed(7);
        app.applicationDidFinishLaunching();
        auto* director = engine::Director::getInstance();
        director->replaceScene(makeScene());
        for (int i = 0; i < 3; ++i) director->mainLoop(0);
    }
    ~Launched() {
        engine::Director::resetInstance();
        Game::resetInstance();
        DataManager::resetInstance();
        LocaleManager::resetInstance();
        engine::SettingsStore::installShared(std::move(previousStore));
        engine::Clock::install(previousClock);
    }
};

// What a renderer does on the frame's first use of a picture: the pages the frame drew are
// decoded (a page decoded before stays so, and costs nothing).
void decodeDrawnPages() {
    for (const engine::DrawCommand& command : engine::Director::getInstance()->getLastDrawList().commands())
        if (command.texture) benchmark::DoNotOptimize(command.texture->getPixels().size());
}

// Takes the story off the main scene again (not timed).
void dropStory(GameScene* scene) {
    if (StoryScene* story = scene->getStoryScene()) story->removeFromParentAndCleanup(true);
    scene->storyScene = nullptr;
    engine::Director::getInstance()->mainLoop(0);
}

void BM_StoryStart(benchmark::State& state) {
    const int story = static_cast<int>(state.range(0));
    Launched launched(true, [] { return GameScene::create(); });
    auto* director = engine::Director::getInstance();
    auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
    if (!scene) {
        state.SkipWithError("the main scene did not start");
        return;
    }
    for (int i = 0; i < 70; ++i) director->mainLoop(kFrame);
    const auto coldStart = std::chrono::steady_clock::now();
    scene->setupAlbumStoryScene(albumEntryOfStory(story));
    director->mainLoop(kFrame);
    decodeDrawnPages();
    const double cold = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - coldStart).count();
    dropStory(scene);
    for (auto _ : state) {
        scene->setupAlbumStoryScene(albumEntryOfStory(story));
        director->mainLoop(kFrame);
        decodeDrawnPages();
        state.PauseTiming();
        dropStory(scene);
        state.ResumeTiming();
    }
    state.counters["coldMs"] = cold;
}
BENCHMARK(BM_StoryStart)->Arg(1)->Arg(15)->Arg(35)->Arg(39)->Arg(STORY_SP2)->Unit(benchmark::kMillisecond);

void BM_LanguageTapToOpening(benchmark::State& state) {
    const int language = static_cast<int>(state.range(0));
    Launched launched(false, [] { return LanguageSelectScene::create(); });
    auto* director = engine::Director::getInstance();
    auto* locale = LocaleManager::getInstance();
    const std::string button = "langBtn" + std::to_string(language);
    // Back to an English device's first start, on the language choice: where its button is.
    auto backToTheChoice = [&]() -> std::optional<engine::Vec2> {
        if (locale->getLanguage() != LANGUAGE_ENGLISH) locale->changeLanguage(LANGUAGE_ENGLISH);
        director->replaceScene(LanguageSelectScene::create());
        director->mainLoop(0);
        director->mainLoop(0);
        decodeDrawnPages();
        const autoplay::Screen screen = autoplay::Screen::look();
        const autoplay::Screen::Shown* shown = screen.findTappable(button);
        if (!shown) return std::nullopt;
        return autoplay::Screen::centre(*shown);
    };
    auto tapToTheOpening = [&](engine::Vec2 at) {
        autoplay::tapPoint(at);
        director->mainLoop(kFrame);
        decodeDrawnPages();
        return dynamic_cast<OpeningScene*>(director->getRunningScene()) != nullptr;
    };
    // The first tap of the process decodes the opening's pictures as it first draws them.
    auto at = backToTheChoice();
    if (!at) {
        state.SkipWithError("no such language button");
        return;
    }
    const auto coldStart = std::chrono::steady_clock::now();
    if (!tapToTheOpening(*at)) {
        state.SkipWithError("the opening did not follow");
        return;
    }
    const double cold = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - coldStart).count();
    for (auto _ : state) {
        state.PauseTiming();
        at = backToTheChoice();
        state.ResumeTiming();
        if (!at || !tapToTheOpening(*at)) {
            state.SkipWithError("the opening did not follow");
            return;
        }
    }
    state.counters["coldMs"] = cold;
}
BENCHMARK(BM_LanguageTapToOpening)
    ->Arg(LANGUAGE_ENGLISH)
    ->Arg(LANGUAGE_JAPANESE)
    ->Arg(LANGUAGE_TRADITIONAL_CHINESE)
    ->Unit(benchmark::kMillisecond);

}  // namespace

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
#include <optional>

#include "app/autoplay/Screen.h"
#include "app/autoplay/Touches.h"
#include "bench/support/LaunchedGame.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "platform/LocaleManager.h"
#include "scenes/GameScene.h"
#include "scenes/LanguageSelectScene.h"
#include "scenes/OpeningScene.h"
#include "scenes/StoryScene.h"
#include "scenes/StoryTables.h"

namespace {

constexpr float kFrame = bench::LaunchedGame::kFrame;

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
    bench::LaunchedGame launched;
    if (!launched.startedFor(state)) return;
    auto* director = engine::Director::getInstance();
    GameScene* scene = launched.scene;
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
    bench::GameLaunch firstStart;
    firstStart.pastTheOpening = false;
    firstStart.firstScene = [] { return LanguageSelectScene::create(); };
    bench::LaunchedGame launched(firstStart);
    if (!launched.startedFor(state)) return;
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

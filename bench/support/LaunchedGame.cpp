/*
 * Brings a whole game up inside a benchmark process and takes it down again, so that one
 * benchmark's state stays out of the next. The constructor swaps process-wide objects such as the
 * director, clock and settings store for fresh ones, then launch() writes the save, starts the
 * application and puts the first scene on stage. A failure on the way is kept as text, which
 * startedFor() turns into a skipped benchmark, so callers ask it before they touch the scene or
 * the game.
 */
#include "bench/support/LaunchedGame.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "core/Game.h"
#include "core/GameManagers.h"
#include "core/SavedKeys.h"
#include "engine/base/Clock.h"
#include "engine/base/MainThread.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataManager.h"
#include "scenes/GameScene.h"

namespace bench {

namespace {

std::string freshFolder() {
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string and
    // holds the real path afterwards. An empty result means failure.
    std::string pattern = (std::filesystem::temp_directory_path() / "quenmoor-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace

LaunchedGame::LaunchedGame(const GameLaunch& launch) {
    engine::Director::resetInstance();
    engine::Director::getInstance()->setFrameSize(launch.frame);
    engine::FileUtils::resetInstance();
    // The sheets of the last benchmark's language go too.
    engine::SpriteFrameCache::resetInstance();
    // As a std::string, the == below compares characters; on the const char* it would compare
    // addresses.
    const std::string language = launch.language;
    engine::Application::setDeviceLocale(language, language == "ja" ? "JP" : "US");
    clock = std::make_shared<engine::ManualClock>(1.8e9);
    previousClock = engine::Clock::install(clock);
    // None carries the last benchmark's store, clock or language into the next (the language
    // manager reads the device's language only when it is built).
    resetGameManagers();
    if (launch.storeOnDisk) {
        folder = freshFolder();
        if (folder.empty()) {
            failure = "no temporary folder for the store";
            return;
        }
        previousStore = engine::SettingsStore::installShared(
            engine::SettingsStore::open(folder + "/" + engine::SettingsStore::kFileName));
    } else {
        previousStore = engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
    }
    // Stays false after the early return above, where previousStore is still null, so the
    // destructor does not install that null.
    storeInstalled = true;
    failure = this->launch(launch);
    if (failure.empty()) runFrames(kFadeFrames);
}

std::string LaunchedGame::launch(const GameLaunch& launch) {
    DataManager& data = *DataManager::getInstance();
    if (launch.pastTheOpening) {
        data.saveData(TUTOR_FINISHED_KEY, true, true);
        data.saveData(OPENING_FINISHED_KEY, true, true);
    }
    // Runs after the two flags are written, so a caller's save can still override them.
    if (launch.save) launch.save(data);
    engine::Random::seed(7);

    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) {
        const std::string why = app.launchFailureReason();
        return why.empty() ? "the game did not launch" : "the game did not launch: " + why;
    }
    game = Game::getInstance();
    engine::Scene* first = launch.firstScene ? launch.firstScene() : GameScene::create();
    if (!first) return "the first scene was not built";
    auto* director = engine::Director::getInstance();
    director->replaceScene(first);
    // Zero-length frames let the director swap scenes without advancing game time; after five the
    // launch counts as failed.
    for (int i = 0; i < 5 && director->getRunningScene() != first; ++i) director->mainLoop(0);
    if (director->getRunningScene() != first) return "the main scene did not start";
    onStage = first;
    // Null for another kind of first scene, such as a language choice; onStage is set either way.
    scene = dynamic_cast<GameScene*>(first);
    return {};
}

LaunchedGame::~LaunchedGame() {
    // Queued work runs while the scenes and managers it may use still exist.
    engine::drainMainThreadQueue();
    // The running scene ends first: its exit still reads the game it was built over.
    engine::Director::resetInstance();
    engine::AutoreleasePool::current().clear();
    resetGameManagers();
    engine::Clock::install(previousClock);
    // The store closes before its folder goes.
    if (storeInstalled) engine::SettingsStore::installShared(std::move(previousStore));
    engine::Director::resetInstance();
    engine::FileUtils::resetInstance();
    engine::AutoreleasePool::current().clear();
    engine::Application::setDeviceLocale("en", "US");
    if (!folder.empty()) std::filesystem::remove_all(folder);
}

bool LaunchedGame::startedFor(benchmark::State& state) const {
    if (failure.empty()) return true;
    state.SkipWithError(failure.c_str());
    return false;
}

void LaunchedGame::runFrame(float dt) { engine::Director::getInstance()->mainLoop(dt); }

void LaunchedGame::runFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) runFrame(dt);
}

}  // namespace bench

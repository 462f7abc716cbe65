// The game launched as the hosts launch it, for the benchmarks that time a piece of the running
// game: a fresh director at the device's frame, the device's language, a fresh store (in memory,
// or in a fresh folder on disk for those that time writes), a manual clock, fresh game singletons
// and a seeded generator; the player's save written before the launch; a main scene (or another
// first scene) put on stage at once in place of the splash, whose hand-over takes three seconds of
// frames and a language choice; the start-up fade played out. Everything is taken down with the
// object, the scenes before the game they read.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/GameApplication.h"
#include "engine/base/Types.h"

class DataManager;
class Game;
class GameScene;
namespace benchmark {
class State;
}
namespace engine {
class Clock;
class ManualClock;
class Scene;
class SettingsStore;
}  // namespace engine

namespace bench {

// What the game is launched on and into.
struct GameLaunch {
    // The device's frame in pixels: a phone's, or 768 x 1024, which the desktop side takes for a
    // tablet.
    engine::Size frame{450, 800};
    // The device's language ("en", "ja"), as set in its home country.
    const char* language = "en";
    // The store in a fresh folder on disk, removed with the game, rather than in memory.
    bool storeOnDisk = false;
    // A player past the tutorial and the opening, so that the main scene starts straight into
    // play (written to the store before `save`).
    bool pastTheOpening = true;
    // The rest of the player's save, written to the store before the launch.
    std::function<void(DataManager&)> save;
    // The scene put on stage in place of the splash; a main scene when empty.
    std::function<engine::Scene*()> firstScene;
};

class LaunchedGame {
public:
    static constexpr float kFrame = 1.0f / 60;
    // Frames played after the first scene takes the stage: the start-up fade, after which the
    // main scene's battle runs.
    static constexpr int kFadeFrames = 70;

    explicit LaunchedGame(const GameLaunch& launch = {});
    ~LaunchedGame();
    LaunchedGame(const LaunchedGame&) = delete;
    LaunchedGame& operator=(const LaunchedGame&) = delete;

    // Whether the first scene runs; when not, `state` is skipped with the reason.
    bool startedFor(benchmark::State& state) const;

    void runFrame(float dt = kFrame);
    void runFrames(int frames, float dt = kFrame);

    // The first scene once it has taken the stage (null when the game did not start);
    // `scene` is the same when it is a main scene.
    engine::Scene* onStage = nullptr;
    GameScene* scene = nullptr;
    Game* game = nullptr;
    std::shared_ptr<engine::ManualClock> clock;

private:
    std::string launch(const GameLaunch& launch);

    std::string failure;
    std::string folder;
    bool storeInstalled = false;
    std::unique_ptr<engine::SettingsStore> previousStore;
    std::shared_ptr<engine::Clock> previousClock;
    GameApplication app;
};

}  // namespace bench

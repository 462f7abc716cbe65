// The reward screens' building costs on the real sheets, with the main scene running: the
// settings panel built and torn down (it must fit in one 16 ms frame, since a language change
// builds it again with the whole scene), and the log-in bonus's pop-up filled in for its day.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/Game.h"
#include "core/GameApplication.h"
#include "core/SavedKeys.h"
#include "engine/base/Clock.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataManager.h"
#include "rewards/ConfigNode.h"
#include "rewards/LoginBonusNode.h"
#include "scenes/GameScene.h"

namespace {

// The game launched over a fresh store and clock, until its main scene runs; torn down with it.
class MainSceneUp {
public:
    MainSceneUp() {
        engine::Director::resetInstance();
        engine::Director::getInstance()->setFrameSize({450, 800});
        previousStore = engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
        previousClock = engine::Clock::install(std::make_shared<engine::ManualClock>(1.8e9));
        DataManager::resetInstance();
        Game::resetInstance();
        DataManager::getInstance()->saveData(TUTOR_FINISHED_KEY, true, true);
        DataManager::getInstance()->saveData(OPENING_FINISHED_KEY, true, true);
        app.applicationDidFinishLaunching();
        auto* director = engine::Director::getInstance();
        for (int i = 0; i < 5 && !scene; ++i) {
            director->mainLoop(0);
            scene = dynamic_cast<GameScene*>(director->getRunningScene());
        }
    }
    ~MainSceneUp() {
        engine::Director::resetInstance();
        Game::resetInstance();
        DataManager::resetInstance();
        engine::Clock::install(previousClock);
        engine::SettingsStore::installShared(std::move(previousStore));
    }

    GameApplication app;
    GameScene* scene = nullptr;

private:
    std::unique_ptr<engine::SettingsStore> previousStore;
    std::shared_ptr<engine::Clock> previousClock;
};

void BM_SettingsPanelBuild(benchmark::State& state) {
    MainSceneUp up;
    if (!up.scene) {
        state.SkipWithError("the main scene did not start");
        return;
    }
    for (auto _ : state) {
        ConfigNode* panel = ConfigNode::create();
        up.scene->addChild(panel, 10000);
        panel->removeFromParent();
        engine::AutoreleasePool::current().clear();
    }
}
BENCHMARK(BM_SettingsPanelBuild)->Unit(benchmark::kMicrosecond);

// The same, shown for one frame of the running scene: its labels are drawn the first time.
void BM_SettingsPanelBuildAndShow(benchmark::State& state) {
    MainSceneUp up;
    if (!up.scene) {
        state.SkipWithError("the main scene did not start");
        return;
    }
    auto* director = engine::Director::getInstance();
    for (auto _ : state) {
        ConfigNode* panel = ConfigNode::create();
        panel->setPosition(Game::SCREEN_CENTER);
        panel->setVisible(true);
        panel->setScale(1);
        up.scene->addChild(panel, 10000);
        director->mainLoop(1.0f / 60);
        panel->removeFromParent();
        engine::AutoreleasePool::current().clear();
    }
}
BENCHMARK(BM_SettingsPanelBuildAndShow)->Unit(benchmark::kMicrosecond);

void BM_LoginBonusShow(benchmark::State& state) {
    MainSceneUp up;
    if (!up.scene) {
        state.SkipWithError("the main scene did not start");
        return;
    }
    LoginBonusNode* bonus = up.scene->getLoginBonusNode();
    Game* game = Game::getInstance();
    int day = 0;
    for (auto _ : state) {
        game->loginBonusDayCount = day++ % 5 + 1;
        bonus->show();
    }
}
BENCHMARK(BM_LoginBonusShow)->Unit(benchmark::kMicrosecond);

}  // namespace

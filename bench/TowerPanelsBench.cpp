// The panels between two stretches of play, with the main scene running on the real sheets: the
// reset from the confirmation's tap to the end of its frame (one transaction of about ninety
// encrypted keys into a store on disk, then the recompute of every derived value), and the clear
// panel's creation with its first drawn frame on a tablet (768 × 1024), as it opens and with its
// reveal skipped (every row drawn). Each must fit in a frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Game.h"
#include "core/GameApplication.h"
#include "core/SavedKeys.h"
#include "engine/base/Clock.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataManager.h"
#include "scenes/GameScene.h"
#include "ui/ClearNode.h"
#include "ui/ResetNode.h"

namespace {

// A late round's game launched over a store in a fresh folder on disk, until its main scene
// runs; torn down with the folder.
class LateRoundUp {
public:
    explicit LateRoundUp(engine::Size frame) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quenmoor-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder = pattern;
        engine::Director::resetInstance();
        engine::Director::getInstance()->setFrameSize(frame);
        engine::SettingsStore::openShared(folder);
        previousClock = engine::Clock::install(std::make_shared<engine::ManualClock>(1.8e9));
        DataManager::resetInstance();
        Game::resetInstance();
        DataManager& data = *DataManager::getInstance();
        data.saveData(TUTOR_FINISHED_KEY, true, true);
        data.saveData(OPENING_FINISHED_KEY, true, true);
        data.saveData(CURR_TOWER_KEY, 3, true);
        data.saveData(CURR_TOP_FLOOR_KEY, 30, true);
        data.saveData(ALL_RD_TOP_FLOOR_KEY, 150, true);
        data.saveData(LAST_BOSS_KEY, 15, true);
        data.saveData(HERO_LEVEL_KEY, 500, true);
        app.applicationDidFinishLaunching();
        auto* director = engine::Director::getInstance();
        director->replaceScene(GameScene::create());
        for (int i = 0; i < 5 && !scene; ++i) {
            director->mainLoop(0);
            scene = dynamic_cast<GameScene*>(director->getRunningScene());
        }
        for (int i = 0; i < 70; ++i) director->mainLoop(1.0f / 60);  // the start-up fade
    }
    ~LateRoundUp() {
        engine::Director::resetInstance();
        Game::resetInstance();
        DataManager::resetInstance();
        engine::Clock::install(previousClock);
        engine::SettingsStore::closeShared();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    GameApplication app;
    GameScene* scene = nullptr;

private:
    std::string folder;
    std::shared_ptr<engine::Clock> previousClock;
};

// Levels that a reset gives up, so that every write of the reset writes a change.
void levelUp(Game* game) {
    game->gameResetting = false;
    game->resetCount = 3;
    game->curTower = 3;
    game->curTopFloor = 30;
    game->allRdTopFloor = 150;
    game->heroLevel = 500;
    for (int& level : game->charLevel) level = 20;
    for (int& level : game->trainLevel) level = 3;
    for (int& level : game->skillLevel) level = 4;
    game->canReset();
}

void BM_ResetFromTheConfirmation(benchmark::State& state) {
    LateRoundUp up({450, 800});
    if (!up.scene) {
        state.SkipWithError("the main scene did not start");
        return;
    }
    Game* game = Game::getInstance();
    auto* director = engine::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        levelUp(game);
        ResetNode* node = ResetNode::create();
        node->setPosition(Game::SCREEN_CENTER);
        up.scene->addChild(node, 10000);
        node->show();
        auto* confirm = node->getConfirmPanel()->getChildByName("resetConfirmOk");
        state.ResumeTiming();
        node->yesBtnCallback(confirm);
        director->mainLoop(1.0f / 60);
        state.PauseTiming();
        node->removeFromParent();
        engine::AutoreleasePool::current().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResetFromTheConfirmation)->Unit(benchmark::kMillisecond);

void BM_ClearPanelFirstFrameOnATablet(benchmark::State& state) {
    LateRoundUp up({768, 1024});
    if (!up.scene) {
        state.SkipWithError("the main scene did not start");
        return;
    }
    auto* director = engine::Director::getInstance();
    for (auto _ : state) {
        ClearNode* panel = ClearNode::create(up.scene);
        panel->setPosition(Game::SCREEN_CENTER);
        up.scene->addChild(panel, 10000);
        director->mainLoop(1.0f / 60);
        state.PauseTiming();
        panel->removeFromParent();
        engine::AutoreleasePool::current().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClearPanelFirstFrameOnATablet)->Unit(benchmark::kMillisecond);

// The same with the reveal skipped at once: the first frame draws every row's text.
void BM_ClearPanelSkippedFirstFrameOnATablet(benchmark::State& state) {
    LateRoundUp up({768, 1024});
    if (!up.scene) {
        state.SkipWithError("the main scene did not start");
        return;
    }
    auto* director = engine::Director::getInstance();
    for (auto _ : state) {
        ClearNode* panel = ClearNode::create(up.scene);
        panel->setPosition(Game::SCREEN_CENTER);
        up.scene->addChild(panel, 10000);
        panel->blockCallback(nullptr);
        panel->getResultPanel()->setScale(1);
        director->mainLoop(1.0f / 60);
        state.PauseTiming();
        panel->removeFromParent();
        engine::AutoreleasePool::current().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClearPanelSkippedFirstFrameOnATablet)->Unit(benchmark::kMillisecond);

}  // namespace

// The panels between two stretches of play, with the main scene running on the real sheets: the
// reset from the confirmation's tap to the end of its frame (one transaction of about ninety
// encrypted keys into a store on disk, then the recompute of every derived value), and the clear
// panel's creation with its first drawn frame on a tablet (768 × 1024), as it opens and with its
// reveal skipped (every row drawn). Each must fit in a frame.
#include <benchmark/benchmark.h>

#include "bench/support/LaunchedGame.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/base/Ref.h"
#include "persistence/DataManager.h"
#include "scenes/GameScene.h"
#include "ui/ClearNode.h"
#include "ui/ResetNode.h"

namespace {

// A late round's game at `frame`, over a store in a fresh folder on disk.
bench::GameLaunch lateRound(engine::Size frame) {
    bench::GameLaunch launch;
    launch.frame = frame;
    launch.storeOnDisk = true;
    launch.save = [](DataManager& data) {
        data.saveData(CURR_TOWER_KEY, 3, true);
        data.saveData(CURR_TOP_FLOOR_KEY, 30, true);
        data.saveData(ALL_RD_TOP_FLOOR_KEY, 150, true);
        data.saveData(LAST_BOSS_KEY, 15, true);
        data.saveData(HERO_LEVEL_KEY, 500, true);
    };
    return launch;
}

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
    bench::LaunchedGame up(lateRound({450, 800}));
    if (!up.startedFor(state)) return;
    Game* game = Game::getInstance();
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
        up.runFrame();
        state.PauseTiming();
        node->removeFromParent();
        engine::AutoreleasePool::current().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResetFromTheConfirmation)->Unit(benchmark::kMillisecond);

void BM_ClearPanelFirstFrameOnATablet(benchmark::State& state) {
    bench::LaunchedGame up(lateRound({768, 1024}));
    if (!up.startedFor(state)) return;
    for (auto _ : state) {
        ClearNode* panel = ClearNode::create(up.scene);
        panel->setPosition(Game::SCREEN_CENTER);
        up.scene->addChild(panel, 10000);
        up.runFrame();
        state.PauseTiming();
        panel->removeFromParent();
        engine::AutoreleasePool::current().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClearPanelFirstFrameOnATablet)->Unit(benchmark::kMillisecond);

// The same with the reveal skipped at once: the first frame draws every row's text.
void BM_ClearPanelSkippedFirstFrameOnATablet(benchmark::State& state) {
    bench::LaunchedGame up(lateRound({768, 1024}));
    if (!up.startedFor(state)) return;
    for (auto _ : state) {
        ClearNode* panel = ClearNode::create(up.scene);
        panel->setPosition(Game::SCREEN_CENTER);
        up.scene->addChild(panel, 10000);
        panel->blockCallback(nullptr);
        panel->getResultPanel()->setScale(1);
        up.runFrame();
        state.PauseTiming();
        panel->removeFromParent();
        engine::AutoreleasePool::current().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClearPanelSkippedFirstFrameOnATablet)->Unit(benchmark::kMillisecond);

}  // namespace

// The quest and achievements panels: building each (the quest panel's 33 rows, the 37
// achievements) against a 16 ms frame, and the first frame that draws each; one frame of the open quest panel (the model's check and
// every row's refresh, with a counter moving as in battle); and the quest model's save, on a
// store on disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "bench/support/LaunchedGame.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/base/Clock.h"
#include "engine/base/Ref.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataManager.h"
#include "rewards/Achievement.h"
#include "rewards/QuestManager.h"
#include "rewards/QuestNode.h"
#include "scenes/GameScene.h"

namespace {

// The main scene in the second tower with every quest of the shipped list unlocked, over an
// in-memory store.
bench::GameLaunch towerTwo() {
    bench::GameLaunch launch;
    launch.save = [](DataManager& data) {
        data.saveData(CURR_TOWER_KEY, 1, true);
        data.saveData(QUEST_DAY_KEY, 9, true);
    };
    return launch;
}

template <class Panel>
void buildPanel(benchmark::State& state) {
    bench::LaunchedGame main(towerTwo());
    if (!main.startedFor(state)) return;
    for (auto _ : state) {
        Panel* panel = Panel::create();
        benchmark::DoNotOptimize(panel);
        state.PauseTiming();
        engine::AutoreleasePool::current().clear();
        state.ResumeTiming();
    }
}

void BM_QuestPanelBuild(benchmark::State& state) { buildPanel<QuestNode>(state); }
BENCHMARK(BM_QuestPanelBuild)->Unit(benchmark::kMillisecond);

void BM_AchievementPanelBuild(benchmark::State& state) { buildPanel<Achievement>(state); }
BENCHMARK(BM_AchievementPanelBuild)->Unit(benchmark::kMillisecond);

// Built, added and opened, and the first frame that draws it (its labels are laid out into
// textures when first drawn).
void BM_QuestPanelOpenFirstFrame(benchmark::State& state) {
    bench::LaunchedGame main(towerTwo());
    if (!main.startedFor(state)) return;
    for (auto _ : state) {
        QuestNode* panel = QuestNode::create();
        main.scene->addChild(panel, 10001);
        panel->show();
        main.runFrame();
        state.PauseTiming();
        panel->removeFromParent();
        main.runFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QuestPanelOpenFirstFrame)->Unit(benchmark::kMillisecond);

// The same for the achievements (only the rows in view are drawn).
void BM_AchievementPanelOpenFirstFrame(benchmark::State& state) {
    bench::LaunchedGame main(towerTwo());
    if (!main.startedFor(state)) return;
    for (auto _ : state) {
        Achievement* panel = Achievement::create();
        main.scene->addChild(panel, 10001);
        panel->updateLayout();
        panel->setScale(1);
        main.runFrame();
        state.PauseTiming();
        panel->removeFromParent();
        main.runFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AchievementPanelOpenFirstFrame)->Unit(benchmark::kMillisecond);

void BM_QuestPanelFrame(benchmark::State& state) {
    bench::LaunchedGame main(towerTwo());
    if (!main.startedFor(state)) return;
    Game* game = Game::getInstance();
    QuestNode* panel = main.scene->getQuestNode();
    panel->show();
    QuestManager* model = game->questManager.get();
    state.counters["quests"] = model->getQuestAmount();
    // Monsters fall all the time: one row's progress changes every frame (quest 1 needs 200,
    // so it stays open and keeps its figure).
    game->questKillMonsterCount = 0;
    for (auto _ : state) {
        game->questKillMonsterCount = (game->questKillMonsterCount + 1) % 150;
        model->update(1.0f / 60);
        panel->update();
    }
}
BENCHMARK(BM_QuestPanelFrame)->Unit(benchmark::kMicrosecond);

void BM_QuestSaveData(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("quenmoor-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto previousStore = engine::SettingsStore::installShared(engine::SettingsStore::open((folder / "save.db").string()));
    auto previousClock = engine::Clock::install(std::make_shared<engine::ManualClock>(1.8e9));
    DataManager::resetInstance();
    Game::resetInstance();
    {
        QuestManager model;
        state.counters["values"] = static_cast<double>(model.savedValues().size());
        for (auto _ : state) model.saveData();
    }
    Game::resetInstance();
    DataManager::resetInstance();
    engine::Clock::install(previousClock);
    engine::SettingsStore::installShared(std::move(previousStore));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_QuestSaveData)->Unit(benchmark::kMicrosecond);

}  // namespace

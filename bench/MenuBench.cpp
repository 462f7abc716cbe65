// The skill bar and the upgrade menus on the main scene of a late-game save: hero level
// 100,000, the 40 party characters and both special characters at level 10,000, training 12 at
// 50, every training and support skill learnt. Opening the party panel (the footer tap with its
// full refresh of 42 rows, once with nothing changed and once after a training changed every
// row's attack), one party purchase with every row refreshed, and the per-frame refresh of each
// open menu and of the skill bar. A frame has 16 ms; each refresh is meant to stay under 0.1 ms.
#include <benchmark/benchmark.h>

#include <string_view>

#include "bench/support/LaunchedGame.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "menus/PartyMenu.h"
#include "menus/SupportMenu.h"
#include "menus/TopMenu.h"
#include "menus/TrainingMenu.h"
#include "persistence/DataManager.h"
#include "scenes/GameScene.h"

namespace {

bench::GameLaunch lateGameSave() {
    bench::GameLaunch launch;
    launch.save = [](DataManager& data) {
        data.saveData(CURR_TOWER_KEY, 2, true);
        data.saveData(CURR_TOP_FLOOR_KEY, 50, true);
        data.saveData(ALL_RD_TOP_FLOOR_KEY, 120, true);
        data.saveData(LAST_BOSS_KEY, 13, true);
        data.saveData(HERO_LEVEL_KEY, 100000, true);
        for (int i = 0; i < CHAR_COUNT; ++i) {
            data.saveData(indexedKey(CHAR_UNLOCKED_KEY, i).c_str(), true, true);
            data.saveData(indexedKey(CHAR_LEVEL_KEY, i).c_str(), 10000, true);
        }
        for (int j = 0; j < SP_CHAR_COUNT; ++j) {
            data.saveData(indexedKey(SP_CHAR_UNLOCKED_KEY, j).c_str(), true, true);
            data.saveData(indexedKey(SP_CHAR_LEVEL_KEY, j).c_str(), 10000, true);
        }
        for (int t = 0; t < TRAIN_COUNT; ++t) data.saveData(indexedKey(TRAIN_LEVEL_KEY, t).c_str(), t == 12 ? 50 : 3, true);
        for (int k = 0; k < SKILL_COUNT; ++k) data.saveData(indexedKey(SKILL_LEVEL_KEY, k).c_str(), 3, true);
    };
    return launch;
}

// The late-game main scene with coins beyond any price, built once per benchmark and taken down
// with it.
class LateGame : public bench::LaunchedGame {
public:
    LateGame() : bench::LaunchedGame(lateGameSave()) {
        if (!scene) return;
        game->coin = TrillionNumber(std::string_view(
            "9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"));
    }
    void open(int menu) {
        scene->menuBtnCallback(nullptr, menu);
        runFrames(30);
    }
    void close(int menu) {
        scene->closeBtnCallback(nullptr, menu);
        runFrames(30);
    }
};

void BM_OpenPartyPanel(benchmark::State& state) {
    const bool everyRowChanged = state.range(0) != 0;
    LateGame late;
    if (!late.startedFor(state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        late.close(GameScene::MENU_PARTY);
        if (everyRowChanged) {
            // A training raises every character's attack: every row has a new value to show.
            late.game->trainLevel[11] += 1;
            late.game->updateGameValue();
        }
        state.ResumeTiming();
        late.scene->menuBtnCallback(nullptr, GameScene::MENU_PARTY);
    }
}
BENCHMARK(BM_OpenPartyPanel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PartyPurchase(benchmark::State& state) {
    LateGame late;
    if (!late.startedFor(state)) return;
    late.open(GameScene::MENU_PARTY);
    PartyMenu* menu = late.scene->getPartyMenu();
    int i = 0;
    for (auto _ : state) {
        menu->upgradeChar(i);
        i = (i + 1) % CHAR_COUNT;
    }
}
BENCHMARK(BM_PartyPurchase)->Unit(benchmark::kMicrosecond);

// The per-frame refresh of an open menu, with the coins moving as the battle pays them.
template <class Refresh>
void refreshEachFrame(benchmark::State& state, int menu, Refresh refresh) {
    LateGame late;
    if (!late.startedFor(state)) return;
    if (menu >= 0) late.open(menu);
    const TrillionNumber pay(std::string_view("123456789"));
    for (auto _ : state) {
        late.game->coin += pay;
        refresh(late);
    }
}

void BM_PartyMenuFrame(benchmark::State& state) {
    refreshEachFrame(state, GameScene::MENU_PARTY, [](LateGame& late) { late.scene->getPartyMenu()->update(); });
}
BENCHMARK(BM_PartyMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_TrainingMenuFrame(benchmark::State& state) {
    refreshEachFrame(state, GameScene::MENU_TRAINING, [](LateGame& late) { late.scene->trainingMenu->update(); });
}
BENCHMARK(BM_TrainingMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_SupportMenuFrame(benchmark::State& state) {
    refreshEachFrame(state, GameScene::MENU_SUPPORT, [](LateGame& late) { late.scene->supportMenu->update(); });
}
BENCHMARK(BM_SupportMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_TopMenuFrame(benchmark::State& state) {
    refreshEachFrame(state, -1, [](LateGame& late) { late.scene->getTopMenu()->update(1.0f / 60); });
}
BENCHMARK(BM_TopMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// One frame of the whole main scene late in the game: tower 3 at its top floor with 1,000 units
// fighting across its 50 floors, the header, the skill bar, the footer with the party panel open
// and every pop-up built; the frame's update, the actions and the draw list, as the headless
// director runs them.
#include <benchmark/benchmark.h>

#include <string_view>

#include "battle/Army.h"
#include "battle/Battlefield.h"
#include "battle/Enemy.h"
#include "bench/support/LaunchedGame.h"
#include "core/SavedKeys.h"
#include "engine/ui/PageView.h"
#include "persistence/DataManager.h"
#include "scenes/GameScene.h"

namespace {

void BM_MainSceneFrame(benchmark::State& state) {
    const int unitCount = static_cast<int>(state.range(0));
    bench::GameLaunch launch;
    launch.save = [](DataManager& data) {
        data.saveData(CURR_TOWER_KEY, 2, true);  // 50 floors
        data.saveData(CURR_TOP_FLOOR_KEY, 50, true);
        data.saveData(ALL_RD_TOP_FLOOR_KEY, 120, true);
        data.saveData(LAST_BOSS_KEY, 13, true);
        data.saveData(HERO_LEVEL_KEY, 100, true);
    };
    bench::LaunchedGame launched(launch);
    if (!launched.startedFor(state)) return;
    GameScene* scene = launched.scene;
    Battlefield* field = scene->getBattlefield();
    for (int f = 1; f <= field->totalFloors(); ++f) {
        Enemy* m = field->enemyOfFloor(f);
        m->maxHp = TrillionNumber(std::string_view("100000000000000000000"));
        m->hp = m->maxHp;
        m->attkPower = TrillionNumber(1);
    }
    for (int i = 0; i < unitCount; ++i) {
        const int floor = i % field->totalFloors();
        Army* unit = i % 10 == 0 ? static_cast<Army*>(Hero::create(floor)) : Char::create(i % 40, floor);
        unit->hp = TrillionNumber(std::string_view("100000000000000000000"));
        field->pageView->addChild(unit, unit->isHero ? 10000 : 9000 + unit->kind);
        (unit->isHero ? field->heroes : field->chars).emplace_back(unit);
    }
    scene->getPageView()->setCurrentPageIndex(10);
    scene->menuBtnCallback(nullptr, GameScene::MENU_PARTY);
    launched.runFrames(120);

    for (auto _ : state) launched.runFrame();
    state.counters["units"] = static_cast<double>(field->heroes.size() + field->chars.size());
}
BENCHMARK(BM_MainSceneFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

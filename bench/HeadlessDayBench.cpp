// The headless run's speed, as `quenmoor --headless --autoplay --schedule ...` plays: the main
// scene with the autoplayer's turn before each frame and one frame in 600 drawn. Early in the
// game (tower 1, a fresh party) and late (tower 9 of the extension at floor 30, 1,000 units
// fighting across its floors against monsters out of reach, the hero count at its limit). "xRealTime" is game seconds played per second of the
// machine: the early game must make 1,000, the late one 100.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/Policies.h"
#include "battle/Army.h"
#include "battle/Battlefield.h"
#include "battle/Enemy.h"
#include "bench/support/LaunchedGame.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/scene/Director.h"
#include "engine/ui/PageView.h"
#include "persistence/DataManager.h"
#include "scenes/GameScene.h"

namespace {

constexpr int kDrawEvery = 600;  // as the headless host draws

void BM_HeadlessFrame(benchmark::State& state) {
    const bool late = state.range(0) != 0;
    bench::GameLaunch launch;
    launch.save = [late](DataManager& data) {
        if (!late) return;
        data.saveData(CURR_TOWER_KEY, 8, true);  // the extension's first tower, 50 floors
        data.saveData(LAST_TOWER_KEY, 7, true);
        data.saveData(CURR_TOP_FLOOR_KEY, 30, true);
        data.saveData(ALL_RD_TOP_FLOOR_KEY, 390, true);
        data.saveData(LAST_BOSS_KEY, 40, true);
        data.saveData(GAME_FINISHED_KEY, true, true);
        data.saveData(ENDING_WATCHED_KEY, true, true);
        data.saveData(CHECK_0413_UPDATE_KEY, true, true);
        data.saveData(HERO_LEVEL_KEY, 3000, true);
        data.saveData(CURR_COIN_KEY, std::string("123456789012345678901234567890123456789012345678"), true);
    };
    bench::LaunchedGame launched(launch);
    if (!launched.startedFor(state)) return;
    auto* director = engine::Director::getInstance();
    director->setDrawInterval(kDrawEvery);
    if (late) {
        Battlefield* field = launched.scene->getBattlefield();
        const std::string outOfReach = "1" + std::string(90, '0');
        for (int f = 1; f <= field->totalFloors(); ++f) {
            Enemy* m = field->enemyOfFloor(f);
            // Out of reach: the field stays as it is while it is timed.
            m->maxHp = TrillionNumber(std::string_view(outOfReach));
            m->hp = m->maxHp;
            m->attkPower = TrillionNumber(1);
        }
        const int heroes = launched.game->maxHero;
        for (int i = 0; i < 1000; ++i) {
            const int floor = i % field->totalFloors();
            const bool hero = i < heroes;
            Army* unit = hero ? static_cast<Army*>(Hero::create(floor)) : Char::create(i % 40, floor);
            unit->hp = TrillionNumber(std::string_view("100000000000000000000000000000000000000000000"));
            field->pageView->addChild(unit, unit->isHero ? 10000 : 9000 + unit->kind);
            (unit->isHero ? field->heroes : field->chars).emplace_back(unit);
        }
    }
    // Late, every policy but the reset: this save would reset at once and leave the field.
    autoplay::PolicyList policies;
    for (auto& policy : autoplay::makePolicies())
        if (!late || policy->name() != "reset") policies.push_back(std::move(policy));
    auto player = std::make_shared<autoplay::Autoplayer>(std::move(policies));
    for (int i = 0; i < 600; ++i) {
        player->frame(bench::LaunchedGame::kFrame);
        launched.runFrame();
    }
    for (auto _ : state) {
        player->frame(bench::LaunchedGame::kFrame);
        launched.runFrame();
        launched.clock->advance(bench::LaunchedGame::kFrame);
    }
    state.counters["xRealTime"] =
        benchmark::Counter(bench::LaunchedGame::kFrame, benchmark::Counter::kIsIterationInvariantRate);
    // The scene the run ends on (a clear may have brought a new main scene).
    if (auto* scene = dynamic_cast<GameScene*>(director->getRunningScene()))
        state.counters["units"] =
            static_cast<double>(scene->getBattlefield()->heroes.size() + scene->getBattlefield()->chars.size());
}
BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

// One frame of the whole main scene late in the game: tower 3 at its top floor with 1,000 units
// fighting across its 50 floors, the header, the skill bar, the footer with the party panel open
// and every pop-up built; the frame's update, the actions and the draw list, as the headless
// director runs them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

#include "battle/Army.h"
#include "battle/Battlefield.h"
#include "battle/Enemy.h"
#include "core/Game.h"
#include "core/GameApplication.h"
#include "core/SavedKeys.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/PageView.h"
#include "persistence/DataManager.h"
#include "scenes/GameScene.h"

namespace {

void BM_MainSceneFrame(benchmark::State& state) {
    const int unitCount = static_cast<int>(state.range(0));
    engine::Director::resetInstance();
    engine::Director::getInstance()->setFrameSize({450, 800});
    auto previousStore = engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
    auto clock = std::make_shared<engine::ManualClock>(1.8e9);
    auto previousClock = engine::Clock::install(clock);
    DataManager::resetInstance();
    Game::resetInstance();
    DataManager& data = *DataManager::getInstance();
    data.saveData(TUTOR_FINISHED_KEY, true, true);
    data.saveData(OPENING_FINISHED_KEY, true, true);
    data.saveData(CURR_TOWER_KEY, 2, true);  // 50 floors
    data.saveData(CURR_TOP_FLOOR_KEY, 50, true);
    data.saveData(ALL_RD_TOP_FLOOR_KEY, 120, true);
    data.saveData(LAST_BOSS_KEY, 13, true);
    data.saveData(HERO_LEVEL_KEY, 100, true);
    engine::Random::seed(7);

    GameApplication app;
    app.applicationDidFinishLaunching();
    auto* director = engine::Director::getInstance();
    // The main scene at once, in place of the splash's three seconds and its fade.
    director->replaceScene(GameScene::create());
    GameScene* scene = nullptr;
    for (int i = 0; i < 5 && !scene; ++i) {
        director->mainLoop(0);
        scene = dynamic_cast<GameScene*>(director->getRunningScene());
    }
    if (!scene) {
        state.SkipWithError("the main scene did not start");
        return;
    }
    for (int i = 0; i < 70; ++i) director->mainLoop(1.0f / 60);  // the start-up fade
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
    for (int i = 0; i < 120; ++i) director->mainLoop(1.0f / 60);

    for (auto _ : state) director->mainLoop(1.0f / 60);
    state.counters["units"] = static_cast<double>(field->heroes.size() + field->chars.size());

    engine::Director::resetInstance();
    Game::resetInstance();
    DataManager::resetInstance();
    engine::Clock::install(previousClock);
    engine::SettingsStore::installShared(std::move(previousStore));
}
BENCHMARK(BM_MainSceneFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

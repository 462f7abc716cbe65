// One battle frame (the battlefield's update inside the scene's frame, with the actions, the
// scheduler and the headless draw walk of the director) with 200 and with 1,000 units fighting
// across the 50 floors of the third tower, whose 50 monsters stand and hit back without falling;
// their attack sounds play through the audio manager on the silent backend.
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/Army.h"
#include "battle/Battlefield.h"
#include "battle/Enemy.h"
#include "core/Game.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/PageView.h"
#include "persistence/DataManager.h"
#include "platform/AudioManager.h"
#include "support/BattleTestScene.h"

namespace {

void BM_BattleFrame(benchmark::State& state) {
    const int unitCount = static_cast<int>(state.range(0));
    engine::Director::resetInstance();
    auto previousStore = engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
    DataManager::resetInstance();
    Game::resetInstance();
    // The units' sounds play through the audio manager with the game's catalogue.
    engine::AudioEngine::reset();
    AudioManager::resetInstance();
    AudioManager::getInstance()->loadConfigFile("config/config_sound.json");
    Game* game = Game::getInstance();
    game->tutorFinished = true;
    game->curTower = 2;  // 50 floors
    game->curTopFloor = 50;
    game->allRdTopFloor = 1;
    game->birthFloor = 1;
    game->heroLevel = 100;
    for (bool& f : game->firstClearStage) f = true;
    engine::Random::seed(7);
    auto* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    director->mainLoop(0);
    game->updateGameValue();
    auto* scene = BattleTestScene::create();
    director->replaceScene(scene);
    director->mainLoop(0);
    Battlefield* field = scene->getBattlefield();
    for (int f = 1; f <= field->totalFloors(); ++f) {
        Enemy* m = field->enemyOfFloor(f);
        m->maxHp = TrillionNumber(std::string_view("100000000000000000000"));
        m->hp = m->maxHp;
        m->attkPower = TrillionNumber(1);
    }
    game->updateGameValue();
    for (int i = 0; i < unitCount; ++i) {
        const int floor = i % field->totalFloors();
        Army* unit = i % 10 == 0 ? static_cast<Army*>(Hero::create(floor)) : Char::create(i % 40, floor);
        unit->hp = TrillionNumber(std::string_view("100000000000000000000"));
        field->pageView->addChild(unit, unit->isHero ? 10000 : 9000 + unit->kind);
        (unit->isHero ? field->heroes : field->chars).emplace_back(unit);
    }
    scene->getPageView()->setCurrentPageIndex(10);
    // Let the field settle into its rhythm of walking and attacking.
    for (int i = 0; i < 120; ++i) director->mainLoop(1.0f / 60);

    for (auto _ : state) director->mainLoop(1.0f / 60);
    state.counters["units"] = static_cast<double>(field->heroes.size() + field->chars.size());
    state.counters["monsters"] = field->totalFloors();
    state.counters["sfxStarted"] = static_cast<double>(AudioManager::getInstance()->getSfxStartedCount());

    engine::Director::resetInstance();
    AudioManager::resetInstance();
    engine::AudioEngine::reset();
    Game::resetInstance();
    DataManager::resetInstance();
    engine::SettingsStore::installShared(std::move(previousStore));
}
BENCHMARK(BM_BattleFrame)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

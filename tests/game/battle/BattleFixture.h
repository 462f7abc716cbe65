// The fixture of the battle's tests: a fresh director, an in-memory save, a manual clock, a
// fresh game whose tutorial is finished in tower 0, a seeded generator, and the battle scene
// with the real sprite sheets. Helpers tap the battlefield at points of its own space and run
// frames of 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "battle/Army.h"
#include "battle/Battlefield.h"
#include "battle/Enemy.h"
#include "core/Game.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/PageView.h"
#include "persistence/DataManager.h"
#include "platform/AudioManager.h"
#include "support/BattleTestScene.h"
#include "support/EngineFixture.h"

class BattleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        previousStore = engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
        previousClock = engine::Clock::install(clock);
        DataManager::resetInstance();
        Game::resetInstance();
        // The battle's sounds play through the manager and its catalogue, as in the game.
        AudioManager::resetInstance();
        AudioManager::getInstance()->loadConfigFile("config/config_sound.json");
        game = Game::getInstance();
        game->tutorFinished = true;
        game->tutorIndex = 30;
        game->curTower = 0;
        game->birthFloor = 1;
        game->curTopFloor = 1;
        game->allRdTopFloor = 1;
        game->lastBoss = 1;
        game->heroLevel = 1;
        for (bool& f : game->firstClearStage) f = true;
        game->updateGameValue();
        engine::Random::seed(12345);
    }
    void TearDown() override {
        battleScene = nullptr;
        AudioManager::resetInstance();
        Game::resetInstance();
        DataManager::resetInstance();
        EngineTest::TearDown();
        engine::Clock::install(previousClock);
        engine::SettingsStore::installShared(std::move(previousStore));
    }

    // Builds the battle scene over the game as it stands and makes it the running scene.
    void startBattle() {
        game->updateGameValue();
        battleScene = BattleTestScene::create();
        ASSERT_NE(battleScene, nullptr);
        director->replaceScene(battleScene);
        director->mainLoop(0);
        field = battleScene->getBattlefield();
        pages = battleScene->getPageView();
    }
    void runSeconds(float seconds, float dt = 1.0f / 60) {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) director->mainLoop(dt);
    }
    // A touch at a point of the battlefield's own space; `release` lifts it again.
    bool touchDown(float x, float y) {
        return director->getEventDispatcher()->dispatchTouchBegan(kTouchId, field->convertToWorldSpace({x, y}));
    }
    void touchUp(float x, float y) {
        director->getEventDispatcher()->dispatchTouchEnded(kTouchId, field->convertToWorldSpace({x, y}));
    }
    bool tap(float x, float y) {
        const bool claimed = touchDown(x, y);
        touchUp(x, y);
        return claimed;
    }
    // A tap in the hero band of page p.
    bool tapPage(int p, float y = 70) { return tap(Game::SCREEN_SIZE.width * static_cast<float>(p) + 320, y); }
    Enemy* monster(int floor) { return field->enemyOfFloor(floor); }
    // Kills the monster of a floor through a blow of the hero.
    void killFloor(int floor) {
        Enemy* m = monster(floor);
        m->hurt(m->getHp());
    }

    // A seed after which draw number `nth` (from 0) of the generator, taken mod `modulus`, is
    // `wanted`: the way to put one chosen roll under a chance.
    static uint32_t seedForDraw(int nth, int modulus, int wanted) {
        for (uint32_t s = 1;; ++s) {
            engine::Random::seed(s);
            for (int i = 0; i < nth; ++i) engine::Random::next();
            if (engine::Random::next() % modulus == wanted) return s;
        }
    }

    static constexpr int kTouchId = 5;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(1.8e9);
    std::shared_ptr<engine::Clock> previousClock;
    std::unique_ptr<engine::SettingsStore> previousStore;
    Game* game = nullptr;
    BattleTestScene* battleScene = nullptr;
    Battlefield* field = nullptr;
    engine::PageView* pages = nullptr;
};

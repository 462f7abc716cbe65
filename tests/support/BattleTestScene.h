// A plain scene that hosts the tower battle the way the main scene does, for the battle's tests
// and benchmarks: the sprite sheets as the splash scene loads them, the page view of floors hung
// under the header's place, the battlefield in the page view's content, and the battle-started
// flag set. It stands in for the main scene's services (tutorial, stories, notices, scroll hold)
// with a recording stand-in, saves the continuously changing values every 10 seconds, and once a
// boss has been tapped (the game-clear flag) it stops the swiping and waits, as the clear flow
// takes over from there.
#pragma once

#include "battle/GameSceneHooks.h"
#include "engine/scene/Scene.h"

class Battlefield;
class Game;
namespace engine {
class PageView;
}

class BattleTestScene : public engine::Scene {
public:
    static BattleTestScene* create();
    bool init() override;
    void update(float dt) override;

    Battlefield* getBattlefield() const { return battlefield; }
    engine::PageView* getPageView() const { return pageView; }
    RecordingSceneHooks& hooks() { return sceneHooks; }

private:
    Game* game = nullptr;
    engine::PageView* pageView = nullptr;
    Battlefield* battlefield = nullptr;
    RecordingSceneHooks sceneHooks;
    float autoSaveTimer = 0;
    float scrollHoldTimer = 0;
};

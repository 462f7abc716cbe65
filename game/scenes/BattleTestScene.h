// A plain scene that hosts the tower battle the way the main scene will: the sprite sheets as
// the splash scene loads them, the page view of floors hung under the header's place, the
// battlefield in the page view's content, and the battle-started flag set. It stands in for the
// main scene's services (tutorial, stories, notices, scroll hold) with a recording stand-in, saves
// the continuously changing values every 10 seconds, and once a boss has been tapped (the
// game-clear flag) it stops the swiping and waits, as the clear flow takes over from there.
#pragma once

#include <memory>

#include "battle/GameSceneHooks.h"
#include "engine/scene/Scene.h"

class Battlefield;
class Game;
namespace engine {
class Application;
class PageView;
}

class BattleTestScene : public engine::Scene {
public:
    static BattleTestScene* create();
    bool init() override;
    void update(float dt) override;

    // Loads the sheets the splash scene loads (the phone's or the tablet's backgrounds, the
    // common sheets, the language sheets); sheets already loaded are not read again.
    static void loadBattleSheets();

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

// The application the hosts can start to play the battle on its own: the game's launch, then
// the battle scene in place of the title flow, with an autoplayer that taps the hero band of
// the page in view and finishes a boss that waits for its tap.
std::unique_ptr<engine::Application> createBattleApplication();

// BattleTestScene: construction · the frame.
#include "support/BattleTestScene.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "battle/Battlefield.h"
#include "core/Game.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/PageView.h"
#include "platform/CommonFunction.h"
#include "platform/LocaleManager.h"
#include "scenes/SplashScene.h"

// A scene whose init fails is released at once and null returned; otherwise the autorelease pool
// holds it until a caller retains it.
BattleTestScene* BattleTestScene::create() {
    auto* s = new BattleTestScene();
    if (s->init()) {
        s->autorelease();
        return s;
    }
    s->release();
    return nullptr;
}

bool BattleTestScene::init() {
    if (!Scene::init()) return false;
    game = Game::getInstance();
    // The sheets must be loaded before the background and the battlefield ask for sprites by frame
    // name.
    SplashScene::loadSheets();
    // The run-time flags start clear, as the main scene leaves them.
    game->gameClear = false;
    game->gameResetting = false;
    game->battleStarted = false;

    char background[32];
    // Tower 0 gives bg_01.png, and 11 or more gives bg_12.png, so the name stays within twelve
    // pictures.
    std::snprintf(background, sizeof background, "bg_%02d.png", std::clamp(game->curTower, 0, 11) + 1);
    // Made only to measure the picture's height; it is never added to the scene.
    auto* probe = engine::Sprite::createWithSpriteFrameName(background);
    const float height = probe->getContentSize().height;

    pageView = engine::PageView::create();
    pageView->setContentSize({Game::SCREEN_SAFE_WIDTH, height});
    pageView->setAnchorPoint({0.5f, 1});
    pageView->setPosition(Game::SCREEN_CENTER.x, Game::SCREEN_SAFE_TOP - 100);
    addChild(pageView, 0);

    battlefield = Battlefield::create(&sceneHooks, pageView);
    if (!battlefield) return false;
    pageView->addChild(battlefield);
    game->battleStarted = true;
    scheduleUpdate();
    return true;
}

void BattleTestScene::update(float dt) {
    // Saving is timed before the early return, so it goes on while the battle stands still.
    autoSaveTimer += dt;
    if (autoSaveTimer > 10) {
        game->autoSave();
        autoSaveTimer = 0;
    }
    if (game->videoPlaying || game->gameResetting || !game->battleStarted) return;
    // Once the tower is cleared the clear flow owns the view: no more swiping.
    if (game->gameClear) pageView->setTouchEnabled(false);
    if (sceneHooks.scrollHold) {
        // A hold lasts three seconds of running battle; frames that returned above do not count.
        scrollHoldTimer += dt;
        if (scrollHoldTimer >= 3) {
            sceneHooks.scrollHold = false;
            scrollHoldTimer = 0;
        }
    }
    battlefield->update(dt);
}

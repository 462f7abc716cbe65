#include "scenes/SplashScene.h"

#include "core/CallTrace.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "platform/ConsentManager.h"
#include "scenes/GameScene.h"

SplashScene* SplashScene::create() { return engine::createAutoreleased<SplashScene>(); }

bool SplashScene::init() {
    if (!engine::Scene::init()) return false;
    traceCall("SplashScene::create");
    setName("SplashScene");
    loadSheets();
    return true;
}

void SplashScene::onEnter() {
    engine::Scene::onEnter();
    ConsentManager::getInstance()->checkConsentAtLaunch();
    // The main scene is built on the first frame, over the game as the launch left it.
    scheduleOnce([](float) { engine::Director::getInstance()->replaceScene(GameScene::create()); }, 0, "start");
}

void SplashScene::loadSheets() {
    // Pictures outside the sheets ("black.png") live in the artworks folder.
    engine::FileUtils::getInstance()->addSearchPath("artworks");
    auto* cache = engine::SpriteFrameCache::getInstance();
    for (const std::string& sheet : GameScene::sheetsShown()) cache->addSpriteFramesWithFile(sheet);
}

#include "scenes/SplashScene.h"

#include "core/CallTrace.h"
#include "platform/ConsentManager.h"

SplashScene* SplashScene::create() { return engine::createAutoreleased<SplashScene>(); }

bool SplashScene::init() {
    if (!engine::Scene::init()) return false;
    traceCall("SplashScene::create");
    return true;
}

void SplashScene::onEnter() {
    engine::Scene::onEnter();
    ConsentManager::getInstance()->checkConsentAtLaunch();
}

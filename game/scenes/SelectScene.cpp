#include "scenes/SelectScene.h"

#include "core/CallTrace.h"
#include "engine/scene/Director.h"
#include "scenes/GameScene.h"

SelectScene* SelectScene::create() { return engine::createAutoreleased<SelectScene>(); }

bool SelectScene::init() {
    if (!Scene::init()) return false;
    traceCall("SelectScene::create");
    setName("SelectScene");
    return true;
}

void SelectScene::onEnter() {
    Scene::onEnter();
    // On the first frame: the tower's new main scene is built over the state as it stands then.
    scheduleOnce([](float) { engine::Director::getInstance()->replaceScene(GameScene::create()); }, 0, "next");
}

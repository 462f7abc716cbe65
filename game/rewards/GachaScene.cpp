#include "rewards/GachaScene.h"

#include "core/Game.h"
#include "core/SetUpNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace engine;

GachaScene* GachaScene::create(GameScene* scene) { return createAndSetUp<GachaScene>(scene); }

bool GachaScene::setup(GameScene* owner) {
    scene = owner;
    setName("gachaPage");
    // The page covers the battle view, which lies above its origin.
    auto* floor = Sprite::createWithSpriteFrameName("bg_01.png");
    floor->setAnchorPoint({0.5f, 0});
    floor->setColor(Color3B(120, 90, 160));
    addChild(floor, 0);
    setContentSize(floor->getContentSize());
    return true;
}

void GachaScene::enterGachaScene() { Game::getInstance()->gachaBusy = false; }

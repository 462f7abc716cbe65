// GameScene, between one stretch of play and the next: the clear panel · the reset confirmation
// · the rest panel · the notices shown once at start-up. This version hosts the panels as plain
// panels; the clear flow, the reset, the rest timer and the notices arrive with the tower clear.
#include "core/Game.h"
#include "scenes/GameScene.h"
#include "ui/ClearNode.h"
#include "ui/ResetNode.h"
#include "ui/RestNode.h"

void GameScene::setupClearNode() {
    if (!game->tutorFinished || clearNode) return;
    clearNode = ClearNode::create(this);
    clearNode->setPosition(Game::SCREEN_CENTER);
    addChild(clearNode, 10000);
}

void GameScene::setupResetNode() {
    if (!resetNode) {
        resetNode = ResetNode::create();
        resetNode->setPosition(Game::SCREEN_CENTER);
        addChild(resetNode, 10000);
        return;
    }
    resetNode->show();
}

void GameScene::setupRestNode() {
    restNode = RestNode::create();
    restNode->setPosition(Game::SCREEN_CENTER);
    addChild(restNode, 30000);
}

void GameScene::showRestNode() { restNode->show(); }

void GameScene::interruptBtnCallback(engine::Ref*) {
    restInterrupted = true;
    restTimer = 0;
}

bool GameScene::isRestShowing() const { return restNode && restNode->isVisible(); }

void GameScene::updateRest(float) {}

void GameScene::checkNeedShowGameFinishedPopup() {}

void GameScene::checkNeedShowTower9popup() {}

// GameScene, the tutorial's steps. This version has no steps: the tutorial arrives with its own
// notices, pointer and stories.
#include "scenes/GameScene.h"

void GameScene::setupTutorNode() { tutorReady = true; }

void GameScene::nextTutorStep() {}

void GameScene::hideTutorNoti() {}

void GameScene::hideTutorHand() {}

bool GameScene::isTutorPointerVisible() const { return false; }

void GameScene::checkTutorStep16() {}

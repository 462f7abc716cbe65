// GameScene, the daily offers: the log-in bonus, the trade button's offer and the review
// request. This version hosts the log-in bonus pop-up; when each is offered arrives with the
// log-in bonus, the trade and the review.
#include "rewards/LoginBonusNode.h"
#include "scenes/GameScene.h"

void GameScene::updateOffers(float) {}

void GameScene::showLoginNode() {
    if (!loginBonusNode->isVisible()) loginBonusNode->show();
}

void GameScene::checkReview() {}

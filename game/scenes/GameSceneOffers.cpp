// GameScene, the daily offers: the new date while playing · the log-in bonus and the trade
// button's offer · the review request.
#include "ads/AdsManager.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "persistence/DataManager.h"
#include "rewards/LoginBonusNode.h"
#include "rewards/ReviewNode.h"
#include "rewards/TradeNode.h"
#include "scenes/GameScene.h"

// The first tower's floor from which a player is asked for a review.
static constexpr int kReviewFloor = 21;

void GameScene::updateOffers(float dt) {
    // Midnight also passes while the game is played, not only while it is away: the test that
    // launching and coming back make is repeated now and then.
    dateCheckTimer += dt;
    if (dateCheckTimer >= kDateCheckSeconds) {
        dateCheckTimer = 0;
        if (game->getDateTxt() > game->loginDate) game->dailyLogin();
    }
    if (!game->loginBonusReceived) showLoginNode();
    if (!game->tradeCoinTraded && !tradeNode->isVisible() && (game->resetCount >= 1 || game->curTower >= 1))
        showTradeBtn();
}

void GameScene::showLoginNode() {
    if (!loginBonusNode->isVisible()) loginBonusNode->show();
}

void GameScene::checkReview() {
    const bool due = AdsManager::getInstance()->hasDialogAds() && !game->reviewPopup && !game->rated &&
                     game->curTower == 0 && game->curTopFloor >= kReviewFloor;
    if (!due) return;
    // Saved before it shows: the request is made once, even if the game stops right now.
    game->reviewPopup = true;
    DataManager::getInstance()->saveData(REVIEW_POPUP_KEY, true, true);
    reviewNode = ReviewNode::create();
    reviewNode->setPosition(Game::SCREEN_CENTER);
    addChild(reviewNode, 10100);
    reviewNode->setVisible(true);
    reviewNode->show(ReviewNode::MAIN);
}

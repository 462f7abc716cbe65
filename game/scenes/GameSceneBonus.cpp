// GameScene, bonus buttons: the video button · the trade button · the cross promotion · sharing.
// This version places the two buttons and starts the battle at the end of the start-up fade;
// when each button shows, the cross promotion and the share arrive with the videos and the
// trade.
#include "core/Game.h"
#include "engine/action/Action.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "rewards/TradeNode.h"
#include "scenes/GameScene.h"
#include "ui/SmartButton.h"

using namespace engine;

void GameScene::setupBonusButtons() {
    movieButton = SmartButton::create("alert_movie.png", "", "", Widget::TextureResType::Plist);
    movieButton->setName("movieButton");
    movieButton->setAnchorPoint({0, 1});
    movieButton->setPosition(10, Game::SCREEN_SAFE_TOP - 35 + movieButton->getContentSize().height);
    movieButton->setVisible(false);
    movieButton->addClickEventListener([this](Ref* sender) { movieBtnCallback(sender); });
    addChild(movieButton, 3);

    tradeButton = Node::create();
    tradeButton->setName("tradeButton");
    tradeButton->setPosition(-80, Game::SCREEN_SAFE_TOP - 150);
    tradeButton->setVisible(false);
    addChild(tradeButton, 3);
    tradeSprite = Sprite::createWithSpriteFrameName("bonus_04.png");
    tradeSprite->setPosition(10, 10);
    tradeButton->addChild(tradeSprite, 10);
    auto* tap = SmartButton::create("bonus_00.png", "", "", Widget::TextureResType::Plist);
    tap->getRendererNormal()->setOpacity(0);
    tap->setPosition(tradeSprite->getContentSize().width / 2, tradeSprite->getContentSize().height / 2);
    tap->addClickEventListener([this](Ref* sender) { tradeBtnCallback(sender); });
    tradeSprite->addChild(tap);
}

void GameScene::updateMovieButton(float) {}

void GameScene::showMovieBtn() {}

void GameScene::movieBtnAnimate() {}

void GameScene::movieBtnCallback(Ref*) {}

void GameScene::showTradeBtn() {}

void GameScene::tradeBtnAnimate() {}

void GameScene::tradeBtnCallback(Ref*) { tradeNode->show(); }

void GameScene::tradeNoCallback() {}

void GameScene::tradeHideCallback() {}

void GameScene::checkCanShowCrossPromotion() {
    // While a story is watched the battle does not start in this scene.
    if (game->watchingStory) return;
    game->battleStarted = true;
    game->crossPromotionShown = true;
}

void GameScene::shareBtnCallback() {}

void GameScene::shareCallback(bool, const std::string&) { sharing = false; }

void GameScene::onSocialShareSuccess() {}

void GameScene::onSocialShareFailed() {}

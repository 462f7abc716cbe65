// GameScene, bonus buttons: the video button · the trade button · the cross promotion · sharing.
// The trade button hops in and circles while the day's trade is open. This version places the
// video button and starts the battle at the end of the start-up fade; when the video button
// shows, the cross promotion and the share arrive with the videos.
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/render/Animation.h"
#include "engine/scene/Sprite.h"
#include "persistence/DataManager.h"
#include "rewards/TradeNode.h"
#include "scenes/GameScene.h"
#include "ui/ClickSound.h"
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
    tradeButton->setName("tradeHolder");
    tradeButton->setPosition(tradeButtonHome());
    tradeButton->setVisible(false);
    addChild(tradeButton, 3);
    tradeSprite = Sprite::createWithSpriteFrameName("bonus_04.png");
    tradeSprite->setPosition(10, 10);
    tradeButton->addChild(tradeSprite, 10);
    auto* tap = SmartButton::create("bonus_00.png", "", "", Widget::TextureResType::Plist);
    tap->setName("tradeButton");
    tap->getRendererNormal()->setOpacity(0);
    tap->setPosition(tradeSprite->getContentSize().width / 2, tradeSprite->getContentSize().height / 2);
    tap->addClickEventListener([this](Ref* sender) { tradeBtnCallback(sender); });
    tradeSprite->addChild(tap);
}

void GameScene::updateMovieButton(float) {}

void GameScene::showMovieBtn() {}

void GameScene::movieBtnAnimate() {}

void GameScene::movieBtnCallback(Ref*) {}

// --- The trade button ----------------------------------------------------------------------------

Vec2 GameScene::tradeButtonHome() { return {-80, Game::SCREEN_SAFE_TOP - 150}; }

void GameScene::showTradeBtn() {
    if (tradeButton->isVisible()) return;
    // From its place off the left edge, whatever an earlier offer of this scene left behind.
    tradeButton->stopAllActions();
    tradeSprite->stopAllActions();
    tradeButton->setPosition(tradeButtonHome());
    tradeButton->setRotation(0);
    tradeSprite->setRotation(0);
    tradeSprite->setOpacity(255);
    tradeSprite->setVisible(true);
    tradeButton->setVisible(true);
    // Two hops in, one down and one up, then it circles where it landed.
    tradeButton->runAction(Sequence::create(JumpBy::create(4, {160, 0}, -30, 1), JumpBy::create(4, {160, 0}, 30, 1),
                                            CallFunc::create([this] { tradeBtnAnimate(); })));
}

void GameScene::tradeBtnAnimate() {
    auto* frames = Animation::createWithNumberedFrames("bonus_%02d.png", 6, 0.4f);
    tradeSprite->stopAllActions();
    tradeSprite->runAction(RepeatForever::create(Animate::create(frames)));
    // The holder turns one way and the picture the other: it circles and stays upright.
    tradeButton->runAction(RepeatForever::create(RotateBy::create(3, 360)));
    tradeSprite->runAction(RepeatForever::create(RotateBy::create(3, -360)));
}

void GameScene::tradeBtnCallback(Ref*) {
    // Once the offer is open, or the picture is going, a further tap does nothing.
    if (tradeNode->isVisible() || tradeSprite->getActionByTag(kTradeFadeTag)) return;
    playClickSound();
    tradeSprite->stopActionByTag(kTradeFadeTag);
    tradeSprite->runAction(Sequence::create(FadeOut::create(0.5f), Hide::create()))->setTag(kTradeFadeTag);
    tradeNode->show();
}

void GameScene::tradeNoCallback() {
    // Put off: the picture comes back and the offer stays open for the day.
    tradeButton->setVisible(true);
    tradeSprite->stopActionByTag(kTradeFadeTag);
    tradeSprite->setVisible(true);
    tradeSprite->runAction(FadeIn::create(0.5f))->setTag(kTradeFadeTag);
}

void GameScene::tradeHideCallback() {
    game->tradeCoinTraded = true;
    DataManager::getInstance()->saveData(TRADE_COIN_TRADED_KEY, true, true);
    tradeSprite->stopActionByTag(kTradeFadeTag);
    tradeSprite->setOpacity(255);
    // The holder goes too, so that the next date's offer can bring the button in again.
    tradeSprite->runAction(Sequence::create(FadeOut::create(0.5f), Hide::create(), CallFunc::create([this] {
                               tradeButton->stopAllActions();
                               tradeButton->setVisible(false);
                           })))
        ->setTag(kTradeFadeTag);
}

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

// GameScene, bonus buttons: the video button · the trade button · the cross promotion · sharing ·
// the welcome-back panel's turn · a video reward left unpaid by an ended process. The trade
// button hops in and circles while the day's trade is open.
#include <cstdint>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/MovieNode.h"
#include "ads/MovieSleepCoin.h"
#include "ads/VideoRewards.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/TextFormat.h"
#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/platform/Application.h"
#include "engine/render/Animation.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Sprite.h"
#include "persistence/DataManager.h"
#include "platform/CommonFunction.h"
#include "platform/LocaleManager.h"
#include "platform/WebService.h"
#include "rewards/GachaScene.h"
#include "rewards/LoginBonusNode.h"
#include "rewards/TradeNode.h"
#include "scenes/GameScene.h"
#include "ui/ClearNode.h"
#include "ui/ClickSound.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace {

// The video button comes back this long after it was last tapped (the first time sooner).
constexpr int64_t kFirstMovieWait = 180;
constexpr int64_t kMovieWait = 420;
// Before its first appearance the button also waits this much time in the battle.
constexpr float kFirstMovieBattleSeconds = 180;
// The main scene waits this long for a cross promotion that has not shown, then starts.
constexpr float kCrossPromotionPatience = 5;
constexpr char kCrossPromotionPackage[] = "com.tallowbrook.quenmoor";
constexpr char kShareFile[] = "screenshot.png";

// The cross promotion's language: the device's, as the service names it.
std::string crossPromotionLanguage() {
    const auto* app = engine::Application::getInstance();
    switch (app ? app->getCurrentLanguage() : engine::LanguageType::English) {
        case engine::LanguageType::Japanese: return "ja";
        case engine::LanguageType::ChineseSimplified: return "cn";
        case engine::LanguageType::ChineseTraditional: return "tw";
        default: return "en";
    }
}

int randomBelow(int n) { return static_cast<int>(static_cast<uint32_t>(Random::next()) % static_cast<uint32_t>(n)); }

}  // namespace

// --- The buttons ---------------------------------------------------------------------------------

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

    // A reward a video earned before the game last stopped is paid once the scene runs.
    scheduleOnce([this](float) { payPendingVideoReward(); }, 0, "pendingVideoReward");
}

// --- The video button ----------------------------------------------------------------------------

void GameScene::updateMovieButton(float dt) {
    const int64_t now = Clock::get().now();
    const int64_t wait = game->firstTimeMovieBtn ? kFirstMovieWait : kMovieWait;
    // A last video ahead of the clock (the device's clock was set back since) starts the wait
    // again from now, so the button never waits longer than its wait, however far back.
    if (game->lastMovieAdsTime > now) {
        game->lastMovieAdsTime = now;
        DataManager::getInstance()->saveData(LAST_MOVIE_ADS_TIME_KEY, std::to_string(now), true);
    }
    // Not while a tower's clear is under way either: its panel could not be watched then (the
    // watch waits out a boss's defeat), and the tap would cost the player the wait.
    if (now - game->lastMovieAdsTime <= wait || movieButton->isVisible() || !game->tutorFinished ||
        !game->battleStarted || game->gameClear)
        return;
    if (game->firstTimeMovieBtn) {
        movieTimer += dt;
        if (movieTimer < kFirstMovieBattleSeconds) return;
    }
    showMovieBtn();
}

void GameScene::showMovieBtn() {
    // It rests just under the header, and slides down into place from right above it.
    const float height = movieButton->getContentSize().height;
    const Vec2 above(10, Game::SCREEN_SAFE_TOP - 35 + height);
    movieButton->stopAllActions();
    movieButton->setRotation(0);
    movieButton->setPosition(above);
    movieButton->setVisible(true);
    movieButton->setTouchEnabled(true);
    movieButton->runAction(Sequence::create(EaseBackOut::create(MoveTo::create(1.0f, above - Vec2(0, height))),
                                            CallFunc::create([this] { movieBtnAnimate(); })));
}

void GameScene::movieBtnAnimate() {
    movieButton->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(2.0f), RotateBy::create(0.3f, 5), EaseCubicOut::create(RotateBy::create(0.5f, -10)),
                         EaseIn::create(RotateBy::create(0.3f, 5), 1.5f))));
}

void GameScene::movieBtnCallback(Ref*) {
    if (gachaScene->isVisible()) return;
    game->videoButtonPressed = true;
    playClickSound();
    // One panel per appearance: the button takes no second tap on its way out.
    movieButton->setTouchEnabled(false);
    movieButton->stopAllActions();
    movieButton->setRotation(0);
    const Vec2 above(10, Game::SCREEN_SAFE_TOP - 35 + movieButton->getContentSize().height);
    movieButton->runAction(Sequence::create(EaseBackIn::create(MoveTo::create(0.5f, above)), Hide::create()));
    createMovieRewardNode(VideoRewards::KIND_COINS);
    auto* data = DataManager::getInstance();
    if (game->firstTimeMovieBtn) {
        game->firstTimeMovieBtn = false;
        data->saveData(FIRST_TIME_MOVIE_BTN_KEY, false, true);
    }
    // The next button comes 420 seconds after this tap, whether or not a video is watched.
    game->lastMovieAdsTime = Clock::get().now();
    data->saveData(LAST_MOVIE_ADS_TIME_KEY, std::to_string(game->lastMovieAdsTime), true);
}

// --- The welcome-back panel and an unpaid reward -------------------------------------------------

void GameScene::showSleepCoinIfDue() {
    // Its turn comes when nothing else is in front: no rest panel, no log-in bonus, no video
    // panel, no video.
    const bool loginBonusShowing = loginBonusNode && loginBonusNode->isVisible();
    if (game->sleepCoin > TrillionNumber() && !isRestShowing() && !loginBonusShowing && !movieSleepCoin->isVisible() &&
        !movieNode && !game->videoButtonPressed)
        movieSleepCoin->show();
}

void GameScene::payPendingVideoReward() {
    // A story or the tutorial has the screen first; the note waits for a later scene.
    if (game->watchingStory || !game->tutorFinished) return;
    const auto pending = VideoRewards::pending();
    if (!pending) return;
    if (pending->sleep) {
        movieSleepCoin->showResultNode(pending->amount, VideoRewards::Way::Video);
        return;
    }
    movieNode = MovieNode::create(pending->kind);
    movieNode->setPosition(Game::SCREEN_CENTER + Vec2(0, 50));
    addChild(movieNode, 10005);
    movieNode->showResultNode(pending->kind, true);
}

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

// --- The cross promotion -------------------------------------------------------------------------

void GameScene::checkCanShowCrossPromotion() {
    // While a story is watched the battle does not start in this scene.
    if (game->watchingStory) return;
    auto* ads = AdsManager::getInstance();
    if (game->crossPromotionShown || !game->tutorFinished || !ads->getHasDialogAds()) {
        game->battleStarted = true;
        game->crossPromotionShown = true;
        return;
    }
    std::string package = CommonFunction::getInstance()->getPackageName();
    if (package.empty()) package = kCrossPromotionPackage;
    const std::string url = WebService::url(
        "/ad/top/banner.php", {{"os", "Android"}, {"pn", package}, {"cat", "1"}, {"l", crossPromotionLanguage()}});
    if (!ads->createCrossPromotionAd(url)) {
        game->battleStarted = true;
        return;
    }
    // The battle starts when the pop-up is dismissed; when it cannot show, as soon as that is
    // known, and at the latest after a few seconds without it.
    float waited = 0;
    schedule(
        [this, waited](float dt) mutable {
            waited += dt;
            auto* manager = AdsManager::getInstance();
            switch (manager->getCrossPromotionState()) {
                case AdsManager::CrossPromotion::Shown:
                case AdsManager::CrossPromotion::Dismissed: unschedule("crossPromotionWait"); return;
                case AdsManager::CrossPromotion::Asking:
                    if (waited < kCrossPromotionPatience) return;
                    manager->cancelCrossPromotion();
                    manager->setCrossPromotionState(AdsManager::CrossPromotion::Failed);
                    break;
                default: break;
            }
            game->battleStarted = true;
            unschedule("crossPromotionWait");
        },
        "crossPromotionWait");
}

// --- Sharing -------------------------------------------------------------------------------------

void GameScene::shareBtnCallback() {
    if (!game->tutorFinished && game->tutorIndex < 10) return;
    playClickSound();
    if (sharing) return;
    sharing = true;
    // The scene stays alive until the capture has reported.
    retain();
    captureScreen(
        [this](bool success, const std::string& path) {
            shareCallback(success, path);
            release();
        },
        kShareFile);
}

void GameScene::shareCallback(bool success, const std::string& path) {
    // A capture that failed is given up; the button works again.
    if (!success) {
        sharing = false;
        return;
    }
    auto* locale = LocaleManager::getInstance();
    const std::string link = locale->getString("URL_SHARE_ANDROID");
    std::string description;
    if (game->gameClear) {
        // The boss just beaten: named by its society in the first eight towers, by its own name after.
        const bool firstTowers = game->curTower < 8;
        const std::string list = firstTowers ? "SOCIETY_NAME" : "CHAR_NAME";
        const std::string name = locale->getString(list, std::vector<int>{game->lastBoss - 1}, list);
        if (name == list) {
            description = locale->getString("TEXT_SHARE_DESC", std::vector<int>{randomBelow(3)});
        } else if (firstTowers) {
            description = fillText(locale->getString("TEXT_RESULT_SHARE_DESC", std::vector<int>{randomBelow(2)}), {name});
        } else {
            description = fillText(locale->getString("TEXT_NEW_RESULT_SHARE_DESC"), {name});
        }
    } else {
        description = locale->getString("TEXT_SHARE_DESC", std::vector<int>{randomBelow(3)});
    }
    const std::string text = locale->getString(description, description);
    auto* device = CommonFunction::getInstance();
    device->setGameShareInfo(text, link, locale->getString("TEXT_SHARE_HASHTAG"), path);
    device->showGameShare();
    sharing = false;
}

void GameScene::onSocialShareSuccess() {
    ++AdsManager::getInstance()->counts().shares;
    const TrillionNumber reward = game->calShareReward();
    if (reward == TrillionNumber()) return;
    auto* result = MovieNode::create(VideoRewards::KIND_COINS);
    result->setPosition(Game::SCREEN_CENTER + Vec2(0, 50));
    addChild(result, 10005);
    result->ShowResultNode(reward);
    if (game->gameClear && clearNode) clearNode->removeShareNoti();
}

void GameScene::onSocialShareFailed() {}

// GameScene, stories and the gacha page: the boss's story at start-up · album replays · the
// switch to and from the gacha page.
#include "ads/AdsManager.h"
#include "battle/Battlefield.h"
#include "core/CallTrace.h"
#include "core/EconomyTables.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/action/Action.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "menus/TopMenu.h"
#include "persistence/DataManager.h"
#include "platform/AudioManager.h"
#include "platform/SoundTables.h"
#include "rewards/GachaNode.h"
#include "rewards/GachaScene.h"
#include "scenes/GameScene.h"
#include "scenes/StoryScene.h"
#include "ui/ClickSound.h"
#include "ui/HeaderUI.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace {

constexpr char kGachaMusic[] = "sounds/BGM/NSF-190-17.mp3";

// A tower outside the table (a damaged save) plays no music.
void playStageMusic(const Game* game) {
    const std::string music = stageBgm(game->curTower);
    if (!music.empty()) AudioManager::getInstance()->playBgm(music, 0, 0);
}

}  // namespace

// --- Stories -------------------------------------------------------------------------------------

void GameScene::checkIsPlayingStory() {
    if (!game->watchingStory) return;
    setupStoryScene();
    // The battle waits for the story, whose end builds the next main scene.
    if (storyScene) game->battleStarted = false;
}

void GameScene::setupStoryScene() {
    storyScene = StoryScene::create(this, -1);
    if (!storyScene) {
        // The saved boss count names no story: nothing to watch, and the battle goes on.
        game->watchingStory = false;
        DataManager::getInstance()->saveData(WATCHING_STORY_KEY, false, true);
        return;
    }
    storyScene->setPosition(topMenu->getPosition() + Vec2(0, topMenu->getContentSize().height));
    addChild(storyScene, 11000);
    battlefield->setVisible(false);
    gachaScene->setVisible(false);
    heroCount->setVisible(false);
    header->hideTagLabel();
    gachaButton->setVisible(false);
    gachaButton->setLocalZOrder(11001);
    for (int i = 0; i < kMenuCount; ++i) {
        menuPanels[i]->setVisible(false);
        changeMenuIcon(i, false);
    }
    AdsManager::getInstance()->hideBanner(0);
    game->gachaBusy = true;
    fadeOverlay->stopAllActions();
    fadeOverlay->setOpacity(255);
    fadeOverlay->runAction(FadeOut::create(1.0f));
}

void GameScene::readySetupAlbumStoryScene(int story) {
    fadeOverlay->stopAllActions();
    fadeOverlay->runAction(Sequence::create(DelayTime::create(0.5f), FadeIn::create(0.5f),
                                            CallFunc::create([this, story] { setupAlbumStoryScene(story); }),
                                            FadeOut::create(1.0f)));
}

void GameScene::setupAlbumStoryScene(int story) {
    storyScene = StoryScene::create(this, story);
    if (!storyScene) {
        // A number with no story ends at once.
        albumStoryEnd();
        return;
    }
    storyScene->setPosition(topMenu->getPosition() + Vec2(0, topMenu->getContentSize().height));
    addChild(storyScene, 11000);
    game->gachaBusy = true;
}

void GameScene::albumStoryEnd() {
    traceCall("GameScene::albumStoryEnd");
    storyScene = nullptr;
    game->gachaBusy = false;
    playStageMusic(game);
    AudioManager::getInstance()->setSfx(true);
    fadeOverlay->stopAllActions();
    fadeOverlay->setOpacity(255);
    fadeOverlay->runAction(FadeOut::create(1.0f));
}

// --- The gacha page ------------------------------------------------------------------------------

void GameScene::gachaBtnCallback(Ref*) {
    // The prize machine's pop-up keeps the page until it is closed: it would float over the battle.
    if (!game->tutorFinished || isShowingPopupMenu() || game->gachaBusy || gachaNode->isVisible()) return;
    playClickSound();
    game->gachaBusy = true;
    heroCount->runAction(FadeOut::create(0.5f));
    const float width = gachaButton->getContentSize().width;
    gachaButton->runAction(EaseExponentialOut::create(MoveBy::create(0.3f, {-width, 0})));
    switchOverlay->stopAllActions();
    switchOverlay->runAction(Sequence::create(FadeIn::create(0.5f), CallFunc::create([this] { swtichScene(); }),
                                              DelayTime::create(1.0f), FadeOut::create(0.5f), CallFunc::create([this] {
                                                  // Otherwise the page's first talk ends the busy state.
                                                  if (game->gachaStory) game->gachaBusy = false;
                                              })));
}

void GameScene::swtichScene() {
    battlefield->setVisible(!battlefield->isVisible());
    gachaScene->setVisible(!gachaScene->isVisible());
    const bool onGachaPage = gachaScene->isVisible();
    heroCount->setVisible(!onGachaPage);
    heroCount->setOpacity(255);
    const float width = gachaButton->getContentSize().width;
    gachaButton->runAction(EaseExponentialOut::create(MoveBy::create(0.5f, {width, 0})));
    if (onGachaPage) {
        gachaButton->loadTextureNormal("btn_gacha_back.png", Widget::TextureResType::Plist);
        gachaScene->enterGachaScene();
        AudioManager::getInstance()->playBgm(kGachaMusic, 0, 0);
    } else {
        gachaButton->loadTextureNormal("btn_gacha.png", Widget::TextureResType::Plist);
        playStageMusic(game);
    }
}

void GameScene::showGachaNode() { gachaNode->showMainNode(); }

void GameScene::playGachaAnimate() { gachaNode->playGachaAnimate(); }

// SplashScene: making one · where the game goes next · the sheets.
#include "scenes/SplashScene.h"

#include "core/CallTrace.h"
#include "core/Game.h"
#include "core/GameFonts.h"
#include "core/SavedKeys.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "persistence/DataManager.h"
#include "platform/ConsentManager.h"
#include "platform/NotificationManager.h"
#include "scenes/EndingScene.h"
#include "scenes/GameScene.h"
#include "scenes/LanguageSelectScene.h"
#include "scenes/OpeningScene.h"
#include "scenes/SceneLog.h"
#include "scenes/SelectScene.h"

using namespace engine;

// --- Making one ----------------------------------------------------------------------------------

SplashScene* SplashScene::create() { return createAutoreleased<SplashScene>(); }

// Returns false before the permission request and the sheets when the base set-up fails. Loading
// the sheets during set-up puts them in the cache before gotoTitle() builds the next scene, whose
// sprites are made from their frames.
bool SplashScene::init() {
    if (!Scene::init()) return false;
    traceCall("SplashScene::create");
    setName("SplashScene");
    NotificationManager::getInstance()->grantPermission();
    loadSheets();

    // The studio's dark screen with the game's name while the services start.
    auto* backdrop = LayerColor::create(Color4B(24, 20, 44, 255), Game::SCREEN_SIZE.width, Game::SCREEN_SIZE.height);
    addChild(backdrop, 0);
    auto* title = Label::createWithTTF("Quenmoor", FONT_TEXT_BOLD, 56);
    title->setName("splashTitle");
    title->setTextColor(Color4B(255, 223, 64, 255));
    title->setPosition(Game::SCREEN_CENTER + Vec2(0, 40));
    addChild(title, 1);
    return true;
}

// startGame() follows the consent check in the same call and takes no result from it, so the title
// timer starts whatever the check finds.
void SplashScene::onEnter() {
    Scene::onEnter();
    noteSceneEntered(this);
    ConsentManager::getInstance()->checkConsentAtLaunch();
    startGame();
}

void SplashScene::startGame() {
    Game* game = Game::getInstance();
    game->initAds();
    game->signInGameCenter();
    // The timer belongs to this scene and fires once. The scene to go to is not chosen here but in
    // gotoTitle(), from the values that hold when the delay is over.
    scheduleOnce([this](float) { gotoTitle(); }, kTitleDelay, "gotoTitle");
}

void SplashScene::gotoTitle() {
    // gotoTitle() is public, so it can be called besides by the timer. The flag lets the first
    // call through and drops later ones, which would otherwise build and start a second scene
    // change.
    if (leaving) return;
    leaving = true;
    Director::getInstance()->replaceScene(titleScene(currentTitle()));
}

// --- Where the game goes next --------------------------------------------------------------------

SplashScene::Title SplashScene::titleFor(const Game& game, bool languageChosen) {
    // The order of these tests decides. With the opening finished, curTower at 8, the ending
    // unwatched and selectingScene set, both this line and the next one match, and the ending wins
    // over the map.
    if (game.openingFinished && game.curTower >= 8 && !game.endingWatched) return Title::Ending;
    if (game.openingFinished && game.selectingScene) return Title::Map;
    if (game.openingFinished) return Title::Main;
    if (languageChosen) return Title::Opening;
    return Title::LanguageChoice;
}

SplashScene::Title SplashScene::currentTitle() {
    const bool chosen = DataManager::getInstance()->loadData(LANG_SELECT_KEY, false, true);
    return titleFor(*Game::getInstance(), chosen);
}

Scene* SplashScene::titleScene(Title title) {
    switch (title) {
        case Title::Ending: return TransitionFade::create(1, EndingScene::create());
        case Title::Map: return TransitionFade::create(1, SelectScene::create());
        case Title::Main: return TransitionFade::create(1, GameScene::create());
        case Title::Opening: return TransitionFade::create(1, OpeningScene::create());
        case Title::LanguageChoice: return LanguageSelectScene::create();
    }
    // Each Title returns inside the switch, so this is reached only by a value outside the enum,
    // which then gets the first-start screen.
    return LanguageSelectScene::create();
}

// --- The sheets ----------------------------------------------------------------------------------

void SplashScene::loadSheets() {
    // Pictures outside the sheets ("black.png") live in the artworks folder.
    FileUtils::getInstance()->addSearchPath("artworks");
    auto* cache = SpriteFrameCache::getInstance();
    for (const std::string& sheet : GameScene::sheetsShown()) cache->addSpriteFramesWithFile(sheet);
}

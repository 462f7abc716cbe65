// BattleTestScene: sheets · construction · the frame · the battle application.
#include "scenes/BattleTestScene.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "battle/Battlefield.h"
#include "core/Game.h"
#include "core/GameApplication.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostHooks.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/PageView.h"
#include "platform/CommonFunction.h"
#include "platform/LocaleManager.h"

namespace {

constexpr const char* kCommonSheets[] = {
    "achiv", "album", "char0", "char1", "gacha", "game", "item", "mob", "movie", "rest",
    "select", "setting", "shop", "support", "top", "training", "loginBonus", "cloudsave", "quest", "ui"};

std::string languageSheetCode(int language) {
    if (language == LANGUAGE_TRADITIONAL_CHINESE) return "zh";
    if (language == LANGUAGE_SIMPLIFIED_CHINESE) return "sh";
    return "ja";
}

}  // namespace

void BattleTestScene::loadBattleSheets() {
    // Pictures outside the sheets ("black.png") live in the artworks folder.
    engine::FileUtils::getInstance()->addSearchPath("artworks");
    auto* cache = engine::SpriteFrameCache::getInstance();
    // Tablets have their own, larger backgrounds.
    const bool tablet = CommonFunction::getInstance()->isTablet();
    for (int i = 0; i <= (tablet ? 3 : 2); ++i)
        cache->addSpriteFramesWithFile(std::string("artworks/plist/") + (tablet ? "768bg" : "640bg") + std::to_string(i) +
                                       ".plist");
    for (const char* sheet : kCommonSheets) cache->addSpriteFramesWithFile(std::string("artworks/plist/") + sheet + ".plist");
    const std::string code = languageSheetCode(LocaleManager::getInstance()->getLanguage());
    for (int i = 1; i <= 2; ++i)
        cache->addSpriteFramesWithFile("artworks/plist/lang_" + code + "-" + std::to_string(i) + ".plist");
}

BattleTestScene* BattleTestScene::create() {
    auto* s = new BattleTestScene();
    if (s->init()) {
        s->autorelease();
        return s;
    }
    s->release();
    return nullptr;
}

bool BattleTestScene::init() {
    if (!Scene::init()) return false;
    game = Game::getInstance();
    loadBattleSheets();
    // The run-time flags start clear, as the main scene leaves them.
    game->gameClear = false;
    game->gameResetting = false;
    game->battleStarted = false;

    char background[32];
    std::snprintf(background, sizeof background, "bg_%02d.png", std::clamp(game->curTower, 0, 11) + 1);
    auto* probe = engine::Sprite::createWithSpriteFrameName(background);
    const float height = probe->getContentSize().height;

    pageView = engine::PageView::create();
    pageView->setContentSize({Game::SCREEN_SAFE_WIDTH, height});
    pageView->setAnchorPoint({0.5f, 1});
    pageView->setPosition(Game::SCREEN_CENTER.x, Game::SCREEN_SAFE_TOP - 100);
    addChild(pageView, 0);

    battlefield = Battlefield::create(&sceneHooks, pageView);
    if (!battlefield) return false;
    pageView->addChild(battlefield);
    game->battleStarted = true;
    scheduleUpdate();
    return true;
}

void BattleTestScene::update(float dt) {
    autoSaveTimer += dt;
    if (autoSaveTimer > 10) {
        game->autoSave();
        autoSaveTimer = 0;
    }
    if (game->videoPlaying || game->gameResetting || !game->battleStarted) return;
    // Once the tower is cleared the clear flow owns the view: no more swiping.
    if (game->gameClear) pageView->setTouchEnabled(false);
    if (sceneHooks.scrollHold) {
        scrollHoldTimer += dt;
        if (scrollHoldTimer >= 3) {
            sceneHooks.scrollHold = false;
            scrollHoldTimer = 0;
        }
    }
    battlefield->update(dt);
}

// --- the battle application ------------------------------------------------------------------

namespace {

// Taps like a patient player: the hero band of the page in view twice a second, which also
// finishes a boss that waits there.
class BattleAutoplayer {
public:
    void operator()(float dt) {
        timer += dt;
        if (timer < 0.5f) return;
        timer = 0;
        auto* director = engine::Director::getInstance();
        auto* scene = dynamic_cast<BattleTestScene*>(director->getRunningScene());
        if (!scene || !scene->getBattlefield()) return;
        Battlefield* field = scene->getBattlefield();
        const engine::Vec2 local(Game::SCREEN_SIZE.width * static_cast<float>(field->currentPage()) + 320, 70);
        const engine::Vec2 world = field->convertToWorldSpace(local);
        auto* dispatcher = director->getEventDispatcher();
        dispatcher->dispatchTouchBegan(kTouchId, world);
        dispatcher->dispatchTouchEnded(kTouchId, world);
    }

private:
    static constexpr int kTouchId = 77;
    float timer = 0;
};

class BattleApplication : public GameApplication {
public:
    bool applicationDidFinishLaunching() override {
        if (!GameApplication::applicationDidFinishLaunching()) return false;
        // The tutorial and the opening story arrive with their own scenes. Until then a new
        // player plays as one who has seen them (in memory only, nothing of it is saved), so
        // that the battle takes taps from the first frame.
        Game* game = Game::getInstance();
        if (!game->tutorFinished) {
            game->tutorFinished = true;
            game->openingFinished = true;
        }
        engine::Director::getInstance()->replaceScene(BattleTestScene::create());
        engine::setAutoplayer(BattleAutoplayer());
        return true;
    }
};

}  // namespace

std::unique_ptr<engine::Application> createBattleApplication() { return std::make_unique<BattleApplication>(); }

// GameScene: construction · entering and leaving · the frame · scrolling the battle view ·
// notices and the video panel · what the start-up loads and the summary reads.
#include "scenes/GameScene.h"

#include <algorithm>
#include <cstdio>

#include "ads/MovieNode.h"
#include "ads/MovieSleepCoin.h"
#include "ads/AdsManager.h"
#include "battle/Battlefield.h"
#include "battle/Floor.h"
#include "core/CallTrace.h"
#include "core/EconomyTables.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/TextFormat.h"
#include "engine/action/Action.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/platform/Facts.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "engine/ui/PageView.h"
#include "menus/ItemMenu.h"
#include "menus/PartyMenu.h"
#include "menus/ShopMenu.h"
#include "menus/SupportMenu.h"
#include "menus/TopMenu.h"
#include "menus/TrainingMenu.h"
#include "platform/AudioManager.h"
#include "platform/CommonFunction.h"
#include "platform/LocaleManager.h"
#include "platform/SoundTables.h"
#include "rewards/Achievement.h"
#include "rewards/GachaNode.h"
#include "rewards/GachaScene.h"
#include "rewards/LoginBonusNode.h"
#include "rewards/QuestManager.h"
#include "rewards/QuestNode.h"
#include "rewards/TradeNode.h"
#include "scenes/SceneLog.h"
#include "scenes/SelectScene.h"
#include "scenes/StoryScene.h"
#include "ui/HeaderUI.h"
#include "ui/NotiBar.h"
#include "ui/SaveNoticePanel.h"
#include "ui/SmartButton.h"
#include "persistence/DataManager.h"

using namespace engine;

namespace {

// Both lie above the login bonus at 11000 and the video panel at 10005, with the save notice over
// the notice bar. The fade overlay at 21200 still covers them.
constexpr int kNoticeZ = 11001;
constexpr int kSaveNoticeZ = 11500;

// The tower the scene is built for, kept inside the tables (a damaged save reads -1).
int towerIndex(const Game* game) { return std::clamp(game->curTower, 0, TOWER_COUNT - 1); }

}  // namespace

// --- Construction --------------------------------------------------------------------------------

GameScene* GameScene::create() { return createAutoreleased<GameScene>(); }

// Clears the registration of a scene that is destroyed without passing through onExit(). The null
// test is for a scene whose init() failed before game was set.
GameScene::~GameScene() {
    if (game && game->getSocialShareListener() == this) game->setSocialShareListener(nullptr);
}

// The order of the set-up calls matters: the header gives the battle view its position, the battle
// view gives the top menu its place, and the menu's top edge is where the gacha scene goes.
// Without a battlefield init() gives up, since the later steps and update() rely on it.
bool GameScene::init() {
    if (!Scene::init()) return false;
    traceCall("GameScene::create");
    setName("GameScene");
    game = Game::getInstance();
    questManager = game->questManager.get();
    uiScale = game->tabletScale;
    tabletOffset = CommonFunction::getInstance()->isTablet() ? 110.0f : 0.0f;

    // The run-time state of a scene starts clear; the saved clear flag is not touched.
    game->gachaBusy = false;
    // While this is false update() returns before the battle, the menus and the notices get their
    // turn.
    game->battleStarted = false;
    game->gameClear = false;
    game->gameResetting = false;
    game->videoButtonPressed = false;
    scrollHold = false;
    movieTimer = playTimer = scrollHoldTimer = 0;

    setupHeaderNode();
    setupBattlefield();
    if (!battlefield) return false;
    setupTopMenu();
    setupPopupNodes();
    setupHeroCountLabel();
    setupGachaScene();
    setupFooterNode();
    setupRestNode();
    setupResetNode();
    setupLoginNode();

    if (!game->tutorFinished) {
        // The tutorial begins two floors below the top floor (never before the first page).
        pageView->setCurrentPageIndex(std::max(0, game->curTopFloor - 2));
        tutorReady = false;
        // The delay equals the length of the opening fade below, so the tutorial is set up about
        // when the picture has cleared.
        scheduleOnce([this](float) { setupTutorNode(); }, 1.0f, "setupTutorNode");
    }

    // Starts fully black and clears in a second; the promotion check waits for that. The overlay
    // stays in the scene, because checkTowerCleared() darkens the screen with it again.
    fadeOverlay = makeFullScreenBlack(255);
    addChild(fadeOverlay, 21200);
    fadeOverlay->runAction(
        Sequence::create(FadeOut::create(1.0f), CallFunc::create([this] { checkCanShowCrossPromotion(); })));

    game->checkHaveNewAchi();
    checkReview();
    checkIsPlayingStory();
    checkNeedShowGameFinishedPopup();
    checkNeedShowTower9popup();
    // What became of the save (restored at start-up, lost, not being saved) is told on top.
    auto* saveNotice = SaveNoticePanel::create([] { Director::getInstance()->replaceScene(GameScene::create()); });
    saveNotice->setPosition(Game::SCREEN_CENTER);
    addChild(saveNotice, kSaveNoticeZ);

    AudioManager::getInstance()->setSfx(true);
    scheduleUpdate();
    // Published once here too, so the facts exist before the first frame.
    publishSceneFacts();
    return true;
}

// Stretches the picture to the screen plus 2 percent, which spills over the edges: a picture 64
// wide on a screen 640 wide gets a scale of 10.2. An empty picture keeps its own scale instead of
// dividing by zero. The caller has to add the sprite to a parent to keep it.
Sprite* GameScene::makeFullScreenBlack(uint8_t opacity) const {
    auto* black = Sprite::create("black.png");
    const Size picture = black->getContentSize();
    if (picture.width > 0 && picture.height > 0)
        black->setScale(Game::SCREEN_SIZE.width / picture.width * 1.02f,
                        Game::SCREEN_SIZE.height / picture.height * 1.02f);
    black->setPosition(Game::SCREEN_CENTER);
    black->setOpacity(opacity);
    return black;
}

void GameScene::setupHeaderNode() {
    header = HeaderUI::create(this);
    header->setAnchorPoint({0, 0});
    // The battle view copies this position, and the menu and the gacha scene are placed from the
    // view in turn, so moving the header moves them all.
    header->setPosition(Game::SCREEN_CENTER.x, Game::SCREEN_SAFE_TOP - 100);
    addChild(header, 6000);

    gachaButton = SmartButton::create("btn_gacha.png", "", "", Widget::TextureResType::Plist);
    gachaButton->setName("btnGacha");
    gachaButton->setAnchorPoint({0, 1});
    gachaButton->setPosition(-5, header->getPositionY() + 70);
    gachaButton->addClickEventListener([this](Ref* sender) { gachaBtnCallback(sender); });
    addChild(gachaButton, 6010);
    gachaBadge = Sprite::createWithSpriteFrameName("batch_ach.png");
    gachaBadge->setName("gachaBadge");
    const Size button = gachaButton->getContentSize();
    gachaBadge->setPosition(button.width - 10, button.height - 10);
    gachaBadge->setVisible(false);
    gachaButton->addChild(gachaBadge, 10);
}

void GameScene::setupBattlefield() {
    char background[32];
    // Picture names count towers from 1, so tower 0 reads "bg_01.png". The sprite made from it is
    // only measured, never added: its height becomes the height of the page view.
    std::snprintf(background, sizeof background, "bg_%02d.png", towerIndex(game) + 1);
    auto* probe = Sprite::createWithSpriteFrameName(background);
    const float height = probe->getContentSize().height;

    pageView = PageView::create();
    pageView->setName("battleView");
    pageView->setContentSize({Game::SCREEN_SAFE_WIDTH, height});
    pageView->setPosition(header->getPosition());
    pageView->setAnchorPoint({0.5f, 1});
    addChild(pageView, 0);

    battlefield = Battlefield::create(this, pageView);
    // The rest of this method is skipped on failure; init() tests the same pointer right after the
    // call and returns false.
    if (!battlefield) return;
    battlefield->setName("battlefield");
    pageView->addChild(battlefield);

    switchOverlay = makeFullScreenBlack(0);
    addChild(switchOverlay, 2000);
    setupBonusButtons();
    tradeNode = TradeNode::create([this] { tradeNoCallback(); }, [this] { tradeHideCallback(); });
    tradeNode->setPosition(Game::SCREEN_CENTER);
    addChild(tradeNode, 10005);
    movieSleepCoin = MovieSleepCoin::create();
    movieSleepCoin->setPosition(Game::SCREEN_CENTER);
    addChild(movieSleepCoin, 10000);
}

void GameScene::setupTopMenu() {
    topMenu = TopMenu::create(this);
    // The view hangs from its top edge, so its y less its height is its lower edge, and the menu
    // goes its own height below that. With the view at 900 and 500 high, and a menu 300 high, the
    // menu stands at 900 - 500 - 300 = 100.
    const float viewBottom = pageView->getPositionY() - pageView->getContentSize().height;
    topMenu->setPosition(pageView->getPositionX(), viewBottom - topMenu->getContentSize().height);
    addChild(topMenu, 3000);
    auto* extend = Sprite::createWithSpriteFrameName("bg_bottom_extend.png");
    extend->setAnchorPoint({0.5f, 1});
    // Hangs below the menu but reaches 12 units up behind it, at a slightly lower drawing order,
    // so no gap shows between the two.
    extend->setPosition(topMenu->getPosition() + Vec2(0, 12));
    addChild(extend, 2990);
}

void GameScene::setupPopupNodes() {
    setupAchiNode();
    setupConfigNode();
    setupAlbumNode();
    setupQuestNode();
}

void GameScene::setupGachaScene() {
    const Vec2 barTop = topMenu->getPosition() + Vec2(0, topMenu->getContentSize().height);
    gachaScene = GachaScene::create(this);
    gachaScene->setPosition(barTop);
    gachaScene->setVisible(false);
    // At 5 the gacha scene covers the battle view at 0 but stays under the menu at 3000 and the
    // header at 6000. Its skip button would be held under them too, which is why it is added to
    // this scene directly.
    addChild(gachaScene, 5);
    // The first talk's skip takes a tap anywhere on the screen, the bars included.
    addChild(gachaScene->getSkipButton(), 9000);
    // Built from the gacha scene, so it has to come after it.
    gachaNode = GachaNode::create(gachaScene);
    gachaNode->setPosition(Game::SCREEN_CENTER + Vec2(0, 50));
    addChild(gachaNode, 10000);
}

void GameScene::setupLoginNode() {
    loginBonusNode = LoginBonusNode::create();
    loginBonusNode->setPosition(Game::SCREEN_CENTER);
    addChild(loginBonusNode, 11000);
}

// --- Entering and leaving ------------------------------------------------------------------------

void GameScene::onEnter() {
    Scene::onEnter();
    noteSceneEntered(this);
    AdsManager::getInstance()->showBanner(0);
    game->setSocialShareListener(this);
    auto* audio = AudioManager::getInstance();
    // Comes before the music is looked up, so a tower without music is silent instead of carrying
    // on the previous scene's sound.
    audio->stopAll();
    // A tower outside the table (a damaged save) plays no music.
    const std::string music = stageBgm(game->curTower);
    if (!music.empty()) audio->playBgm(music, 0, 0);
}

void GameScene::onExit() {
    // A scene that replaced this one may have entered first and registered itself: only this
    // scene's own registration is cleared.
    if (game->getSocialShareListener() == this) game->setSocialShareListener(nullptr);
    Facts::get().eraseWithPrefix("scene.");
    Scene::onExit();
}

// --- The frame -----------------------------------------------------------------------------------

void GameScene::update(float dt) {
    // Stands before every early return, so the values are still saved every ten seconds during a
    // video or before the battle starts.
    autoSaveTimer += dt;
    if (autoSaveTimer > 10) {
        game->autoSave();
        autoSaveTimer = 0;
    }
    // Each return from here on lets more through: a video stops everything but saving, a reset
    // lets the video button and the offers run once more, and a battle not yet started still
    // counts play time and updates the menu.
    if (game->videoPlaying) return;
    updateMovieButton(dt);
    if (game->tutorFinished) updateOffers(dt);
    if (game->gameResetting) {
        // Saving stops with it, as the timer above lives in this same update.
        unscheduleUpdate();
        return;
    }
    countPlayTime(dt);
    topMenu->update(dt);
    // Before the next return, so that a battle which has not started is reported as well.
    publishSceneFacts();
    if (!game->battleStarted) return;

    updateRest(dt);
    showSleepCoinIfDue();
    showNotices();
    updateMenus(dt);
    checkTowerCleared();
    updateTutorial();
    updateListAdvertisement();
    updateScrollHold(dt);
    battlefield->update(dt);
    // Through the game each frame: a restored save replaces the quest model.
    if (QuestManager* quests = game->questManager.get()) quests->update(dt);
    if (questNode->isVisible()) questNode->update();
    // After the clear the header and the party badge stay as they are, while the battlefield above
    // is still updated.
    if (!game->gameClear) {
        header->update(dt);
        updateHeaderNode();
        partyBadge->setVisible(game->checkHaveNewChar());
    }
}

void GameScene::countPlayTime(float dt) {
    // Play time is credited in whole seconds; the fraction waits for the next frames.
    playTimer += dt;
    if (playTimer < 1) return;
    // The cast drops the fraction: a timer at 2.25 credits 2 seconds to all three counters and
    // keeps 0.25. Dropping it instead would lose a little time at each credit.
    const int64_t seconds = static_cast<int64_t>(playTimer);
    game->curRdPlayTime += seconds;
    game->allRdPlayTime += seconds;
    game->towerPlayTime += seconds;
    playTimer -= static_cast<float>(seconds);
}

void GameScene::showNotices() {
    auto* locale = LocaleManager::getInstance();
    // The flags are requests raised elsewhere and cleared once shown, so an event raised twice
    // before this frame gives one notice. Both kinds can appear in the same frame.
    if (game->newAchiNotice) {
        showNoti(locale->getString("NEW_ACHI_NOTI_TEXT"));
        game->newAchiNotice = false;
    }
    if (game->newItemFound) {
        // Items are indexed from 0 but their names are numbered from 1, so index 4 asks for name
        // 5.
        const std::string item = locale->getString("ITEM_NAME", std::vector<int>{game->newItemIndex + 1}, "");
        showNoti(fillText(locale->getString("NEW_ITEM_NOTI_TEXT"), {item}));
        game->newItemFound = false;
    }
}

void GameScene::updateMenus(float dt) {
    // The shop's video countdown runs whether or not its panel is open; the panels below are
    // refreshed only while they can be seen.
    shopMenu->updateMovieCanPlayTime(dt);
    if (gemLabel) gemLabel->setString(fillText("%d", {game->diamond}));
    if (isMenuPanelOpen(MENU_ITEMS)) itemMenu->update();
    if (isMenuPanelOpen(MENU_TRAINING)) trainingMenu->update();
    if (isMenuPanelOpen(MENU_PARTY)) partyMenu->update();
    if (isMenuPanelOpen(MENU_SUPPORT)) supportMenu->update();
    // This panel is asked by its scale, where 0 means shut, and not through isMenuPanelOpen().
    if (achievement->getScale() != 0) achievement->updateAchiNode();
}

void GameScene::checkTowerCleared() {
    if (!game->gameClear) return;
    pageView->setTouchEnabled(false);
    // This method runs every frame for as long as the clear flag is set, so clearNode and
    // towerExitStarted keep the two ways out from being started again. During the tutorial only
    // the swiping stops.
    if (!game->tutorFinished || clearNode) return;
    if (game->bossFocus) {
        setupClearNode();
        return;
    }
    // The tower's last boss fell outright and the tower has already moved on: fade out once,
    // then the way to the next tower.
    if (towerExitStarted) return;
    towerExitStarted = true;
    // Called before the fade and not at its end, so an app closed during those two seconds has
    // already made this call.
    SelectScene::saveWalkPending();
    // An opening fade still running would pull the opacity the other way. Stopping it also drops
    // its promotion check if that has not run yet.
    fadeOverlay->stopAllActions();
    fadeOverlay->runAction(Sequence::create(FadeIn::create(2.0f), CallFunc::create([] {
        // The transition takes no time because the overlay has already made the screen black.
        Director::getInstance()->replaceScene(TransitionFade::create(0, SelectScene::create()));
    })));
}

void GameScene::updateScrollHold(float dt) {
    if (!scrollHold) return;
    // Counts only the frames that reach this point: a video pauses the three seconds.
    scrollHoldTimer += dt;
    if (scrollHoldTimer >= 3) {
        scrollHold = false;
        scrollHoldTimer = 0;
    }
}

// --- Scrolling the battle view -------------------------------------------------------------------

void GameScene::scrollToTopFloor() { pageView->scrollToPage(game->curTopFloor - 1); }

// Floors count from 1 and pages from 0, so floor 1 is page 0. The other scroll methods convert in
// the same way.
void GameScene::scrollToSavePtFloor() { pageView->scrollToPage(game->birthFloor - 1); }

void GameScene::scrollToNewBirthFloor() {
    pageView->scrollToPage(game->birthFloor - 1);
    // The difference from scrollToSavePtFloor(): the floor is also written to the save.
    DataManager::getInstance()->saveData(BIRTH_FLOOR_KEY, game->birthFloor, true);
}

void GameScene::scrollToBoxFloor() {
    // Below 1 there is no chest floor to show, and the page index would be negative.
    if (game->blueChestFloor < 1) return;
    // A floor unlocked meanwhile does not pull the view away from the chest for 3 seconds.
    scrollHold = true;
    // Restarted, so that a call made during a hold gets the full three seconds again.
    scrollHoldTimer = 0;
    pageView->scrollToPage(game->blueChestFloor - 1);
}

// --- Notices and the video panel -----------------------------------------------------------------

void GameScene::showNoti(const std::string& text) {
    // Each notice has a bar of its own, so a new one does not overwrite the text of one still on
    // screen.
    auto* bar = NotiBar::create();
    bar->setName("notiBar");
    bar->setPosition(0, Game::SCREEN_SIZE.height);
    addChild(bar, kNoticeZ);
    bar->show(text);
}

void GameScene::createMovieRewardNode(int kind) {
    movieNode = MovieNode::create(kind);
    movieNode->setPosition(Game::SCREEN_CENTER + Vec2(0, 50));
    addChild(movieNode, 10005);
    movieNode->show();
}

// --- What the start-up loads and the summary reads -----------------------------------------------

std::vector<std::string> GameScene::sheetsShown() {
    static constexpr const char* kCommon[] = {
        "achiv", "album", "char0", "char1", "gacha", "game", "item", "mob", "movie", "rest",
        "select", "setting", "shop", "support", "top", "training", "loginBonus", "cloudsave", "quest", "ui"};
    std::vector<std::string> sheets;
    // Tablets have their own, larger backgrounds.
    const bool tablet = CommonFunction::getInstance()->isTablet();
    // The bound is inclusive: a phone lists backgrounds 0 to 2 and a tablet 0 to 3. With the
    // twenty common sheets and two language sheets that makes 25 or 26.
    for (int i = 0; i <= (tablet ? 3 : 2); ++i)
        sheets.push_back(std::string("artworks/plist/") + (tablet ? "768bg" : "640bg") + std::to_string(i) + ".plist");
    for (const char* sheet : kCommon) sheets.push_back(std::string("artworks/plist/") + sheet + ".plist");
    const int language = LocaleManager::getInstance()->getLanguage();
    for (int i = 1; i <= 2; ++i) sheets.push_back(LocaleManager::spriteSheetName(language, i));
    return sheets;
}

// A shorter list than sheetsShown(). For the backgrounds it works backwards, from the floors of
// this tower to the textures that hold their pictures, and from those to the sheets. A floor whose
// frame is not in the cache adds nothing, so the background frames have to be known to the cache
// before this is called.
std::vector<std::string> GameScene::requiredSheets() const {
    static constexpr const char* kShownAtOnce[] = {"mob", "game", "top", "ui", "achiv", "rest", "char0", "char1"};
    auto* cache = SpriteFrameCache::getInstance();
    // The floors' pictures: whichever background sheets hold the pages they are drawn from.
    const int tower = towerIndex(game);
    // Many floors can share a texture; each is kept once.
    std::vector<Texture*> floorPages;
    for (int floor = 1; floor <= TOTAL_FLOOR[tower]; ++floor)
        if (SpriteFrame* frame = cache->findSpriteFrame(Floor::backgroundFrameName(tower, floor)))
            if (std::find(floorPages.begin(), floorPages.end(), frame->getTexture()) == floorPages.end())
                floorPages.push_back(frame->getTexture());
    std::vector<std::string> sheets;
    const bool tablet = CommonFunction::getInstance()->isTablet();
    for (int i = 0; i <= (tablet ? 3 : 2); ++i) {
        const std::string sheet = std::string("artworks/plist/") + (tablet ? "768bg" : "640bg") + std::to_string(i) + ".plist";
        for (Texture* page : cache->getSheetTextures(sheet))
            if (std::find(floorPages.begin(), floorPages.end(), page) != floorPages.end()) {
                sheets.push_back(sheet);
                // One matching page is enough. Going on could list the same sheet again for its
                // next page.
                break;
            }
    }
    for (const char* sheet : kShownAtOnce) sheets.push_back(std::string("artworks/plist/") + sheet + ".plist");
    const int language = LocaleManager::getInstance()->getLanguage();
    for (int i = 1; i <= 2; ++i) sheets.push_back(LocaleManager::spriteSheetName(language, i));
    // A story that plays from the start draws from its own pictures too.
    if (game->watchingStory)
        for (const std::string& sheet : StoryScene::sheetsFor(game->lastBoss))
            if (std::find(sheets.begin(), sheets.end(), sheet) == sheets.end()) sheets.push_back(sheet);
    return sheets;
}

// The names must begin with "scene.", because onExit() erases by that prefix; a fact named
// otherwise would outlive the scene.
void GameScene::publishSceneFacts() const {
    auto& facts = Facts::get();
    facts.setFlag("scene.battleStarted", game->battleStarted);
    facts.setText("scene.openPanel", openPanelName());
}

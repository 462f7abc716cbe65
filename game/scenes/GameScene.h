// GameScene: the scene the game is played in. The tower battle in the middle, the header bar
// above it, the hero and support-skill bar and the five footer menus below it, and every pop-up
// of the main screen on top. It owns all of these for its whole life, drives them from one frame
// update, and is where the other screens meet: the battle, the menus and the pop-ups call back
// into it to scroll the battle view, open the video panel, show a notice, start a story or switch
// to the gacha page. A new GameScene is built every time the player arrives at the main screen;
// it is never reused.
//
// The scene's code is split by concern, one file each:
//   GameScene.cpp          construction, entering and leaving, the frame, scrolling, notices
//   GameSceneFooter.cpp    the footer bar, its five panels, the pop-ups and the small displays
//   GameSceneStory.cpp     hosting stories and the switch to and from the gacha page
//   GameSceneBonus.cpp     the video and trade buttons, the cross promotion, sharing
//   GameSceneTutorial.cpp  the tutorial's steps
//   GameSceneTower.cpp     the clear, reset and rest panels and the start notices
//   GameSceneOffers.cpp    the daily log-in bonus, the trade offer and the review request
#pragma once

#include <string>
#include <vector>

#include "battle/GameSceneHooks.h"
#include "engine/platform/HostHooks.h"
#include "core/SocialShareListener.h"
#include "engine/scene/Scene.h"
#include "menus/MenuHost.h"

class Achievement;
class AlbumNode;
class Battlefield;
class ClearNode;
class ConfigNode;
class Game;
class GachaNode;
class GachaScene;
class HeaderUI;
class ItemMenu;
class LoginBonusNode;
class MovieNode;
class MovieSleepCoin;
class NotiBar;
class PartyMenu;
class QuestManager;
class QuestNode;
class ResetNode;
class RestNode;
class ReviewNode;
class ShopMenu;
class SmartButton;
class StoryScene;
class SupportMenu;
class TopMenu;
class TradeNode;
class TrainingMenu;
class TutorialNode;
namespace engine {
class Label;
class LayerColor;
class PageView;
class ScrollView;
class Sprite;
}  // namespace engine

class GameScene : public engine::Scene, public SocialShareListener, public GameSceneHooks, public MenuHost {
public:
    static constexpr int kMenuCount = 5;
    enum Menu { MENU_PARTY = 0, MENU_TRAINING = 1, MENU_SUPPORT = 2, MENU_ITEMS = 3, MENU_SHOP = 4 };
    enum Popup { POPUP_SHARE = 0, POPUP_ALBUM = 1, POPUP_ACHIEVEMENTS = 2, POPUP_SETTINGS = 5 };
    // How long a footer panel takes to slide up or down.
    static constexpr float kPanelSlideSeconds = 0.3f;
    // The rest panel opens after this long without a touch while the battle runs.
    static constexpr float kRestAfterSeconds = 180;

    // --- Life cycle --------------------------------------------------------------------------
    static GameScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    ~GameScene() override;

    // Every sprite sheet the game's scenes draw from (the battle's backgrounds, the common
    // sheets, the language's sheets), in the order the start-up loads them.
    static std::vector<std::string> sheetsShown();
    // The sheets this scene's first frames draw from, decoded ahead of them: the sheets that
    // hold this tower's floors, the battle's and the bars' sheets and the language's.
    std::vector<std::string> requiredSheets() const override;

    // --- Services to the bars, menus and pop-ups (MenuHost and more) -------------------------
    // No pop-up showing, the battle visible and no footer panel opened.
    bool canActivateSkill() const override;
    bool isShowingFooterMenu() const override;
    bool isShowingPopupMenu() const;
    void menuBtnCallback(engine::Ref* sender, int index);
    void closeBtnCallback(engine::Ref* sender, int index);
    void popupBtnCallback(engine::Ref* sender, int index) override;
    void changeMenuIcon(int index, bool on);
    void questBtnCallback(engine::Ref* sender);
    void scrollToTopFloor();
    void scrollToBoxFloor();
    void scrollToSavePtFloor();
    void scrollToNewBirthFloor() override;
    // A rewarded-video panel of `kind` (0 coins, 1 shop diamonds, 2 cooldown refresh).
    void createMovieRewardNode(int kind) override;
    void setupResetNode();
    void setupClearNode();

    // --- Stories and the gacha page ----------------------------------------------------------
    void setupStoryScene();
    // A story that was being watched when the game stopped plays again; the battle waits.
    void checkIsPlayingStory();
    void setupAlbumStoryScene(int story);
    void albumStoryEnd();
    void gachaBtnCallback(engine::Ref* sender);
    void swtichScene();  // spelled so
    void showGachaNode();
    void playGachaAnimate();

    // --- Bonus buttons, cross promotion, sharing ---------------------------------------------
    void showMovieBtn();
    void movieBtnAnimate();
    void movieBtnCallback(engine::Ref* sender);
    void showTradeBtn();
    void tradeBtnAnimate();
    void tradeBtnCallback(engine::Ref* sender);
    void tradeNoCallback();
    void tradeHideCallback();
    void checkCanShowCrossPromotion();
    void shareBtnCallback();
    void shareCallback(bool success, const std::string& path);
    void onSocialShareSuccess() override;
    void onSocialShareFailed() override;

    // --- Offers: log-in bonus, review --------------------------------------------------------
    void showLoginNode();
    void checkReview();
    // How often the running scene looks whether a new date has begun.
    static constexpr float kDateCheckSeconds = 60;

    // --- Tower clear, reset, rest, start notices ---------------------------------------------
    void setupRestNode();
    void showRestNode();
    void interruptBtnCallback(engine::Ref* sender);
    bool isRestShowing() const;
    void checkNeedShowGameFinishedPopup();
    void checkNeedShowTower9popup();
    void EDcloseBtnCallback(engine::Ref* sender);
    void T9closeBtnCallback(engine::Ref* sender);
    void mailBtnCallback(engine::Ref* sender);
    void blockCallback(engine::Ref* sender);
    // The headless run's record of the tutorial, the resets and the clears.
    static engine::SummaryMembers progressSummary();

    // --- What the battle asks (GameSceneHooks) and the tutorial ------------------------------
    void nextTutorStep() override;
    void hideTutorNoti() override;
    void hideTutorHand() override;
    void readySetupAlbumStoryScene(int story) override;
    void showNoti(const std::string& text) override;
    bool isScrollHold() const override { return scrollHold; }
    void setupTutorNode();
    bool isTutorPointerVisible() const;

    // --- What tests and the autoplayer's summary read ----------------------------------------
    Battlefield* getBattlefield() const { return battlefield; }
    engine::PageView* getPageView() const { return pageView; }
    HeaderUI* getHeader() const { return header; }
    TopMenu* getTopMenu() const { return topMenu; }
    engine::Node* getMenuPanel(int index) const { return index >= 0 && index < kMenuCount ? menuPanels[index] : nullptr; }
    SmartButton* getMenuButton(int index) const { return index >= 0 && index < kMenuCount ? menuButtons[index] : nullptr; }
    bool isMenuPanelOpen(int index) const;
    bool isFooterMenuOpen() const { return footerMenuOpen; }
    bool areMenuButtonsEnabled() const { return menuButtonsEnabled; }
    engine::Sprite* getFadeOverlay() const { return fadeOverlay; }
    GachaScene* getGachaScene() const { return gachaScene; }
    StoryScene* getStoryScene() const { return storyScene; }
    ClearNode* getClearNode() const { return clearNode; }
    ResetNode* getResetNode() const { return resetNode; }
    RestNode* getRestNode() const { return restNode; }
    TutorialNode* getTutorialNode() const { return tutorialNode; }
    engine::Sprite* getTutorPointer() const { return tutorPush; }
    engine::LayerColor* getTutorBand() const { return tutorBand; }
    MovieSleepCoin* getMovieSleepCoin() const { return movieSleepCoin; }
    MovieNode* getMovieNode() const { return movieNode; }
    Achievement* getAchievement() const { return achievement; }
    ConfigNode* getConfigNode() const { return configNode; }
    AlbumNode* getAlbumNode() const { return albumNode; }
    QuestNode* getQuestNode() const { return questNode; }
    LoginBonusNode* getLoginBonusNode() const { return loginBonusNode; }
    TradeNode* getTradeNode() const { return tradeNode; }
    ReviewNode* getReviewNode() const { return reviewNode; }
    float getTabletOffset() const { return tabletOffset; }
    engine::ScrollView* getMenuList(int index) const { return index >= 0 && index < kMenuCount ? menuLists[index] : nullptr; }
    PartyMenu* getPartyMenu() const { return partyMenu; }
    // The name of the footer panel or pop-up in front, or "" when none is.
    std::string openPanelName() const;

private:
    // --- Construction (GameScene.cpp) ---
    void setupHeaderNode();
    void setupBattlefield();
    void setupTopMenu();
    void setupGachaScene();
    void setupLoginNode();
    void setupPopupNodes();
    // A frame picture that covers the whole screen at its centre, at `opacity`.
    engine::Sprite* makeFullScreenBlack(uint8_t opacity) const;
    void publishSceneFacts() const;

    // --- The frame's phases (GameScene.cpp) ---
    void countPlayTime(float dt);
    void showNotices();
    void updateMenus(float dt);
    void checkTowerCleared();
    void updateScrollHold(float dt);

    // --- Footer and pop-ups (GameSceneFooter.cpp) ---
    void setupFooterNode();
    void setupMenuPanel(int index);
    void setupPartyMenu();
    void setupTrainMenu();
    void setupSupportMenu();
    void setupItemMenu();
    void setupShopMenu();
    void resetFooterPosition();
    void setupAchiNode();
    void setupConfigNode();
    void setupAlbumNode();
    void setupQuestNode();
    void setupHeroCountLabel();
    void updateHeaderNode();
    void updateListAdvertisement();
    bool menuButtonAccepts(int index);
    float panelClosedY() const;
    float panelOpenY() const;

    // --- Bonus buttons (GameSceneBonus.cpp) ---
    void setupBonusButtons();
    void updateMovieButton(float dt);
    void showSleepCoinIfDue();
    void payPendingVideoReward();
    // Where the trade button waits off the left edge before it hops in.
    static engine::Vec2 tradeButtonHome();
    // The trade picture's fade, in or out.
    static constexpr int kTradeFadeTag = 1;

    // --- Tutorial (GameSceneTutorial.cpp) ---
    // The frame's part: step 16 once the first special character is recruited, and nothing of
    // the tutorial over a tutorial boss's story.
    void updateTutorial();
    // The pointer goes to `point` and shows after a moment; with `thenNextStep` the next step
    // follows a moment later.
    void placeTutorPointer(engine::Vec2 point, bool thenNextStep);
    void startTutorPointerLoops();
    // The next step after a while, the pointer hidden.
    void tutorAutoStep();
    void startSwipeDemonstration();
    // The pointer's positions are this much lower on a tablet.
    float tutorTabletShift() const;
    // Where the pointer points at the step: the control the step asks for.
    engine::Vec2 tutorPointerTarget(int step) const;
    void finishTutorial();

    // --- Tower clear, rest (GameSceneTower.cpp) ---
    void updateRest(float dt);

    // --- Offers (GameSceneOffers.cpp) ---
    void updateOffers(float dt);

public:
    // --- Fields, in the order the scene's parts are described --------------------------------
    bool footerMenuOpen = false;
    StoryScene* storyScene = nullptr;
    MovieNode* movieNode = nullptr;
    SmartButton* movieButton = nullptr;
    float movieTimer = 0;
    TradeNode* tradeNode = nullptr;
    engine::Node* tradeButton = nullptr;
    engine::Sprite* tradeSprite = nullptr;
    MovieSleepCoin* movieSleepCoin = nullptr;
    ResetNode* resetNode = nullptr;
    TutorialNode* tutorialNode = nullptr;
    engine::Sprite* tutorPush = nullptr;
    engine::Sprite* tutorHand = nullptr;
    bool tutorReady = false;
    engine::LayerColor* tutorBand = nullptr;
    bool sharing = false;
    bool scrollHold = false;
    Game* game = nullptr;
    QuestManager* questManager = nullptr;
    float uiScale = 1;
    float tabletOffset = 0;
    float autoSaveTimer = 0, playTimer = 0, scrollHoldTimer = 0;
    engine::Sprite* fadeOverlay = nullptr;
    HeaderUI* header = nullptr;
    SmartButton* gachaButton = nullptr;
    engine::Sprite* gachaBadge = nullptr;
    engine::Node* footer = nullptr;
    engine::Node* menuPanels[kMenuCount] = {};
    SmartButton* menuButtons[kMenuCount] = {};
    bool menuButtonsEnabled = true;
    Achievement* achievement = nullptr;
    ConfigNode* configNode = nullptr;
    AlbumNode* albumNode = nullptr;
    QuestNode* questNode = nullptr;
    SmartButton* questButton = nullptr;
    engine::Sprite* questBadge = nullptr;
    Battlefield* battlefield = nullptr;
    engine::Sprite* switchOverlay = nullptr;
    engine::PageView* pageView = nullptr;
    engine::Node* heroCount = nullptr;
    engine::Label* heroCountLabel = nullptr;
    engine::Label* heroSlashLabel = nullptr;
    engine::Label* heroLimitLabel = nullptr;
    GachaScene* gachaScene = nullptr;
    GachaNode* gachaNode = nullptr;
    TopMenu* topMenu = nullptr;
    engine::ScrollView* menuLists[kMenuCount] = {};
    PartyMenu* partyMenu = nullptr;
    TrainingMenu* trainingMenu = nullptr;
    SupportMenu* supportMenu = nullptr;
    ItemMenu* itemMenu = nullptr;
    ShopMenu* shopMenu = nullptr;
    engine::Sprite* partyBadge = nullptr;
    engine::Node* gemBadge = nullptr;
    engine::Label* gemLabel = nullptr;
    ClearNode* clearNode = nullptr;
    RestNode* restNode = nullptr;
    bool restInterrupted = false;
    float restTimer = 0;
    LoginBonusNode* loginBonusNode = nullptr;
    ReviewNode* reviewNode = nullptr;  // only when the review request was due
    float dateCheckTimer = 0;
    engine::Node* gameFinishedNotice = nullptr;
    engine::Node* newTowersNotice = nullptr;

    enum class PanelState { Closed, Opening, Open, Closing };
    PanelState panelState[kMenuCount] = {};
    // A cleared tower replaces this scene once, whatever the overlay's fade reports.
    bool towerExitStarted = false;
    int shownHeroCount = -1, shownHeroLimit = -1;
};

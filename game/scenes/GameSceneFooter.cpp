// GameScene, the footer and the pop-ups: the bar of five buttons · one panel · opening and
// closing a panel · the pop-ups · the hero count, gacha and quest buttons · the list
// advertisement.
//
// A panel is closed, opening, open or closing: a state of the scene, never read off the panel's
// position. Every slide ends by placing the panel exactly on its target, and a close stops
// whatever the panel was doing, so a close during the slide up still ends at the closed place
// and the buttons that waited for the slide wake up again.
#include <algorithm>
#include <cstdio>

#include "ads/AdsManager.h"
#include "battle/Battlefield.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/TextFormat.h"
#include "engine/action/Action.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/platform/Facts.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "menus/ItemMenu.h"
#include "menus/PartyMenu.h"
#include "menus/ShopMenu.h"
#include "menus/SupportMenu.h"
#include "menus/TrainingMenu.h"
#include "persistence/DataManager.h"
#include "platform/LocaleManager.h"
#include "rewards/Achievement.h"
#include "rewards/AlbumNode.h"
#include "rewards/ConfigNode.h"
#include "rewards/GachaNode.h"
#include "rewards/QuestManager.h"
#include "rewards/QuestNode.h"
#include "scenes/GameScene.h"
#include "ui/AnimationManager.h"
#include "ui/ClearNode.h"
#include "ui/ClickSound.h"
#include "ui/HeaderUI.h"
#include "ui/ResetNode.h"
#include "ui/RestNode.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace {

// Both slides carry this tag, so the opening, closing and reset code can stop whichever one is
// running without touching other actions on the panel.
constexpr int kPanelActionTag = 0x466f;  // the slide of a footer panel

// The pictures count from 1 while the index counts from 0: index 0 switched off gives
// "btn_menu_01_off.png". changeMenuIcon also compares this name with the one on the button.
std::string menuPicture(int index, bool on) {
    char name[32];
    std::snprintf(name, sizeof name, "btn_menu_%02d_%s.png", index + 1, on ? "on" : "off");
    return name;
}

// The index goes in unpadded and from 0, so "footerPanel" and 2 give "footerPanel2". openPanelName
// repeats the panel names as literals, so the two must change together.
std::string numbered(const char* base, int index) { return base + std::to_string(index); }

// A node that bobs up and down for ever by `height` points, `seconds` each way.
void bob(Node* node, float height, float seconds) {
    // The two relative moves cancel out, so the node keeps bobbing around the place its caller
    // gave it. With a height of 2 and 0.3 seconds, one round takes 0.6 seconds.
    node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(seconds, {0, height}), MoveBy::create(seconds, {0, -height}))));
}

}  // namespace

// --- The bar of five buttons ---------------------------------------------------------------------

float GameScene::panelClosedY() const { return -740 - Game::SCREEN_SAFE_BOTTOM; }

// A tabletOffset lowers the open panel by that much, and setupMenuPanel raises the list inside it
// by the same amount. The bottom of the list therefore rests 210 above the safe bottom whatever
// the offset is.
float GameScene::panelOpenY() const { return Game::SCREEN_SAFE_BOTTOM - tabletOffset; }

// Builds the buttons and the badge first, then the five panels with their menus, and finally puts
// every panel in its closed place. The header is not needed here, but the menus that take the
// scene as an argument receive it while it is still being built.
void GameScene::setupFooterNode() {
    footerMenuOpen = false;
    menuButtonsEnabled = true;
    footer = Node::create();
    footer->setName("footer");
    addChild(footer, 6000);

    float width = 0;
    for (int i = 0; i < kMenuCount; ++i) {
        auto* button = SmartButton::create(menuPicture(i, false), menuPicture(i, true), "", Widget::TextureResType::Plist);
        if (i == 0) width = button->getContentSize().width;
        button->setName(numbered("footerBtn", i));
        button->setAnchorPoint({0.5f, 0});
        // The first button's width spaces the whole row, and button 2 stands on the centre: with a
        // width of 120 the buttons sit at -240, -120, 0, 120 and 240 from it.
        button->setPosition(Game::SCREEN_CENTER.x + static_cast<float>(i - 2) * width, Game::SCREEN_SAFE_BOTTOM + 100);
        button->addClickEventListener([this, i](Ref* sender) { menuBtnCallback(sender, i); });
        // The order inside the footer is panels at 3005, buttons at 3010 and the badge at 3020, so
        // a panel slides up behind the buttons and never covers them.
        footer->addChild(button, 3010);
        menuButtons[i] = button;
    }
    SmartButton* first = menuButtons[0];
    partyBadge = Sprite::createWithSpriteFrameName("batch_ach.png");
    partyBadge->setName("partyBadge");
    partyBadge->setAnchorPoint({0.8f, 0.6f});
    partyBadge->setPosition(first->getPositionX() + width / 2.1f,
                            first->getPositionY() + 0.8f * first->getContentSize().height);
    partyBadge->setVisible(false);
    footer->addChild(partyBadge, 3020);
    bob(partyBadge, 2, 0.3f);

    setupPartyMenu();
    setupTrainMenu();
    setupSupportMenu();
    setupItemMenu();
    setupShopMenu();
    // Comes last because it walks through all five entries of menuPanels, which the setup calls
    // above fill in.
    resetFooterPosition();
}

// --- One panel -----------------------------------------------------------------------------------

void GameScene::setupMenuPanel(int index) {
    // The panel and its list are left in menuPanels and menuLists under this index. The menu's own
    // setup reads the list from there, so this has to run before the menu is created.
    auto* panel = Node::create();
    panel->setName(numbered("footerPanel", index));
    panel->setVisible(false);
    footer->addChild(panel, 3005);
    menuPanels[index] = panel;

    const float screenWidth = Game::SCREEN_SIZE.width;
    auto* background = Sprite::createWithSpriteFrameName("bg_menu.png");
    background->setAnchorPoint({0.5f, 0});
    background->setPosition(Game::SCREEN_CENTER.x, 0);
    panel->addChild(background, 0);
    // The background stands on the panel's lower edge, so its height is also the panel's top edge,
    // from which the title and the close button are measured.
    const float top = background->getPositionY() + background->getContentSize().height;
    // The panel covers the width of the screen and the height of its background.
    panel->setContentSize({screenWidth, top});

    auto* title = Label::createWithTTF(LocaleManager::getInstance()->getString("FOOTER_TITLE", std::vector<int>{index}, ""),
                                       Game::getTxtFontName(true), 20);
    title->setTextColor(Color4B(25, 173, 233, 255));
    title->setAnchorPoint({0, 1});
    // 22 in from the left, not 5: at 5 the panel's frame ran through the title's first letter; at 22
    // the title lines up with the rows below.
    title->setPosition(background->getPositionX() - screenWidth / 2 + 22, top - 10);
    panel->addChild(title, 2000);

    auto* close = SmartButton::create("btn_close.png", "", "", Widget::TextureResType::Plist);
    close->setName(numbered("footerClose", index));
    close->setAnchorPoint({0, 1});
    // The anchor is the button's top left corner, so its left edge lies 75 in from the right side
    // of the screen and its top stands 10 above the background. On a screen 640 wide with its
    // centre at 320, that is x 565.
    close->setPosition(background->getPositionX() + screenWidth / 2 - 75, top + 10);
    close->addClickEventListener([this, index](Ref* sender) { closeBtnCallback(sender, index); });
    panel->addChild(close, 2000);

    // The index picks the name, so the order here has to follow the MENU_ values.
    static constexpr const char* kListNames[kMenuCount] = {"listParty", "listTraining", "listSupport", "listItem",
                                                           "listShop"};
    // The offset taken from the height is added to the position below, so the top edge stays put
    // in the panel: 210 + 450 = 660, or 630 for the shop, whose gem badge is centred at 650.
    const float height = (index == MENU_SHOP ? 420.0f : 450.0f) - tabletOffset;
    auto* list = ScrollView::create();
    list->setName(kListNames[index]);
    list->setDirection(ScrollView::Direction::Vertical);
    list->setContentSize({screenWidth, height});
    list->setAnchorPoint({0.5f, 0});
    list->setPosition(Game::SCREEN_CENTER.x, tabletOffset + 210);
    list->setSwallowTouches(false);
    list->setBounceEnabled(true);
    list->setScrollBarEnabled(false);
    panel->addChild(list, 10);
    menuLists[index] = list;

    // The gem badge and its label exist in the shop panel alone. changeMenuIcon writes to the
    // label when the shop opens, so the shop panel must have been built by then.
    if (index == MENU_SHOP) {
        gemBadge = Node::create();
        gemBadge->setPosition(screenWidth - 13, 650);
        panel->addChild(gemBadge, 2000);
        auto* badge = Sprite::createWithSpriteFrameName("bg_badge_shop.png");
        badge->setAnchorPoint({1, 0.5f});
        gemBadge->addChild(badge);
        gemLabel = Label::createWithTTF("0", Game::getTxtFontName(true), 18, {60, 23}, TextHAlignment::Right,
                                        TextVAlignment::Center);
        // A long gem count is drawn smaller instead of running out of its 60 by 23 box.
        gemLabel->setOverflow(Overflow::Shrink);
        gemLabel->setAnchorPoint({1, 0.5f});
        gemLabel->setPosition(badge->getPositionX() - 8, badge->getPositionY() + 1);
        gemBadge->addChild(gemLabel, 2010);
    }
}

// setupMenuPanel goes first because it fills the list entry used here. The list is both the menu's
// argument and its parent; the four setups below follow the same order.
void GameScene::setupPartyMenu() {
    setupMenuPanel(MENU_PARTY);
    partyMenu = PartyMenu::create(menuLists[MENU_PARTY]);
    menuLists[MENU_PARTY]->addChild(partyMenu);
}

void GameScene::setupTrainMenu() {
    setupMenuPanel(MENU_TRAINING);
    trainingMenu = TrainingMenu::create(menuLists[MENU_TRAINING], this);
    menuLists[MENU_TRAINING]->addChild(trainingMenu);
}

void GameScene::setupSupportMenu() {
    setupMenuPanel(MENU_SUPPORT);
    supportMenu = SupportMenu::create(menuLists[MENU_SUPPORT]);
    menuLists[MENU_SUPPORT]->addChild(supportMenu);
}

void GameScene::setupItemMenu() {
    setupMenuPanel(MENU_ITEMS);
    itemMenu = ItemMenu::create(menuLists[MENU_ITEMS], this);
    menuLists[MENU_ITEMS]->addChild(itemMenu);
}

void GameScene::setupShopMenu() {
    setupMenuPanel(MENU_SHOP);
    shopMenu = ShopMenu::create(menuLists[MENU_SHOP], this);
    menuLists[MENU_SHOP]->addChild(shopMenu);
}

// Each slide is stopped before its panel is placed: a slide still running would move the panel
// away again and later set its state. footerMenuOpen, menuButtonsEnabled and the button pictures
// are not touched here; setupFooterNode sets them beforehand.
void GameScene::resetFooterPosition() {
    for (int k = 0; k < kMenuCount; ++k) {
        menuPanels[k]->stopAllActionsByTag(kPanelActionTag);
        menuPanels[k]->setPosition(0, panelClosedY());
        menuPanels[k]->setVisible(false);
        panelState[k] = PanelState::Closed;
    }
}

// --- Opening and closing a panel -----------------------------------------------------------------

bool GameScene::isMenuPanelOpen(int index) const {
    // A panel counts from its slide up until its slide down has brought it home.
    return index >= 0 && index < kMenuCount && panelState[index] != PanelState::Closed;
}

// Not the same as footerMenuOpen, which turns false as soon as the close button is accepted. This
// one stays true until the slide down has ended.
bool GameScene::isShowingFooterMenu() const {
    for (int i = 0; i < kMenuCount; ++i)
        if (isMenuPanelOpen(i)) return true;
    return false;
}

// More than a test: at tutorial step 14, a tap on the party button with the pointer showing also
// moves the tutorial on, so call it once for a real tap and not to ask about a button's state.
bool GameScene::menuButtonAccepts(int index) {
    if (game->tutorFinished) return true;
    const int step = game->tutorIndex;
    // Up to step 9 no button works, at 10 and 11 they all do, from 12 to 16 only the party button
    // does, and from 17 on all of them work again.
    if (step < 10) return false;
    if (step <= 11) return true;
    if (index == MENU_PARTY) {
        if (step == 14 && isTutorPointerVisible()) nextTutorStep();
        return true;
    }
    return step >= 17;
}

void GameScene::menuBtnCallback(Ref*, int index) {
    if (index < 0 || index >= kMenuCount) return;
    if (!menuButtonAccepts(index)) return;
    // The panel already up (or on its way up or down) takes no second opening.
    if (isShowingPopupMenu() || !menuButtonsEnabled || panelState[index] != PanelState::Closed) return;

    // Placed after all the refusals, so a tap that opens nothing stays silent.
    playClickSound();
    footerMenuOpen = true;
    // The shop's contents are refreshed here because changeMenuIcon renews just the gem count for
    // the shop, while for the other four it updates the menu itself.
    if (index == MENU_SHOP) shopMenu->updateInfo();
    // One pass opens the chosen panel and shuts the others at once, without a slide, so no two
    // panels are up together afterwards.
    for (int k = 0; k < kMenuCount; ++k) {
        Node* panel = menuPanels[k];
        panel->setVisible(k == index);
        // A stopped slide never reaches its final callback. That is why the other panels get their
        // state and place by hand below; without it, one caught on its way down would stay in the
        // closing state and its button would refuse every tap.
        panel->stopAllActionsByTag(kPanelActionTag);
        if (k == index) {
            // Until the slide up ends or the close button is accepted, the other footer buttons
            // are refused and the list advertisement stays hidden.
            menuButtonsEnabled = false;
            panelState[k] = PanelState::Opening;
            const Vec2 open(0, panelOpenY());
            Action* slide = panel->runAction(Sequence::create(
                EaseExponentialOut::create(MoveTo::create(kPanelSlideSeconds, open)), Place::create(open),
                CallFunc::create([this, k] {
                    panelState[k] = PanelState::Open;
                    menuButtonsEnabled = true;
                })));
            // The tag sits on the whole sequence, so stopping it drops the callback too, and a
            // panel closed halfway up is not reported as open later.
            slide->setTag(kPanelActionTag);
        } else {
            panelState[k] = PanelState::Closed;
            panel->setPosition(0, panelClosedY());
        }
        // Switching the chosen icon on also refreshes that menu, so its contents are current
        // before the panel has slid into view.
        changeMenuIcon(k, k == index);
    }
}

void GameScene::closeBtnCallback(Ref*, int index) {
    if (index < 0 || index >= kMenuCount) return;
    // At tutorial steps 15 and 16 the close button is ignored, so the panel stays up for those
    // steps.
    if (!game->tutorFinished && (game->tutorIndex == 15 || game->tutorIndex == 16)) return;
    Node* panel = menuPanels[index];
    playClickSound();
    // Whatever the panel was doing stops here, the slide up included, so the way back always
    // ends exactly at the closed place, and the other buttons wake up again.
    panel->stopAllActionsByTag(kPanelActionTag);
    // The slide up would have done this in its callback, which no longer runs once the slide is
    // stopped.
    menuButtonsEnabled = true;
    // A panel that is already closed gets no slide, but the icons and footerMenuOpen below are
    // still reset.
    if (panelState[index] != PanelState::Closed) {
        panelState[index] = PanelState::Closing;
        const Vec2 closed(0, panelClosedY());
        // Hiding comes after the move so that the panel can be seen on its way down, and the state
        // turns to closed last. Until then its own button is refused, while another button may cut
        // the slide short and shut the panel at once.
        Action* slide = panel->runAction(Sequence::create(
            EaseBackInOut::create(MoveTo::create(kPanelSlideSeconds, closed)), Place::create(closed), Hide::create(),
            CallFunc::create([this, index] { panelState[index] = PanelState::Closed; })));
        slide->setTag(kPanelActionTag);
    }
    for (int k = 0; k < kMenuCount; ++k) changeMenuIcon(k, false);
    // Cleared at the tap and not at the end of the slide, so canActivateSkill no longer counts the
    // footer as open while the panel is still going down.
    footerMenuOpen = false;
}

void GameScene::changeMenuIcon(int index, bool on) {
    if (index < 0 || index >= kMenuCount) return;
    const std::string picture = menuPicture(index, on);
    // The callers go through all five buttons each time, so the picture is loaded only for a
    // button whose picture really changes. The refresh below does not depend on that and runs on
    // every call that switches a button on.
    if (menuButtons[index]->getNormalTextureName() != picture)
        menuButtons[index]->loadTextureNormal(picture, Widget::TextureResType::Plist);
    if (!on) return;
    switch (index) {
        case MENU_PARTY: partyMenu->updateCharInfo(); break;
        case MENU_TRAINING: trainingMenu->update(); break;
        case MENU_SUPPORT: supportMenu->update(); break;
        case MENU_ITEMS: itemMenu->update(); break;
        case MENU_SHOP: gemLabel->setString(fillText("%d", {game->diamond})); break;
    }
}

// --- The pop-ups ---------------------------------------------------------------------------------

void GameScene::setupAchiNode() {
    achievement = Achievement::create();
    achievement->setPosition(Game::SCREEN_CENTER + Vec2(0, 50));
    addChild(achievement, 10000);
}

void GameScene::setupConfigNode() {
    configNode = ConfigNode::create();
    configNode->setPosition(Game::SCREEN_CENTER + Vec2(0, 50));
    addChild(configNode, 10000);
}

void GameScene::setupAlbumNode() {
    albumNode = AlbumNode::create(this);
    // Parked to the left, wholly beyond its resting place at x -70: an album 500 wide waits at
    // -570 until popupBtnCallback slides it in.
    albumNode->setPosition(-70 - albumNode->getContentSize().width, Game::SCREEN_CENTER.y);
    addChild(albumNode, 10000);
}

void GameScene::setupQuestNode() {
    const float fieldWidth = Game::SCREEN_SAFE_WIDTH;
    questButton = SmartButton::create("_quest/icon_quest.png", "", "", Widget::TextureResType::Plist);
    questButton->setName("btnQuest");
    // Measured from the header, so the header must exist before this runs. The button stays hidden
    // until updateHeaderNode finds that quests are due to appear.
    questButton->setPosition(header->getPositionX() + fieldWidth * 0.5f - 100, header->getPositionY() - 80);
    questButton->setVisible(false);
    questButton->addClickEventListener([this](Ref* sender) { questBtnCallback(sender); });
    addChild(questButton, 4);
    questBadge = Sprite::createWithSpriteFrameName("batch_ach.png");
    questBadge->setName("questBadge");
    const Size button = questButton->getContentSize();
    // Measured in the button's own space, near its upper right corner: on a button of 100 by 100
    // the badge sits at 65, 75.
    questBadge->setPosition(0.7f * button.width - 5, 0.7f * button.height + 5);
    questButton->addChild(questBadge, 10);
    bob(questBadge, 5, 0.5f);

    questNode = QuestNode::create();
    questNode->setPosition(Game::SCREEN_CENTER + Vec2(0, 50));
    addChild(questNode, 10000);
    questNode->hide();
}

// The achievements and the settings count as showing while their scale is not 0, the album while
// it is visible. The quest window is not counted here, though openPanelName does report it.
bool GameScene::isShowingPopupMenu() const {
    return achievement->getScale() != 0 || configNode->getScale() != 0 || albumNode->isVisible();
}

// The battlefield is hidden during the start-up story and on the gacha page, so its visibility
// rules out skills in both cases.
bool GameScene::canActivateSkill() const {
    return !isShowingPopupMenu() && battlefield->isVisible() && !footerMenuOpen;
}

void GameScene::popupBtnCallback(Ref*, int index) {
    // One pop-up at a time, and none before the tutorial is finished.
    if (!game->tutorFinished || isShowingPopupMenu()) return;
    playClickSound();
    switch (index) {
        case POPUP_SHARE: shareBtnCallback(); break;
        case POPUP_ALBUM:
            albumNode->setVisible(true);
            albumNode->updateAlbum();
            game->albumNoti = false;
            // The notice is cleared in the game and in the saved data together, so the two agree.
            DataManager::getInstance()->saveData(ALBUM_NOTI_KEY, false, true);
            // Ends any album move still running, which would otherwise pull against the new one.
            albumNode->stopAllActions();
            albumNode->runAction(
                EaseExponentialOut::create(MoveTo::create(0.5f, {-70, Game::SCREEN_CENTER.y})));
            break;
        case POPUP_ACHIEVEMENTS:
            achievement->setVisible(true);
            achievement->updateLayout();
            game->newAchiBadge = false;
            // The growing scale is what makes isShowingPopupMenu count this pop-up, so visibility
            // alone would not hold back the other buttons.
            AnimationManager::scaleUpWithBackOut(achievement, 0, 0.25f);
            break;
        case POPUP_SETTINGS:
            configNode->setVisible(true);
            AnimationManager::scaleUpWithBackOut(configNode, 0, 0.25f);
            break;
        default: break;
    }
}

void GameScene::questBtnCallback(Ref*) {
    playClickSound();
    questNode->show();
}

// The order of the tests decides which name wins: with the quest window over an open party panel
// the answer is "questPanel". A panel on its way down is left out, unlike in isMenuPanelOpen, and
// the result is empty when nothing is up.
std::string GameScene::openPanelName() const {
    static constexpr const char* kNames[kMenuCount] = {"footerPanel0", "footerPanel1", "footerPanel2",
                                                       "footerPanel3", "footerPanel4"};
    // The pop-ups stand above the footer panels.
    if (achievement->getScale() != 0 && achievement->isVisible()) return "achiPanel";
    if (configNode->getScale() != 0 && configNode->isVisible()) return "configPanel";
    if (albumNode->isVisible()) return "albumPanel";
    if (questNode->isVisible()) return "questPanel";
    for (int i = 0; i < kMenuCount; ++i)
        if (panelState[i] == PanelState::Opening || panelState[i] == PanelState::Open) return kNames[i];
    return "";
}

// --- The hero count, the gacha and quest buttons -------------------------------------------------

void GameScene::setupHeroCountLabel() {
    heroCount = Node::create();
    heroCount->setName("heroCount");
    heroCount->setPosition(header->getPositionX() + Game::SCREEN_SAFE_WIDTH * 0.5f - 100, header->getPositionY());
    addChild(heroCount, 3);
    auto* picture = Sprite::createWithSpriteFrameName("hero_number.png");
    picture->setAnchorPoint({0.5f, 1});
    heroCount->addChild(picture);

    const std::string bold = Game::getTxtFontName(true);
    // The limit takes its text's width, so the slash and the count follow it closely.
    heroLimitLabel = Label::createWithTTF("0", bold, 22);
    heroLimitLabel->setName("heroLimitLabel");
    // Anchored at its right edge, fixed at x 65, so a longer limit grows to the left and pushes
    // the slash and the count along.
    heroLimitLabel->setAnchorPoint({1, 0});
    heroLimitLabel->setPosition(65, -40);
    heroCount->addChild(heroLimitLabel, 2010);
    heroSlashLabel = Label::createWithTTF("/", bold, 22);
    heroSlashLabel->setAnchorPoint({1, 0});
    heroCount->addChild(heroSlashLabel, 2010);
    heroCountLabel = Label::createWithTTF("0", bold, 26, {40, 35}, TextHAlignment::Right, TextVAlignment::Bottom);
    heroCountLabel->setName("heroCountLabel");
    heroCountLabel->setOverflow(Overflow::Shrink);
    heroCountLabel->setAnchorPoint({1, 0});
    heroCount->addChild(heroCountLabel, 2010);
    // This also sets the gacha badge, the quest button and the quest badge, so all three must have
    // been created before the hero count is set up.
    updateHeaderNode();
}

void GameScene::updateHeaderNode() {
    const int limit = game->maxHero;
    const int onField = static_cast<int>(battlefield->heroes.size());
    if (limit != shownHeroLimit) heroLimitLabel->setString(fillText("%d", {limit}));
    if (onField != shownHeroCount) heroCountLabel->setString(fillText("%d", {onField}));
    // The texts are set before this point because their widths are read here. With a limit 24 wide
    // and a slash 8 wide, the slash's right edge lands at 65 - 24 = 41 and the count's at 33. The
    // shown values are stored last, since the tests above compare against the old ones.
    if (limit != shownHeroLimit || onField != shownHeroCount) {
        // The slash and the count stand left of the label on their right.
        heroSlashLabel->setPosition(heroLimitLabel->getPositionX() - heroLimitLabel->getContentSize().width,
                                    heroLimitLabel->getPositionY());
        heroCountLabel->setPosition(heroSlashLabel->getPositionX() - heroSlashLabel->getContentSize().width,
                                    heroSlashLabel->getPositionY());
        shownHeroLimit = limit;
        shownHeroCount = onField;
    }
    const bool gachaVisited = DataManager::getInstance()->loadData(GACHA_SCENE_ENTER_KEY, false, true);
    // Shown from 10 diamonds on, until the saved data says the gacha page has been entered; 9
    // diamonds show nothing.
    gachaBadge->setVisible(game->diamond >= 10 && !gachaVisited);
    // Towers count from 0, so the button appears at the second tower. After one reset it stays,
    // even back at the first.
    questButton->setVisible(game->resetCount >= 1 || game->curTower >= 1);
    const QuestManager* quests = game->questManager.get();
    questBadge->setVisible(quests && quests->haveNotice());
}

// --- The list advertisement ----------------------------------------------------------------------

void GameScene::updateListAdvertisement() {
    auto* ads = AdsManager::getInstance();
    // footerMenuOpen drops at the tap on close and menuButtonsEnabled is false during the slide
    // up, so the advertisement shows neither on the way up nor on the way down. The reset window
    // may not exist, so its pointer is tested first.
    const bool allowed = footerMenuOpen && !(resetNode && resetNode->isVisible()) && !clearNode &&
                         configNode->getScale() == 0 && !gachaNode->isVisible() && !isRestShowing() &&
                         !game->videoButtonPressed && menuButtonsEnabled;
    if (!allowed) {
        ads->hideWebViewAds(0);
        return;
    }
    ScrollView* list = nullptr;
    if (isMenuPanelOpen(MENU_TRAINING)) list = menuLists[MENU_TRAINING];
    else if (isMenuPanelOpen(MENU_ITEMS)) list = menuLists[MENU_ITEMS];
    // The party, support and shop panels have no advertisement. One left from another list is
    // hidden while the new panel slides up, provided this runs during that slide.
    if (!list) return;
    const float margin = tabletOffset > 0 ? 150.0f : 45.0f;
    // The top of the scrolled content plus 140, so the advertisement moves with the list. With no
    // tabletOffset and the list at its top, y is 450 + 140 = 590 and 45 + 590 + 10 = 645 lies
    // under 660, so it shows; scrolled up by 15 the sum reaches 660 and it is hidden.
    const float y = list->getInnerContainerPosition().y + list->getInnerContainerSize().height + 140;
    if (margin + y + 10 < list->getPositionY() + list->getContentSize().height)
        ads->showWebViewAds(0, this, {Game::SCREEN_CENTER.x, y + Game::SCREEN_SAFE_BOTTOM}, true);
    else
        ads->hideWebViewAds(0);
}

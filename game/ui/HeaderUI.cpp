// HeaderUI: layout · the frame · pointer and button taps · facts.
#include "ui/HeaderUI.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/EconomyTables.h"
#include "core/Game.h"
#include "core/SetUpNode.h"
#include "core/TextFormat.h"
#include "engine/action/Action.h"
#include "engine/action/IntervalActions.h"
#include "engine/platform/Facts.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ProgressBar.h"
#include "platform/LocaleManager.h"
#include "scenes/GameScene.h"
#include "ui/ClickSound.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace {

// The buffer holds 47 characters and the terminator; snprintf cuts a longer name short instead of
// writing past the end. The pattern "stage_%02d.png" with 3 gives "stage_03.png".
std::string frameName(const char* pattern, int value) {
    char name[48];
    std::snprintf(name, sizeof name, pattern, value);
    return name;
}

Label* makeLabel(const std::string& text, bool bold, float size, Size box = {}) {
    return Label::createWithTTF(text, Game::getTxtFontName(bold), size, box);
}

}  // namespace

HeaderUI* HeaderUI::create(GameScene* scene) { return createAndSetUp<HeaderUI>(scene); }

// --- Layout --------------------------------------------------------------------------------------

bool HeaderUI::setup(GameScene* owner) {
    scene = owner;
    game = Game::getInstance();
    setName("header");
    auto* locale = LocaleManager::getInstance();
    // Chosen once and used again at every coin layout in updateAssets(). Every language but
    // Japanese gets the English unit pictures.
    unitPrefix = locale->getLanguage() == LANGUAGE_JAPANESE ? "number/JP/number_coin_head_digit"
                                                            : "number/EN/number_coin_head_digit";
    // A tower outside the table (a damaged save) is drawn as the first one.
    const int tower = std::clamp(game->curTower, 0, TOWER_COUNT - 1);
    // Divides the gauge's width and its fill, so the table must not hold a zero. It is set here
    // and not by the updates, so the header goes on measuring by the tower it was built for.
    totalFloor = TOTAL_FLOOR[tower];

    background = Sprite::createWithSpriteFrameName("bg_head_X.png");
    // Puts x 0 at the bar's middle and y 0 at its bottom edge; the positions below count from
    // there, with negative x to the left.
    background->setAnchorPoint({0.5f, 0});
    addChild(background, 0);
    setContentSize(background->getContentSize());
    const Size bg = background->getContentSize();

    // The gauge and its filled part.
    auto* gauge = Sprite::createWithSpriteFrameName("stage_gauge.png");
    gauge->setPosition(5, 20);
    addChild(gauge, 10);
    gaugeBar = ProgressBar::create(Sprite::createWithSpriteFrameName("stage_gauge_on.png"));
    // The fill grows from the left end and along x only.
    gaugeBar->setMidpoint({0, 0});
    gaugeBar->setBarChangeRate({1, 0});
    gaugeBar->setPosition(gauge->getPosition());
    addChild(gaugeBar, 15);
    const Size gaugeSize = gauge->getContentSize();
    gaugeLeft = gauge->getPositionX() - gaugeSize.width / 2;
    gaugeY = gauge->getPositionY() + 2.5f;
    // The base of floorX(): a gauge 300 wide in a tower of 30 floors gives 10 units a floor, so
    // floor 20 stands 200 to the right of gaugeLeft.
    floorWidth = gaugeSize.width / static_cast<float>(totalFloor);
    // One boss for each full ten floors, so 45 floors give 4, and no more than kMaxBossMarkers. A
    // tower of fewer than ten floors has no markers, and the loops over them do nothing.
    bossCount = std::min(kMaxBossMarkers, totalFloor / 10);

    // One marker per boss, the last pulled in from the gauge's end.
    for (int i = 0; i < bossCount; ++i) {
        bossMarkers[i] = Sprite::createWithSpriteFrameName("stage_boss.png");
        // Three bosses on a gauge 300 wide stand 100, 200 and, after the shift below, 295 from its
        // left end.
        float x = gaugeLeft + gaugeSize.width / static_cast<float>(bossCount) * static_cast<float>(i + 1);
        if (i == bossCount - 1) x -= 5;
        bossMarkers[i]->setPosition(x, gaugeY);
        addChild(bossMarkers[i], 2000);
    }
    // Has to follow the loop above, since it uses the marker sprites. It gives bosses the climb
    // has already passed their cleared picture from the start.
    setBossMarkerPictures();

    // The three pointers, each with an invisible tap area over it.
    topPointer = Sprite::createWithSpriteFrameName("now.png");
    topPointer->setAnchorPoint({0.5f, 1});
    topPointer->setPosition(floorX(game->curTopFloor), gaugeY - 4);
    addChild(topPointer, 2010);
    // The pulse changes the scale alone, so updateBattleProcess() can move the pointer every frame
    // without disturbing it.
    topPointer->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.5f, 1.05f), ScaleTo::create(0.5f, 1.0f))));
    addTapArea(topPointer, topPointer->getContentSize(), "headerTopPointer", &HeaderUI::currTagBtnCallback);

    chestPointer = Sprite::createWithSpriteFrameName("now_box.png");
    chestPointer->setAnchorPoint({0.5f, 1});
    // A starting place only: the pointer stays hidden until updateBattleProcess() finds a chest
    // floor and moves it there.
    chestPointer->setPosition(topPointer->getPosition());
    chestPointer->setVisible(false);
    addChild(chestPointer, 2010);
    addTapArea(chestPointer, topPointer->getContentSize(), "headerChestPointer", &HeaderUI::currBoxBtnCallback);

    birthPointer = Sprite::createWithSpriteFrameName("now_save.png");
    birthPointer->setAnchorPoint({0.5f, 0});
    birthPointer->setPosition(floorX(game->birthFloor) + 5, gaugeY - 15);
    // Lies below the other two pointers, so they cover it where they meet on the gauge.
    addChild(birthPointer, 2005);
    addTapArea(birthPointer, birthPointer->getContentSize(), "headerBirthPointer", &HeaderUI::savePointBtnCallback);

    // The tower's picture and the floor counter.
    auto* towerPicture = Sprite::createWithSpriteFrameName(frameName("stage_%02d.png", tower + 1));
    towerPicture->setPosition(gauge->getPositionX() - (gaugeSize.width / 2 - 10), gauge->getPositionY() + 10);
    addChild(towerPicture, 2000);
    floorTotalLabel = makeLabel(fillText("/%d", {totalFloor}), false, 14);
    floorTotalLabel->setAnchorPoint({1, 0});
    floorTotalLabel->setPosition(gauge->getPositionX() + gaugeSize.width / 2 + 50, gauge->getPositionY() - 10);
    addChild(floorTotalLabel, 2010);
    topFloorLabel = makeLabel(fillText("%d", {game->curTopFloor}), false, 18);
    topFloorLabel->setName("headerTopFloor");
    topFloorLabel->setAnchorPoint({1, 0});
    // Ends where the total begins, which is why the total's label is built first. Both labels are
    // anchored at their right edge, so a longer number grows leftwards and does not run into the
    // total.
    topFloorLabel->setPosition(floorTotalLabel->getPositionX() - floorTotalLabel->getContentSize().width,
                               floorTotalLabel->getPositionY() - 1);
    addChild(topFloorLabel, 2010);

    // Diamonds: the badge, an invisible button over it that opens the shop, and the count.
    auto* badge = Sprite::createWithSpriteFrameName("bg_badge.png");
    badge->setPosition(bg.width * -0.25f - 20, 85);
    addChild(badge, 2000);
    auto* badgeButton = SmartButton::create("bg_badge.png", "", "", Widget::TextureResType::Plist);
    badgeButton->setName("headerDiamond");
    // Only the button's picture is invisible: the count hangs on the button, so the button
    // reads as the diamonds it opens.
    badgeButton->getRendererNormal()->setOpacity(0);
    badgeButton->setAnchorPoint({0.5f, 1});
    badgeButton->setPosition(badge->getPosition());
    badgeButton->addClickEventListener([this](Ref* sender) { badgeBtnCallback(sender); });
    addChild(badgeButton, 2001);
    const Size badgeSize = badge->getContentSize();
    // The box is fixed and the overflow is set to shrink, so a long count gets smaller instead of
    // spilling out of the badge.
    diamondLabel = makeLabel("0", true, 20, {badgeSize.width - 40, badgeSize.height - 5});
    diamondLabel->setAlignment(TextHAlignment::Right, TextVAlignment::Center);
    diamondLabel->setOverflow(Overflow::Shrink);
    diamondLabel->setAnchorPoint({1, 0.5f});
    // (badge x + 42, badge y - 15) in the bar, written in the button's space.
    diamondLabel->setPosition(badgeButton->convertToNodeSpace(
        convertToWorldSpace(badge->getPosition() + Vec2(42, -15))));
    badgeButton->addChild(diamondLabel, 2010);

    // The tower's number and name.
    stageLabel = makeLabel(locale->getString("STAGE_NAME") + std::to_string(tower + 1), true, 18);
    stageLabel->setTextColor(Color4B(152, 225, 28, 255));
    stageLabel->setAnchorPoint({0.5f, 1});
    // The diamond count ends at x = -138: the tower's number and name stand clear of it.
    stageLabel->setPosition(-90, 85);
    addChild(stageLabel, 2000);
    // The name gets the box of the stage label above it and shrinks to fit, so that label must
    // have its text before this line.
    towerLabel = makeLabel(locale->getString("TOWER_NAME", std::vector<int>{tower}, ""), true, 24,
                           stageLabel->getContentSize());
    towerLabel->setAlignment(TextHAlignment::Center, TextVAlignment::Top);
    towerLabel->setOverflow(Overflow::Shrink);
    towerLabel->setAnchorPoint({0.5f, 1});
    towerLabel->setPosition(stageLabel->getPositionX(),
                            stageLabel->getPositionY() - (stageLabel->getContentSize().height - 3));
    addChild(towerLabel, 2000);

    // Coins: the two highest groups with their unit words, laid out leftwards from the anchor.
    auto* moneyBackground = Sprite::createWithSpriteFrameName("bg_money.png");
    moneyBackground->setAnchorPoint({0, 1});
    moneyBackground->setPosition(-60, 85);
    addChild(moneyBackground, 2000);
    coinAnchor = Sprite::create("number/number_head_en.png");
    coinAnchor->setPosition(250, 60);
    addChild(coinAnchor, 2010);
    for (int i = 0; i < 2; ++i) {
        // The number picture is read as cells of 24 by 32 in character order, the first being the
        // comma.
        digitLabels[i] = LabelAtlas::create("1234", "number/number_coin_head.png", 24, 32, ',');
        digitLabels[i]->setAnchorPoint({1, 0.5f});
        // On the coin picture's line; the layout below places them along it.
        digitLabels[i]->setPositionY(coinAnchor->getPositionY());
        addChild(digitLabels[i], 2010);
        unitSprites[i] = Sprite::createWithSpriteFrameName(unitPrefix + "_00.png");
        unitSprites[i]->setAnchorPoint({1, 0.5f});
        unitSprites[i]->setPositionY(coinAnchor->getPositionY());
        addChild(unitSprites[i], 2015);
    }

    configButton = SmartButton::create("btn_menu.png", "", "", Widget::TextureResType::Plist);
    configButton->setName("headerMenu");
    configButton->setPosition(coinAnchor->getPosition() + Vec2(45, 3));
    configButton->addClickEventListener([this](Ref* sender) { configBtnCallback(sender); });
    addChild(configButton, 2000);

    Game::setTrillionHead(digitLabels, unitSprites, unitPrefix, 2, game->coin, false, coinAnchor);
    // Called once here so that the diamond count and the published facts are right even if
    // update() returns early from the first frame on.
    updateAssets();
    return true;
}

// Lays an invisible button over a pointer. As the pointer's child it moves, pulses and hides with
// it, so the frame code has no tap areas to keep in step.
void HeaderUI::addTapArea(Sprite* pointer, Size size, const char* name, void (HeaderUI::*callback)(Ref*)) {
    auto* area = SmartButton::create("none.png");
    const Size picture = area->getContentSize();
    // Stretches the picture to the wanted size: one of 10 by 10 over a pointer of 50 by 60 is
    // scaled by 5 and 6. A picture without width or height keeps its scale, which avoids dividing
    // by zero.
    if (picture.width > 0 && picture.height > 0) area->setScale(size.width / picture.width, size.height / picture.height);
    area->setAnchorPoint({0, 0});
    area->setPosition(0, 0);
    area->setZoomScale(0);
    area->setName(name);
    area->addClickEventListener([this, callback](Ref* sender) { (this->*callback)(sender); });
    pointer->addChild(area, 2000);
}

// Floor 0 is the gauge's left end and totalFloor its right end. Nothing is clamped, so a floor
// outside that range lands beside the gauge.
float HeaderUI::floorX(int floor) const { return gaugeLeft + floorWidth * static_cast<float>(floor); }

void HeaderUI::setBossMarkerPictures() {
    for (int i = 0; i < bossCount; ++i) {
        // Marker i stands for the boss on floor 10 * (i + 1), which counts as cleared only once
        // the climb is above it. At curTopFloor 20 the boss of floor 10 is cleared and that of
        // floor 20 is not; at 21 both are.
        const bool cleared = 10 * (i + 1) < game->curTopFloor;
        // The flag follows the picture on show, so a frame is swapped only when its state changes.
        // It works both ways: if curTopFloor drops, markers go back to the uncleared picture.
        if (cleared == bossMarkerCleared[i]) continue;
        bossMarkerCleared[i] = cleared;
        bossMarkers[i]->setSpriteFrame(cleared ? "stage_boss_clear.png" : "stage_boss.png");
    }
}

// --- The frame -----------------------------------------------------------------------------------

void HeaderUI::update(float) {
    // During a clear or a story the whole header keeps its last values, the published facts
    // included, because updateAssets() publishes them.
    if (game->gameClear || game->watchingStory) return;
    updateBattleProcess();
    updateAssets();
}

void HeaderUI::updateBattleProcess() {
    // Floor 15 of 60 gives 25 percent. The cast comes before the division, as whole numbers would
    // give 0 below the last floor.
    gaugeBar->setPercentage(static_cast<float>(game->curTopFloor) / static_cast<float>(totalFloor) * 100);
    topPointer->setPosition(floorX(game->curTopFloor), gaugeY - 4);
    // A blueChestFloor of -1 means there is no chest. The pointer is then hidden and not moved, as
    // floorX(-1) would lie left of the gauge.
    chestPointer->setVisible(game->blueChestFloor != -1);
    if (game->blueChestFloor != -1) chestPointer->setPosition(floorX(game->blueChestFloor), gaugeY - 4);
    birthPointer->setPosition(floorX(game->birthFloor) + 5, gaugeY - 15);
    // The pointers are placed on every call, but the text and the markers depend on the top floor
    // alone and are redone only when it changes.
    if (shownTopFloor != game->curTopFloor) {
        topFloorLabel->setString(fillText("%d", {game->curTopFloor}));
        setBossMarkerPictures();
        shownTopFloor = game->curTopFloor;
    }
}

void HeaderUI::updateAssets() {
    Game::setTrillionHead(digitLabels, unitSprites, unitPrefix, 2, game->coin, false, coinAnchor);
    // Compares with the count last shown, so the label's text is rebuilt only when the diamonds
    // change; the coins above are laid out on every call.
    if (shownDiamond != game->diamond) {
        diamondLabel->setString(fillText("%d", {game->diamond}));
        shownDiamond = game->diamond;
    }
    publishFacts();
}

// Hides the top pointer until something else shows it again. The chest pointer's visibility is set
// anew by the next updateBattleProcess().
void HeaderUI::hideTagLabel() {
    topPointer->setVisible(false);
    chestPointer->setVisible(false);
}

// Publishes the game's own values and not the header's: the tower counts from 0 and is not clamped
// as it is in setup(). The coins go out as text, the rest as numbers.
void HeaderUI::publishFacts() const {
    auto& facts = Facts::get();
    facts.setText("coin", game->coin.toNumString());
    facts.setNumber("diamond", game->diamond);
    facts.setNumber("topFloor", game->curTopFloor);
    facts.setNumber("tower", game->curTower);
}

// --- Taps ----------------------------------------------------------------------------------------

void HeaderUI::currTagBtnCallback(Ref*) {
    // The pointer taps change nothing in the header: the scene does the scrolling, while the
    // pointers follow the game's floors and not the view.
    playClickSound();
    scene->scrollToTopFloor();
}

void HeaderUI::currBoxBtnCallback(Ref*) {
    playClickSound();
    scene->scrollToBoxFloor();
}

void HeaderUI::savePointBtnCallback(Ref*) {
    playClickSound();
    scene->scrollToSavePtFloor();
}

// Hands the tapped button on to the scene and plays no click here, unlike the three pointer taps
// above.
void HeaderUI::badgeBtnCallback(Ref* sender) { scene->menuBtnCallback(sender, 4); }

void HeaderUI::configBtnCallback(Ref* sender) { scene->popupBtnCallback(sender, 5); }

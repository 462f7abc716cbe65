// GachaNode: building the pop-ups · the main pop-up · starting turns · the machine's animation
// · the prizes · closing · facts.
#include "rewards/GachaNode.h"

#include <string>
#include <vector>

#include "core/Game.h"
#include "core/SetUpNode.h"
#include "core/TextFormat.h"
#include "engine/action/Action.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/platform/Facts.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "menus/MenuWidgets.h"
#include "platform/AudioManager.h"
#include "platform/LocaleManager.h"
#include "rewards/GachaScene.h"
#include "scenes/GameScene.h"
#include "ui/AnimationManager.h"
#include "ui/ClickSound.h"
#include "ui/SmartButton.h"

using namespace engine;
using namespace menu;

namespace {

constexpr char kMachineSound[] = "sounds/SFX/NSE-S431-025.mp3";
constexpr char kPrizeSound[] = "sounds/SFX/SUB-MIX1-430.mp3";
constexpr int kTenTurns = 10;
// Shared by the scaling and by the delayed hide in closeBtnCallback, so the node goes just as its
// pop-up has shrunk.
constexpr float kPopSeconds = 0.25f;
constexpr int kHideTag = 0x6768;  // the node's hide once its pop-up has scaled down
const Color4B kTextColour(245, 246, 247, 255);
const Color4B kFreeColour(255, 223, 64, 255);
const Color4B kPrizeTitleColour(255, 223, 64, 255);

std::string text(const char* key) { return LocaleManager::getInstance()->getString(key); }
std::string listText(const char* key, int index) {
    return LocaleManager::getInstance()->getString(key, std::vector<int>{index}, "");
}

// The action takes no sender. The lambdas passed in below capture this and read the button member
// at the tap, when the new button has long been stored in it; capturing the pointer itself would
// copy it before it is set.
SmartButton* makeButton(const char* normal, const char* disabled, const char* name, std::function<void()> action) {
    auto* button = SmartButton::create(normal, "", disabled, Widget::TextureResType::Plist);
    button->setName(name);
    button->addClickEventListener([action](Ref*) { action(); });
    return button;
}

// A pop-up's background, centred on its node; its size.
Size addBackground(Node* popup) {
    auto* background = Sprite::createWithSpriteFrameName("bg_popup_mini.png");
    popup->addChild(background, 0);
    return background->getContentSize();
}

// The badge with the diamonds, at the pop-up's top left.
Label* addDiamonds(Node* popup, Size size, const char* name) {
    auto* badge = Sprite::createWithSpriteFrameName("gacha_badge.png");
    badge->setPosition(-size.width / 2 + 46, size.height / 2 - 40);
    popup->addChild(badge, 10);
    // Anchored at its left middle, so a longer number grows to the right, away from the badge.
    auto* label = makeLabel("0", true, 22, kTextColour, {0, 0.5f}, name);
    label->setPosition(badge->getPositionX() + badge->getContentSize().width / 2 + 8, badge->getPositionY());
    popup->addChild(label, 10);
    return label;
}

SmartButton* addClose(Node* popup, Size size, const char* name, std::function<void()> action) {
    auto* close = makeButton("btn_close.png", "", name, std::move(action));
    const Size button = close->getContentSize();
    // The pop-up's origin is its centre, so half the size reaches the corner; a button 50 wide has
    // its centre 40 left of the right edge.
    close->setPosition(size.width / 2 - button.width * 0.8f, size.height / 2 - button.height * 0.6f);
    popup->addChild(close, 20);
    return close;
}

// Puts the pop-up away at once. A scaling still under way is stopped first, since it would go on
// changing the scale after the 0 written here.
void hidePopup(Node* popup) {
    popup->stopAllActionsByTag(AnimationManager::kActionTag);
    popup->setScale(0);
    popup->setVisible(false);
}

}  // namespace

GachaNode* GachaNode::create(GachaScene* page) { return createAndSetUp<GachaNode>(page); }

// --- Building the pop-ups ------------------------------------------------------------------------

bool GachaNode::setup(GachaScene* owner) {
    page = owner;
    game = Game::getInstance();
    setName("gachaNode");

    // While the node shows, the screen under it takes no touch.
    auto* blocker = SmartButton::create("none.png");
    const Size none = blocker->getContentSize();
    // The test avoids a division by zero for an empty picture. A picture 10 wide on a screen 960
    // wide would be scaled by 192, twice the screen's width.
    if (none.width > 0 && none.height > 0)
        blocker->setScale(Game::SCREEN_SIZE.width * 2 / none.width, Game::SCREEN_SIZE.height * 2 / none.height);
    blocker->setZoomScale(0);
    addChild(blocker, -1);

    light = Sprite::createWithSpriteFrameName("effect.png");
    light->setOpacity(0);
    addChild(light, 4);
    flash = Sprite::createWithSpriteFrameName("bg_white.png");
    const Size white = flash->getContentSize();
    if (white.width > 0 && white.height > 0)
        flash->setScale(Game::SCREEN_SIZE.width * 1.1f / white.width, Game::SCREEN_SIZE.height * 1.1f / white.height);
    flash->setOpacity(0);
    addChild(flash, 5);

    setupMainNode();
    setupResultNode();
    setVisible(false);
    return true;
}

// Builds the pop-up around its own centre, so the two buttons stand 125 to each side of it. The
// diamonds and the lit states are filled in by updateMainNode at each showing.
void GachaNode::setupMainNode() {
    mainPopup = Node::create();
    mainPopup->setName("gachaPopup");
    addChild(mainPopup, 10);
    const Size size = addBackground(mainPopup);
    mainPopup->setContentSize(size);

    auto* message = Label::createWithTTF(text("GACHA_POPUP_TEXT"), Game::getTxtFontName(true), 24,
                                         {size.width - 120, 110}, TextHAlignment::Center, TextVAlignment::Center);
    // Long translations are made smaller to stay in the box rather than run over the buttons.
    message->setOverflow(Overflow::Shrink);
    message->setTextColor(kTextColour);
    message->setPosition(0, 60);
    mainPopup->addChild(message, 10);
    mainDiamonds = addDiamonds(mainPopup, size, "gachaDiamonds");

    freeLabel = makeLabel(text("FIRST_FREE_GACHA_TEXT"), true, 20, kFreeColour, {0.5f, 0.5f}, "gachaFreeLabel");
    freeLabel->setPosition(-125, -42);
    mainPopup->addChild(freeLabel, 10);
    onceButton = makeButton("bth_gacha_once.png", "bth_gacha_once_dark.png", "gachaOnce",
                            [this] { gachaBtnCallback(onceButton, kMainTag); });
    onceButton->setPosition(-125, -110);
    mainPopup->addChild(onceButton, 10);
    tenButton = makeButton("btn_gacha_10_times.png", "btn_gacha_10_times_dark.png", "gachaTen",
                           [this] { gacha10BtnCallback(tenButton, kMainTag); });
    tenButton->setPosition(125, -110);
    mainPopup->addChild(tenButton, 10);
    mainClose = addClose(mainPopup, size, "gachaClose", [this] { closeBtnCallback(mainClose, kMainTag); });
    hidePopup(mainPopup);
}

// Builds the empty frame for a prize. The picture and texts are filled in by showResultNode, and
// updateResultNode picks the buttons.
void GachaNode::setupResultNode() {
    resultPopup = Node::create();
    resultPopup->setName("gachaResult");
    addChild(resultPopup, 10);
    const Size size = addBackground(resultPopup);
    resultPopup->setContentSize(size);

    auto* title = makeLabel(text("GACHA_RESULT_TITLE"), true, 28, kPrizeTitleColour, {0.5f, 0.5f}, "gachaResultTitle");
    title->setPosition(0, size.height / 2 - 42);
    resultPopup->addChild(title, 10);
    resultDiamonds = addDiamonds(resultPopup, size, "gachaResultDiamonds");

    itemPicture = Sprite::createWithSpriteFrameName("gacya_item_00.png");
    itemPicture->setName("gachaItemPicture");
    itemPicture->setPosition(-170, 30);
    resultPopup->addChild(itemPicture, 10);
    itemName = makeLabel("", true, 24, kNameColour, {0, 0.5f}, "gachaItemName");
    itemName->setPosition(-82, 92);
    resultPopup->addChild(itemName, 10);
    itemDesc = Label::createWithTTF("", Game::getTxtFontName(false), 17, {320, 72}, TextHAlignment::Left,
                                    TextVAlignment::Top);
    itemDesc->setName("gachaItemDesc");
    itemDesc->setOverflow(Overflow::Shrink);
    itemDesc->setTextColor(kDescColour);
    // Hung from its top left corner, so short and long descriptions begin at the same height.
    itemDesc->setAnchorPoint({0, 1});
    itemDesc->setPosition(-82, 72);
    resultPopup->addChild(itemDesc, 10);
    levelBefore = makeLabel("", true, 24, kLevelColour, {0, 0.5f}, "gachaLevelBefore");
    levelBefore->setPosition(-82, -22);
    resultPopup->addChild(levelBefore, 10);
    // It gets no position yet, because that depends on the width of levelBefore's text.
    levelAfter = makeLabel("", true, 26, kBonusColour, {0, 0.5f}, "gachaLevelAfter");
    resultPopup->addChild(levelAfter, 10);

    moreButton = makeButton("bth_gacha_more.png", "bth_gacha_more_dark.png", "gachaMore",
                            [this] { gachaBtnCallback(moreButton, kResultTag); });
    moreButton->setPosition(0, -120);
    resultPopup->addChild(moreButton, 10);
    nextButton = makeButton("btn_gacha_next.png", "btn_gacha_next_dark.png", "gachaNext",
                            [this] { gacha10SkipBtnCallback(nextButton); });
    // The same place as moreButton; updateResultNode shows one of the two according to the mode.
    nextButton->setPosition(0, -120);
    resultPopup->addChild(nextButton, 10);
    resultClose = addClose(resultPopup, size, "gachaResultClose", [this] { closeBtnCallback(resultClose, kResultTag); });
    hidePopup(resultPopup);
}

// --- The main pop-up -----------------------------------------------------------------------------

void GachaNode::showMainNode() {
    // A close may still be waiting to hide the node; left running, it would put away the pop-up
    // opened here.
    stopAllActionsByTag(kHideTag);
    setVisible(true);
    hidePopup(resultPopup);
    AnimationManager::scaleUpWithBackOut(mainPopup, 0, kPopSeconds);
    updateMainNode();
}

void GachaNode::updateMainNode() {
    mainDiamonds->setString(fillText("%d", {game->diamond}));
    // The limits 9 and 99 match a price of 10 and have to change together with GACHA_PRICE. The
    // free turn lights the single button only.
    onceButton->setEnabled(game->diamond > 9 || game->firstGacha);
    tenButton->setEnabled(game->diamond > 99);
    setShown(freeLabel, game->firstGacha);
}

// --- Starting turns ------------------------------------------------------------------------------

void GachaNode::gachaBtnCallback(Ref*, int tag) {
    // The price is tested again here because the button's state dates from the last refresh; busy
    // turns away a second tap during a series.
    if (busy || (!game->firstGacha && game->diamond < GACHA_PRICE)) return;
    startTurns(tag, Mode::Single, 1);
}

void GachaNode::gacha10BtnCallback(Ref*, int tag) {
    if (busy || (!game->firstGacha && game->diamond < GACHA_PRICE * kTenTurns)) return;
    startTurns(tag, Mode::Ten, kTenTurns);
}

// Only prepares a series: no diamond is taken here. The pop-up that was tapped shrinks, and after
// half a second, twice the time the shrinking takes, page->playGacha sends the hero off. The first
// prize is drawn when the machine's animation ends, in showResultNode.
void GachaNode::startTurns(int tag, Mode turnMode, int turns) {
    playClickSound();
    mode = turnMode;
    drawsLeft = turns;
    // No prize of this series has been seen yet, which decides later whether the result pop-up is
    // scaled up or just refilled.
    shownInSeries = false;
    busy = true;
    // The page ignores taps on the machine until the series ends and sets this back.
    page->setReady(false);
    // Held through the walk and the animation only; gachaAnimateFinished clears it even while a
    // series of ten still has prizes to show.
    game->gachaBusy = true;
    AnimationManager::scaleDownWithBackIn(tag == kMainTag ? mainPopup : resultPopup, 0, kPopSeconds);
    runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { page->playGacha(); })));
}

// --- The machine's animation ---------------------------------------------------------------------

void GachaNode::playGachaAnimate() {
    AudioManager::getInstance()->playSfx(kMachineSound);
    hidePopup(mainPopup);
    hidePopup(resultPopup);
    // The light shines over the machine.
    light->setPosition(convertToNodeSpace(page->convertToWorldSpace(page->machinePosition() + Vec2(0, 40))));
    // The endless rotation of an earlier run must be gone before a new one starts, or the two
    // would add up and spin the light twice as fast.
    light->stopAllActions();
    light->setRotation(0);
    light->setOpacity(0);
    light->runAction(RepeatForever::create(RotateBy::create(1.0f, 720)));
    light->runAction(Sequence::create(DelayTime::create(1.0f), FadeTo::create(1.0f, 250)));
    flash->stopAllActions();
    flash->setOpacity(0);
    flash->runAction(Sequence::create(DelayTime::create(1.0f), FadeIn::create(1.0f), DelayTime::create(1.0f),
                                      CallFunc::create([this] { gachaAnimateFinished(); })));
}

// Runs under full white, which lies over the light, so the light can be cut off without being seen
// to stop. Its rotation has no end of its own and has to be stopped here.
void GachaNode::gachaAnimateFinished() {
    light->stopAllActions();
    light->setOpacity(0);
    light->setRotation(0);
    showResultNode();
    flash->runAction(FadeOut::create(0.5f));
    // The free turn was used up by the draw that has just been made.
    setShown(freeLabel, game->firstGacha);
    game->gachaBusy = false;
}

// --- The prizes ----------------------------------------------------------------------------------

int GachaNode::getItem() {
    const GachaDrawResult result = drawGachaItem(*game);
    if (!result.made) return -1;
    lastResult = result;
    if (result.roll.picture >= 0) page->getScene()->showNoti(text("NEW_CHAR_NOTI_TEXT"));
    return result.roll.item;
}

// Draws, pays for and shows one prize. gachaAnimateFinished calls it for the first of a series and
// the next button for the others, so the machine's animation runs once per series.
void GachaNode::showResultNode() {
    if (drawsLeft <= 0) return;
    // In a series of ten the sound comes with the first prize alone.
    if (mode == Mode::Single || !shownInSeries) AudioManager::getInstance()->playSfx(kPrizeSound);
    const int item = getItem();
    if (item < 0) {
        // The diamonds ran out: the series ends here, with what it has shown.
        drawsLeft = 0;
        busy = false;
        page->setReady(true);
        // With no prize shown there is nothing to leave on screen, so the node is hidden.
        // Otherwise the last prize stays and updateResultNode, finding no turns left, brings out
        // the close button.
        if (!shownInSeries) {
            closeAll();
            return;
        }
        updateResultNode();
        return;
    }
    // Counted only after a draw that succeeded: a series of ten reads 9 once the first prize is
    // drawn and 0 with the tenth.
    --drawsLeft;
    itemPicture->setSpriteFrame(frameName("gacya_item_%02d.png", item));
    // The text lists are asked with the item number plus one, so item 0 reads index 1.
    itemName->setString(listText("ITEM_NAME", item + 1));
    itemDesc->setString(listText("ITEM_DESC", item + 1));
    // The draw asked for one more level, so the earlier level is worked out from the new one: a
    // first copy shows Lv.0 and then Lv.1.
    levelBefore->setString(fillText("Lv.%d", {lastResult.level - 1}));
    levelAfter->setString(fillText("→Lv.%d", {lastResult.level}));
    // This must follow levelBefore's new text, whose width decides the place.
    levelAfter->setPosition(levelBefore->getPositionX() + levelBefore->getContentSize().width + 10,
                            levelBefore->getPositionY());
    // Later prizes of a series change the open pop-up in place.
    if (!shownInSeries) AnimationManager::scaleUpWithBackOut(resultPopup, 0, kPopSeconds);
    shownInSeries = true;
    updateResultNode();
    // Until the last prize busy has to hold, because a new series would overwrite drawsLeft and
    // drop the turns still to come.
    if (drawsLeft == 0) {
        busy = false;
        page->setReady(true);
    }
}

// Reads the mode, the turns left and the diamonds as they stand, so callers change drawsLeft and
// make the draw first.
void GachaNode::updateResultNode() {
    const bool single = mode == Mode::Single;
    setShown(moreButton, single);
    moreButton->setEnabled(game->diamond > 9);
    setShown(nextButton, !single);
    nextButton->setEnabled(drawsLeft > 0);
    // A single turn can be closed at once; a series of ten has no close button until its last
    // prize or until the diamonds run out.
    setShown(resultClose, single || drawsLeft == 0);
    resultDiamonds->setString(fillText("%d", {game->diamond}));
}

// Goes straight to the next draw, without another walk or flash; each tap pays for one more prize.
void GachaNode::gacha10SkipBtnCallback(Ref*) {
    if (drawsLeft <= 0) return;
    playClickSound();
    showResultNode();
}

// --- Closing ---------------------------------------------------------------------------------------

void GachaNode::closeBtnCallback(Ref*, int tag) {
    playClickSound();
    Node* popup = tag == kMainTag ? mainPopup : resultPopup;
    // Closing the result also frees the machine for taps; the main pop-up is closed before any
    // series has started, so it has nothing to release.
    if (tag == kResultTag) {
        busy = false;
        page->setReady(true);
    }
    AnimationManager::scaleDownWithBackIn(popup, 0, kPopSeconds);
    // A second tap replaces the waiting hide instead of adding another.
    stopAllActionsByTag(kHideTag);
    Action* hide = runAction(Sequence::create(DelayTime::create(kPopSeconds), CallFunc::create([this] { closeAll(); })));
    hide->setTag(kHideTag);
}

void GachaNode::closeAll() {
    hidePopup(mainPopup);
    hidePopup(resultPopup);
    setVisible(false);
}

// --- Facts -----------------------------------------------------------------------------------------

void GachaNode::publishFacts() {
    const int free = game->firstGacha, affordable = game->diamond >= GACHA_PRICE;
    if (free == publishedFree && affordable == publishedAffordable) return;
    publishedFree = free;
    publishedAffordable = affordable;
    Facts::get().setFlag("gachaFree", free);
    Facts::get().setFlag("gachaAffordable", affordable);
}

void GachaNode::update(float) { publishFacts(); }

void GachaNode::onEnter() {
    Node::onEnter();
    // No real value equals -1, so the next call is sure to write; this is needed because onExit
    // erased the facts.
    publishedFree = publishedAffordable = -1;
    publishFacts();
    scheduleUpdate();
}

void GachaNode::onExit() {
    unscheduleUpdate();
    // The prefix takes along every fact whose name begins with it, not just the two published
    // here.
    Facts::get().eraseWithPrefix("gacha");
    Node::onExit();
}

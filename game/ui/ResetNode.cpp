// ResetNode: the panels · opening and closing · the reset.
#include "ui/ResetNode.h"

#include <string>
#include <utility>
#include <vector>

#include "core/Game.h"
#include "core/GameCounts.h"
#include "core/SavedKeys.h"
#include "core/SetUpNode.h"
#include "core/TextFormat.h"
#include "engine/action/Action.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/platform/Facts.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "persistence/DataManager.h"
#include "platform/LocaleManager.h"
#include "scenes/SelectScene.h"
#include "ui/AnimationManager.h"
#include "ui/ClickSound.h"
#include "ui/ScreenCover.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace {

// kPanelZ orders the panels within this node and kContentZ the parts within one panel. kBlackZ is
// compared with kPanelZ, so the closing black covers both panels.
constexpr int kPanelZ = 10;
constexpr int kContentZ = 10;
constexpr int kBlackZ = 21200;
// The hide that follows a close; a show in the meantime cancels it.
constexpr int kHideTag = 0x7268;
const Color4B kBlue(25, 167, 255, 255);
const Color4B kRed(239, 47, 51, 255);
const Color4B kWhite(255, 255, 255, 255);

Label* makeLabel(const std::string& text, float size, const Color4B& color, bool bold = false) {
    auto* label = Label::createWithTTF(text, Game::getTxtFontName(bold), size);
    label->setTextColor(color);
    return label;
}

// The tag says which panel the button sits on; the shared callbacks read it to tell the offer from
// the confirmation.
SmartButton* makeButton(const char* frame, const char* name, int tag) {
    auto* button = SmartButton::create(frame, "", "", Widget::TextureResType::Plist);
    button->setName(name);
    button->setTag(tag);
    return button;
}

}  // namespace

ResetNode* ResetNode::create() { return createAndSetUp<ResetNode>(); }

// The game pointer comes first because setupMainNode() reads the reset count through it. Both
// panels are built once and stay hidden until show().
bool ResetNode::setup() {
    game = Game::getInstance();
    setName("resetNode");
    setupMainNode();
    setupConfirmNode();
    setVisible(false);
    return true;
}

// Builds what the two panels share: blocker, background, close button, title and description. The
// panel's origin is its centre, and it starts at scale 0 so that it can pop up later. `tag` goes
// onto the close button, and `descY` leaves each panel room for its own content below the text.
Node* ResetNode::makePanel(const char* name, int tag, float descY) {
    auto* locale = LocaleManager::getInstance();
    auto* panel = Node::create();
    panel->setName(name);
    panel->setScale(0);
    addChild(panel, kPanelZ);

    auto* blocker = createScreenButton();
    blocker->addClickEventListener([this](Ref* sender) { blockCallback(sender); });
    panel->addChild(blocker);
    auto* background = Sprite::createWithSpriteFrameName("bg_popup_mini.png");
    panel->addChild(background);
    const Size size = background->getContentSize();

    auto* close = makeButton("btn_close.png", tag == kOffer ? "resetClose" : "resetConfirmClose", tag);
    const Size closeSize = close->getContentSize();
    close->setPosition(size.width / 2 - 0.8f * closeSize.width, size.height / 2 - 0.6f * closeSize.height);
    close->addClickEventListener([this](Ref* sender) { closeBtnCallback(sender); });
    panel->addChild(close, kContentZ);

    auto* title = makeLabel(locale->getString("RESET_TITLE"), 26, kBlue, true);
    title->setPosition(0, size.height / 2 - 42);
    panel->addChild(title, kContentZ);
    auto* desc = makeLabel(locale->getString("RESET_DESC"), 20, kRed);
    // The width is fixed and a height of 0 leaves it open, so a longer translation wraps onto more
    // lines.
    desc->setDimensions(size.width - 90, 0);
    desc->setAlignment(TextHAlignment::Center);
    desc->setPosition(0, descY);
    panel->addChild(desc, kContentZ);
    return panel;
}

void ResetNode::setupMainNode() {
    auto* locale = LocaleManager::getInstance();
    mainPanel = makePanel("resetPanel", kOffer, 128);

    // The frame: the reward on its left, the lasting bonuses on its right.
    auto* frame = Sprite::createWithSpriteFrameName("flame_reset_new.png");
    const float frameScale = 0.92f;
    frame->setScale(frameScale);
    frame->setPosition(0, -10);
    mainPanel->addChild(frame, kContentZ - 1);
    // Scaling a sprite leaves its content size unchanged, so the factor is applied by hand: a 400
    // wide picture takes up 368. The positions below are measured from this drawn size.
    const Size frameSize = frame->getContentSize() * frameScale;
    const float top = frame->getPositionY() + frameSize.height / 2;
    auto* badge = Sprite::createWithSpriteFrameName("badge.png");
    badge->setPosition(-frameSize.width / 2 + 14, top - 14);
    mainPanel->addChild(badge, kContentZ);

    auto* rewardTitle = makeLabel(locale->getString("RESET_REWARD_TITLE"), 18, kBlue, true);
    rewardTitle->setPosition(-frameSize.width / 4 - 10, top - 30);
    mainPanel->addChild(rewardTitle, kContentZ);
    // Left empty here, because show() writes the current reward at each opening.
    rewardLabel = makeLabel("", 20, kWhite, true);
    rewardLabel->setPosition(-frameSize.width / 4 - 10, top - 116);
    mainPanel->addChild(rewardLabel, kContentZ);
    auto* gem = Sprite::createWithSpriteFrameName("icon_shop_00.png");
    gem->setScale(0.5f);
    gem->setPosition(-frameSize.width / 4 - 10, top - 72);
    mainPanel->addChild(gem, kContentZ);

    auto* bonusTitle = makeLabel(locale->getString("RESET_REWARD_TITLE_2"), 18, kBlue, true);
    bonusTitle->setPosition(frameSize.width / 4, top - 30);
    mainPanel->addChild(bonusTitle, kContentZ);
    // Written when the node is built: the main scene is built anew after every reset.
    const int r = game->resetCount;
    const char* rowTitles[] = {"PARTY_HP_TITLE", "PARTY_ATTACK_TTILE", "EARN_GOLD_TITLE"};
    // The first two rows share one formula, so party health and attack always show the same
    // percentage. `after` is the same calculation with one more reset, which is what resetGame()
    // adds.
    const int now[] = {partyBonusPercent(r), partyBonusPercent(r), coinBonusPercent(r)};
    const int after[] = {partyBonusPercent(r + 1), partyBonusPercent(r + 1), coinBonusPercent(r + 1)};
    for (int row = 0; row < 3; ++row) {
        const float y = top - 66 - 32 * static_cast<float>(row);
        auto* name = makeLabel(locale->getString(rowTitles[row]), 16, kWhite);
        name->setAnchorPoint({0, 0.5f});
        name->setPosition(10, y);
        mainPanel->addChild(name, kContentZ);
        // Right-aligned at 78 from the frame's edge, while the new value starts left-aligned at
        // 74. The pair meets at the arrow however many digits either number has.
        bonusNow[row] = makeLabel(fillText("%d%s", {now[row], "%→"}), 16, kWhite);
        bonusNow[row]->setAnchorPoint({1, 0.5f});
        bonusNow[row]->setPosition(frameSize.width / 2 - 78, y);
        mainPanel->addChild(bonusNow[row], kContentZ);
        bonusAfter[row] = makeLabel(fillText("%d%s", {after[row], "%"}), 16, Color4B(255, 162, 2, 255), true);
        bonusAfter[row]->setAnchorPoint({0, 0.5f});
        bonusAfter[row]->setPosition(frameSize.width / 2 - 74, y);
        mainPanel->addChild(bonusAfter[row], kContentZ);
    }

    // With the kOffer tag this button only brings up the confirmation; the one tagged
    // kConfirmation runs the reset.
    auto* reset = makeButton("btn_reset.png", "resetOk", kOffer);
    reset->setPosition(0, -155);
    reset->addClickEventListener([this](Ref* sender) { yesBtnCallback(sender); });
    mainPanel->addChild(reset, kContentZ);
}

void ResetNode::setupConfirmNode() {
    confirmPanel = makePanel("resetConfirmPanel", kConfirmation, 60);
    auto* reset = makeButton("btn_reset.png", "resetConfirmOk", kConfirmation);
    reset->setPosition(0, -110);
    reset->addClickEventListener([this](Ref* sender) { yesBtnCallback(sender); });
    confirmPanel->addChild(reset, kContentZ);
}

// --- Opening and closing -------------------------------------------------------------------------

void ResetNode::show() {
    // A close leaves `busy` set, so it has to be cleared here or the reopened panel would ignore
    // its buttons.
    busy = false;
    stopActionByTag(kHideTag);
    rewardLabel->setString(fillText("%d", {game->resetDiamond}));
    // The confirmation may still be popping up or shrinking. Its action is stopped before the
    // scale is set, or it would go on changing the scale afterwards.
    confirmPanel->stopAllActionsByTag(AnimationManager::kActionTag);
    confirmPanel->setScale(0);
    AnimationManager::scaleUpWithBackOut(mainPanel, 0, kPopSeconds);
    setVisible(true);
}

// Closing either panel closes the whole node: the tapped panel shrinks, then the node hides after
// kCloseSeconds. `busy` stays set until the next show(), so further taps do nothing meanwhile. A
// null sender counts as the offer's button.
void ResetNode::closeBtnCallback(Ref* sender) {
    if (busy) return;
    playClickSound();
    busy = true;
    const int tag = sender ? static_cast<Node*>(sender)->getTag() : kOffer;
    AnimationManager::scaleDownWithBackIn(tag == kConfirmation ? confirmPanel : mainPanel, 0, kPopSeconds);
    stopActionByTag(kHideTag);
    runAction(Sequence::create(DelayTime::create(kCloseSeconds), Hide::create()))->setTag(kHideTag);
}

// Serves both reset buttons. The offer's step leaves `busy` alone, since the confirmation's
// buttons must still answer; resetGame() sets it.
void ResetNode::yesBtnCallback(Ref* sender) {
    if (busy) return;
    playClickSound();
    const int tag = sender ? static_cast<Node*>(sender)->getTag() : kOffer;
    if (tag == kOffer) {
        AnimationManager::scaleUpWithBackOut(confirmPanel, 0, kPopSeconds);
        // Under the same tag as the pop-ups: opening the offer again takes it back.
        mainPanel->stopAllActionsByTag(AnimationManager::kActionTag);
        // The offer stays behind the growing confirmation for kCloseSeconds and then drops to
        // scale 0. Another tap in that time restarts the wait, because the earlier action was just
        // stopped.
        mainPanel->runAction(Sequence::create(DelayTime::create(kCloseSeconds), CallFunc::create([this] {
                                                  mainPanel->setScale(0);
                                              })))->setTag(AnimationManager::kActionTag);
        return;
    }
    resetGame();
}

// Deliberately empty: a tap outside the panel's buttons does not close it.
void ResetNode::blockCallback(Ref*) {}

void ResetNode::onExit() {
    // The fact is dropped as the node leaves the scene, so it does not outlast the panel it
    // belongs to.
    Facts::get().erase("canReset");
    Node::onExit();
}

// --- The reset -----------------------------------------------------------------------------------

void ResetNode::resetGame() {
    // Never cleared on this path, so taps during the fade cannot run the reset again and pay the
    // diamonds twice.
    busy = true;
    std::vector<std::pair<std::string, std::string>> saves;
    // Collects key and text pairs, so that everything goes to the data manager in one call at the
    // end.
    auto save = [&saves](const std::string& key, auto value) { saves.emplace_back(key, DataManager::toText(value)); };

    // The main scene stops at its next frame; the map's start clears the flag again.
    game->gameResetting = true;
    save(GAME_RESETTING_KEY, true);
    // The reward is added to what the player already has: 120 diamonds and a reward of 30 make
    // 150. Diamonds and the reset count carry over, unlike the levels and coins below.
    game->diamond += game->resetDiamond;
    save(DIAMOND_KEY, game->diamond);
    game->resetCount += 1;
    save(RESET_COUNT_KEY, game->resetCount);

    // The assignment inside the call sets the game's field and passes on that same value, so
    // memory and save cannot differ. A new per-character or per-skill field needs the same
    // treatment to be reset.
    for (int i = 0; i < CHAR_COUNT; ++i) save(indexedKey(CHAR_LEVEL_KEY, i), game->charLevel[i] = 0);
    for (int i = 0; i < SP_CHAR_COUNT; ++i) save(indexedKey(SP_CHAR_LEVEL_KEY, i), game->spCharLevel[i] = 0);
    for (int i = 0; i < TRAIN_COUNT; ++i) save(indexedKey(TRAIN_LEVEL_KEY, i), game->trainLevel[i] = 0);
    // Cooldowns and active times go too, or a skill used just before the reset would carry its
    // timers into the new round.
    for (int i = 0; i < SKILL_COUNT; ++i) {
        save(indexedKey(SKILL_LEVEL_KEY, i), game->skillLevel[i] = 0);
        save(indexedKey(SKILL_COOLDOWN_KEY, i), game->skillCooldown[i] = 0.0f);
        save(indexedKey(SKILL_ACTIVE_KEY, i), game->skillActive[i] = 0.0f);
    }

    // Levels and floors restart at 1, not 0. The current tower becomes 0 and the last one -1, so
    // the two differ after a reset.
    save(HERO_LEVEL_KEY, game->heroLevel = 1);
    save(CURR_TOWER_KEY, game->curTower = 0);
    save(LAST_TOWER_KEY, game->lastTower = -1);
    save(ALL_RD_TOP_FLOOR_KEY, game->allRdTopFloor = 1);
    save(CURR_TOP_FLOOR_KEY, game->curTopFloor = 1);
    save(BIRTH_FLOOR_KEY, game->birthFloor = 1);
    // After the last boss of all, every story has been seen: the boss count stays.
    if (!game->gameFinished) save(LAST_BOSS_KEY, game->lastBoss = 1);

    game->coin = TrillionNumber();
    game->curRdTotalCoin = TrillionNumber();
    // Coins are TrillionNumber values with their own text form, so they are added to the list
    // directly and not through `save`. Both are emptied first, so the text is that of the new
    // amount.
    saves.emplace_back(CURR_COIN_KEY, game->coin.toNumString());
    saves.emplace_back(CURR_RD_TOTAL_COIN_KEY, game->curRdTotalCoin.toNumString());

    // The map comes next: a stop during the fade still brings the walk from the start.
    game->selectingScene = true;
    save(SELECTING_SCENE_KEY, true);
    // Handed over before the fade starts, so the save does not depend on the animation finishing.
    DataManager::getInstance()->saveDataTogether(saves, true);

    // Called once the fields above hold their new values; any earlier and it would work from a
    // half-reset game.
    game->updateGameValue();

    auto* black = createScreenBlack(0);
    addChild(black, kBlackZ);
    // The map scene is created inside the callback, after the black has faded in, so it is built
    // from the reset state. The callback captures nothing and does not need this node.
    black->runAction(Sequence::create(FadeIn::create(kCoverSeconds), CallFunc::create([] {
                                          Director::getInstance()->replaceScene(
                                              TransitionFade::create(kMapFadeSeconds, SelectScene::create()));
                                      })));
}

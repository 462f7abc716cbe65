// ItemMenu: the effect texts · the reset's floor · building the rows · refreshing them · the
// reset button.
#include "menus/ItemMenu.h"

#include <string>
#include <vector>

#include "core/EconomyTables.h"
#include "core/Game.h"
#include "core/SetUpNode.h"
#include "core/TextFormat.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "menus/MenuWidgets.h"
#include "platform/LocaleManager.h"
#include "scenes/GameScene.h"
#include "ui/ClickSound.h"
#include "ui/SmartButton.h"

using namespace engine;
using namespace menu;

namespace {

constexpr float kRowHeight = 150;
// With 22 items this is 150 * 23 = 3450 points. Row positions are measured down from this height.
constexpr float kListHeight = kRowHeight * (ITEM_COUNT + 1);  // the reset row and the items
constexpr char kUnknown[] = "??????";
const Color3B kResetHighlight(211, 139, 11);
const Color4B kRequirementColour(235, 52, 11, 255);

// What one level of each percent item is worth; 0 for the items counted in levels, people or
// seconds.
constexpr float kPercentPerLevel[ITEM_COUNT] = {0.3f,  0.3f,  0.03f, 0.02f, 0.05f, 0.05f, 0.1f, 0.1f,
                                                0.1f,  0.05f, 0.05f, 0,     0,     0.05f, 0,    0,
                                                0,     0,     0,     0,     0,     0};

// Builds a name such as "itemRow03" from "itemRow" and 3. The base becomes part of a printf
// pattern, so it must hold no percent sign.
std::string twoDigits(const char* base, int i) { return frameName((std::string(base) + "%02d").c_str(), i); }

std::string text(const char* key) { return LocaleManager::getInstance()->getString(key); }
// The index picks one entry of a text list: 0 belongs to the reset row and item i has entry i + 1.
std::string listText(const char* key, int index) {
    return LocaleManager::getInstance()->getString(key, std::vector<int>{index}, "");
}

}  // namespace

// --- The effect texts ------------------------------------------------------------------------------

std::string ItemMenu::effectText(int i, int level) {
    if (i < 0 || i >= ITEM_COUNT) return "";
    if (i == 11) return fillText("%d%s", {level, "Lv"});
    if (i == 12) return fillText("%d%s", {level, text("PPL_UNIT_NAME")});
    // Item 13 lies between the counted items but is a percent item, so it must miss this branch:
    // at level 2 its 0.05 gives "10%".
    if (i >= 14) return fillText("%d%s", {level, text("SEC_UNIT_NAME")});
    // The share becomes a percentage here, and "%.0f" rounds away float noise: item 2 at level 4
    // is 4 * 0.03 * 100, shown as "12%".
    return fillText("%.0f%s", {static_cast<float>(level) * kPercentPerLevel[i] * 100, "%"});
}

// --- The reset's floor -----------------------------------------------------------------------------

ItemMenu::TowerFloor ItemMenu::towerFloorOf(int floor) {
    // The first tower that holds the floor: a floor that fills a tower exactly is that tower's
    // top floor, not the next tower's first.
    TowerFloor at{1, floor};
    // Takes off whole towers until the rest fits. If the first two towers had 100 and 120 floors,
    // floor 150 would give tower 2, floor 50. The last tower is not taken off, so a count beyond
    // all towers stays there with a floor above its height.
    for (int t = 0; t < TOWER_COUNT - 1 && at.floor > TOTAL_FLOOR[t]; ++t) {
        at.floor -= TOTAL_FLOOR[t];
        ++at.tower;
    }
    return at;
}

// --- Building the rows -------------------------------------------------------------------------------

ItemMenu* ItemMenu::create(ScrollView* list, GameScene* owningScene) {
    return createAndSetUp<ItemMenu>(list, owningScene);
}

// Creation comes before refresh: updateInfoNode and updateResetNode write into nodes the create
// methods make, and they read game, which must be set first. The shown values start at -1, so this
// first refresh draws each row even at level 0.
bool ItemMenu::setup(ScrollView* owner, GameScene* owningScene) {
    list = owner;
    scene = owningScene;
    game = Game::getInstance();
    setName("itemMenu");
    list->setInnerContainerSize({Game::SCREEN_SIZE.width, kListHeight});
    createResetNode();
    for (int i = 0; i < ITEM_COUNT; ++i) {
        createInfoNode(i);
        updateInfoNode(i);
    }
    updateResetNode();
    list->jumpToTop();
    return true;
}

// The centre of item i's row, one row lower than its index because the reset row is on top: item 0
// sits at 3450 - 75 - 150 = 3225 and item 21 at 75.
float ItemMenu::rowY(int i) const { return kListHeight - kRowHeight / 2 - kRowHeight * static_cast<float>(i + 1); }

// The description and the requirement start empty and the button dark; updateResetNode fills them
// in, so it must not run before this has made all three.
void ItemMenu::createResetNode() {
    auto* row = Node::create();
    row->setName("itemResetRow");
    row->setPosition(Game::SCREEN_SIZE.width / 2, kListHeight - kRowHeight / 2);
    addChild(row);
    row->addChild(Sprite::createWithSpriteFrameName("flame_reset.png"), 0);
    auto* picture = Sprite::createWithSpriteFrameName("item_reset.png");
    picture->setPosition(-235, 0);
    picture->setScale(0.95f);
    row->addChild(picture, 10);

    auto* name = makeLabel(listText("ITEM_NAME", 0), true, 24, kNameColour, {0, 0.5f}, "itemResetName");
    name->setPosition(-170, 45);
    row->addChild(name, 10);
    resetDesc = Label::createWithTTF("", Game::getTxtFontName(false), 18, {280, 100}, TextHAlignment::Left,
                                     TextVAlignment::Top);
    resetDesc->setName("itemResetDesc");
    resetDesc->setOverflow(Overflow::Shrink);
    resetDesc->setTextColor(kTitleColour);
    resetDesc->setAnchorPoint({0, 1});
    resetDesc->setPosition(-170, 28);
    row->addChild(resetDesc, 10);

    resetButton = SmartButton::create("btn_buy_reset_dark.png", "", "", Widget::TextureResType::Plist);
    resetButton->setName("itemResetBtn");
    resetButton->setPosition(195, 8);
    resetButton->addClickEventListener([this](Ref* sender) { resetBtnCallback(sender); });
    row->addChild(resetButton, 20);
    auto* reward = makeLabel(text("RESET_REWARD_DESC"), true, 14, kValueColour, {0.5f, 0}, "itemResetReward");
    reward->setPosition(195, 50);
    row->addChild(reward, 20);
    resetReq = Label::createWithTTF("", Game::getTxtFontName(true), 12, {250, 30}, TextHAlignment::Center,
                                    TextVAlignment::Center);
    resetReq->setName("itemResetReq");
    resetReq->setOverflow(Overflow::Shrink);
    resetReq->setTextColor(kRequirementColour);
    resetReq->setPosition(170, -50);
    row->addChild(resetReq, 20);
}

void ItemMenu::createInfoNode(int i) {
    Row& r = rows[i];
    r.node = Node::create();
    r.node->setName(twoDigits("itemRow", i));
    r.node->setPosition(Game::SCREEN_SIZE.width / 2, rowY(i));
    addChild(r.node);
    r.node->addChild(Sprite::createWithSpriteFrameName("flame_skill.png"), 0);

    // iconFrame has to name the frame the sprite really starts with, because setFrame compares
    // against it and skips a frame it believes is already up.
    r.iconFrame = twoDigits("item_dark_", i) + ".png";
    r.icon = Sprite::createWithSpriteFrameName(r.iconFrame);
    r.icon->setName(twoDigits("itemIcon", i));
    r.icon->setPosition(-235, 0);
    r.icon->setScale(0.95f);
    r.node->addChild(r.icon, 10);

    r.name = makeLabel(kUnknown, true, 20, kNameColour, {0, 0.5f}, twoDigits("itemName", i));
    r.name->setPosition(-170, 45);
    r.node->addChild(r.name, 10);
    r.level = makeLabel("0", true, 18, kLevelColour, {0, 0.5f}, twoDigits("itemLevel", i));
    r.level->setPosition(150, 45);
    r.node->addChild(r.level, 10);
    r.levelTitle = makeLabel("Lv. ", true, 18, kLevelColour, {1, 0.5f});
    r.node->addChild(r.levelTitle, 10);
    r.desc = Label::createWithTTF(kUnknown, Game::getTxtFontName(false), 16, {410, 48}, TextHAlignment::Left,
                                  TextVAlignment::Center);
    r.desc->setName(twoDigits("itemDesc", i));
    r.desc->setOverflow(Overflow::Shrink);
    r.desc->setTextColor(kDescColour);
    r.desc->setAnchorPoint({0, 0.5f});
    r.desc->setPosition(-170, 2);
    r.node->addChild(r.desc, 10);
    r.effect = makeLabel("???%", true, 22, kBonusColour, {0, 0.5f}, twoDigits("itemEff", i));
    r.effect->setPosition(-170, -45);
    r.node->addChild(r.effect, 10);
}

// --- Refreshing the rows ----------------------------------------------------------------------------

void ItemMenu::update() {
    for (int i = 0; i < ITEM_COUNT; ++i) updateInfoNode(i);
    updateResetNode();
}

void ItemMenu::updateInfoNode(int i) {
    Row& r = rows[i];
    const int level = game->itemLevel[i];
    if (level == r.shownLevel) return;
    const bool owned = level >= 1;
    // A row changes its look only between unowned and owned; the level and effect every time.
    if (r.shownLevel < 0 || owned != (r.shownLevel >= 1)) {
        // From level 0 to 1 the row gets its bright icon, name and description; from 1 to 2 this
        // block is skipped and the number and effect alone change.
        setFrame(r.icon, r.iconFrame, twoDigits(owned ? "item_" : "item_dark_", i) + ".png");
        r.name->setString(owned ? listText("ITEM_NAME", i + 1) : std::string(kUnknown));
        r.desc->setString(owned ? listText("ITEM_DESC", i + 1) : std::string(kUnknown));
    }
    updateLevelLabel(i);
    updateEffLabel(i);
    // Stored last, because the test for a changed look needs the level shown before.
    r.shownLevel = level;
}

void ItemMenu::updateLevelLabel(int i) {
    Row& r = rows[i];
    const int level = game->itemLevel[i];
    setShown(r.level, level >= 1);
    setShown(r.levelTitle, level >= 1);
    if (level < 1) return;
    r.level->setString(fillText("%d", {level}));
    placeLeftOf(r.levelTitle, r.level);
}

void ItemMenu::updateEffLabel(int i) {
    Row& r = rows[i];
    const int level = game->itemLevel[i];
    setShown(r.effect, level >= 1);
    if (level >= 1) r.effect->setString(effectText(i, level));
}

// Keeps two separate memories: the reset count governs the description, while the ability to reset
// and the required floor govern the button and the requirement.
void ItemMenu::updateResetNode() {
    const bool can = game->canReset();
    if (game->resetCount != shownResetCount) {
        shownResetCount = game->resetCount;
        resetDesc->setString(fillText(listText("ITEM_DESC", 0), {game->resetCount}));
        Game::changeLabelColor(resetDesc, kResetHighlight);
    }
    // shownCanReset is an int so that -1 can mean not drawn yet, which differs from both 0 and 1
    // and lets the first call through.
    if (static_cast<int>(can) == shownCanReset && game->resetRequiredFloor == shownRequiredFloor) return;
    shownCanReset = can;
    shownRequiredFloor = game->resetRequiredFloor;
    setPicture(resetButton, can ? "btn_buy_reset.png" : "btn_buy_reset_dark.png");
    setShown(resetReq, !can);
    // The requirement is hidden now, so its text is left alone. When canReset() turns false again,
    // the test above sees the change and the text is rebuilt.
    if (can) return;
    const TowerFloor at = towerFloorOf(game->resetRequiredFloor);
    resetReq->setString(fillText(text("RESET_REQ"), {at.tower, at.floor}));
}

// --- The reset button ---------------------------------------------------------------------------------

void ItemMenu::resetBtnCallback(Ref*) {
    // The dark picture does not disable the button, so the condition is asked again at the tap,
    // straight from the game and not from shownCanReset.
    if (!game->canReset()) return;
    playClickSound();
    if (scene) scene->setupResetNode();
}

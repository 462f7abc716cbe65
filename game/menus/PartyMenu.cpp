// PartyMenu: building the rows · refreshing them · purchases · facts.
#include "menus/PartyMenu.h"

#include <string>

#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/SetUpNode.h"
#include "core/TextFormat.h"
#include "engine/platform/Facts.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "menus/MenuFacts.h"
#include "menus/MenuWidgets.h"
#include "menus/PriceDisplay.h"
#include "persistence/DataManager.h"
#include "platform/AudioManager.h"
#include "platform/LocaleManager.h"
#include "ui/SmartButton.h"

using namespace engine;
using namespace menu;

namespace {

constexpr float kListHeight = 6300;  // 42 rows
constexpr char kBuySound[] = "sounds/SFX/NSE-S321-0607.mp3";
constexpr char kUnknown[] = "??????";
// Index 0 is HP, 1 attack and 2 speed, here, in kValueNames and in each row's titles, values and
// increments; a change of order has to be made in all of them.
constexpr const char* kTitleKeys[3] = {"PARTY_HP_TITLE", "PARTY_ATTACK_TTILE", "PARTY_MOVEMENT_SPEED_TITLE"};
constexpr const char* kValueNames[3] = {"Hp", "Attack", "Speed"};

// The node and fact names of a row: "party" or "partySp", a kind and the index.
std::string rowName(bool special, const char* kind, int index) {
    // A special row's "Price" with index 1 gives "partySpPrice1". Facts and nodes share these
    // names, and onExit relies on the common "party" start to erase the facts.
    return std::string(special ? "partySp" : "party") + kind + std::to_string(index);
}

std::string speedText(float speed) { return fillText("%.2f%s", {speed, "/s"}); }

}  // namespace

PartyMenu* PartyMenu::create(ScrollView* list) { return createAndSetUp<PartyMenu>(list); }

// --- Building the rows -----------------------------------------------------------------------------

bool PartyMenu::setup(ScrollView* owner) {
    list = owner;
    game = Game::getInstance();
    setName("partyMenu");
    list->setInnerContainerSize({Game::SCREEN_SIZE.width, kListHeight});
    // special and index go in first: createInfoNode and refreshRow take the row's names, place and
    // game data from them.
    for (int j = 0; j < SP_CHAR_COUNT; ++j) {
        spRows[j].special = true;
        spRows[j].index = j;
        createInfoNode(spRows[j]);
        refreshRow(spRows[j]);
    }
    for (int i = 0; i < CHAR_COUNT; ++i) {
        rows[i].index = i;
        createInfoNode(rows[i]);
        refreshRow(rows[i]);
    }
    list->jumpToTop();
    return true;
}

// Row centres count down from the top, special rows first. With 150-point rows the special ones
// sit at 6225 and 6075, and ordinary row 0 at 6225 - 300 = 5925; the factor 2 leaves room for the
// two special rows.
float PartyMenu::rowY(bool special, int index) const {
    const float top = kListHeight - 75;
    return special ? top - kRowHeight * static_cast<float>(index)
                   : top - (2 * kRowHeight + kRowHeight * static_cast<float>(index));
}

void PartyMenu::createInfoNode(Row& r) {
    const int i = r.index;
    r.node = Node::create();
    r.node->setName(rowName(r.special, "Row", i));
    r.node->setPosition(Game::SCREEN_SIZE.width / 2, rowY(r.special, i));
    addChild(r.node);

    r.node->addChild(Sprite::createWithSpriteFrameName("flame_chara.png"), 0);
    // Frame numbers start at 1, so index 0 takes "chara_dark_01.png" or "chara_dark_sp1.png". The
    // name kept must match the sprite's, since setFrame trusts it.
    r.portraitFrame = r.special ? frameName("chara_dark_sp%d.png", i + 1) : frameName("chara_dark_%02d.png", i + 1);
    r.portrait = Sprite::createWithSpriteFrameName(r.portraitFrame);
    r.portrait->setName(rowName(r.special, "Portrait", i));
    r.portrait->setPosition(-235, 0);
    r.portrait->setScale(0.95f);
    r.node->addChild(r.portrait, 10);

    r.name = makeLabel(kUnknown, true, 20, kNameColour, {0, 0.5f}, rowName(r.special, "Name", i));
    r.name->setPosition(-170, 45);
    r.node->addChild(r.name, 10);
    r.level = makeLabel("0", true, 18, kLevelColour, {0, 0.5f}, rowName(r.special, "Level", i));
    r.level->setPosition(70, 45);
    r.node->addChild(r.level, 10);
    r.levelTitle = makeLabel("Lv. ", true, 18, kLevelColour, {1, 0.5f});
    r.node->addChild(r.levelTitle, 10);
    placeLeftOf(r.levelTitle, r.level);

    auto* locale = LocaleManager::getInstance();
    for (int s = 0; s < 3; ++s) {
        const float y = 12 - 26 * static_cast<float>(s);
        r.titles[s] = makeLabel(locale->getString(kTitleKeys[s]), false, 15, kTitleColour, {0, 0.5f});
        r.titles[s]->setPosition(-170, y);
        r.node->addChild(r.titles[s], 10);
        r.values[s] = makeLabel("", false, 15, kValueColour, {0, 0.5f}, rowName(r.special, kValueNames[s], i));
        r.values[s]->setPosition(-90, y);
        r.node->addChild(r.values[s], 10);
        r.increments[s] = makeLabel("", false, 15, kBonusColour, {0, 0.5f},
                                    rowName(r.special, (std::string(kValueNames[s]) + "Bonus").c_str(), i));
        r.increments[s]->setVisible(false);
        r.node->addChild(r.increments[s], 10);
    }

    // The listener outlives this call and keeps the row's address, so the row must not move while
    // its button exists.
    Row* self = &r;
    r.button = makeBuyButton("btn_buy_lvup.png", r.special ? numberedName("btnPartySpBuy", i) : numberedName("btnPartyBuy", i),
                             [this, self] { upgrade(*self); });
    r.button->setPosition(195, 15);
    r.node->addChild(r.button, 20);
    r.price = PriceDisplay::create();
    r.price->setName(rowName(r.special, "Price", i));
    r.price->setScale(1.3f);
    r.price->setPosition(275, -45);
    r.node->addChild(r.price, 20);
}

// --- Refreshing the rows ---------------------------------------------------------------------------

PartyMenu::Character PartyMenu::character(const Row& r) const {
    // The values are matched to Character's members by position, so both lists must keep the order
    // of its declaration. Through this one view the refresh and purchase code can treat special
    // and ordinary characters alike.
    Game& g = *game;
    const int i = r.index;
    if (r.special)
        return {g.spCharLevel[i],     g.spCharUnlocked[i],  g.spCharPrice[i],      g.spCharHPBase[i],
                g.spCharHPBonus[i],   g.spCharHP[i],        g.spCharAttkBase[i],   g.spCharAttkBonus[i],
                g.spCharAttk[i],      g.spCharSpeedBase[i], g.spCharSpeedBonus[i], g.spCharSpeed[i]};
    return {g.charLevel[i],     g.charUnlocked[i],  g.charPrice[i],      g.charHPBase[i],
            g.charHPBonus[i],   g.charHP[i],        g.charAttkBase[i],   g.charAttkBonus[i],
            g.charAttk[i],      g.charSpeedBase[i], g.charSpeedBonus[i], g.charSpeed[i]};
}

bool PartyMenu::isStale(const Row& r) const {
    const Character c = character(r);
    return !r.drawn || c.level != r.shownLevel || c.unlocked != r.shownUnlocked || !(c.hp == r.shownHP) ||
           !(c.attk == r.shownAttk) || c.speed != r.shownSpeed;
}

void PartyMenu::update() {
    // The coins and the price can change without making a row stale, so an up-to-date row still
    // has its button checked. refreshRow ends in refreshButton, so both paths reach it.
    for (Row& r : rows) isStale(r) ? refreshRow(r) : refreshButton(r);
    for (Row& r : spRows) isStale(r) ? refreshRow(r) : refreshButton(r);
}

void PartyMenu::updateCharInfo() {
    for (int j = 0; j < SP_CHAR_COUNT; ++j) updateSpCharInfo(j);
    for (int i = 0; i < CHAR_COUNT; ++i) updateCharInfo(i);
}

void PartyMenu::updateCharInfo(int i) { refreshRow(rows[i]); }

void PartyMenu::updateSpCharInfo(int j) { refreshRow(spRows[j]); }

void PartyMenu::updateBuyBtn(int i) { refreshButton(rows[i]); }

void PartyMenu::updateSpBuyBtn(int j) { refreshButton(spRows[j]); }

// Each part is redrawn by its own comparison with the shown fields, which must keep their old
// values until all the comparisons, levelChanged included, are done.
void PartyMenu::refreshRow(Row& r) {
    const Character c = character(r);
    const bool fresh = !r.drawn;
    if (fresh || c.level != r.shownLevel) {
        r.level->setString(fillText("%d", {c.level}));
        placeLeftOf(r.levelTitle, r.level);
    }
    // An unlocked character at level 0 shows its price and base values but no increments; a locked
    // one shows none of these.
    for (Label* increment : r.increments) setShown(increment, c.unlocked && c.level > 0);
    setShown(r.price, c.unlocked);
    setShown(r.level, c.unlocked);
    setShown(r.levelTitle, c.unlocked);

    const bool lockChanged = fresh || c.unlocked != r.shownUnlocked;
    if (lockChanged) {
        auto* locale = LocaleManager::getInstance();
        r.name->setString(c.unlocked ? locale->getString(r.special ? "SP_CHAR_NAME" : "CHAR_NAME", std::vector<int>{r.index}, "")
                                     : kUnknown);
    }
    // refreshRow also runs for rows that have not changed, as when upgrade calls updateCharInfo,
    // so the number texts are rebuilt only when something they show differs.
    const bool valuesChanged = lockChanged || c.level != r.shownLevel || !(c.hp == r.shownHP) ||
                               !(c.attk == r.shownAttk) || c.speed != r.shownSpeed;
    if (valuesChanged) {
        if (c.unlocked) {
            r.values[0]->setString(c.hpBase.toUnitString(2));
            r.values[1]->setString(c.attkBase.toUnitString(2));
            r.values[2]->setString(speedText(c.speedBase));
            r.increments[0]->setString("+" + c.hpBonus.toUnitString(2));
            r.increments[1]->setString("+" + c.attkBonus.toUnitString(2));
            r.increments[2]->setString("+" + speedText(c.speedBonus));
            for (int s = 0; s < 3; ++s) placeIncrement(r.increments[s], r.values[s]);
        } else {
            for (Label* value : r.values) value->setString("");
        }
    }
    // The portrait follows the level and not the lock: an unlocked character keeps the dark one
    // until it is recruited.
    const std::string portrait =
        r.special ? frameName(c.level < 1 ? "chara_dark_sp%d.png" : "chara_sp%d.png", r.index + 1)
                  : frameName(c.level < 1 ? "chara_dark_%02d.png" : "chara_%02d.png", r.index + 1);
    setFrame(r.portrait, r.portraitFrame, portrait);

    const bool levelChanged = fresh || c.level != r.shownLevel || lockChanged;
    r.drawn = true;
    r.shownLevel = c.level;
    r.shownUnlocked = c.unlocked;
    r.shownHP = c.hp;
    r.shownAttk = c.attk;
    r.shownSpeed = c.speed;
    if (levelChanged) r.buttonDrawn = false;  // the level and lock facts go out with the button's
    // Comes after the shown fields are stored, because publish takes the level and the lock from
    // them.
    refreshButton(r);
}

void PartyMenu::refreshButton(Row& r) {
    const Character c = character(r);
    // Read before show(), which brings the displayed price up to date and would hide the
    // difference.
    const bool priceChanged = !r.buttonDrawn || !(c.price == r.price->shownPrice());
    r.price->show(c.price);
    // Lit only above the price, although the price itself buys.
    const bool more = game->coin > c.price;
    // Locked, or level 0 without more coins than the price, gives the dark recruit picture; level
    // 0 with more gives the bright one. From level 1 the same test picks the bright or dark
    // level-up picture: at price 100, 100 coins leave it dark and 101 light it.
    const char* picture = !c.unlocked || (c.level == 0 && !more) ? "btn_buy_chara_dark.png"
                          : c.level == 0                          ? "btn_buy_chara.png"
                          : more                                  ? "btn_buy_lvup.png"
                                                                  : "btn_buy_lvup_dark.png";
    setPicture(r.button, picture);
    const bool lit = c.unlocked && more;
    const bool changed = priceChanged || lit != r.lit;
    r.lit = lit;
    r.buttonDrawn = true;
    if (changed) publish(r);
}

// --- Purchases -------------------------------------------------------------------------------------

void PartyMenu::upgradeChar(int i) { upgrade(rows[i]); }

void PartyMenu::upgradeSpChar(int j) { upgrade(spRows[j]); }

// Runs on a tap and again for each frame of a hold, so the checks are repeated for each level
// bought. c.level refers to the game's own level, which is why it can be raised through a const c.
// With item 11 at level 4 a recruit starts at level 5, and with it at level 0, at level 1.
void PartyMenu::upgrade(Row& r) {
    const Character c = character(r);
    if (game->coin < c.price || !c.unlocked) return;
    AudioManager::getInstance()->playSfx(kBuySound);
    game->coin -= c.price;
    // A recruit starts at item 11's level + 1; later purchases add one level whatever it is.
    c.level = c.level == 0 ? game->itemLevel[11] + 1 : c.level + 1;
    // The level and the coins paid for it are saved together, so a stop between them cannot
    // keep one without the other.
    DataManager::getInstance()->saveDataTogether(
        {{indexedKey(r.special ? SP_CHAR_LEVEL_KEY : CHAR_LEVEL_KEY, r.index), DataManager::toText(c.level)},
         {CURR_COIN_KEY, game->coin.toNumString()}},
        true);
    if (r.special) game->updateSpCharValue(r.index);
    else game->updateCharValue(r.index);
    // All rows are refreshed and not just this one: the coins are shared, so a purchase can turn
    // other buttons dark at once.
    updateCharInfo();
}

// --- Facts -----------------------------------------------------------------------------------------

void PartyMenu::publish(const Row& r) const {
    // Takes the values the row shows, not the game's current ones, so the facts agree with the
    // screen. The row must have been refreshed once before.
    auto& facts = Facts::get();
    facts.setText(rowName(r.special, "Price", r.index), r.price->shownPrice().toNumString());
    facts.setFlag(rowName(r.special, "Lit", r.index), r.lit);
    facts.setNumber(rowName(r.special, "Level", r.index), r.shownLevel);
    facts.setFlag(rowName(r.special, "Unlocked", r.index), r.shownUnlocked);
}

void PartyMenu::onEnter() {
    Node::onEnter();
    // refreshButton publishes on changes alone and onExit erases the facts, so without this an
    // unchanged row would have none after the menu returns.
    for (const Row& r : spRows) publish(r);
    for (const Row& r : rows) publish(r);
}

void PartyMenu::onExit() {
    // The prefix matches the "partySp" facts as well, so this one call withdraws both kinds.
    Facts::get().eraseWithPrefix("party");
    Node::onExit();
}

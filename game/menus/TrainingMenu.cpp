// TrainingMenu: the effect texts · building the rows · refreshing them · purchases and the
// release · facts.
#include "menus/TrainingMenu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleRules.h"
#include "core/EconomyTables.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/SetUpNode.h"
#include "core/TextFormat.h"
#include "engine/platform/Facts.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "menus/MenuFacts.h"
#include "menus/MenuHost.h"
#include "menus/MenuWidgets.h"
#include "menus/PriceDisplay.h"
#include "persistence/DataManager.h"
#include "platform/AudioManager.h"
#include "platform/LocaleManager.h"
#include "ui/ClickSound.h"
#include "ui/SmartButton.h"

using namespace engine;
using namespace menu;

namespace {

// Builds a scrolling list of training rows, keeps them in step with the game's state and carries
// out purchases and the release. Levels, prices and coins live in Game; each Row only remembers
// what it last showed, so the frequent update() can skip unchanged labels and facts. setup() must
// create the rows before the first update(), which writes to their labels and buttons. A click
// changes Game first, saves, lets Game recompute, and only then refreshes the row that was
// clicked.
constexpr float kListHeight = 2125;
constexpr char kBuySound[] = "sounds/SFX/NSE-S321-0607.mp3";

// What a level of a percent training is worth: first + step × (level - 1), shown × 100.
struct PercentRule {
    // Both are fractions, not percents: training 3 at level 3 gives 0.1 + 0.05 × 2 = 0.2, shown as
    // "20.0%".
    float first, step;
    // Null for trainings 0 and 1, which effectAt() answers before it reads the table.
    const char* format;
};
// Indexed by training number, so the order of the entries matters. Entries 6 and 7 supply only a
// format, since fraction() takes their values from the battle's functions.
constexpr PercentRule kPercent[TRAIN_COUNT] = {
    {0, 0, nullptr},                // 0: the birth floor, a floor number
    {0, 0, nullptr},                // 1: the hero limit, a count
    {0.01f, 0.003f, "%.1f%s"},      // 2: damage the party takes
    {0.1f, 0.05f, "%.1f%s"},        // 3: coins dropped
    {0.0001f, 0.00005f, "%.3f%s"},  // 4: red chests
    {0.02f, 0.005f, "%.1f%s"},      // 5: coin-carrying monsters
    {0, 0, "%.1f%s"},               // 6: critical chance (the battle's rule)
    {0, 0, "%.1f%s"},               // 7: critical damage (the battle's rule)
    {0.03f, 0.01f, "%.1f%s"},       // 8: appearance interval
    {0.1f, 0.05f, "%.1f%s"},        // 9: hero speed
    {0.2f, 0.1f, "%.1f%s"},         // 10: party HP
    {0.2f, 0.1f, "%.1f%s"},         // 11: party attack
    {0.005f, 0.0006f, "%.2f%s"},    // 12: share of the party's attack
    {0.03f, 0.01f, "%.1f%s"},       // 13: automatic hero
};

// The fraction a percent training gives at a level of 1 or more, in single precision.
float fraction(int t, int level) {
    // Taken from the battle's own function, so the label cannot drift from the chance used there.
    if (t == 6) return criticalChance(level);
    if (t == 7) return criticalDamage(level);
    // Holds from level 1 up. At level 0 it would give first - step, which is 5% rather than
    // nothing for training 3, so effectText() handles that level itself.
    return kPercent[t].first + kPercent[t].step * static_cast<float>(level - 1);
}

// The percent sign goes in as an argument for the format's "%s", after the number.
std::string percent(float fractionValue, const char* format) { return fillText(format, {fractionValue * 100, "%"}); }

// Training t's effect at a level of 1 or more.
std::string effectAt(int t, int level) {
    // Level 1 gives floor 11 and level 2 gives floor 21; without any level the floor is 1.
    if (t == 0) return fillText("%d", {10 * level + 1});
    if (t == 1) return fillText("%d", {2 * level + 5});
    return percent(fraction(t, level), kPercent[t].format);
}

}  // namespace

// Levels below 1 get fixed texts: the starting floor 1, the starting limit 5, and "0%" for the
// percent trainings, whose formula only begins at level 1.
std::string TrainingMenu::effectText(int t, int level) {
    if (level >= 1) return effectAt(t, level);
    if (t == 0) return "1";
    if (t == 1) return "5";
    return "0%";
}

std::string TrainingMenu::nextEffectText(int t, int level) {
    // At the cap there is no next level, so a placeholder stands where the next chance would be.
    if (t == 6 && level >= kTraining6MaxLevel) return fillText("%s", {"--%"});
    // The first level of training 12 is shown with one decimal, the later ones with two.
    if (t == 12 && level == 0) return percent(fraction(12, 1), "%.1f%s");
    // A level below 0 counts as 0, so the label then shows the effect of level 1.
    return effectAt(t, std::max(level, 0) + 1);
}

TrainingMenu* TrainingMenu::create(ScrollView* list, MenuHost* host) { return createAndSetUp<TrainingMenu>(list, host); }

// --- Building the rows -----------------------------------------------------------------------------

bool TrainingMenu::setup(ScrollView* owner, MenuHost* owningHost) {
    list = owner;
    host = owningHost;
    game = Game::getInstance();
    setName("trainingMenu");
    list->setInnerContainerSize({Game::SCREEN_SIZE.width, kListHeight});
    for (int t = 0; t < TRAIN_COUNT; ++t) createInfoNode(t);
    // Replaces the placeholder texts of the new rows. Every row's refresh also touches the release
    // button, which is made with row 0, so all the rows must exist by now.
    update();
    list->jumpToTop();
    return true;
}

// Gives the centre of a row, counted from the bottom of the list. Row 0 is at 2050, row 1 at 1875
// and then every 150 down to row 13 at 75. The list height is therefore 14 × 150 + 25, and must
// change with the row count or spacing.
float TrainingMenu::rowY(int t) const {
    // The first row is 25 points taller: it also holds the release button.
    return t == 0 ? kListHeight - 75 : kListHeight - 100 - 150 * static_cast<float>(t);
}

// Creates the row's nodes once and keeps pointers to the ones that change later. The texts set
// here for level and effects are placeholders that updateEffLabel() overwrites. Row 0 also gets
// the release button and the requirement label, both stored in the menu rather than in the Row.
void TrainingMenu::createInfoNode(int t) {
    Row& r = rows[t];
    r.node = Node::create();
    r.node->setName(numberedName("trainRow", t));
    r.node->setPosition(Game::SCREEN_SIZE.width / 2, rowY(t));
    addChild(r.node);

    auto* frame = Sprite::createWithSpriteFrameName("flame_skill.png");
    if (t == 0) {
        // For a frame 140 high this adds 25, and the shift of half as much downwards leaves the
        // top edge where it is in the other rows.
        frame->setScaleY(165.0f / 140.0f);
        frame->setPositionY(-12.5f);
    }
    r.node->addChild(frame, 0);
    auto* icon = Sprite::createWithSpriteFrameName(frameName("training_%02d.png", t));
    icon->setPosition(-235, t == 0 ? -5 : 0);
    icon->setScale(0.95f);
    r.node->addChild(icon, 10);

    auto* locale = LocaleManager::getInstance();
    auto* name = makeLabel(locale->getString("TRAIN_NAME", std::vector<int>{t}, ""), true, 20, kNameColour, {0, 0.5f},
                           numberedName("trainName", t));
    name->setPosition(-170, 45);
    r.node->addChild(name, 10);
    r.level = makeLabel("0", true, 18, kLevelColour, {0, 0.5f}, numberedName("trainLevel", t));
    r.level->setPosition(90, 45);
    r.node->addChild(r.level, 10);
    // Gets no position here: it sits to the left of the level number, whose width varies, so
    // updateEffLabel() places it.
    r.levelTitle = makeLabel("Lv. ", true, 18, kLevelColour, {1, 0.5f});
    r.node->addChild(r.levelTitle, 10);

    auto* desc = Label::createWithTTF(locale->getString("TRAIN_DESC", std::vector<int>{t}, ""), Game::getTxtFontName(false),
                                      14, {285, 40}, TextHAlignment::Left, TextVAlignment::Center);
    // A long translation is shrunk to fit the 285 × 40 box instead of running into the button.
    desc->setOverflow(Overflow::Shrink);
    desc->setTextColor(kDescColour);
    desc->setAnchorPoint({0, 0.5f});
    desc->setPosition(-170, 10);
    r.node->addChild(desc, 10);

    r.current = makeLabel("???%", true, 18, kTitleColour, {1, 0.5f}, numberedName("trainCurrent", t));
    r.current->setPosition(-55, -38);
    r.node->addChild(r.current, 10);
    r.arrow = makeLabel("→", true, 18, kTitleColour, {0.5f, 0.5f});
    r.arrow->setPosition(-38, -38);
    r.node->addChild(r.arrow, 10);
    r.next = makeLabel("???%", true, 18, kBonusColour, {0, 0.5f}, numberedName("trainNext", t));
    r.next->setPosition(-21, -38);
    r.node->addChild(r.next, 10);

    r.button = makeBuyButton("btn_buy_lvup.png", numberedName("btnTrainBuy", t), [this, t] { upgradeTraining(t); });
    r.button->setPosition(195, t == 0 ? 22 : 15);
    r.node->addChild(r.button, 20);
    r.price = PriceDisplay::create();
    r.price->setName(numberedName("trainPrice", t));
    r.price->setScale(1.3f);
    r.price->setPosition(275, t == 0 ? -32 : -45);
    r.node->addChild(r.price, 20);

    if (t != 0) return;
    releaseButton = SmartButton::create("btn_release.png", "", "", Widget::TextureResType::Plist);
    releaseButton->setName("btnTrainRelease");
    releaseButton->setScale(0.55f);
    releaseButton->setPosition(195, -72);
    releaseButton->addClickEventListener([this](Ref* sender) { releaseBtnCallback(sender); });
    r.node->addChild(releaseButton, 20);
    requirement = makeLabel("", false, 14, Color4B(255, 120, 90, 255), {0, 0.5f}, "trainReq");
    requirement->setPosition(-170, -70);
    // Hidden until updateUpgradeBtn() finds that the floor is what holds the purchase back.
    requirement->setVisible(false);
    r.node->addChild(requirement, 10);
}

// --- Refreshing the rows ---------------------------------------------------------------------------

int TrainingMenu::requiredFloor() const { return 10 * game->trainLevel[0] + 14; }

void TrainingMenu::update() {
    for (int t = 0; t < TRAIN_COUNT; ++t) updateTrainInfo(t);
}

// The order matters: availability is read by the button step, and updateEffLabel() clears
// published on a new level so that updateUpgradeBtn() then publishes the row.
void TrainingMenu::updateTrainInfo(int t) {
    checkUnlockedTrain();
    updateEffLabel(t);
    updateUpgradeBtn(t);
    updateReleaseBtn();
}

// Works out all the flags anew, because one training's level can open another: the first level of
// training 6 opens training 7.
void TrainingMenu::checkUnlockedTrain() {
    for (int t = 0; t < TRAIN_COUNT; ++t) available[t] = true;
    available[7] = game->trainLevel[6] > 0;
    // The required floor itself is not enough: at level 0 it is 14, so the top floor must be at
    // least 15.
    available[0] = requiredFloor() < game->curTopFloor;
}

void TrainingMenu::updateEffLabel(int t) {
    Row& r = rows[t];
    // Compared on its own, ahead of the early return below, so the requirement text follows its
    // own number.
    if (t == 0 && requiredFloor() != shownRequiredFloor) {
        shownRequiredFloor = requiredFloor();
        requirement->setString(fillText(LocaleManager::getInstance()->getString("TRAIN_REQ"), {shownRequiredFloor}));
    }
    const int level = game->trainLevel[t];
    // Skips formatting and laying out texts on the many calls where the level has not moved. The
    // initial -1 lets a new row at level 0 through.
    if (level == r.shownLevel) return;
    r.level->setString(fillText("%d", {level}));
    placeLeftOf(r.levelTitle, r.level);
    r.current->setString(effectText(t, level));
    r.next->setString(nextEffectText(t, level));
    r.shownLevel = level;
    r.published = false;
}

void TrainingMenu::updateUpgradeBtn(int t) {
    Row& r = rows[t];
    const TrillionNumber& price = game->trainPrice[t];
    // Must be read before show(), which replaces the price being compared.
    const bool priceChanged = !(price == r.price->shownPrice());
    r.price->show(price);
    const int level = game->trainLevel[t];
    const bool capped = t == 6 && level >= kTraining6MaxLevel;
    setShown(r.price, !capped);
    const bool more = game->coin > price;
    // The requirement appears only when coins are sufficient, the floor is not yet passed, and
    // that floor lies below the current tower's total. The clamp keeps the tower index inside the
    // table.
    if (t == 0)
        setShown(requirement, !available[0] && more && requiredFloor() < TOTAL_FLOOR[std::clamp(game->curTower, 0, TOWER_COUNT - 1)]);
    // Lit only above the price, although the price itself buys.
    const bool lit = more && available[t] && !capped;
    setPicture(r.button, lit ? "btn_buy_lvup.png" : "btn_buy_lvup_dark.png");
    // Publishes only when something the facts report has changed. The values are remembered first
    // because publish() reads lit from the row.
    if (!r.published || priceChanged || lit != r.lit || available[t] != r.shownAvailable) {
        r.lit = lit;
        r.shownAvailable = available[t];
        r.published = true;
        publish(t);
    }
}

void TrainingMenu::updateReleaseBtn() {
    const bool lit = game->trainLevel[0] > 0;
    setPicture(releaseButton, lit ? "btn_release.png" : "btn_release_dark.png");
}

// --- Purchases and the release ---------------------------------------------------------------------

void TrainingMenu::upgradeTraining(int t) {
    // Coins, levels and floors may have moved since the last refresh, so the click is judged on
    // current values, not on how the button looks.
    checkUnlockedTrain();
    int& level = game->trainLevel[t];
    // A reference into Game, not a copy, so the coins are taken before updateGameValue() runs.
    const TrillionNumber& price = game->trainPrice[t];
    if (game->coin < price || !available[t] || (t == 6 && level >= kTraining6MaxLevel)) return;
    AudioManager::getInstance()->playSfx(kBuySound);
    ++level;
    game->coin -= price;
    // The level and the coins paid for it are saved together.
    DataManager::getInstance()->saveDataTogether(
        {{indexedKey(TRAIN_LEVEL_KEY, t), DataManager::toText(level)}, {CURR_COIN_KEY, game->coin.toNumString()}}, true);
    game->updateGameValue();
    updateTrainInfo(t);
    // Only training 0 moves the birth floor, so other purchases leave the view where it is.
    if (t == 0) host->scrollToNewBirthFloor();
}

void TrainingMenu::releaseBtnCallback(Ref*) {
    int& level = game->trainLevel[0];
    // Keeps the level from going below 0; the button is dark in this state but its listener still
    // runs.
    if (level < 1) return;
    playClickSound();
    --level;
    // The c_str() is needed: the overload taking an int has a C string key, while the std::string
    // one accepts only text values. One key is enough, as no coins change.
    DataManager::getInstance()->saveData(indexedKey(TRAIN_LEVEL_KEY, 0).c_str(), level, true);
    game->updateBirthFloor();
    game->updateGameValue();
    updateTrainInfo(0);
    host->scrollToNewBirthFloor();
}

// --- Facts -----------------------------------------------------------------------------------------

void TrainingMenu::publish(int t) const {
    auto& facts = Facts::get();
    const Row& r = rows[t];
    facts.setText(numberedName("trainPrice", t), r.price->shownPrice().toNumString());
    facts.setFlag(numberedName("trainLit", t), r.lit);
    facts.setNumber(numberedName("trainLevel", t), game->trainLevel[t]);
    facts.setFlag(numberedName("trainAvailable", t), available[t]);
    if (t == 0) facts.setFlag("trainReleaseLit", game->trainLevel[0] > 0);
}

// onExit() erased the facts, and updateUpgradeBtn() stays silent while nothing changes, so every
// row is published again here.
void TrainingMenu::onEnter() {
    Node::onEnter();
    for (int t = 0; t < TRAIN_COUNT; ++t) publish(t);
}

void TrainingMenu::onExit() {
    // Relies on each fact from publish() having a name that starts with "train"; one named
    // otherwise would outlive the menu.
    Facts::get().eraseWithPrefix("train");
    Node::onExit();
}

// SupportMenu: the effect texts · building the rows · refreshing them · purchases · facts.
#include "menus/SupportMenu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/EconomyTables.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/SetUpNode.h"
#include "core/TextFormat.h"
#include "engine/platform/Facts.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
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

constexpr float kListHeight = 1200;  // 8 rows of 150
constexpr char kBuySound[] = "sounds/SFX/NSE-S321-0607.mp3";
constexpr char kUnknown[] = "??????";
// From this level skill 3's next level is its last: the button darkens and "next" reads "---".
constexpr int kSkill3LastStep = SKILL_3_MAX_LEVEL - 1;

// A percent line: first + step × (level - 1) at a level of 1 or more, shown × 100 as "%.0f%".
struct PercentRule {
    float first, step;
};

// The percent lines by skill and line; skills 3, 4 and 5 read in seconds and people instead.
bool percentRule(int k, int line, PercentRule& rule) {
    // Fills rule and returns true for a percent skill; otherwise rule is left as it was and the
    // caller turns to countAt(). Only skill 0 looks at the line, since its two lines grow at
    // different rates: at level 3 they read 70% and 20%.
    switch (k) {
        case 0: rule = line == 0 ? PercentRule{0.5f, 0.1f} : PercentRule{0.1f, 0.05f}; return true;
        case 1: rule = {1.0f, 0.05f}; return true;
        case 2: rule = {0.5f, 0.5f}; return true;
        case 6: rule = {0.4f, 0.03f}; return true;
        case 7: rule = {1.0f, 0.05f}; return true;
        default: return false;
    }
}

// The caller counts the steps: level - 1 for the current level, level for the next one. Skill 6 at
// level 4 is three steps up, 0.4 + 0.09, and reads "49%".
std::string percent(const PercentRule& rule, int stepsAboveFirst) {
    const float value = rule.first + rule.step * static_cast<float>(stepsAboveFirst);
    return fillText("%.0f%s", {value * 100, "%"});
}

std::string unit(const char* key) { return LocaleManager::getInstance()->getString(key); }

// Skills 3, 4 and 5 at level `level` (1 or more; the next level reads level + 1).
std::string countAt(int k, int line, int level) {
    // Skill 3 falls by 30 seconds a level, from 2100 at level 1 to 600 at level 51. Skill 5 starts
    // at 10 seconds and gains one a level. Whatever is neither 3 nor 5 is treated as skill 4,
    // whose lines start at 30 people and at 3 people per second.
    const std::string seconds = unit("SEC_UNIT_NAME"), people = unit("PPL_UNIT_NAME");
    if (k == 3) return fillText("%d%s", {2130 - 30 * level, seconds});
    if (k == 5) return fillText("%d%s", {level + 9, seconds});
    if (line == 0) return fillText("%d%s", {5 * level + 25, people});
    return fillText("%d%s%s%s", {level + 2, people, "/", seconds});
}

}  // namespace

std::string SupportMenu::effectText(int k, int line, int level) {
    PercentRule rule{};
    // The kind of line is looked up before the level is checked, because the zero text of an
    // unbought skill needs the right unit too.
    const bool isPercent = percentRule(k, line, rule);
    if (level < 1) {
        if (isPercent) return fillText("%s", {"0%"});
        return fillText("%s", {std::string("0") + unit(k == 4 && line == 0 ? "PPL_UNIT_NAME" : "SEC_UNIT_NAME")});
    }
    return isPercent ? percent(rule, level - 1) : countAt(k, line, level);
}

std::string SupportMenu::nextEffectText(int k, int line, int level) {
    if (k == 3 && level >= kSkill3LastStep) return "---";
    PercentRule rule{};
    // The next level is level + 1, which is level steps above the first, so the level goes in
    // unchanged. Skill 2 at level 1 reads 50% now and 100% next; at level 0 the next value is the
    // first one, 50%.
    if (percentRule(k, line, rule)) return percent(rule, std::max(level, 0));
    return countAt(k, line, std::max(level, 0) + 1);
}

SupportMenu* SupportMenu::create(ScrollView* list) { return createAndSetUp<SupportMenu>(list); }

// --- Building the rows -----------------------------------------------------------------------------

bool SupportMenu::setup(ScrollView* owner) {
    list = owner;
    game = Game::getInstance();
    setName("supportMenu");
    list->setInnerContainerSize({Game::SCREEN_SIZE.width, kListHeight});
    // The rows must exist before update() runs, as it writes to their labels, buttons and prices
    // without checking for null.
    for (int k = 0; k < SKILL_COUNT; ++k) createInfoNode(k);
    update();
    list->jumpToTop();
    return true;
}

// Row middles run from 1125 for skill 0 down to 75 for skill 7, so the eight rows exactly fill
// kListHeight.
float SupportMenu::rowY(int k) const { return kListHeight - 75 - 150 * static_cast<float>(k); }

void SupportMenu::createInfoNode(int k) {
    Row& r = rows[k];
    r.node = Node::create();
    r.node->setName(numberedName("supportRow", k));
    r.node->setPosition(Game::SCREEN_SIZE.width / 2, rowY(k));
    addChild(r.node);
    r.node->addChild(Sprite::createWithSpriteFrameName("flame_skill.png"), 0);

    // Each row starts out with its locked look. The frame name is kept in the row because
    // setFrame() is given it along with the new one.
    r.iconFrame = frameName("support_dark_%02d.png", k);
    r.icon = Sprite::createWithSpriteFrameName(r.iconFrame);
    r.icon->setName(numberedName("supportIcon", k));
    r.icon->setPosition(-235, 0);
    r.icon->setScale(0.95f);
    r.node->addChild(r.icon, 10);

    r.name = makeLabel(kUnknown, true, 20, kNameColour, {0, 0.5f}, numberedName("supportName", k));
    r.name->setPosition(-170, 45);
    r.node->addChild(r.name, 10);
    r.level = makeLabel("0", true, 18, kLevelColour, {0, 0.5f}, numberedName("supportLevel", k));
    r.level->setPosition(90, 45);
    r.node->addChild(r.level, 10);
    // It gets no position here: updateLevelLabel() places it beside the number, whose width
    // depends on the level.
    r.levelTitle = makeLabel("Lv. ", true, 18, kLevelColour, {1, 0.5f});
    r.node->addChild(r.levelTitle, 10);
    r.desc = Label::createWithTTF(kUnknown, Game::getTxtFontName(false), 14, {285, 36}, TextHAlignment::Left,
                                  TextVAlignment::Center);
    r.desc->setName(numberedName("supportDesc", k));
    r.desc->setOverflow(Overflow::Shrink);
    r.desc->setTextColor(kDescColour);
    r.desc->setAnchorPoint({0, 0.5f});
    r.desc->setPosition(-170, 12);
    r.node->addChild(r.desc, 10);

    const int lines = lineCount(k);
    for (int line = 0; line < lines; ++line) {
        // A single line sits at -38 in larger type; two lines sit at -28 and -52.
        const float y = lines == 1 ? -38 : -28 - 24 * static_cast<float>(line);
        const float size = lines == 1 ? 18 : 16;
        const std::string suffix = line == 0 ? "" : "Second";
        r.current[line] = makeLabel("???%", true, size, kTitleColour, {1, 0.5f},
                                    numberedName(("supportCurrent" + suffix).c_str(), k));
        // The current value ends 17 points left of the arrow's middle and the next value begins 17
        // points right of it, so texts of any length grow away from the arrow.
        r.current[line]->setPosition(-55, y);
        r.node->addChild(r.current[line], 10);
        r.arrow[line] = makeLabel("→", true, size, kTitleColour, {0.5f, 0.5f});
        r.arrow[line]->setPosition(-38, y);
        r.node->addChild(r.arrow[line], 10);
        r.next[line] = makeLabel("???%", true, size, kBonusColour, {0, 0.5f},
                                 numberedName(("supportNext" + suffix).c_str(), k));
        r.next[line]->setPosition(-21, y);
        r.node->addChild(r.next[line], 10);
    }

    // k is captured by value because the click comes long after the loop in setup() has ended.
    r.button = makeBuyButton("btn_buy_lvup.png", numberedName("btnSupportBuy", k), [this, k] { upgradeSkills(k); });
    r.button->setPosition(195, 15);
    r.node->addChild(r.button, 20);
    r.price = PriceDisplay::create();
    r.price->setName(numberedName("supportPrice", k));
    r.price->setScale(1.3f);
    r.price->setPosition(275, -45);
    r.node->addChild(r.price, 20);

    // The lock: the row darkened, with the hero level it needs.
    r.lock = Node::create();
    r.lock->setName(numberedName("supportLock", k));
    // The 600 by 140 layer is shifted by half its size to centre it on the row, and its order of
    // 30 puts it above the button and price at 20.
    r.lock->addChild(LayerColor::create(Color4B(0, 0, 0, 150), 600, 140), 0);
    r.lock->setPosition(-300, -70);
    // The level named here comes from the text for skill k, not from kRequiredHeroLevel, so a
    // changed requirement has to be changed in both places.
    auto* need = makeLabel(LocaleManager::getInstance()->getString("SKILL_REQ", std::vector<int>{k}, ""), true, 18,
                           Color4B(255, 255, 255, 255), {0.5f, 0.5f});
    need->setPosition(300, 70);
    r.lock->addChild(need, 1);
    r.node->addChild(r.lock, 30);
}

// --- Refreshing the rows ---------------------------------------------------------------------------

void SupportMenu::update() {
    for (int k = 0; k < SKILL_COUNT; ++k) updateInfoNode(k);
}

void SupportMenu::checkReq() {
    // Reaching the exact level is enough: a hero at level 70 opens skills 0 and 1. Nothing is
    // remembered, so availability follows the hero's level in both directions.
    for (int k = 0; k < SKILL_COUNT; ++k) available[k] = game->heroLevel >= kRequiredHeroLevel[k];
}

void SupportMenu::updateInfoNode(int k) {
    checkReq();
    Row& r = rows[k];
    const bool open = available[k];
    // Clearing published makes updateUpgradeBtn() below publish the new level in this same pass,
    // even if the price and lit state stay the same.
    if (!r.drawn || game->skillLevel[k] != r.shownLevel) r.published = false;
    if (!r.drawn || open != r.shownAvailable) {
        setShown(r.lock, !open);
        setFrame(r.icon, r.iconFrame, frameName(open ? "support_%02d.png" : "support_dark_%02d.png", k));
        auto* locale = LocaleManager::getInstance();
        r.name->setString(open ? locale->getString("SKILL_NAME", std::vector<int>{k}, "") : kUnknown);
        r.desc->setString(open ? locale->getString("SKILL_DESC", std::vector<int>{k}, "") : kUnknown);
        r.published = false;
    }
    // updateEffLabel() must run before updateLevelLabel(): both compare the level with shownLevel,
    // and the latter overwrites it, after which the effect texts would seem up to date. drawn is
    // set last for the same reason, since a first pass has to write everything.
    updateUpgradeBtn(k);
    updateEffLabel(k);
    updateLevelLabel(k);
    r.drawn = true;
    r.shownAvailable = open;
}

void SupportMenu::updateLevelLabel(int k) {
    Row& r = rows[k];
    setShown(r.level, available[k]);
    setShown(r.levelTitle, available[k]);
    const int level = game->skillLevel[k];
    if (r.drawn && level == r.shownLevel) return;
    // Skill 3 still shows its number at level 50 and reads "Max" from 51.
    r.level->setString(k == 3 && level > kSkill3LastStep ? std::string("Max") : fillText("%d", {level}));
    // The title is placed after the text is set, because a level with more digits may move the
    // number's left edge.
    placeLeftOf(r.levelTitle, r.level);
    r.shownLevel = level;
    r.published = false;
}

void SupportMenu::updateEffLabel(int k) {
    Row& r = rows[k];
    const int level = game->skillLevel[k];
    for (int line = 0; line < lineCount(k); ++line) {
        setShown(r.current[line], available[k]);
        setShown(r.arrow[line], available[k]);
        setShown(r.next[line], available[k]);
        // Only the texts are skipped when the level is unchanged; visibility is set on each
        // refresh, since a skill can open without its level changing.
        if (r.drawn && level == r.shownLevel) continue;
        r.current[line]->setString(effectText(k, line, level));
        r.next[line]->setString(nextEffectText(k, line, level));
    }
}

void SupportMenu::updateUpgradeBtn(int k) {
    Row& r = rows[k];
    const int level = game->skillLevel[k];
    const TrillionNumber& price = game->skillPrice[k];
    // maxed begins one level after last: at level 50 skill 3 still shows a price beside a dark
    // button, and at 51 the price disappears.
    const bool maxed = k == 3 && level > kSkill3LastStep;
    // The first level is free; the last level of skill 3 has no price left to show.
    setShown(r.price, level != 0 && !maxed);
    // This has to be compared before show(), which replaces the shown price with the new one.
    const bool priceChanged = !(price == r.price->shownPrice());
    r.price->show(price);
    const bool more = game->coin > price;
    const bool last = k == 3 && level >= kSkill3LastStep;
    // The order of the cases matters: a locked row is dark whatever its level, and level 0 is
    // tested before the coins, so the free level looks available to a player with none.
    const char* picture = !available[k]   ? "btn_sipport_dark.png"
                          : level == 0     ? "btn_sipport.png"
                          : !more || last  ? "btn_buy_lvup_dark.png"
                                           : "btn_buy_lvup.png";
    setPicture(r.button, picture);
    const bool lit = available[k] && (level == 0 || (more && !last));
    // This runs every frame, so facts are written only on a change. lit is stored first because
    // publish() reads it from the row.
    if (!r.published || priceChanged || lit != r.lit) {
        r.lit = lit;
        r.published = true;
        publish(k);
    }
}

// --- Purchases -------------------------------------------------------------------------------------

void SupportMenu::upgradeSkills(int k) {
    // Availability is worked out again here, as the hero's level may have changed since the rows
    // were last refreshed.
    checkReq();
    int& level = game->skillLevel[k];
    const TrillionNumber& price = game->skillPrice[k];
    // The coins are compared only from level 1 on, which makes the first level free whatever
    // skillPrice holds.
    if ((level >= 1 && game->coin < price) || !available[k] || (k == 3 && level > kSkill3LastStep)) return;
    AudioManager::getInstance()->playSfx(kBuySound);
    // price refers to the entry in Game and is not a copy, so it is spent before the level rises
    // and the game's values are updated.
    if (level >= 1) game->coin -= price;
    ++level;
    // The level and the coins paid for it are saved together.
    DataManager::getInstance()->saveDataTogether(
        {{indexedKey(SKILL_LEVEL_KEY, k), DataManager::toText(level)}, {CURR_COIN_KEY, game->coin.toNumString()}}, true);
    // The game's values are updated before the row is redrawn, so that the row does not show
    // figures from before the purchase.
    game->updateGameValue();
    updateInfoNode(k);
}

// --- Facts -----------------------------------------------------------------------------------------

void SupportMenu::publish(int k) const {
    auto& facts = Facts::get();
    const int level = game->skillLevel[k];
    // The price is taken from the display, not from Game, so it matches what the row shows;
    // updateUpgradeBtn() therefore calls show() before publishing.
    facts.setText(numberedName("supportPrice", k), level == 0 ? std::string("0") : rows[k].price->shownPrice().toNumString());
    facts.setFlag(numberedName("supportLit", k), rows[k].lit);
    facts.setNumber(numberedName("supportLevel", k), level);
    facts.setFlag(numberedName("supportAvailable", k), available[k]);
}

void SupportMenu::onEnter() {
    Node::onEnter();
    // Leaving the scene erased the facts, and a refresh publishes only changes, so all rows are
    // published again here. They hold valid values by then, because setup() has already refreshed
    // them.
    for (int k = 0; k < SKILL_COUNT; ++k) publish(k);
}

void SupportMenu::onExit() {
    // This removes each fact whose name starts with "support", so a fact added elsewhere under
    // that prefix would disappear with this menu.
    Facts::get().eraseWithPrefix("support");
    Node::onExit();
}

// TopMenu: creation · the frame · the hero panel · the skills · the video and the bottom
// buttons · facts.
#include "menus/TopMenu.h"

#include <algorithm>
#include <string>

#include "core/EconomyTables.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/SetUpNode.h"
#include "core/TextFormat.h"
#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Clock.h"
#include "engine/platform/Facts.h"
#include "engine/render/Animation.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "menus/MenuFacts.h"
#include "menus/MenuHost.h"
#include "menus/MenuWidgets.h"
#include "menus/PriceDisplay.h"
#include "persistence/DataManager.h"
#include "platform/AudioManager.h"
#include "platform/CommonFunction.h"
#include "platform/LocaleManager.h"
#include "ui/SmartButton.h"

using namespace engine;
using namespace menu;

namespace {

// Played for two different taps: buying a hero level and opening the video reward.
constexpr char kLevelUpSound[] = "sounds/SFX/NSE-S321-0607.mp3";
constexpr char kSkillSound[] = "sounds/SFX/NSE-S421-106.mp3";
constexpr char kTimeFont[] = "fonts/HiraginoKakuGothicProNW6.otf";
// The cooldown video comes back half an hour after it was last watched.
constexpr int64_t kVideoWaitSeconds = 1800;
// Only the counter's total. The placeholder "00/56" in setupBottomButtons spells out the same
// number, so change both together.
constexpr int kAlbumPictures = 56;
// The cut-in slides in for 0.8 s and out for 0.2 s. The skill starts only after both, one second
// after the tap.
constexpr float kCutInSeconds = 0.8f, kCutOutSeconds = 0.2f;

// Skills 0 and 5 have five pictures, the others four. At 0.15 s a picture, one loop lasts 0.75 s
// or 0.6 s. The count must match the sprite frames that exist for the skill.
int animationFrames(int k) { return k == 0 || k == 5 ? 5 : 4; }

// These words are the values of the "skillState" facts, so changing one changes what readers of
// the facts see.
const char* stateName(TopMenu::SkillState state) {
    switch (state) {
        case TopMenu::SkillState::Locked: return "locked";
        case TopMenu::SkillState::Ready: return "ready";
        case TopMenu::SkillState::Active: return "active";
        case TopMenu::SkillState::Cooling: return "cooling";
    }
    // Reached only by a value outside the enum, since each of the four states returns above.
    return "";
}

// A badge that bobs for ever, 2 points up and down in 0.3 seconds each way.
void bob(Node* node) {
    // The two moves are relative and cancel out, so the badge is back at its start every 0.6 s and
    // does not drift.
    node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.3f, {0, 2}), MoveBy::create(0.3f, {0, -2}))));
}

// Two decimals and a unit: 1.5 gives "1.50/s".
std::string speedText(float speed) { return fillText("%.2f%s", {speed, "/s"}); }

// Where the hero panel's pieces go, from the panel's middle: on a phone a card right of the
// skills, on a tablet (whose skills take the bar's width) a row under the bottom buttons.
struct HeroLayout {
    Vec2 centre;  // from the bar's bottom middle
    // The frame picture is stretched separately on each axis: about 0.40 by 1.51 on a phone, 1 by
    // 0.84 on a tablet.
    Vec2 frameScale;
    Vec2 portrait;
    float portraitScale;
    Vec2 name, level;
    // Heights of the HP, attack and speed rows, in the index order shared by values and
    // increments.
    float statY[3];
    // Left edges of the titles and of the base values. The bonuses have no column here, because
    // they follow the width of the value before them.
    float titleX, valueX, statFont;
    Vec2 button;
    float buttonScale;
    Vec2 price;
};
constexpr HeroLayout kPhoneHero{{188, 400}, {242.0f / 600, 212.0f / 140}, {-84, 66}, 0.6f,
                                {-46, 84},  {-2, 56},                       {24, 2, -20}, -112,
                                -50,        14,                             {0, -80}, 0.7f, {112, -44}};
// The panel's middle is 136 points above the bar's bottom edge, the bottom buttons' is 235, so the
// row lies beneath them.
constexpr HeroLayout kTabletHero{{0, 136}, {1, 118.0f / 140}, {-245, 0}, 0.85f, {-185, 36}, {-20, 36},
                                 {10, -14, -38}, -185, -110, 16, {195, 12}, 0.8f, {285, -40}};

}  // namespace

// --- Creation ------------------------------------------------------------------------------------

TopMenu* TopMenu::create(MenuHost* host) { return createAndSetUp<TopMenu>(host); }

// The order matters. The background gives the node its size, which fromBase needs for every
// position. The pieces are built next, and only then can the update methods run, since they use
// the labels and buttons without checking for null.
bool TopMenu::setup(MenuHost* owner) {
    host = owner;
    game = Game::getInstance();
    setName("skillBar");
    // Read once here. It selects the background, the hero layout and whether the skills form a
    // grid or two pages.
    tablet = CommonFunction::getInstance()->isTablet();
    background = Sprite::createWithSpriteFrameName(tablet ? "bg_top_ipad.png" : "bg_top.png");
    background->setAnchorPoint({0.5f, 0});
    // Must come before any call of fromBase, which takes half of this width as its origin.
    setContentSize(background->getContentSize());
    setAnchorPoint({0.5f, 0});
    background->setPosition(fromBase(0, 0));
    addChild(background, 0);
    skillBar = Node::create();
    skillBar->setName("skills");
    // The skills draw above the hero panel (500) and below the bottom buttons (2000), the block
    // button (9000) and the cut-ins (10000).
    addChild(skillBar, 1000);

    setupHeroNode();
    // Either branch must build all eight skills and the video button, because the code below and
    // every frame use them.
    if (tablet) setupIpadSkillsNode();
    else setupSkillsNode();
    setupCutIns();
    setupBottomButtons();

    // While a cut-in runs, a tap anywhere on the bar is swallowed here.
    blockButton = SmartButton::create("none.png");
    blockButton->setName("skillBlock");
    // The picture is stretched to the bar's size: one 10 points wide on a bar of 640 gets a scale
    // of 64. The test below avoids dividing by an empty size.
    const Size none = blockButton->getContentSize();
    if (none.width > 0 && none.height > 0)
        blockButton->setScale(getContentSize().width / none.width, getContentSize().height / none.height);
    blockButton->setAnchorPoint({0.5f, 0});
    blockButton->setPosition(fromBase(0, 0));
    blockButton->setZoomScale(0);
    // Shown by supportSkillBtnCallback and hidden again by activateSkillEffect. If the cut-in's
    // last step did not run, the bar would stay blocked.
    blockButton->setVisible(false);
    blockButton->addClickEventListener([this](Ref* sender) { blockCallback(sender); });
    // Above the skills and bottom buttons so that it gets their taps, below the cut-in so that the
    // picture is not covered.
    addChild(blockButton, 9000);

    // The first refresh replaces the placeholder texts, so the bar is right before its first
    // frame.
    updateHeroNode();
    for (int k = 0; k < SKILL_COUNT; ++k) updateSupportSkill(k);
    updateBottomBar();
    return true;
}

// Turns a point measured from the middle of the bottom edge into node coordinates. On a bar 640
// wide, (-220, 235) becomes (100, 235).
Vec2 TopMenu::fromBase(float x, float y) const { return {getContentSize().width / 2 + x, y}; }

// --- The frame -----------------------------------------------------------------------------------

void TopMenu::update(float dt) {
    // Prices and the lit button follow the coins every frame.
    game->updateHeroValue();
    // Follows updateHeroValue so that the panel shows this frame's price and values, not the last
    // frame's.
    updateHeroNode();
    // Runs before the bottom bar, whose video button depends on the cooldowns just changed.
    runSkillTimers(dt);
    // During a story or after the game is cleared the badges, the counter and the video button
    // keep their last look, while the hero panel and the skills still refresh.
    if (!game->gameClear && !game->watchingStory) updateBottomBar();
}

// Counts down both timers of each skill. The cooldown is tested before the active time is reduced,
// so in the frame where a skill ends its cooldown is still untouched and starts to fall one frame
// later. Neither timer is clamped: 0.01 s left and a frame of 0.016 s give -0.006, which is why
// the tests here compare with "> 0" and "<= 0".
void TopMenu::runSkillTimers(float dt) {
    for (int k = 0; k < SKILL_COUNT; ++k) {
        // References into Game, so the subtractions below change the real timers and not copies.
        float& cooldown = game->skillCooldown[k];
        float& active = game->skillActive[k];
        // A cooldown waits while its skill is active.
        if (cooldown > 0 && active <= 0) cooldown -= dt;
        // The active time stands still once the game is cleared. A cooldown has no such condition.
        if (active > 0 && !game->gameClear) {
            active -= dt;
            // A bar built while a skill is already active never went through activateSkillEffect,
            // so its loop is started here.
            if (skills[k].animated->getNumberOfRunningActions() == 0) startAnimation(k);
            // The effect ends here, also when the time lands exactly on 0.
            if (active <= 0) {
                // The same two recalculations as at the skill's start, made once, in the frame
                // where the time passes from above 0 to 0 or less.
                game->updateArmyValue();
                game->updateMaxHero();
            }
        }
        // After the timers, so the picture, the label and the state belong to the new times.
        updateSupportSkill(k);
    }
}

// --- The hero panel ------------------------------------------------------------------------------

void TopMenu::setupHeroNode() {
    const HeroLayout& l = tablet ? kTabletHero : kPhoneHero;
    auto* panel = Node::create();
    panel->setName("heroPanel");
    panel->setPosition(fromBase(l.centre.x, l.centre.y));
    addChild(panel, 500);
    auto* frame = Sprite::createWithSpriteFrameName("flame_chara.png");
    frame->setScale(l.frameScale.x, l.frameScale.y);
    panel->addChild(frame, 0);
    auto* portrait = Sprite::createWithSpriteFrameName("chara_00.png");
    portrait->setPosition(l.portrait);
    portrait->setScale(l.portraitScale);
    panel->addChild(portrait, 10);

    auto* locale = LocaleManager::getInstance();
    heroName = makeLabel(locale->getString("HERO_NAME"), true, 20, kNameColour, {0, 0.5f}, "heroName");
    heroName->setPosition(l.name);
    panel->addChild(heroName, 10);
    levelLabel = makeLabel("1", true, 18, kLevelColour, {0, 0.5f}, "heroLevel");
    levelLabel->setPosition(l.level);
    panel->addChild(levelLabel, 10);
    // Anchored at its right edge, because placeLeftOf sets it against the number. It gets no
    // position of its own.
    levelTitle = makeLabel("Lv. ", true, 18, kLevelColour, {1, 0.5f});
    panel->addChild(levelTitle, 10);
    placeLeftOf(levelTitle, levelLabel);

    // HP, attack, speed: updateHeroNode writes to values and increments by these indexes, so the
    // order must stay the same in both places.
    static constexpr const char* kTitleKeys[3] = {"PARTY_HP_TITLE", "PARTY_ATTACK_TTILE", "PARTY_MOVEMENT_SPEED_TITLE"};
    static constexpr const char* kNames[3] = {"heroHp", "heroAttack", "heroSpeed"};
    for (int s = 0; s < 3; ++s) {
        auto* title = makeLabel(locale->getString(kTitleKeys[s]), false, l.statFont, kTitleColour, {0, 0.5f});
        title->setPosition(l.titleX, l.statY[s]);
        panel->addChild(title, 10);
        values[s] = makeLabel("", false, l.statFont, kValueColour, {0, 0.5f}, kNames[s]);
        values[s]->setPosition(l.valueX, l.statY[s]);
        panel->addChild(values[s], 10);
        // Left unplaced here. The right spot depends on the width of the value's text, so
        // updateHeroNode places it once that text is set.
        increments[s] = makeLabel("", false, l.statFont, kBonusColour, {0, 0.5f}, std::string(kNames[s]) + "Bonus");
        panel->addChild(increments[s], 10);
    }

    levelUpButton = SmartButton::create("btn_buy_lvup.png", "", "", Widget::TextureResType::Plist);
    levelUpButton->setName("btnHeroLevelUp");
    levelUpButton->setPosition(l.button);
    levelUpButton->setScale(l.buttonScale);
    levelUpButton->addClickEventListener([this](Ref* sender) { heroUpgradeBtnCallback(sender); });
    // Holding the button leads to the same purchase as a tap, with the same tutorial, footer and
    // coin checks.
    levelUpButton->addLongPressEventListener([this](SmartButton* sender) { heroUpgradeLongPressCallback(sender); });
    panel->addChild(levelUpButton, 20);
    heroPrice = PriceDisplay::create();
    heroPrice->setName("heroPrice");
    heroPrice->setScale(1.2f);
    heroPrice->setPosition(l.price);
    panel->addChild(heroPrice, 20);
}

// Called every frame, so it compares Game's values with heroShown and rewrites only the texts that
// differ. Facts are published when the level, the price or the lit state changes; a change of HP,
// attack or speed alone publishes nothing.
void TopMenu::updateHeroNode() {
    HeroShown& s = heroShown;
    // On the first call everything counts as changed, whatever the starting values in heroShown
    // are.
    const bool fresh = !s.drawn;
    bool publishNeeded = fresh;
    if (fresh || game->heroLevel != s.level) {
        levelLabel->setString(fillText("%d", {game->heroLevel}));
        placeLeftOf(levelTitle, levelLabel);
        s.level = game->heroLevel;
        publishNeeded = true;
    }
    // The base and, after "+", what the levels and modifiers add: together the battle's values.
    bool moved = false;
    if (fresh || !(game->heroHPBase == s.hpBase) || !(game->heroHPBonus == s.hpBonus)) {
        values[0]->setString(game->heroHPBase.toUnitString(2));
        increments[0]->setString("+" + game->heroHPBonus.toUnitString(2));
        s.hpBase = game->heroHPBase;
        s.hpBonus = game->heroHPBonus;
        moved = true;
    }
    if (fresh || !(game->heroAttkBase == s.attkBase) || !(game->heroAttkBonus == s.attkBonus)) {
        values[1]->setString(game->heroAttkBase.toUnitString(2));
        increments[1]->setString("+" + game->heroAttkBonus.toUnitString(2));
        s.attkBase = game->heroAttkBase;
        s.attkBonus = game->heroAttkBonus;
        moved = true;
    }
    if (fresh || game->heroSpeedBase != s.speedBase || game->heroSpeedBonus != s.speedBonus) {
        values[2]->setString(speedText(game->heroSpeedBase));
        increments[2]->setString("+" + speedText(game->heroSpeedBonus));
        s.speedBase = game->heroSpeedBase;
        s.speedBonus = game->heroSpeedBonus;
        moved = true;
    }
    // A longer or shorter value moves the place where its bonus begins. One change places all
    // three again.
    if (moved)
        for (int i = 0; i < 3; ++i) placeIncrement(increments[i], values[i]);

    // The hero's button is lit from the price itself, unlike the menus'.
    const bool lit = game->coin >= game->heroPrice;
    // Only the picture changes. A dark button still takes taps, and upgradeHero refuses them when
    // the coins fall short.
    setPicture(levelUpButton, lit ? "btn_buy_lvup.png" : "btn_buy_lvup_dark.png");
    if (lit != s.lit) publishNeeded = true;
    s.lit = lit;
    // Compared before show() below, which replaces the shown price. In the other order a change
    // would go unnoticed.
    if (!(game->heroPrice == heroPrice->shownPrice())) publishNeeded = true;
    heroPrice->show(game->heroPrice);
    s.drawn = true;
    if (publishNeeded) {
        auto& facts = Facts::get();
        facts.setNumber("heroLevel", s.level);
        facts.setText("heroPrice", heroPrice->shownPrice().toNumString());
        facts.setFlag("heroLit", s.lit);
    }
}

// Not a plain question: at step 9 it also moves the tutorial on, so call it once per press. Until
// the tutorial is finished, steps 0 to 8 and 12 to 15 refuse, while 9, 10, 11 and those from 16 on
// allow.
bool TopMenu::heroLevelUpAllowedByTutorial() {
    if (game->tutorFinished) return true;
    const int step = game->tutorIndex;
    if (step < 9 || (step >= 12 && step <= 15)) return false;
    // The tutorial's level-up step moves on at the tap, whether or not the tap can buy.
    if (step == 9) {
        host->hideTutorHand();
        host->nextTutorStep();
    }
    return true;
}

void TopMenu::heroUpgradeBtnCallback(Ref*) {
    // The tutorial is asked first, so its step can advance even when upgradeHero then declines
    // because of an open footer or too few coins.
    if (heroLevelUpAllowedByTutorial()) upgradeHero();
}

void TopMenu::heroUpgradeLongPressCallback(Ref*) {
    if (heroLevelUpAllowedByTutorial()) upgradeHero();
}

// Buys one level at the price Game currently holds. It does nothing, without sound or message,
// when a footer menu is open or the coins are too few; coins equal to the price are enough.
void TopMenu::upgradeHero() {
    if (host->isShowingFooterMenu() || game->coin < game->heroPrice) return;
    AudioManager::getInstance()->playSfx(kLevelUpSound);
    // Paid before the level rises and updateHeroValue sets the next price, so the player pays the
    // price that was shown.
    game->coin -= game->heroPrice;
    ++game->heroLevel;
    // The level and the coins paid for it are saved together.
    DataManager::getInstance()->saveDataTogether(
        {{HERO_LEVEL_KEY, DataManager::toText(game->heroLevel)}, {CURR_COIN_KEY, game->coin.toNumString()}}, true);
    game->checkHaveNewAchi();
    // Refreshed at once instead of in the next frame, so a second press in the same frame is
    // checked against the new price.
    game->updateHeroValue();
    updateHeroNode();
}

// --- The skills ----------------------------------------------------------------------------------

void TopMenu::setupSkill(int k, Node* parent, Vec2 centre) {
    Skill& s = skills[k];
    // The number is filled in with two digits: for k = 3 the names are "btn_support_03.png",
    // "dark_support_03.png" and "active_support_03_00.png". They are kept because
    // updateSupportSkill needs them on every refresh.
    s.readyFrame = frameName("btn_support_%02d.png", k);
    s.darkFrame = frameName("dark_support_%02d.png", k);
    s.firstFrame = frameName("active_support_%02d_00.png", k);
    s.button = SmartButton::create(s.readyFrame, "", "", Widget::TextureResType::Plist);
    s.button->setName(numberedName("btnSkill", k));
    s.button->setPosition(centre);
    // k is captured by value, since the callback runs long after this call has ended.
    s.button->addClickEventListener([this, k](Ref* sender) { supportSkillBtnCallback(sender, k); });
    parent->addChild(s.button, 2000);
    const Size size = s.button->getContentSize();

    // Groups the still and the moving picture, so that one visibility switch swaps them for the
    // button.
    s.holder = Node::create();
    s.holder->setName(numberedName("skillActive", k));
    s.holder->setVisible(false);
    parent->addChild(s.holder, 2005);
    s.active = Sprite::createWithSpriteFrameName(frameName("active_support_%02d.png", k));
    s.active->setPosition(centre);
    s.holder->addChild(s.active, 2010);
    // Built in two steps so that one "%02d" remains for the frame number: k = 3 gives
    // "active_support_03_%02d.png", used for the first picture and for the whole animation.
    const std::string frames = frameName("active_support_%02d", k) + "_%02d.png";
    s.animated = Sprite::createWithSpriteFrameName(frameName(frames.c_str(), 0));
    s.animated->setPosition(centre + Vec2(0, 10));
    s.holder->addChild(s.animated, 2020);
    s.animation = Animation::createWithNumberedFrames(frames.c_str(), animationFrames(k), 0.15f);

    s.timeLabel = Label::createWithTTF("00:00", kTimeFont, 16, {}, TextHAlignment::Right);
    s.timeLabel->setName(numberedName("skillTime", k));
    s.timeLabel->setTextColor(Color4B(228, 66, 14, 255));
    // Read over the button's picture, the red digits need a light edge.
    s.timeLabel->enableOutline(Color4B(250, 246, 236, 255), 2);
    // Anchored by its top right corner, 12 points in and 10 down from the button's corner. On a
    // button of 100 by 100 that is (38, 40) from the centre, and longer times grow to the left.
    s.timeLabel->setAnchorPoint({1, 1});
    s.timeLabel->setPosition(centre + Vec2(size.width / 2 - 12, size.height / 2 - 10));
    s.timeLabel->setVisible(false);
    // Above both the button (2000) and the active pictures (2005), because the time is shown over
    // either of them.
    parent->addChild(s.timeLabel, 2200);
}

void TopMenu::setupSkillsNode() {
    setupVideoButton(fromBase(230, 545));
    float width = 0;
    for (int k = 0; k < SKILL_COUNT; ++k) {
        // Two rows of four: skill 6 goes to column 2 of the lower row, at height 350.
        const int column = k % 4;
        const float y = k < 4 ? 470 : 350;
        if (k == 0) {
            // Created only to measure the picture's width and not added to the bar. All columns
            // use this one width.
            auto* probe = Sprite::createWithSpriteFrameName("btn_support_00.png");
            width = probe->getContentSize().width;
        }
        // With a picture 140 wide the step is 150, so the columns lie at -225, -75, 75 and 225
        // from the middle.
        setupSkill(k, skillBar, fromBase((width + 10) * static_cast<float>(column) - 225, y));
    }
}

void TopMenu::setupIpadSkillsNode() {
    setupVideoButton(fromBase(230, 440));
    const Size view(630, 130), cell(155, 110);
    const Vec2 at = fromBase(0, 330);
    skillPages = PageView::create();
    skillPages->setName("skillPages");
    skillPages->setContentSize(view);
    skillPages->setAnchorPoint({0.5f, 0.5f});
    skillPages->setPosition(at);
    skillBar->addChild(skillPages, 10);
    // Centres the four cells on the page: 630 - 620 leaves 10, so 5 on each side, and the cell
    // centres are at 82.5, 237.5, 392.5 and 547.5. These points are in the page's space, not
    // measured with fromBase.
    const float left = (view.width - 4 * cell.width) / 2;
    for (int page = 0; page < 2; ++page) {
        auto* layout = Layout::create(view);
        skillPages->addPage(layout);
        for (int c = 0; c < 4; ++c)
            setupSkill(4 * page + c, layout, {left + cell.width * (static_cast<float>(c) + 0.5f), view.height / 2});
    }
    skillPages->addEventListener([this](Ref* sender, ScrollView::EventType event) { scrollViewCallback(sender, event); });
    static constexpr const char* kArrowNames[2] = {"skillPageLeft", "skillPageRight"};
    for (int i = 0; i < 2; ++i) {
        arrows[i] = SmartButton::create("next.png", "", "", Widget::TextureResType::Plist);
        arrows[i]->setName(kArrowNames[i]);
        arrows[i]->setPosition(at + Vec2(i == 0 ? -320.0f : 320.0f, 0));
        // Both arrows use the same picture, so the left one is mirrored.
        if (i == 0) arrows[i]->getRendererNormal()->setFlippedX(true);
        arrows[i]->addClickEventListener([this](Ref* sender) { arrowBtnCallback(sender); });
        skillBar->addChild(arrows[i], 20);
    }
    // Sets the arrows for the first page. It does not scroll anything.
    showSkillPage(0);
}

void TopMenu::setupCutIns() {
    const float height = getContentSize().height;
    for (int k = 0; k < SKILL_COUNT; ++k) {
        Skill& s = skills[k];
        s.cutIn = Sprite::createWithSpriteFrameName(frameName("support_cutin_%02d.png", k));
        s.cutIn->setName(numberedName("skillCutIn", k));
        s.cutIn->setAnchorPoint({0.5f, 0});
        // One picture width left of the middle. Two moves of one width each then bring it to the
        // middle and out on the other side: a picture 640 wide on a bar of 640 goes from x = -320
        // to 320 to 960.
        s.cutInStart = fromBase(-s.cutIn->getContentSize().width, height - 166);
        s.cutIn->setPosition(s.cutInStart);
        // Hidden at rest: on a wide bar the start would show at the screen's edge.
        s.cutIn->setVisible(false);
        addChild(s.cutIn, 10000);
    }
}

void TopMenu::arrowBtnCallback(Ref* sender) {
    // On a phone there is no page view, so skillPages stays null.
    if (!skillPages || host->isShowingFooterMenu()) return;
    const int page = sender == arrows[1] ? 1 : 0;
    skillPages->scrollToPage(page);
    // The arrows change at the tap, without waiting for the page view's scroll events.
    showSkillPage(page);
}

void TopMenu::scrollViewCallback(Ref*, ScrollView::EventType event) {
    // The page is followed while the finger drags and once more when the view has come to rest.
    if (event != ScrollView::EventType::Scrolling && event != ScrollView::EventType::AutoscrollEnded) return;
    // A negative index counts as the first page.
    showSkillPage(std::max(0, skillPages->getCurrentPageIndex()));
}

// Remembers the page as well as setting the arrows, because updateBottomBar needs it to bring them
// back after a footer closes. The tests assume exactly two pages.
void TopMenu::showSkillPage(int page) {
    skillPage = page;
    setShown(arrows[0], page > 0);
    setShown(arrows[1], page == 0);
}

// The order of the tests decides. Activation sets both timers at once, so Active must be asked
// before Cooling, and a level below 1 makes the skill locked whatever its timers say.
TopMenu::SkillState TopMenu::skillState(int k) const {
    if (game->skillLevel[k] < 1) return SkillState::Locked;
    if (game->skillActive[k] > 0) return SkillState::Active;
    if (game->skillCooldown[k] > 0) return SkillState::Cooling;
    return SkillState::Ready;
}

// One matching skill is enough. updateBottomBar uses the answer to decide whether the video is
// worth offering.
bool TopMenu::isSkillCding() const {
    for (int k = 0; k < SKILL_COUNT; ++k)
        if (game->skillLevel[k] >= 1 && game->skillCooldown[k] > 0 && game->skillActive[k] <= 0) return true;
    return false;
}

// Brings one skill's pictures, label and fact in line with Game's timers. It runs every frame, so
// the time text is rebuilt only when the whole second changes, and the fact is published only when
// the state changes.
void TopMenu::updateSupportSkill(int k) {
    Skill& s = skills[k];
    const float active = game->skillActive[k], cooldown = game->skillCooldown[k];
    const SkillState state = skillState(k);
    const bool changed = !s.stateShown || state != s.shownState;
    setShown(s.button, active <= 0);
    setShown(s.holder, active > 0);
    setShown(s.timeLabel, active > 0 || cooldown > 0);
    // -1 means there is nothing to count. The label then keeps its old text, which is hidden.
    int seconds = -1;
    if (game->skillLevel[k] < 1) {
        setPicture(s.button, "support_lock.png");
    } else if (active > 0) {
        // Truncated after adding one: 9.4 s left shows 10, and the last part of a second shows 1
        // instead of 0.
        seconds = static_cast<int>(active + 1);
    } else if (cooldown > 0) {
        setPicture(s.button, s.darkFrame);
        // Only on entering the cooldown: the loop stops and the picture returns to its first
        // frame, ready for the next use.
        if (changed) {
            s.animated->stopAllActions();
            s.animated->setSpriteFrame(s.firstFrame);
        }
        seconds = static_cast<int>(cooldown + 1);
    } else {
        setPicture(s.button, s.readyFrame);
    }
    if (seconds >= 0 && seconds != s.shownSeconds) {
        // 75 seconds give "01:15".
        s.timeLabel->setString(fillText("%02d:%02d", {seconds / 60, seconds % 60}));
        s.shownSeconds = seconds;
    }
    if (changed) {
        s.shownState = state;
        s.stateShown = true;
        Facts::get().setText(numberedName("skillState", k), stateName(state));
    }
}

void TopMenu::supportSkillBtnCallback(Ref*, int k) {
    // A tap is refused while a footer is open, when the host does not allow skills, or when the
    // skill is locked, active or cooling.
    if (host->isShowingFooterMenu() || !host->canActivateSkill()) return;
    if (skillState(k) != SkillState::Ready) return;
    AudioManager::getInstance()->playSfx(kSkillSound);
    // The timers are not set until the cut-in ends, so the skill still counts as ready for that
    // second. The block button keeps a second tap from starting it again.
    blockButton->setVisible(true);
    Skill& s = skills[k];
    const float width = s.cutIn->getContentSize().width;
    s.cutIn->stopAllActions();
    s.cutIn->setPosition(s.cutInStart);
    s.cutIn->setVisible(true);
    // Place and Hide put the picture back at its start before the callback runs, so the next use
    // begins from the same point.
    s.cutIn->runAction(Sequence::create(EaseOut::create(MoveBy::create(kCutInSeconds, {width, 0}), 9.0f),
                                        MoveBy::create(kCutOutSeconds, {width, 0}), Place::create(s.cutInStart),
                                        Hide::create(), CallFunc::create([this, k] { activateSkillEffect(k); })));
}

// Runs as the last step of the cut-in. It frees the bar, counts and saves the use for the quest,
// then starts the skill.
void TopMenu::activateSkillEffect(int k) {
    blockButton->setVisible(false);
    ++game->questUseSummonCount;
    DataManager::getInstance()->saveData(QUEST_COUNTER_USE_SUMMON_KEY, static_cast<long long>(game->questUseSummonCount),
                                         true);
    // Both timers are set together, but runSkillTimers leaves the cooldown alone until the active
    // time has run out.
    game->skillCooldown[k] = game->calSkillCooldown(k);
    game->skillActive[k] = game->calSkillActiveTime(k);
    updateSupportSkill(k);
    // Comes after the active time is set, so both recalculations find the skill running.
    game->updateArmyValue();
    game->updateMaxHero();
    startAnimation(k);
}

void TopMenu::startAnimation(int k) {
    Skill& s = skills[k];
    // Clears an earlier loop first, so that two never run on the same picture.
    s.animated->stopAllActions();
    // If no action can be made the picture stays still. runSkillTimers then finds nothing running
    // and tries again in the next frame.
    if (Animate* animate = Animate::create(s.animation)) s.animated->runAction(RepeatForever::create(animate));
}

// --- The video and the bottom buttons ------------------------------------------------------------

void TopMenu::setupVideoButton(Vec2 at) {
    videoButton = SmartButton::create("btn_movie_off.png", "", "", Widget::TextureResType::Plist);
    videoButton->setName("btnSkillVideo");
    videoButton->setPosition(at);
    // Hidden until updateBottomBar finds all its conditions met.
    videoButton->setVisible(false);
    videoButton->addClickEventListener([this](Ref* sender) { movieRefreshBtnCallBack(sender); });
    addChild(videoButton, 2100);
}

void TopMenu::setupBottomButtons() {
    // All the tables here follow the numbering of the Bottom enum: share, album, achievements.
    // updateBottomBar picks the badges by those names, and the callback passes the index on.
    static constexpr const char* kPictures[3] = {"btn_share_off.png", "btn_album_off.png", "btn_ach_off.png"};
    static constexpr const char* kNames[3] = {"btnShare", "btnAlbum", "btnAchievements"};
    static constexpr const char* kBadges[3] = {"batch_share.png", "batch_new.png", "batch_ach.png"};
    static constexpr const char* kBadgeNames[3] = {"shareBadge", "albumBadge", "achiBadge"};
    static constexpr float kX[3] = {-220, 0, 220};
    for (int i = 0; i < 3; ++i) {
        auto* button = SmartButton::create(kPictures[i], "", "", Widget::TextureResType::Plist);
        button->setName(kNames[i]);
        button->setPosition(fromBase(kX[i], 235));
        button->addClickEventListener([this, i](Ref* sender) { bottomBtnCallback(sender, i); });
        addChild(button, 2000);
        bottomButtons[i] = button;
        const Size size = button->getContentSize();
        badges[i] = Sprite::createWithSpriteFrameName(kBadges[i]);
        badges[i]->setName(kBadgeNames[i]);
        // The badge's position is the top right corner of its button.
        badges[i]->setPosition(button->getPosition() + Vec2(size.width / 2, size.height / 2));
        badges[i]->setVisible(false);
        addChild(badges[i], 2010);
        // Runs from the start, even while the badge is hidden, so showing it later needs no
        // further call.
        bob(badges[i]);
    }
    albumCounter = Label::createWithTTF("00/56", Game::getTxtFontName(false), 18, {}, TextHAlignment::Right);
    albumCounter->setName("albumCounter");
    albumCounter->setTextColor(kNameColour);
    albumCounter->setAnchorPoint({1, 0.5f});
    // Taken from the album badge's resting place, before its bobbing has moved it. The counter is
    // a separate child of the bar, so it stays still.
    albumCounter->setPosition(badges[BOTTOM_ALBUM]->getPosition() + Vec2(-21, -56));
    addChild(albumCounter, 2010);
}

void TopMenu::updateBottomBar() {
    // The shown count starts at -1, so the first call fills in the text even when no picture is
    // unlocked. Seven pictures read "07/56".
    if (game->unlockedAlbumCount != shownAlbumCount) {
        shownAlbumCount = game->unlockedAlbumCount;
        albumCounter->setString(fillText("%02d/%d", {shownAlbumCount, kAlbumPictures}));
    }
    setShown(badges[BOTTOM_ALBUM], game->albumNoti);
    setShown(badges[BOTTOM_ACHIEVEMENTS], game->newAchiBadge);
    setShown(badges[BOTTOM_SHARE], game->haveShareBonus());
    // A footer panel covers the bar: what it would refuse is not left peeking past its edges.
    const bool footerUp = host->isShowingFooterMenu();
    // Only tablets have pages. This repeats the rule of showSkillPage with the footer added, so
    // the right arrow comes back when the footer closes.
    if (skillPages) {
        setShown(arrows[0], !footerUp && skillPage > 0);
        setShown(arrows[1], !footerUp && skillPage == 0);
    }
    // Needs three things at once: no open footer, a bought skill that is cooling, and more than
    // 1800 s since the last refresh. At exactly 1800 s the button is still hidden.
    const bool video = !footerUp && isSkillCding() &&
                       engine::Clock::get().now() - game->lastRefreshTime > kVideoWaitSeconds;
    // The button's own visibility serves as the memory of what was last published.
    if (video != videoButton->isVisible()) {
        videoButton->setVisible(video);
        Facts::get().setFlag("skillVideo", video);
    }
}

void TopMenu::movieRefreshBtnCallBack(Ref*) {
    if (host->isShowingFooterMenu()) return;
    AudioManager::getInstance()->playSfx(kLevelUpSound);
    // The bar only asks the host for the video. No cooldown is cleared and lastRefreshTime is not
    // set here.
    host->createMovieRewardNode(2);
}

void TopMenu::bottomBtnCallback(Ref* sender, int index) {
    // The scene is busy with a story, a draw or the switch to the gacha page; a tap through an
    // open footer panel is not meant for the bar beneath it.
    if (game->gachaBusy || host->isShowingFooterMenu()) return;
    // The index is the host's pop-up number, so the Bottom enum must keep matching it.
    host->popupBtnCallback(sender, index);
}

// --- Facts ---------------------------------------------------------------------------------------

void TopMenu::publishAll() const {
    // Publishes what the bar shows, not what Game holds, so setup must have run. The update
    // methods send only changes, and without this a bar that enters again after onExit erased its
    // facts would leave them missing.
    auto& facts = Facts::get();
    facts.setNumber("heroLevel", heroShown.level);
    facts.setText("heroPrice", heroPrice->shownPrice().toNumString());
    facts.setFlag("heroLit", heroShown.lit);
    for (int k = 0; k < SKILL_COUNT; ++k) facts.setText(numberedName("skillState", k), stateName(skills[k].shownState));
    facts.setFlag("skillVideo", videoButton->isVisible());
}

void TopMenu::onEnter() {
    Node::onEnter();
    publishAll();
}

void TopMenu::onExit() {
    auto& facts = Facts::get();
    for (const char* name : {"heroLevel", "heroPrice", "heroLit", "skillVideo"}) facts.erase(name);
    // One call removes the facts of all eight skills, whose names differ only in the number after
    // this prefix.
    facts.eraseWithPrefix("skillState");
    Node::onExit();
}

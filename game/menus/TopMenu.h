// TopMenu: the bar between the battle view and the footer. It holds the hero panel (the
// hero's values, the price of the next level and the level-up button, tapped or held), the
// eight support-skill buttons with their timers, the video button that clears the cooldowns,
// and the share, album and achievements buttons with their badges and the album counter.
//
// The node is placed by the middle of its bottom edge and takes the size of its background
// ("bg_top.png", "bg_top_ipad.png" on a tablet, where the skills sit on two pages of four);
// positions inside are measured from that edge's middle. The main scene calls update(dt) once
// per frame; nothing else drives the bar. The skills' timers live in Game, so they run on in
// whatever scene is built next.
//
// A skill is locked (not bought), ready, active (the active time A runs down; the cooldown is
// set but waits) or cooling (the cooldown C runs down). Its label counts the whole seconds
// left plus one ("%02d:%02d", minutes uncapped: a fresh 3600 s cooldown reads 60:00).
//
// Sections: creation · the frame · the hero panel · the skills · the video and the bottom
// buttons · what tests read.
#pragma once

#include <string>

#include "core/TrillionNumber.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"

class Game;
class MenuHost;
class PriceDisplay;
class SmartButton;
namespace engine {
class Animation;
class Label;
class PageView;
class Sprite;
}  // namespace engine

class TopMenu : public engine::Node {
public:
    enum class SkillState { Locked, Ready, Active, Cooling };
    // The bottom buttons, in the pop-up numbering of the main scene.
    enum Bottom { BOTTOM_SHARE = 0, BOTTOM_ALBUM = 1, BOTTOM_ACHIEVEMENTS = 2 };

    // --- Creation ----------------------------------------------------------------------------
    static TopMenu* create(MenuHost* host);
    bool setup(MenuHost* host);
    void onEnter() override;
    void onExit() override;

    // --- The frame ---------------------------------------------------------------------------
    void update(float dt) override;

    // --- The hero panel ----------------------------------------------------------------------
    void updateHeroNode();
    // One hero level, when the tutorial, the footer and the coins allow it.
    void upgradeHero();
    void heroUpgradeBtnCallback(engine::Ref* sender);
    void heroUpgradeLongPressCallback(engine::Ref* sender);

    // --- The skills --------------------------------------------------------------------------
    void updateSupportSkill(int k);
    // Some bought skill cools down and is not active.
    bool isSkillCding() const;
    void supportSkillBtnCallback(engine::Ref* sender, int k);
    // The end of skill k's cut-in: the skill starts.
    void activateSkillEffect(int k);
    SkillState skillState(int k) const;
    // Tablets: the page arrows and the page view's own scrolling.
    void arrowBtnCallback(engine::Ref* sender);
    void scrollViewCallback(engine::Ref* sender, engine::ScrollView::EventType event);
    void blockCallback(engine::Ref*) {}

    // --- The video and the bottom buttons ----------------------------------------------------
    void movieRefreshBtnCallBack(engine::Ref* sender);
    void bottomBtnCallback(engine::Ref* sender, int index);

    // --- What tests read ---------------------------------------------------------------------
    engine::Sprite* getBackground() const { return background; }
    SmartButton* getSkillButton(int k) const { return skills[k].button; }
    engine::Label* getSkillLabel(int k) const { return skills[k].timeLabel; }
    engine::Sprite* getCutIn(int k) const { return skills[k].cutIn; }
    SmartButton* getBlockButton() const { return blockButton; }
    SmartButton* getVideoButton() const { return videoButton; }
    SmartButton* getLevelUpButton() const { return levelUpButton; }
    PriceDisplay* getHeroPrice() const { return heroPrice; }
    int getSkillPage() const { return skillPage; }

private:
    struct Skill {
        engine::Node* holder = nullptr;  // the two "active" pictures
        SmartButton* button = nullptr;
        engine::Sprite* active = nullptr;
        engine::Sprite* animated = nullptr;
        engine::RefPtr<engine::Animation> animation;  // looping, kept for the bar's life
        engine::Label* timeLabel = nullptr;
        engine::Sprite* cutIn = nullptr;
        engine::Vec2 cutInStart;
        // What is shown, so that a refresh changes only what differs.
        SkillState shownState = SkillState::Locked;
        bool stateShown = false;
        int shownSeconds = -1;
        std::string readyFrame, darkFrame, firstFrame;
    };
    struct HeroShown {
        int level = -1;
        TrillionNumber hpBase, hpBonus, attkBase, attkBonus;
        float speedBase = -1, speedBonus = -1;
        bool lit = false, litShown = false;
        bool drawn = false;
    };

    // A point given from the bottom edge's middle, in the node's space.
    engine::Vec2 fromBase(float x, float y) const;
    void setupHeroNode();
    void setupSkillsNode();
    void setupIpadSkillsNode();
    // Skill k's button, pictures and label around `centre` in `parent`.
    void setupSkill(int k, engine::Node* parent, engine::Vec2 centre);
    void setupCutIns();
    void setupVideoButton(engine::Vec2 at);
    void setupBottomButtons();
    void runSkillTimers(float dt);
    void updateBottomBar();
    void showSkillPage(int page);
    void startAnimation(int k);
    bool heroLevelUpAllowedByTutorial();
    void publishAll() const;

    Game* game = nullptr;
    MenuHost* host = nullptr;
    bool tablet = false;
    engine::PageView* skillPages = nullptr;
    int skillPage = 0;
    engine::Sprite* background = nullptr;
    engine::Node* skillBar = nullptr;
    Skill skills[8];
    SmartButton* arrows[2] = {};
    SmartButton* bottomButtons[3] = {};
    SmartButton* blockButton = nullptr;
    SmartButton* videoButton = nullptr;
    engine::Sprite* badges[3] = {};
    engine::Label* albumCounter = nullptr;
    int shownAlbumCount = -1;

    engine::Label* heroName = nullptr;
    engine::Label* levelTitle = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Label* values[3] = {};
    engine::Label* increments[3] = {};
    SmartButton* levelUpButton = nullptr;
    PriceDisplay* heroPrice = nullptr;
    HeroShown heroShown;
};

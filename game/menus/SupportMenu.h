// SupportMenu: the eight support skills in the third footer panel, a row each: icon, name,
// description, level, what the skill does now and at the next level ("current → next"; skills
// 0 and 4 have two lines), the price and the buy button. A skill opens at a hero level (30, 70,
// 100, 200, 250, 300, 350, 400); its first level is free, each further one costs coins. Skill
// 3 ends at level 51 ("Max"). The skills are fired from the skill bar (TopMenu).
//
// A locked skill shows a dark icon, "??????" and an overlay with the level it needs. A button
// is lit only while the coins exceed the price (never for skill 3 from level 50), though an
// equal amount buys; the free first level is always lit.
//
// The main scene calls update() every frame while the panel is out. Each row publishes its
// price ("0" for the free level), lit state, level and availability (MenuFacts.h).
#pragma once

#include <string>

#include "core/GameCounts.h"
#include "engine/scene/Node.h"

class Game;
class PriceDisplay;
class SmartButton;
namespace engine {
class Label;
class LayerColor;
class ScrollView;
class Sprite;
}  // namespace engine

class SupportMenu : public engine::Node {
public:
    // The hero level each skill needs.
    static constexpr int kRequiredHeroLevel[SKILL_COUNT] = {30, 70, 100, 200, 250, 300, 350, 400};

    static SupportMenu* create(engine::ScrollView* list);
    bool setup(engine::ScrollView* list);
    void onEnter() override;
    void onExit() override;

    using engine::Node::update;
    // Every row (every frame while the panel is out, and when it opens).
    void update();
    void updateInfoNode(int k);

    // One level: the first when the skill is available, later ones when the coins reach the price.
    void upgradeSkills(int k);
    void upgradeBtnCallback(engine::Ref*, int k) { upgradeSkills(k); }
    void upgradeLongPressCallback(engine::Ref*, int k) { upgradeSkills(k); }

    // What effect line `line` (0, or 1 for skills 0 and 4) reads at level L, now and next.
    static std::string effectText(int k, int line, int level);
    static std::string nextEffectText(int k, int line, int level);
    static int lineCount(int k) { return k == 0 || k == 4 ? 2 : 1; }

    bool isAvailable(int k) const { return available[k]; }
    float rowY(int k) const;
    SmartButton* getBuyButton(int k) const { return rows[k].button; }
    PriceDisplay* getPrice(int k) const { return rows[k].price; }

private:
    struct Row {
        engine::Node* node = nullptr;
        engine::Sprite* icon = nullptr;
        engine::Label* name = nullptr;
        engine::Label* desc = nullptr;
        engine::Node* lock = nullptr;
        engine::Label* level = nullptr;
        engine::Label* levelTitle = nullptr;
        engine::Label* current[2] = {};
        engine::Label* arrow[2] = {};
        engine::Label* next[2] = {};
        SmartButton* button = nullptr;
        PriceDisplay* price = nullptr;
        std::string iconFrame;
        bool drawn = false;
        bool shownAvailable = false;
        int shownLevel = -1;
        bool lit = false;
        bool published = false;
    };

    void createInfoNode(int k);
    void checkReq();
    void updateUpgradeBtn(int k);
    void updateEffLabel(int k);
    void updateLevelLabel(int k);
    void publish(int k) const;

    Game* game = nullptr;
    engine::ScrollView* list = nullptr;
    Row rows[SKILL_COUNT];
    bool available[SKILL_COUNT] = {};
};

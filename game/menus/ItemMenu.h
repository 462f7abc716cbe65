// ItemMenu: the fourth footer panel. Its first row is the way to the tower reset: the reset
// count in its description, the floor the next reset needs, and the reset button, lit once the
// round has reached that floor (the button then opens the reset's confirmation). Below it the 22
// items, a row each: dark and unnamed ("??????") until the item is first won, then its icon,
// name, description, level and what it does at that level. Nothing is bought here; items come
// from the prize machine, chests and quests.
//
// Names: "itemLevel00".."itemLevel21", "itemEff00".."itemEff21", "itemResetBtn", "itemResetReq".
//
// The main scene calls update() every frame while the panel is out; a row changes its nodes
// only when the level it shows changed.
#pragma once

#include <string>

#include "core/GameCounts.h"
#include "engine/scene/Node.h"

class Game;
class GameScene;
class SmartButton;
namespace engine {
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

class ItemMenu : public engine::Node {
public:
    static ItemMenu* create(engine::ScrollView* list, GameScene* scene);
    bool setup(engine::ScrollView* list, GameScene* scene);
    using engine::Node::update;
    // Every row and the reset row (every frame while the panel is out, and when it opens).
    void update();
    void updateInfoNode(int i);
    void updateLevelLabel(int i);
    void updateEffLabel(int i);
    void updateResetNode();
    // Lit, opens the reset's confirmation; dark, does nothing.
    void resetBtnCallback(engine::Ref* sender);

    // What item i does at level L (L of 1 or more): "30%", "5Lv", "5 people", "5s".
    static std::string effectText(int i, int level);
    // The tower (from 1) and its floor that the floor count `floor` of the round reaches.
    struct TowerFloor {
        int tower, floor;
    };
    static TowerFloor towerFloorOf(int floor);

    float rowY(int i) const;
    SmartButton* getResetButton() const { return resetButton; }

private:
    struct Row {
        engine::Node* node = nullptr;
        engine::Sprite* icon = nullptr;
        engine::Label* name = nullptr;
        engine::Label* desc = nullptr;
        engine::Label* levelTitle = nullptr;
        engine::Label* level = nullptr;
        engine::Label* effect = nullptr;
        std::string iconFrame;
        int shownLevel = -1;
    };

    void createResetNode();
    void createInfoNode(int i);

    Game* game = nullptr;
    GameScene* scene = nullptr;
    engine::ScrollView* list = nullptr;
    Row rows[ITEM_COUNT];
    engine::Label* resetDesc = nullptr;
    engine::Label* resetReq = nullptr;
    SmartButton* resetButton = nullptr;
    int shownResetCount = -1;
    int shownRequiredFloor = -1;
    int shownCanReset = -1;
};

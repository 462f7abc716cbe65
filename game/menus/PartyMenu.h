// PartyMenu: the party menu in the first footer panel: the two special characters, then the
// forty party characters, a row each (150 points; the list is 6300 points high). A row shows
// the portrait, name and level, HP, attack and speed, each as the character's base value and
// "+" the bonus its level and modifiers add, and the price of the next level with the buy
// button. A story unlocks a character; the first purchase recruits it (at item 11's level + 1),
// every further purchase adds a level.
//
// A locked character shows "??????" and no values, level or price. The button is the recruit
// picture at level 0 and the level-up picture after; it is lit only while the coins exceed the
// price, though an equal amount buys.
//
// The main scene calls update() every frame while the panel is out (the buttons follow the
// coins; a row whose level or values changed elsewhere, say an item raising every character, is
// redrawn) and updateCharInfo() when the panel opens. Each row publishes its price, lit state,
// level and lock (MenuFacts.h).
#pragma once

#include <string>

#include "core/GameCounts.h"
#include "core/TrillionNumber.h"
#include "engine/scene/Node.h"

class Game;
class PriceDisplay;
class SmartButton;
namespace engine {
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

class PartyMenu : public engine::Node {
public:
    static constexpr float kRowHeight = 150;

    static PartyMenu* create(engine::ScrollView* list);
    bool setup(engine::ScrollView* list);
    void onEnter() override;
    void onExit() override;

    using engine::Node::update;
    // Every frame while the panel is out.
    void update();
    // Every row in full (the panel was opened).
    void updateCharInfo();
    void updateCharInfo(int i);
    void updateSpCharInfo(int j);
    void updateBuyBtn(int i);
    void updateSpBuyBtn(int j);

    // One purchase, when the character is unlocked and the coins reach its price.
    void upgradeChar(int i);
    void upgradeSpChar(int j);
    void upgradeBtnCallback(engine::Ref*, int i) { upgradeChar(i); }
    void upgradeLongPressCallback(engine::Ref*, int i) { upgradeChar(i); }
    void upgradeSpBtnCallback(engine::Ref*, int j) { upgradeSpChar(j); }
    void upgradeSpLongPressCallback(engine::Ref*, int j) { upgradeSpChar(j); }

    // The y of a row's middle in the list's content.
    float rowY(bool special, int index) const;
    SmartButton* getBuyButton(bool special, int index) const { return row(special, index).button; }
    PriceDisplay* getPrice(bool special, int index) const { return row(special, index).price; }

private:
    struct Row {
        bool special = false;
        int index = 0;
        engine::Node* node = nullptr;
        engine::Sprite* portrait = nullptr;
        engine::Label* name = nullptr;
        engine::Label* levelTitle = nullptr;
        engine::Label* level = nullptr;
        engine::Label* titles[3] = {};
        engine::Label* values[3] = {};
        engine::Label* increments[3] = {};
        SmartButton* button = nullptr;
        PriceDisplay* price = nullptr;
        // What the row shows, so that a refresh changes only what differs.
        std::string portraitFrame;
        bool drawn = false;
        int shownLevel = 0;
        bool shownUnlocked = false;
        TrillionNumber shownHP, shownAttk;
        float shownSpeed = 0;
        bool lit = false;
        bool buttonDrawn = false;
    };
    // The character a row shows, in Game's arrays.
    struct Character {
        int& level;
        bool unlocked;
        const TrillionNumber& price;
        const TrillionNumber &hpBase, &hpBonus, &hp, &attkBase, &attkBonus, &attk;
        float speedBase, speedBonus, speed;
    };

    Row& row(bool special, int index) { return special ? spRows[index] : rows[index]; }
    const Row& row(bool special, int index) const { return special ? spRows[index] : rows[index]; }
    Character character(const Row& r) const;
    void createInfoNode(Row& r);
    void refreshRow(Row& r);
    void refreshButton(Row& r);
    // A row whose character changed since it was drawn.
    bool isStale(const Row& r) const;
    void upgrade(Row& r);
    void publish(const Row& r) const;

    Game* game = nullptr;
    engine::ScrollView* list = nullptr;
    Row spRows[SP_CHAR_COUNT];
    Row rows[CHAR_COUNT];
};

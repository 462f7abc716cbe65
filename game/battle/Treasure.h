// The chests of the battle. A red chest (Treasure) rides on a monster and opens when it dies,
// giving an item; a blue chest (BlueTreasure) is placed on a floor now and then and opens when
// tapped, giving gems or coins.
#pragma once

#include "engine/scene/Node.h"

class Game;
class GameSceneHooks;
namespace engine {
class Animation;
class Sprite;
}  // namespace engine

class Treasure : public engine::Node {
public:
    static Treasure* create();
    bool setup();
    // Plays the opening, then hides the chest; draws the item and pays it.
    void open();
    // The item draw on its own (also used by the tests): the item index it gave.
    int drawItem();

    engine::Sprite* chest = nullptr;
    engine::Animation* openAnim = nullptr;  // retained
    Game* game = nullptr;

protected:
    ~Treasure() override;
};

class BlueTreasure : public engine::Node {
public:
    // `scene` receives the notice of what the chest gave; it may be null.
    static BlueTreasure* create(GameSceneHooks* scene);
    bool setup(GameSceneHooks* scene);
    // Works once: plays the opening, hides the chest, pays gems or coins and shows a notice.
    void open();
    bool isOpened() const { return opened; }

    engine::Sprite* chest = nullptr;
    engine::Animation* openAnim = nullptr;  // retained
    GameSceneHooks* scene = nullptr;         // borrowed
    bool opened = false;
    Game* game = nullptr;

protected:
    ~BlueTreasure() override;
};

// ShopMenu: the shop's one row, a video that pays diamonds every ten minutes. This version
// sizes the list and keeps the wait; the row arrives with the menu itself.
#pragma once

#include "engine/scene/Node.h"

class GameScene;
namespace engine {
class ScrollView;
}

class ShopMenu : public engine::Node {
public:
    static ShopMenu* create(engine::ScrollView* list, GameScene* scene);
    bool setup(engine::ScrollView* list, GameScene* scene);
    using engine::Node::update;
    // The per-frame refresh while the menu's panel is out.
    void update();
    // Counts the wait towards the next shop video (every main-scene frame, panel open or not).
    void updateMovieCanPlayTime(float dt);
    // The refresh when the panel opens.
    void updateInfo();

private:
    engine::ScrollView* list = nullptr;
    GameScene* scene = nullptr;
};

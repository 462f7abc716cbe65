// TopMenu: the hero and support-skill bar between the battle view and the footer. The node is
// placed by the middle of its bottom edge and takes the size of its background ("bg_top.png",
// "bg_top_ipad.png" on a tablet); positions inside are measured from that edge's middle.
//
// This version holds the background and the three bottom buttons (share, album, achievements);
// the hero panel and the skills arrive with the bar itself.
#pragma once

#include "engine/scene/Node.h"

class Game;
class GameScene;
class SmartButton;
namespace engine {
class Sprite;
}

class TopMenu : public engine::Node {
public:
    static TopMenu* create(GameScene* scene);
    bool setup(GameScene* scene);
    void update(float dt) override;
    void bottomBtnCallback(engine::Ref* sender, int index);

    engine::Sprite* getBackground() const { return background; }

private:
    // A point given from the bottom edge's middle, in the node's space.
    engine::Vec2 fromBase(float x, float y) const;

    Game* game = nullptr;
    GameScene* scene = nullptr;
    engine::Sprite* background = nullptr;
    SmartButton* bottomButtons[3] = {};
};

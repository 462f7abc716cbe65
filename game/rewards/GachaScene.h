// GachaScene: the gacha page, shown in place of the battle by the gacha button. This version is
// an empty page with its title; the machine, the talk and the walk arrive with the gacha itself.
// Entering it ends the scene's busy state at once, as the page's first talk will when it ends.
#pragma once

#include "engine/scene/Node.h"

class GameScene;

class GachaScene : public engine::Node {
public:
    static GachaScene* create(GameScene* scene);
    bool setup(GameScene* scene);
    void enterGachaScene();

private:
    GameScene* scene = nullptr;
};

// TrainingMenu: the fourteen trainings, a row each. This version sizes the list; the rows arrive
// with the menu itself.
#pragma once

#include "engine/scene/Node.h"

class GameScene;
namespace engine {
class ScrollView;
}

class TrainingMenu : public engine::Node {
public:
    static TrainingMenu* create(engine::ScrollView* list, GameScene* scene);
    bool setup(engine::ScrollView* list, GameScene* scene);
    using engine::Node::update;
    // The per-frame refresh while the menu's panel is out.
    void update();

private:
    engine::ScrollView* list = nullptr;
    GameScene* scene = nullptr;
};

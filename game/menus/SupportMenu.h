// SupportMenu: the eight support skills, a row each. This version sizes the list; the rows
// arrive with the menu itself.
#pragma once

#include "engine/scene/Node.h"

class GameScene;
namespace engine {
class ScrollView;
}

class SupportMenu : public engine::Node {
public:
    static SupportMenu* create(engine::ScrollView* list);
    bool setup(engine::ScrollView* list);
    using engine::Node::update;
    // The per-frame refresh while the menu's panel is out.
    void update();

private:
    engine::ScrollView* list = nullptr;
};

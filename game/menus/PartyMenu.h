// PartyMenu: the party menu: two special characters, then forty party characters, a row each.
// This version sizes the list for its 42 rows; the rows arrive with the menu itself.
#pragma once

#include "engine/scene/Node.h"

class GameScene;
namespace engine {
class ScrollView;
}

class PartyMenu : public engine::Node {
public:
    static PartyMenu* create(engine::ScrollView* list);
    bool setup(engine::ScrollView* list);
    using engine::Node::update;
    // The per-frame refresh while the menu's panel is out.
    void update();
    // Every row refreshed (the menu was opened).
    void updateCharInfo();

private:
    engine::ScrollView* list = nullptr;
};

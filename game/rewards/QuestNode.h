// QuestNode: the quest pop-up, opened by the quest button. Hidden while closed. This version is
// a plain panel with its close button; the rooms, rows and rewards arrive with the quests.
#pragma once

#include "ui/PlainPanel.h"

class QuestNode : public PlainPanel {
public:
    static QuestNode* create();
    bool setup();
    void show();
    void hide();
    // The per-frame refresh while the pop-up is visible.
    void update();
    using engine::Node::update;
};

// ClearNode: the result panel after a boss that waited for its tap was tapped down. This version
// is a plain panel with its close button; the results, the first-clear bonus and the way on to
// the story or the next tower arrive with the tower clear itself.
#pragma once

#include "ui/PlainPanel.h"

class GameScene;

class ClearNode : public PlainPanel {
public:
    static ClearNode* create(GameScene* scene);
    bool setup(GameScene* scene);
    // The share reward was paid: the share button's badge goes.
    void removeShareNoti();

private:
    GameScene* scene = nullptr;
};

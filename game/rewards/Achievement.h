// Achievement: the achievements pop-up, opened from the skill bar. It stays at scale 0 while
// closed. This version is a plain panel with its close button; the rows and their rewards
// arrive with the achievements themselves.
#pragma once

#include "ui/PlainPanel.h"

class Achievement : public PlainPanel {
public:
    static Achievement* create();
    bool setup();
    // The per-frame refresh while the pop-up is open.
    void updateAchiNode();
    // Brings the first claimable row to the top (the pop-up is opening).
    void updateLayout();
    void closeBtnCallback();
};

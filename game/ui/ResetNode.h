// ResetNode: the confirmation of a reset, offered by the item menu once the round has reached
// its reset floor. Hidden until shown, and reused. This version is a plain panel with its close
// button; the offer, the confirmation and the reset itself arrive with the reset.
#pragma once

#include "ui/PlainPanel.h"

class ResetNode : public PlainPanel {
public:
    static ResetNode* create();
    bool setup();
    void show();
};

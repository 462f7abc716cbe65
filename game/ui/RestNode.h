// RestNode: the rest panel that opens after three minutes without a touch. Hidden until then.
// This version is a plain panel with its close button; the break animation and its banner arrive
// with the rest panel itself.
#pragma once

#include "ui/PlainPanel.h"

class RestNode : public PlainPanel {
public:
    static RestNode* create();
    bool setup();
    void show();
    void closeBtnCallback();
};

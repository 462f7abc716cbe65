// LoginBonusNode: the daily log-in bonus pop-up. Hidden until the day's bonus is offered. This
// version is a plain panel with its close button; the five days and their rewards arrive with
// the log-in bonus itself.
#pragma once

#include "ui/PlainPanel.h"

class LoginBonusNode : public PlainPanel {
public:
    static LoginBonusNode* create();
    bool setup();
    void show();
    void hide();
};

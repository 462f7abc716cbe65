// ConfigNode: the settings pop-up, opened from the header's menu button. It stays at scale 0
// while closed. This version is a plain panel with its close button; the volumes, the language
// and the cloud save arrive with the settings themselves.
#pragma once

#include "ui/PlainPanel.h"

class ConfigNode : public PlainPanel {
public:
    static ConfigNode* create();
    bool setup();
    void closeBtnCallback();
};

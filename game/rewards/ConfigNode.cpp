#include "rewards/ConfigNode.h"

#include "core/SetUpNode.h"
#include "platform/LocaleManager.h"
#include "ui/AnimationManager.h"

ConfigNode* ConfigNode::create() { return createAndSetUp<ConfigNode>(); }

bool ConfigNode::setup() {
    if (!PlainPanel::setup("configPanel", LocalizedString("CONFIG_TITLE"), [this] { closeBtnCallback(); },
                           "bg_popup.png"))
        return false;
    setScale(0);
    return true;
}

void ConfigNode::closeBtnCallback() { AnimationManager::scaleDownWithBackIn(this, 0, 0.25f); }

#include "ui/ResetNode.h"

#include "core/SetUpNode.h"
#include "platform/LocaleManager.h"
#include "ui/AnimationManager.h"

ResetNode* ResetNode::create() { return createAndSetUp<ResetNode>(); }

bool ResetNode::setup() {
    if (!PlainPanel::setup("resetPanel", LocalizedString("RESET_TITLE"), [this] { setVisible(false); },
                           "bg_popup_mini.png"))
        return false;
    setVisible(false);
    return true;
}

void ResetNode::show() { AnimationManager::scaleUpWithBackOut(this, 0, 0.25f); }

#include "ui/RestNode.h"

#include "core/SetUpNode.h"
#include "platform/LocaleManager.h"
#include "ui/AnimationManager.h"

RestNode* RestNode::create() { return createAndSetUp<RestNode>(); }

bool RestNode::setup() {
    if (!PlainPanel::setup("restPanel", LocalizedString("REST_TITLE"), [this] { closeBtnCallback(); },
                           "bg_popup_mini.png"))
        return false;
    setVisible(false);
    return true;
}

void RestNode::show() { AnimationManager::scaleUpWithBackOut(this, 0, 0.25f); }

void RestNode::closeBtnCallback() { setVisible(false); }

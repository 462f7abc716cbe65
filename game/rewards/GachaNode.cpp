#include "rewards/GachaNode.h"

#include "core/SetUpNode.h"
#include "platform/LocaleManager.h"
#include "ui/AnimationManager.h"

GachaNode* GachaNode::create(GachaScene* page) { return createAndSetUp<GachaNode>(page); }

bool GachaNode::setup(GachaScene* owner) {
    page = owner;
    if (!PlainPanel::setup("gachaPanel", LocalizedString("GACHA_RESULT_TITLE"), [this] { setVisible(false); },
                           "bg_popup.png"))
        return false;
    setVisible(false);
    return true;
}

void GachaNode::showMainNode() { AnimationManager::scaleUpWithBackOut(this, 0, 0.25f); }

void GachaNode::playGachaAnimate() {}

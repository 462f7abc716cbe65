#include "rewards/TradeNode.h"

#include "core/SetUpNode.h"
#include "platform/LocaleManager.h"
#include "ui/AnimationManager.h"

TradeNode* TradeNode::create(Callback onDecline, Callback onHide) {
    return createAndSetUp<TradeNode>(std::move(onDecline), std::move(onHide));
}

bool TradeNode::setup(Callback onDecline, Callback onHide) {
    declined = std::move(onDecline);
    hidden = std::move(onHide);
    if (!PlainPanel::setup("tradePanel", "", [this] {
            setVisible(false);
            if (declined) declined();
        }, "bg_popup_mini.png"))
        return false;
    setVisible(false);
    return true;
}

void TradeNode::show() { AnimationManager::scaleUpWithBackOut(this, 0, 0.25f); }

#include "rewards/LoginBonusNode.h"

#include "core/Game.h"
#include "core/SetUpNode.h"
#include "core/TextFormat.h"
#include "platform/LocaleManager.h"
#include "ui/AnimationManager.h"

LoginBonusNode* LoginBonusNode::create() { return createAndSetUp<LoginBonusNode>(); }

bool LoginBonusNode::setup() {
    const std::string title = fillText(LocalizedString("LOGIN_TITLE"), {Game::getInstance()->loginBonusDayCount});
    if (!PlainPanel::setup("loginPanel", title, [this] { hide(); }, "bg_popup.png"))
        return false;
    setVisible(false);
    return true;
}

void LoginBonusNode::show() { AnimationManager::scaleUpWithBackOut(this, 0, 0.25f); }

void LoginBonusNode::hide() { setVisible(false); }

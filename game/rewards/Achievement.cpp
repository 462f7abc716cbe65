#include "rewards/Achievement.h"

#include "core/SetUpNode.h"
#include "platform/LocaleManager.h"
#include "ui/AnimationManager.h"

Achievement* Achievement::create() { return createAndSetUp<Achievement>(); }

bool Achievement::setup() {
    if (!PlainPanel::setup("achiPanel", LocalizedString("ACHI_TITLE"), [this] { closeBtnCallback(); }, "bg_popup.png"))
        return false;
    setScale(0);
    return true;
}

void Achievement::updateAchiNode() {}

void Achievement::updateLayout() {}

void Achievement::closeBtnCallback() { AnimationManager::scaleDownWithBackIn(this, 0, 0.25f); }

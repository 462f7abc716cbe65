#include "ads/MovieNode.h"

#include "core/Game.h"
#include "core/SetUpNode.h"
#include "platform/LocaleManager.h"
#include "ui/AnimationManager.h"

MovieNode* MovieNode::create(int kind) { return createAndSetUp<MovieNode>(kind); }

bool MovieNode::setup(int movieKind) {
    kind = movieKind;
    if (!PlainPanel::setup("movie", LocalizedString("MOVIE_REWARD_TITLE"), [this] { close(); }, "bg_popup_mini.png"))
        return false;
    setVisible(false);
    return true;
}

void MovieNode::show() { AnimationManager::scaleUpWithBackOut(this, 0, 0.25f); }

void MovieNode::ShowResultNode(const TrillionNumber& amount) {
    setTitle(amount.toUnitString(2));
    show();
}

void MovieNode::close() {
    // The panel is done with: the main screen's video button may come again.
    Game::getInstance()->videoButtonPressed = false;
    removeFromParentAndCleanup(true);
}

#include "rewards/QuestNode.h"

#include "core/Game.h"
#include "core/SetUpNode.h"
#include "platform/LocaleManager.h"
#include "ui/AnimationManager.h"

QuestNode* QuestNode::create() { return createAndSetUp<QuestNode>(); }

bool QuestNode::setup() {
    return PlainPanel::setup("questPanel", LocalizedString("QUEST_TITLE"), [this] { hide(); }, "bg_popup.png");
}

void QuestNode::show() {
    // Quests open after the first reset or from the second tower on.
    const Game* game = Game::getInstance();
    if (game->resetCount < 1 && game->curTower < 1) return;
    AnimationManager::scaleUpWithBackOut(this, 0, 0.25f);
}

void QuestNode::hide() {
    stopAllActionsByTag(AnimationManager::kActionTag);
    setVisible(false);
}

void QuestNode::update() {}

#include "ui/ClearNode.h"

#include <algorithm>

#include "core/Game.h"
#include "core/SetUpNode.h"
#include "core/TextFormat.h"
#include "platform/LocaleManager.h"

ClearNode* ClearNode::create(GameScene* scene) { return createAndSetUp<ClearNode>(scene); }

bool ClearNode::setup(GameScene* owner) {
    scene = owner;
    const Game* game = Game::getInstance();
    auto* locale = LocaleManager::getInstance();
    const std::string boss = locale->getString("CHAR_NAME", std::vector<int>{std::max(0, game->lastBoss - 1)}, "");
    return PlainPanel::setup("clearPanel", fillText(locale->getString("CLEAR_TITLE"), {boss}),
                             [this] { setVisible(false); }, "bg_popup_mini.png");
}

void ClearNode::removeShareNoti() {}

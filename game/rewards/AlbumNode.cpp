#include "rewards/AlbumNode.h"

#include "core/Game.h"
#include "core/SetUpNode.h"
#include "engine/action/Action.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "ui/PlainPanel.h"

using namespace engine;

AlbumNode* AlbumNode::create(GameScene* scene) { return createAndSetUp<AlbumNode>(scene); }

bool AlbumNode::setup(GameScene* owner) {
    scene = owner;
    setName("albumPanel");
    panel = PlainPanel::create("album", "", [this] { closeBtnCallback(); });
    if (!panel) return false;
    const float width = Game::SCREEN_SIZE.width + 140;
    const float height = panel->getContentSize().height;
    setContentSize({width, height});
    setAnchorPoint({0, 0.5f});
    // At x = -70 the panel stands in the middle of the screen.
    panel->setPosition(width / 2, height / 2);
    addChild(panel);
    setVisible(false);
    return true;
}

void AlbumNode::updateAlbum() {}

void AlbumNode::closeBtnCallback() {
    stopAllActions();
    const Vec2 away(-70 - getContentSize().width, getPositionY());
    runAction(Sequence::create(EaseExponentialOut::create(MoveTo::create(0.5f, away)), Hide::create()));
}

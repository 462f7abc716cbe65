#include "engine/action/ActionManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/action/Action.h"
#include "engine/action/IntervalActions.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ActionManagerTest : public EngineTest {};

TEST_F(ActionManagerTest, NodesDestroyedBetweenFramesLeaveTheOthersMoving) {
    ActionManager* actions = director->getActionManager();
    std::vector<Node*> nodes;
    for (int i = 0; i < 10; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        node->runAction(MoveBy::create(1, Vec2(60, 0)));
        nodes.push_back(node);
    }
    runFrames(1);
    EXPECT_EQ(actions->targetCount(), 10u);
    // Every other node and then some go, one at a time, outside the frame.
    for (int i : {0, 2, 4, 6, 8, 9}) nodes[i]->removeFromParent();
    runFrames(1);  // the pool lets go of them: they are destroyed
    EXPECT_EQ(actions->targetCount(), 4u);
    runFrames(58);
    for (int i : {1, 3, 5, 7}) {
        EXPECT_NEAR(nodes[i]->getPositionX(), 60, 1e-3) << i;
        EXPECT_EQ(nodes[i]->getNumberOfRunningActions(), 0) << i;
    }
    EXPECT_EQ(actions->targetCount(), 0u);

    // A node that gets an action again comes back to the list once.
    nodes[1]->runAction(MoveBy::create(1, Vec2(0, 10)));
    nodes[1]->runAction(MoveBy::create(1, Vec2(0, 10)));
    EXPECT_EQ(actions->targetCount(), 1u);
    runFrames(60);
    EXPECT_NEAR(nodes[1]->getPositionY(), 20, 1e-3);
}

}  // namespace

/*
 * Checks where box layouts put plain nodes, reading bounding boxes so that a child's anchor must
 * make no difference. A column fills from its top down and a row from the left, with gravity
 * deciding the place across. Children have their places once added, and get new ones after a size
 * change by the time a draw list is built, while a plain layout leaves them alone.
 */
#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class LayoutTest : public EngineTest {};

Node* box(Size size, Vec2 anchor = {0, 0}) {
    Node* n = Node::create();
    n->setContentSize(size);
    n->setAnchorPoint(anchor);
    return n;
}

TEST_F(LayoutTest, AColumnStacksRowsFromTheTopInArrivalOrder) {
    VBox* column = VBox::create({480, 600});
    column->setGravity(Layout::Gravity::Center);
    Node* rows[4];
    // A reference to the pointer, so the new node is stored in the array.
    for (auto*& row : rows) {
        row = box({400, 130}, {0.5f, 0.5f});
        column->addChild(row);
    }
    for (int i = 0; i < 4; ++i) {
        Rect r = rows[i]->getBoundingBox();
        EXPECT_EQ(r.getMaxY(), 600 - 130.0f * static_cast<float>(i)) << i;
        EXPECT_EQ(r.getMidX(), 240) << i;
    }
}

TEST_F(LayoutTest, ARowPlacesCellsFromTheLeftWithItsGravity) {
    struct Case { Layout::Gravity gravity; float bottom; };
    constexpr Case kCases[] = {{Layout::Gravity::Start, 20},  // top
                               {Layout::Gravity::Center, 10},
                               {Layout::Gravity::End, 0}};
    for (const auto& c : kCases) {
        HBox* row = HBox::create({480, 130});
        row->setGravity(c.gravity);
        row->setSpacing(5);
        Node* a = box({120, 110});
        Node* b = box({120, 110}, {1, 1});
        row->addChild(a);
        row->addChild(b);
        // The row is 20 points taller than a cell: that space lies below the cell at Start, is
        // halved at Center and is all above at End. The second cell begins at 120 + 5 = 125 in
        // spite of its top-right anchor.
        EXPECT_EQ(a->getBoundingBox().origin, Vec2(0, c.bottom));
        EXPECT_EQ(b->getBoundingBox().origin, Vec2(125, c.bottom));
    }
}

TEST_F(LayoutTest, BoxesPlaceChildrenAgainWhenTheyChangeSize) {
    VBox* column = VBox::create({100, 300});
    Node* a = box({100, 50});
    Node* b = box({100, 50});
    column->addChild(a);
    column->addChild(b);
    scene->addChild(column);
    // The top of b has to drop from 250 to 220.
    a->setContentSize({100, 80});
    director->buildDrawList();
    EXPECT_EQ(b->getBoundingBox().getMaxY(), 300 - 80);
}

TEST_F(LayoutTest, APlainLayoutLeavesChildrenWhereTheyArePut) {
    Layout* cell = Layout::create({120, 130});
    Node* picture = box({50, 50});
    picture->setPosition(60, 0);
    cell->addChild(picture);
    cell->doLayout();
    EXPECT_EQ(picture->getPosition(), Vec2(60, 0));
    EXPECT_FALSE(cell->isTouchEnabled());
}

}  // namespace

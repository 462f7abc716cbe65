/*
 * Compares the vertices a sprite puts into the draw list with positions worked out from its
 * transforms and shape. Each check builds the list first, since that walk also stores the world
 * transforms read afterwards. One test covers combinations of turn, scale and flip under a
 * transformed parent; the other changes a sprite and its parent between builds to show that stored
 * results are renewed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using SpriteDrawTest = EngineTest;

// The drawing walk transforms a sprite's four corners together; each must land exactly where
// its world transform puts the corner of the sprite's own shape, with that corner's texture
// coordinates, whatever the turn, scale, flip or part of the texture.
TEST_F(SpriteDrawTest, CornersLandWhereTheWorldTransformPutsThem) {
    struct Case {
        const char* what;
        bool flipX, flipY, rotatedRect;
        float rotation, scaleX, scaleY;
    };
    // The angles include a negative one and one beyond a full turn.
    constexpr Case kCases[] = {
        {"upright", false, false, false, 0, 1, 1},
        {"turned and scaled", false, false, false, 33.3f, 0.7f, 1.9f},
        {"flipped across", true, false, false, -71, 1.3f, 1.3f},
        {"flipped up and down", false, true, false, 400, 1, 0.5f},
        {"rotated in its sheet, both flips", true, true, true, 190, 2, 3},
    };
    Texture* texture = Texture::createWithPixels(64, 32, std::vector<uint8_t>(64 * 32 * 4, 90));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Leaves one sprite in the scene, so the four vertices counted below can only be its own.
        scene->removeAllChildren();
        Node* layer = Node::create();
        layer->setPosition(123.25f, -7.5f);
        layer->setRotation(17);
        layer->setScale(1.1f);
        scene->addChild(layer);
        Sprite* sprite = Sprite::createWithTexture(texture, Rect(3, 5, 20, 11), c.rotatedRect);
        ASSERT_NE(sprite, nullptr);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        sprite->setPosition(40.125f, 9.75f);
        sprite->setRotation(c.rotation);
        sprite->setScale(c.scaleX, c.scaleY);
        sprite->setColor(Color3B(10, 20, 30));
        sprite->setOpacity(77);
        layer->addChild(sprite);

        const DrawList& list = director->buildDrawList();
        ASSERT_EQ(list.vertices().size(), 4u);
        // The parent's matrix stands on the left: a point goes through the sprite's transform
        // first, then the layer's.
        const AffineTransform world = layer->getLastWorldTransform() * sprite->getNodeToParentTransform();
        const AffineTransform& drawn = sprite->getLastWorldTransform();
        // Equality is exact, so the walk must reach the same floats as this product. The c and d
        // terms are covered by the corners below, which use the full matrix.
        EXPECT_EQ(drawn.a, world.a);
        EXPECT_EQ(drawn.b, world.b);
        EXPECT_EQ(drawn.tx, world.tx);
        EXPECT_EQ(drawn.ty, world.ty);
        const PolygonInfo& shape = sprite->getPolygonInfo();
        ASSERT_EQ(shape.vertices.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            const Vertex& v = list.vertices()[i];
            const Vec2 expected = world.apply(shape.vertices[i]);
            EXPECT_EQ(v.position.x, expected.x) << "corner " << i;
            EXPECT_EQ(v.position.y, expected.y) << "corner " << i;
            EXPECT_EQ(v.u, shape.texCoords[i].x) << "corner " << i;
            EXPECT_EQ(v.v, shape.texCoords[i].y) << "corner " << i;
            // The layer keeps its default colour and opacity, so the sprite's own values arrive
            // unchanged, with opacity as alpha.
            EXPECT_EQ(v.color, Color4B(10, 20, 30, 77)) << "corner " << i;
        }
    }
}

// A sprite that moves between frames is drawn where it is now; one that does not keeps its
// place, and its parent's move still carries it.
TEST_F(SpriteDrawTest, MovesBetweenFramesAreDrawn) {
    Texture* texture = Texture::createWithPixels(8, 8, std::vector<uint8_t>(8 * 8 * 4, 255));
    Node* layer = Node::create();
    scene->addChild(layer);
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(100, 100);
    layer->addChild(sprite);

    // Every call builds the list anew and returns the position by value, so an earlier result
    // survives later builds. Vertex 0 is the sprite's own bottom-left corner: half of 8 below and
    // left of (100,100) is (96,96).
    auto bottomLeft = [&] { return director->buildDrawList().vertices()[0].position; };
    EXPECT_EQ(bottomLeft(), Vec2(96, 96));
    EXPECT_EQ(bottomLeft(), Vec2(96, 96));  // nothing changed
    sprite->setPosition(110, 100);
    EXPECT_EQ(bottomLeft(), Vec2(106, 96));
    sprite->setRotation(180);
    // After a half turn that same corner lies at the top right, (110 + 4, 100 + 4). The tolerance
    // absorbs the rounding of sine and cosine.
    const Vec2 turned = bottomLeft();
    EXPECT_NEAR(turned.x, 114, 1e-4);
    EXPECT_NEAR(turned.y, 104, 1e-4);
    sprite->setRotation(0);
    // The sprite's position stays (110,100); only the parent's move takes the corner from y 96 to
    // 46.
    layer->setPosition(0, -50);
    EXPECT_EQ(bottomLeft(), Vec2(106, 46));
}

}  // namespace

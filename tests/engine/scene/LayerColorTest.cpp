/*
 * Checks flat-coloured layers through the draw list the director builds from the scene, so the
 * expectations are vertices and colours instead of pixels. A layer has to be in the fixture's
 * scene to reach that list, while size, colour and opacity can be read from a loose one. Fades
 * advance with runFrames, so the frames have to run before the list is built.
 */
#include <gtest/gtest.h>

#include "engine/action/IntervalActions.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using LayerColorTest = EngineTest;

TEST_F(LayerColorTest, DrawsOneRectangleOfItsColourAndOpacityAtItsSize) {
    // The tutorial's swipe band: far wider than the screen, placed from its bottom-left corner.
    LayerColor* band = LayerColor::create(Color4B(244, 137, 242, 200), 6400, 180);
    ASSERT_NE(band, nullptr);
    band->setPosition(0, 300);
    scene->addChild(band, 10000);
    EXPECT_EQ(band->getContentSize(), Size(6400, 180));
    EXPECT_EQ(band->getColor(), Color3B(244, 137, 242));
    EXPECT_EQ(band->getOpacity(), 200);

    const DrawList& list = director->buildDrawList();
    ASSERT_EQ(list.vertices().size(), 4u);
    // Bounds start at the first vertex, not at zero, which would pull the low corner to the
    // origin. Taking extremes keeps the test independent of corner order: 300 + 180 gives the top
    // edge, 480.
    Vec2 low = list.vertices()[0].position, high = low;
    for (const Vertex& v : list.vertices()) {
        EXPECT_EQ(v.color, Color4B(244, 137, 242, 200));
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y)};
    }
    EXPECT_EQ(low, Vec2(0, 300));
    EXPECT_EQ(high, Vec2(6400, 480));
}

TEST_F(LayerColorTest, FadesLikeAnyNodeAndDrawsNothingWhenClear) {
    struct Case { const char* what; uint8_t parentOpacity; uint8_t target; uint8_t drawnAlpha; };
    constexpr Case kCases[] = {
        {"faded out", 255, 0, 0},
        {"faded to half", 255, 128, 128},
        {"under a half-clear parent", 128, 255, 128},
    };
    for (const auto& c : kCases) {
        Node* parent = Node::create();
        parent->setOpacity(c.parentOpacity);
        scene->addChild(parent);
        LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 255), 100, 100);
        parent->addChild(layer);
        layer->runAction(FadeTo::create(0.5f, c.target));
        // At 60 frames a second this is about 0.67 s, past the end of the 0.5 s fade.
        runFrames(40);
        const DrawList& list = director->buildDrawList();
        if (c.drawnAlpha == 0) {
            EXPECT_TRUE(list.vertices().empty()) << c.what;
        } else {
            ASSERT_EQ(list.vertices().size(), 4u) << c.what;
            // Opacities multiply along the tree, 128 * 255 / 255 = 128, with one step allowed for
            // rounding.
            EXPECT_NEAR(list.vertices()[0].color.a, c.drawnAlpha, 1) << c.what;
        }
        // Without this the next case would find this layer's four vertices in its list too.
        parent->removeFromParent();
    }
}

TEST_F(LayerColorTest, PlainLayersAndScenesCoverTheScreen) {
    director->setFrameSize({1080, 2340});
    director->setDesignResolutionSize(640, 1024, ResolutionPolicy::FixedWidth);
    const Size win = director->getWinSize();
    EXPECT_EQ(Layer::create()->getContentSize(), win);
    EXPECT_EQ(Scene::create()->getContentSize(), win);
    LayerColor* dark = LayerColor::create(Color4B(0, 0, 0, 150));
    EXPECT_EQ(dark->getContentSize(), win);
    EXPECT_EQ(dark->getOpacity(), 150);
    // Layers are placed by their corner whatever their anchor.
    dark->setPosition(10, 20);
    EXPECT_EQ(dark->getBoundingBox().origin, Vec2(10, 20));
}

}  // namespace

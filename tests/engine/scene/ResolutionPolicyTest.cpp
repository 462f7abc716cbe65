#include <gtest/gtest.h>

#include "engine/scene/Director.h"

using namespace engine;

namespace {

TEST(ResolutionPolicyTest, SquatFramesKeepTheDesignHeightAndTallOnesItsWidth) {
    struct Case {
        float w, h;
        ResolutionPolicy expected;
    };
    constexpr auto kWidth = ResolutionPolicy::FixedWidth;
    constexpr auto kHeight = ResolutionPolicy::FixedHeight;
    const Case cases[] = {
        {450, 800, kWidth},     // the desktop window
        {1080, 2340, kWidth},   // a tall phone
        {640, 1024, kWidth},    // exactly the design's shape
        {1280, 2048, kWidth},   // the same shape, larger
        {640, 1025, kWidth},
        {641, 1024, kHeight},   // a hair squatter
        {1536, 2048, kHeight},  // a 3:4 tablet
        {1000, 1000, kHeight},  // square
        {800, 450, kHeight},    // every landscape frame
        {2048, 100, kHeight},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Director::fixedPolicyForFrame({c.w, c.h}, {640, 1024}), c.expected) << c.w << " x " << c.h;
    // A landscape design keeps its width in frames narrower than it.
    EXPECT_EQ(Director::fixedPolicyForFrame({1200, 1000}, {1600, 900}), kWidth);
    EXPECT_EQ(Director::fixedPolicyForFrame({1600, 800}, {1600, 900}), kHeight);
}

}  // namespace

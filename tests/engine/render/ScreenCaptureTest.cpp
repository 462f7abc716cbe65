#include "engine/render/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/MainThread.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "support/RenderFixture.h"

using namespace engine;

namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};

// The box of pixels of one colour in an image (y down), empty when there are none.
struct Box {
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
};
Box boxOf(const Image* image, Color4B colour) {
    Box box;
    for (int y = 0; y < image->getHeight(); ++y)
        for (int x = 0; x < image->getWidth(); ++x)
            if (RenderTest::pixel(image, x, y) == colour) {
                box.minX = std::min(box.minX, x), box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y), box.maxY = std::max(box.maxY, y);
            }
    return box;
}

class ScreenCaptureTest : public RenderTest {
protected:
    void SetUp() override {
        // No display at all: the capture must not need one.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        RenderTest::SetUp();
        writeSolidPng("red.png", 40, 40, kRed);
        writeSolidPng("green.png", 20, 60, kGreen);
        // A phone-shaped window half the design's size: one design unit is half a pixel.
        director->setFrameSize({320, 512});
        director->setDesignResolutionSize(640, 1024, ResolutionPolicy::FixedWidth);
    }
    Image* readPng(const std::string& file) {
        Image* image = Image::create();
        EXPECT_TRUE(image->initWithImageFile(file)) << file;
        return image;
    }
};

TEST_F(ScreenCaptureTest, APngOfTheRunningSceneShowsEachSpriteWhereItWasPlaced) {
    Sprite* red = Sprite::create("red.png");
    red->setPosition(100, 200);  // centred there: design 80..120 by 180..220
    scene->addChild(red);
    Sprite* green = Sprite::create("green.png");
    green->setAnchorPoint({0, 0});
    green->setPosition(500, 900);
    scene->addChild(green);
    // Hidden and fully transparent sprites leave no trace.
    Sprite* hidden = Sprite::create("green.png");
    hidden->setPosition(300, 300);
    hidden->setVisible(false);
    scene->addChild(hidden);
    Sprite* clear = Sprite::create("green.png");
    clear->setPosition(300, 500);
    clear->setOpacity(0);
    scene->addChild(clear);
    runFrames(1);

    ASSERT_TRUE(captureToFile("shots/screen.png"));
    const std::string written = path("save/shots/screen.png");
    ASSERT_TRUE(std::filesystem::exists(written));
    EXPECT_FALSE(std::filesystem::exists(written + ".tmp.png"));
    Image* shot = readPng(written);
    ASSERT_EQ(shot->getWidth(), 320);
    ASSERT_EQ(shot->getHeight(), 512);

    // Design (x, y) lands on pixel (x / 2, 512 − y / 2).
    Box r = boxOf(shot, kRed);
    EXPECT_EQ(r.minX, 40);
    EXPECT_EQ(r.maxX, 59);
    EXPECT_EQ(r.minY, 512 - 110);
    EXPECT_EQ(r.maxY, 512 - 90 - 1);
    Box g = boxOf(shot, kGreen);
    EXPECT_EQ(g.minX, 250);
    EXPECT_EQ(g.maxX, 259);
    EXPECT_EQ(g.minY, 512 - 480);
    EXPECT_EQ(g.maxY, 512 - 450 - 1);
    EXPECT_EQ(pixel(shot, 150, 362), kBlack);  // where the hidden one is
    EXPECT_EQ(pixel(shot, 150, 262), kBlack);  // and the transparent one
    EXPECT_EQ(pixel(shot, 0, 0), kBlack);
}

TEST_F(ScreenCaptureTest, ARotatedParentTurnsItsChildInThePicture) {
    Node* arm = Node::create();
    arm->setPosition(320, 512);
    arm->setRotation(90);  // clockwise: the child's +x points down the screen
    scene->addChild(arm);
    Sprite* red = Sprite::create("red.png");
    red->setPosition(200, 0);
    arm->addChild(red);
    runFrames(1);
    Image* shot = renderToImage(director->buildDrawList(), director->getFrameSize());
    Box r = boxOf(shot, kRed);
    // Centred at design (320, 312): pixel (160, 356), 20 pixels square.
    EXPECT_NEAR((r.minX + r.maxX + 1) / 2.0, 160, 1);
    EXPECT_NEAR((r.minY + r.maxY + 1) / 2.0, 356, 1);
    EXPECT_NEAR(r.maxX - r.minX + 1, 20, 1);
}

TEST_F(ScreenCaptureTest, CaptureScreenReportsOnTheMainThreadWithThePath) {
    scene->addChild(Sprite::create("red.png"));
    int calls = 0;
    bool succeeded = false;
    std::string reported;
    captureScreen(
        [&](bool ok, const std::string& file) {
            ++calls;
            succeeded = ok;
            reported = file;
        },
        "screenshot.png");
    EXPECT_EQ(calls, 0);  // not before the next frame
    runFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(reported, path("save/screenshot.png"));
    EXPECT_TRUE(std::filesystem::exists(reported));

    // Into a place that cannot be written: failure is reported, nothing is left behind.
    writeText("save/blocker", "a file where a folder should be");
    captureScreen(
        [&](bool ok, const std::string& file) {
            ++calls;
            succeeded = ok;
            reported = file;
        },
        "blocker/screenshot.png");
    runFrames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(succeeded);
    EXPECT_FALSE(std::filesystem::exists(path("save/blocker/screenshot.png.tmp.png")));
}

}  // namespace

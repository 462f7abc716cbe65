// The desktop's stand-in ad network, on game time: loading after a create and after a close,
// the full-screen stand-in with its countdown, leaving early, the reward and the close, the
// failing and empty modes, and banners that stay over whatever scene runs and take their taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay/Touches.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/DesktopAdNetwork.h"
#include "platform/DesktopCommonFunction.h"
#include "scenes/SplashScene.h"
#include "support/GameFixture.h"
#include "ui/SmartButton.h"

namespace {

// The callbacks are plain function pointers and cannot capture anything, so they write to this one
// shared list. It outlives each test, which is why SetUp empties it.
std::vector<std::string>& heard() {
    static std::vector<std::string> events;
    return events;
}

CommonFunction::AdsCallbacks recorder(const char* kind) {
    // Plain function pointers, as the device side installs: one set per kind.
    if (std::string(kind) == "video")
        return {[] { heard().push_back("videoReady"); }, [] { heard().push_back("videoStarted"); },
                [] { heard().push_back("videoReward"); }, [] { heard().push_back("videoClosed"); },
                [] { heard().push_back("videoFailed"); }};
    // The order of the five is ready, started, reward, closed, failed, and must match the fields
    // of AdsCallbacks because they are set by position. Any kind other than "video" gets this set.
    return {[] { heard().push_back("interstitialReady"); }, [] { heard().push_back("interstitialStarted"); },
            [] { heard().push_back("interstitialReward"); }, [] { heard().push_back("interstitialClosed"); },
            [] { heard().push_back("interstitialFailed"); }};
}

// Joins a device whose callbacks write to heard() with a director driven frame by frame. Loading,
// countdown and failures all run on the time that run() passes, so the tests never wait in real
// time.
class DesktopAdNetworkTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        heard().clear();
        SplashScene::loadSheets();
        device = std::make_unique<DesktopCommonFunction>("");
        device->setAdsVideoCallback(recorder("video"));
        device->setAdsInterstitialCallback(recorder("interstitial"));
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        // One frame of zero length lets the director go through its loop once without moving the
        // ad timers.
        run(0);
    }
    void TearDown() override {
        engine::Director::resetInstance();
        device.reset();
        // The default mode is static and would otherwise carry over into the next test.
        DesktopAdNetwork::setDefaultMode(DesktopAdNetwork::Mode::Video);
        GameFixture::TearDown();
    }
    void run(float seconds, float dt = 1.0f / 60) {
        // Rounds to whole frames: 1.9 s at 1/60 s gives 114. Zero seconds still gives one frame,
        // and that one is passed a step of 0.
        const int frames = std::max(1, static_cast<int>(seconds / dt + 0.5f));
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(seconds == 0 ? 0 : dt);
    }
    engine::Node* standIn() const {
        // Searched for in the scene running now, so it gives null both before an ad is shown and
        // after it has closed.
        return engine::Director::getInstance()->getRunningScene()->getChildByName("adStandIn");
    }
    std::unique_ptr<DesktopCommonFunction> device;
    engine::Scene* scene = nullptr;
};

// Both kinds of ad go through the same steps. Each time limit is checked just before and just
// after it, at 1.9 and 2.1 s for loading and at 5.9 and 6.1 s for the countdown.
TEST_F(DesktopAdNetworkTest, AVideoLoadsPlaysForSixSecondsAndIsClosedForItsReward) {
    struct Case {
        const char* name;
        bool video;
    };
    for (const Case c : {Case{"video", true}, Case{"interstitial", false}}) {
        SCOPED_TRACE(c.name);
        heard().clear();
        const std::string kind = c.video ? "video" : "interstitial";
        auto ready = [&] { return c.video ? device->isAnyThinkVideoReady() : device->isAnyThinkInterstitialReady("i"); };
        auto show = [&] { c.video ? device->showAnyThinkVideo() : device->showAnyThinkInterstitial("i", true); };
        c.video ? device->createAnyThinkVideo("v") : device->createAnyThinkInterstitial("i", false);
        EXPECT_FALSE(ready());
        run(1.9f);
        EXPECT_FALSE(ready());
        run(0.2f);
        ASSERT_TRUE(ready()) << "two seconds after its create call";
        show();
        // Comparing the whole list also shows that loading reported nothing: readiness is found by
        // asking, not through the ready callback.
        EXPECT_EQ(heard(), std::vector<std::string>{kind + "Started"});
        ASSERT_NE(standIn(), nullptr);
        EXPECT_FALSE(ready()) << "not while it plays";
        EXPECT_FALSE(autoplay::tapNode("adStandInClose")) << "no close before the end";
        run(5.9f);
        EXPECT_EQ(heard().size(), 1u);
        run(0.2f);
        // The reward comes when the countdown ends, before the player closes the ad.
        EXPECT_EQ(heard(), (std::vector<std::string>{kind + "Started", kind + "Reward"}));
        EXPECT_FALSE(autoplay::tapNode("adStandInLeave")) << "nothing to leave at the end";
        ASSERT_TRUE(autoplay::tapNode("adStandInClose"));
        // The close is reported within the tap itself, with no frame in between. The node is
        // checked a little later.
        EXPECT_EQ(heard().back(), kind + "Closed");
        run(0.1f);
        EXPECT_EQ(standIn(), nullptr);
        run(2.1f);
        EXPECT_TRUE(ready()) << "loaded again two seconds after the close";
    }
}

TEST_F(DesktopAdNetworkTest, LeavingEarlyClosesWithoutAReward) {
    device->createAnyThinkVideo("v");
    run(2.1f);
    device->showAnyThinkVideo();
    run(3);
    ASSERT_TRUE(autoplay::tapNode("adStandInLeave"));
    EXPECT_EQ(heard(), (std::vector<std::string>{"videoStarted", "videoClosed"}));
    // Well past the 3 s that were left of the countdown, so a reward still pending would have
    // arrived.
    run(8);
    EXPECT_EQ(heard().size(), 2u) << "no reward after leaving";
    EXPECT_EQ(standIn(), nullptr);
}

// The two modes differ in when the trouble shows. Failing says it is ready and reports the failure
// about a second after the show, while None is never ready and reports it within a tenth of a
// second.
TEST_F(DesktopAdNetworkTest, TheFailingAndEmptyModesReportWhatTheyMust) {
    struct Case {
        const char* name;
        DesktopAdNetwork::Mode mode;
        bool ready;
    };
    for (const Case c : {Case{"failing", DesktopAdNetwork::Mode::Failing, true},
                         Case{"none", DesktopAdNetwork::Mode::None, false}}) {
        SCOPED_TRACE(c.name);
        heard().clear();
        // The mode is set before the create call, so the load already runs under it.
        device->adNetwork().setMode(c.mode);
        device->createAnyThinkVideo("v");
        run(2.1f);
        EXPECT_EQ(device->isAnyThinkVideoReady(), c.ready);
        device->showAnyThinkVideo();  // asked all the same
        EXPECT_EQ(standIn(), nullptr);
        // For the failing mode 0.9 s is just too early and the 0.2 s after it pass the one-second
        // mark. The list must then hold exactly one failure in both modes.
        run(c.mode == DesktopAdNetwork::Mode::Failing ? 0.9f : 0.1f);
        EXPECT_EQ(heard().empty(), c.mode == DesktopAdNetwork::Mode::Failing);
        run(0.2f);
        EXPECT_EQ(heard(), std::vector<std::string>{"videoFailed"});
    }
    DesktopAdNetwork::Mode mode;
    EXPECT_TRUE(DesktopAdNetwork::parseMode("none", mode));
    EXPECT_EQ(mode, DesktopAdNetwork::Mode::None);
    EXPECT_FALSE(DesktopAdNetwork::parseMode("sometimes", mode));
}

TEST_F(DesktopAdNetworkTest, ABannerStaysOverEverySceneAtItsPlaceAndTakesItsTaps) {
    int under = 0;
    auto* button = SmartButton::create("none.png");
    button->setScale(400, 200);
    button->setPosition(320, 100);
    // The counter shows whether a tap got through to the button lying beneath the banner.
    button->addClickEventListener([&](engine::Ref*) { ++under; });
    scene->addChild(button, 1);
    device->createAnyThinkBanner(0, "b", {320, 50, 320, 50, 640, 1136, 720, 1280}, false);
    run(0.1f);
    EXPECT_EQ(scene->getChildByName("adBanner0"), nullptr) << "made, not shown";
    device->showAnyThinkBanner(0);
    engine::Node* banner = scene->getChildByName("adBanner0");
    ASSERT_NE(banner, nullptr);
    // A centre of (320, 50) and a size of 320 by 50 put the corner at 320 - 160 = 160 and 50 - 25
    // = 25.
    EXPECT_EQ(banner->getBoundingBox(), engine::Rect(160, 25, 320, 50));
    autoplay::tapPoint({320, 50});
    EXPECT_EQ(device->adNetwork().bannerTaps(0), 1);
    EXPECT_EQ(under, 0) << "the banner takes the tap, as a phone's does";
    // The banner reaches up to 25 + 50 = 75, so a tap at 150 misses it and the button gets it.
    // This also proves that the button can be hit at all.
    autoplay::tapPoint({320, 150});
    EXPECT_EQ(under, 1);

    auto* next = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(next);
    // The director needs a frame to change scenes, and the banner is then put over the new one
    // without a second show call.
    run(0.1f);
    EXPECT_NE(next->getChildByName("adBanner0"), nullptr) << "over the scene that runs now";
    device->hideAnyThinkBanner(0);
    // Hiding takes the node away at once, without waiting for a frame.
    EXPECT_EQ(next->getChildByName("adBanner0"), nullptr);
}

}  // namespace

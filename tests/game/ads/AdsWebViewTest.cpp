// The web-view advertisements: which links stay inside (the hosts compared whole), a link that
// leaves opening in the system browser, navigation held back while the ads are paused, a
// failed page of the maker's tried again, and the view shown only once loaded and wanted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/AdsWebView.h"
#include "core/BuildSettings.h"
#include "engine/base/MainThread.h"
#include "engine/platform/OpenUrl.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/WebView.h"
#include "support/GameFixture.h"

namespace {

// Checks the host rule of the web-view ads on plain URLs, then drives one view through AdsManager
// on a bare scene. The fixture swaps the system browser for a recording opener, so a link that
// leaves shows up in that list and one that stays shows up as the view's URL. Loading and waiting
// move on with the frames that run() plays, so a test must run frames before it looks at what a
// load or a delay led to.
TEST(AdsWebViewHosts, ALinkStaysInsideOnlyForItsHostsComparedWhole) {
    const std::vector<std::string> hosts = {"quenmoor.invalid", "ad.imobile.example"};
    struct Case {
        const char* url;
        bool inside;
    };
    const Case cases[] = {
        {"https://quenmoor.invalid/apps", true},
        {"http://QUENMOOR.invalid/", true},
        {"https://www.quenmoor.invalid/house_top/", true},
        {"https://a.b.ad.imobile.example/spot?id=1", true},
        {"https://other.example/?next=quenmoor.invalid", false},
        {"https://other.example/quenmoor.invalid/", false},
        {"https://evilquenmoor.invalid/", false},
        {"https://quenmoor.invalid.other.example/", false},
        {"https://quenmoor.invalid@other.example/", false},
        {"javascript:location='https://quenmoor.invalid'", false},
        {"market://details?id=quenmoor.invalid", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(AdsWebView::staysInside(c.url, hosts), c.inside) << c.url;
    EXPECT_FALSE(AdsWebView::staysInside("https://quenmoor.invalid/", {""}));
}

class AdsWebViewTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The second host follows a comma and a space, so the list has to be trimmed for the
        // ad.imobile.example link to stay inside.
        BuildSettings::loadFromText(R"({"storeCipherKey":"k","webViewHosts":"quenmoor.invalid, ad.imobile.example"})");
        opener = std::make_shared<engine::RecordingUrlOpener>();
        previous = engine::installUrlOpener(opener);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->mainLoop(0);
    }
    void TearDown() override {
        engine::installUrlOpener(previous);
        BuildSettings::reload();
        GameFixture::TearDown();
    }
    void run(float seconds) {
        // Steps of a tenth of a second, the rest cut off: run(1.5f) plays 15 frames.
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i) engine::Director::getInstance()->mainLoop(0.1f);
    }
    std::shared_ptr<engine::RecordingUrlOpener> opener;
    std::shared_ptr<engine::UrlOpener> previous;
    engine::Scene* scene = nullptr;
};

TEST_F(AdsWebViewTest, TheViewShowsOnceLoadedAndWantedAndKeepsOnlyItsOwnLinks) {
    auto* ads = AdsManager::getInstance();
    EXPECT_FALSE(ads->isWebViewAdsVisible(0)) << "none made";
    ads->showWebViewAds(0, scene, {100, 100}, true);  // nothing to show
    ads->createWebViewAds(0, "https://quenmoor.invalid/ad/android/house_top/?pn=x", {300, 250}, {320, 500});
    engine::WebView* view = ads->getWebViews()[0]->getView();
    EXPECT_TRUE(view->lastLoadClearedCache());
    EXPECT_FALSE(view->isVisible());
    ads->showWebViewAds(0, scene, {0, 0}, true);
    EXPECT_EQ(view->getParent(), scene);
    run(0.2f);
    EXPECT_TRUE(view->isVisible()) << "loaded and wanted";
    EXPECT_EQ(view->getEvaluatedScripts().size(), 2u) << "the viewport and the scale";

    // A link of another host opens outside; the view stays on its page.
    view->loadURL("https://shop.example/item?from=quenmoor.invalid");
    EXPECT_EQ(opener->urls(), std::vector<std::string>{"https://shop.example/item?from=quenmoor.invalid"});
    EXPECT_EQ(view->getURL(), "https://quenmoor.invalid/ad/android/house_top/?pn=x");
    view->loadURL("https://ad.imobile.example/spot");
    EXPECT_EQ(view->getURL(), "https://ad.imobile.example/spot");
    // Still the one URL from before, so the link of the second listed host was not sent to the
    // browser as well.
    EXPECT_EQ(opener->urls().size(), 1u);

    ads->hideWebViewAds(0);
    EXPECT_FALSE(ads->isWebViewAdsVisible(0));
    // Hiding takes the view out of the scene but does not destroy it; the pointer is still read
    // here.
    EXPECT_EQ(view->getParent(), nullptr);
}

TEST_F(AdsWebViewTest, WhilePausedNavigationWaitsAMinuteAndAFailedOwnPageIsTriedAgain) {
    auto* ads = AdsManager::getInstance();
    ads->createWebViewAds(0, "https://quenmoor.invalid/apps", {300, 250}, {320, 500});
    engine::WebView* view = ads->getWebViews()[0]->getView();
    ads->showWebViewAds(0, scene, {0, 0}, true);
    run(0.2f);
    ads->pause();
    view->loadURL("https://quenmoor.invalid/next");
    EXPECT_EQ(view->getURL(), "https://quenmoor.invalid/apps") << "refused while paused";
    EXPECT_TRUE(opener->urls().empty());
    ads->resume();
    // 590 frames stay just short of the minute; the 15 that follow bring it to 60.5 seconds.
    run(59);
    EXPECT_FALSE(view->isLoading());
    run(1.5f);
    EXPECT_EQ(view->getURL(), "https://quenmoor.invalid/apps") << "the page itself is loaded again";

    // A page of the maker's that fails hides the view and is tried again a minute later.
    int loads = 0;
    // Counts loads from here on, failing the first and letting later ones through. It holds a
    // reference to the local count, so it must be taken out before the test returns.
    engine::WebView::setPageLoader([&](const std::string&) { return ++loads > 1; });
    view->reload();
    run(0.2f);
    EXPECT_FALSE(view->isVisible());
    run(61);
    EXPECT_TRUE(view->isVisible());
    // One load from reload() and a single retry within the 61 seconds.
    EXPECT_EQ(loads, 2);
    engine::WebView::setPageLoader(nullptr);
}

}  // namespace

/*
 * Checks the order in which a web view asks, loads and reports, and how its placeholder panel
 * opens the page outside the game. The fixture's handlers write "ask", "finish" and "fail" lines
 * into one list, so a test can compare the whole sequence at once. Asking happens inside loadURL,
 * while the result arrives on a later frame, so tests run frames between the two. URLs opened
 * externally go to a recording opener in place of a real browser. The page loader and the opener
 * are shared beyond a single view, so teardown puts both back.
 */
#include "engine/ui/WebView.h"

#include <gtest/gtest.h>

#include "engine/action/Action.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/OpenUrl.h"
#include "engine/scene/Label.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

const std::string kPage = "https://www.example.com/app/apps2.php?l=en&os=android";

class WebViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The opener is global; the one it replaces is kept so that TearDown can reinstall it.
        previousOpener = installUrlOpener(opener);
        view = WebView::create();
        keep = view;  // frames drain the autorelease pool; views not in the scene need an owner
        view->setContentSize({600, 400});
        view->setAnchorPoint({0.5f, 0.5f});
        view->setPosition(320, 512);
        // The answer decides whether the load goes ahead. The handler also checks that it is given
        // the view itself as sender, which is what handlers rely on to act on the view.
        view->setOnShouldStartLoading([this](WebView* sender, const std::string& url) {
            EXPECT_EQ(sender, view);
            events.push_back("ask " + url);
            return allow;
        });
        view->setOnDidFinishLoading([this](WebView*, const std::string& url) { events.push_back("finish " + url); });
        view->setOnDidFailLoading([this](WebView*, const std::string& url) { events.push_back("fail " + url); });
    }
    void TearDown() override {
        // The loader belongs to the class, not to one view, so one set by a test would otherwise
        // affect the tests after it.
        WebView::setPageLoader(nullptr);
        keep.reset();
        installUrlOpener(previousOpener);
        EngineTest::TearDown();
    }

    std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    std::shared_ptr<UrlOpener> previousOpener;
    // A plain pointer for convenience; `keep` below holds the reference that keeps the view alive
    // until TearDown.
    WebView* view = nullptr;
    RefPtr<WebView> keep;
    bool allow = true;
    std::vector<std::string> events;
};

TEST_F(WebViewTest, LoadsAskFirstAndFinishOnALaterFrame) {
    view->loadURL(kPage, true);
    // No frame has run yet, so the question must have been asked during the loadURL call itself.
    EXPECT_EQ(events, std::vector<std::string>{"ask " + kPage});
    EXPECT_TRUE(view->isLoading());
    EXPECT_TRUE(view->lastLoadClearedCache());
    EXPECT_EQ(view->getAddressLabel()->getString(), kPage);
    runFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"ask " + kPage, "finish " + kPage}));
    EXPECT_FALSE(view->isLoading());

    events.clear();
    view->reload();
    // The cache flag describes the latest load only: a plain reload clears what loadURL(kPage,
    // true) had set.
    EXPECT_FALSE(view->lastLoadClearedCache());
    runFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"ask " + kPage, "finish " + kPage}));

    WebView* fresh = WebView::create();
    fresh->reload();  // nothing to reload yet
    EXPECT_TRUE(fresh->getURL().empty());
    EXPECT_FALSE(fresh->isLoading());
}

TEST_F(WebViewTest, ARefusedNavigationLeavesThePageAsItWas) {
    view->loadURL(kPage);
    runFrames(1);
    // The usual handler: links to other sites open outside the game and stay out of the view.
    view->setOnShouldStartLoading([this](WebView*, const std::string& url) {
        if (url.find("example.com") != std::string::npos) return true;
        openUrl(url);
        return false;
    });
    events.clear();
    view->loadURL("https://elsewhere.example.org/offer");
    runFrames(2);
    EXPECT_TRUE(events.empty());
    // The address must change only once a load is allowed, so that a later reload returns to the
    // page still shown.
    EXPECT_EQ(view->getURL(), kPage);
    EXPECT_EQ(view->getAddressLabel()->getString(), kPage);
    EXPECT_EQ(opener->urls(), std::vector<std::string>{"https://elsewhere.example.org/offer"});
}

TEST_F(WebViewTest, FailuresReachTheFailHandlerWhichMayRetryLater) {
    // The loader's result stands for success: addresses containing "down" fail and the rest load.
    WebView::setPageLoader([](const std::string& url) { return url.find("down") == std::string::npos; });
    const std::string down = "https://www.example.com/down";
    int reloads = 0;
    view->setOnDidFailLoading([&](WebView* sender, const std::string& url) {
        events.push_back("fail " + url);
        // Only the first failure schedules a retry. The second one returns here, otherwise the
        // view would go on retrying every minute.
        if (++reloads > 1) return;
        // Try again in a minute.
        sender->runAction(Sequence::create({DelayTime::create(60), CallFunc::create([sender] { sender->reload(); })}));
    });
    // The delayed retry is an action on the view, so the view has to be in the running scene for
    // its time to pass.
    scene->addChild(view);
    view->loadURL(down);
    runFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"ask " + down, "fail " + down}));
    // 59 seconds of frames stay short of the 60-second delay. The next 62 frames cross it and
    // leave room for the reloaded page to fail.
    runFrames(59 * 60);
    EXPECT_EQ(events.size(), 2u);
    runFrames(62);
    EXPECT_EQ(events, (std::vector<std::string>{"ask " + down, "fail " + down, "ask " + down, "fail " + down}));

    // The test loader is removed, so the view's own judgement of addresses applies. `reloads` is
    // already past 1, so the failure below schedules nothing.
    WebView::setPageLoader(nullptr);
    events.clear();
    for (const char* bad : {"about:blank", "file:///etc/passwd", "not an address"}) view->loadURL(bad);
    runFrames(1);
    // Only the last load reports: a newer load replaces one still under way.
    EXPECT_EQ(events, (std::vector<std::string>{"ask about:blank", "ask file:///etc/passwd", "ask not an address",
                                                "fail not an address"}));
}

TEST_F(WebViewTest, NoHandlerRunsForAViewThatIsGone) {
    {
        RefPtr<WebView> doomed(WebView::create());
        doomed->setOnDidFinishLoading([this](WebView*, const std::string&) { events.push_back("finish"); });
        doomed->loadURL(kPage);
    }
    // create() leaves a reference in the autorelease pool, so leaving the block is not enough.
    // Clearing the pool destroys the view while its load is still pending.
    AutoreleasePool::current().clear();
    runFrames(2);
    EXPECT_TRUE(events.empty());
}

TEST_F(WebViewTest, ScriptsAreKeptAndTheViewKeepsItsSettings) {
    view->setBackgroundTransparent();
    view->setBounces(false);
    view->loadURL(kPage);
    view->evaluateJS("document.body.style.zoom = 2;");
    // The view only has to record the script; the test expects no result from running it.
    EXPECT_EQ(view->getEvaluatedScripts(), std::vector<std::string>{"document.body.style.zoom = 2;"});
    EXPECT_TRUE(view->isBackgroundTransparent());
    EXPECT_FALSE(view->getBounces());
}

TEST_F(WebViewTest, TappingThePlaceholderOpensThePageInTheBrowser) {
    scene->addChild(view, 10000);
    EXPECT_FALSE(view->openExternally());  // no page yet
    view->loadURL(kPage);
    runFrames(1);
    // The widget's touch entry points, as its touch listener calls them.
    EXPECT_TRUE(view->onTouchBegan(0, {320, 512}));
    view->onTouchEnded(0, {330, 500});
    EXPECT_EQ(opener->urls(), std::vector<std::string>{kPage});
    // Outside the panel nothing opens.
    EXPECT_FALSE(view->onTouchBegan(1, {10, 10}));
    // An end whose beginning was turned down must not open the page.
    view->onTouchEnded(1, {10, 10});
    EXPECT_EQ(opener->urls().size(), 1u);
    // Unlike the first call, there is now a page, so this opens it without a tap and adds a second
    // URL.
    EXPECT_TRUE(view->openExternally());
    EXPECT_EQ(opener->urls().size(), 2u);
}

TEST_F(WebViewTest, AFingerOnThePanelThroughTheDispatcherOpensThePage) {
    scene->addChild(view, 10000);
    view->loadURL(kPage);
    runFrames(1);
    auto* touches = director->getEventDispatcher();
    // Here the touch has to find the view through its registered listener, which the direct calls
    // in the previous test bypass.
    EXPECT_TRUE(touches->dispatchTouchBegan(0, {320, 512}));
    touches->dispatchTouchEnded(0, {322, 510});
    EXPECT_EQ(opener->urls(), std::vector<std::string>{kPage});
    view->setVisible(false);  // a hidden view hears nothing
    EXPECT_FALSE(touches->dispatchTouchBegan(1, {320, 512}));
    touches->dispatchTouchEnded(1, {320, 512});
    EXPECT_EQ(opener->urls().size(), 1u);
}

}  // namespace

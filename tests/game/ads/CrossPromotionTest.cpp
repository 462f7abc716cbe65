// The cross promotion on the real main scene against the maker's service played by a loopback
// HTTPS server: the entry of the launch counter is shown, the pop-up takes every touch, its link
// and close, each way it can fail starting the battle, and a late answer shown nowhere.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdsCrossPromotion.h"
#include "ads/AdsManager.h"
#include "core/BuildSettings.h"
#include "engine/base/MainThread.h"
#include "engine/net/AllowedHosts.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/OpenUrl.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "platform/WebService.h"
#include "scenes/SplashScene.h"
#include "support/LoopbackTlsServer.h"
#include "support/MainSceneFixture.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using testsupport::CannedResponse;
using testsupport::ReceivedRequest;

// A PNG of `width` x `height` as the service would send it.
std::string pngBytes(const testsupport::TempDir& dir, int width, int height) {
    engine::RefPtr<engine::Image> image(new engine::Image());
    // The image is born with one reference and RefPtr adds another; dropping the first leaves
    // RefPtr as the sole owner, so the image is freed on return.
    image->release();
    image->initWithRawData(width, height, std::vector<uint8_t>(static_cast<size_t>(width * height) * 4, 200));
    // Each call writes over the same file, which is harmless because the bytes are read back
    // before the function returns.
    const std::string path = dir.file("picture.png");
    image->saveToPNG(path);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the main scene against a loopback HTTPS server. A test makes the server, then the handler
// whose answer carries the server's URLs, then calls useService() and launchWithCounter(), and
// lastly plays frames until the pop-up or the battle appears. The order matters: settings and
// allowed hosts have to be in place before the launch can ask for anything.
class CrossPromotionTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        opener = std::make_shared<engine::RecordingUrlOpener>();
        previousOpener = engine::installUrlOpener(opener);
    }
    // The opener, settings, HTTP client and allowed hosts are shared by the whole process, so each
    // is put back here; otherwise the next test, or the next round of fresh(), would start with
    // this one's server and hosts.
    void TearDown() override {
        engine::installUrlOpener(previousOpener);
        MainSceneTest::TearDown();
        BuildSettings::reload();
        engine::HttpClient::shutdown();
        engine::setAllowedHosts({});
    }
    // The service at `server` (or none), trusted; pictures allowed from it.
    void useService(const testsupport::LoopbackTlsServer* server) {
        std::string host;
        if (server) {
            ASSERT_TRUE(server->writeCertificate(dir.file("server.pem")));
            engine::HttpClient::instance().setTrustedCertificates(dir.file("server.pem"));
            host = "127.0.0.1:" + std::to_string(server->port());
        }
        BuildSettings::loadFromText(R"({"storeCipherKey":")" + BuildSettings::get("storeCipherKey") +
                                    R"(","adConfigKey":")" + BuildSettings::get("adConfigKey") +
                                    R"(","webServiceHost":")" + host + R"(","adImageHosts":"127.0.0.1"})");
        // Has to follow the load above, since it takes its hosts from the settings.
        WebService::allowConfiguredHosts();
    }
    void fresh() {
        // Lets one test go through several launches, as the framework itself calls SetUp and
        // TearDown once per test. The temporary folder is a member and stays the same, so its
        // files are written over.
        TearDown();
        SetUp();
        clearCalls();
    }
    // A launch whose cross-promotion counter comes to `counter`, with dialog ads allowed.
    void launchWithCounter(int counter) {
        saveFinishedPlayer();
        // The launch adds one to the stored counter: for 2, a 1 is saved.
        save(KEY_ADS_CROSSPROMOTION_LC, counter - 1);
        launch();
        AdsManager::getInstance()->setHasDialogAds(true);
    }
    // Frames until `done` holds, while the network's threads answer (five seconds at most).
    bool playUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + 5s;
        // Real time bounds the wait while each round plays one frame of game time, so the game's
        // own clock need not keep pace with the network's threads. The short sleep gives those
        // threads room to work.
        while (std::chrono::steady_clock::now() < end) {
            runFrames(1);
            if (done()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
    engine::Node* popup() const {
        // Looked up afresh on each call, so it turns null once the pop-up has left the scene;
        // don't keep the result across frames.
        return engine::Director::getInstance()->getRunningScene()->getChildByName("crossPromotion");
    }
    // The service answers the cross promotion with `answer` and serves the pictures.
    testsupport::LoopbackHttpServer::Handler service(std::string answer, int answerStatus = 200,
                                                     std::chrono::milliseconds delay = 0ms) {
        // Made here, on the main thread: the server answers on its own.
        const std::string small = pngBytes(dir, 50, 50), large = pngBytes(dir, 120, 90), wide = pngBytes(dir, 2000, 4);
        // Everything is captured by copy, because the handler runs on the server's thread long
        // after service() has returned and its locals are gone.
        return [=](const ReceivedRequest& r) {
            if (r.path.rfind("/ad/top/banner.php", 0) == 0) {
                // The TLS server writes at once: a slow service keeps its answer back itself.
                if (delay > 0ms) std::this_thread::sleep_for(delay);
                return CannedResponse{answerStatus, answer, {}, 0ms};
            }
            if (r.path == "/img/one.png") return CannedResponse{200, small, {}, 0ms};
            if (r.path == "/img/three.png") return CannedResponse{200, large, {}, 0ms};
            // Sent with status 200, so the download succeeds and the refusal has to come from the
            // picture's format.
            if (r.path == "/img/gif.png") return CannedResponse{200, "GIF89a\x01\x00\x01\x00", {}, 0ms};
            if (r.path == "/img/wide.png") return CannedResponse{200, wide, {}, 0ms};
            return CannedResponse{404, "", {}, 0ms};
        };
    }
    std::string app(const testsupport::LoopbackTlsServer& server, const char* name, const char* picture,
                     const char* target) {
        // Gives one member of the answer's object, such as "App1": {"img": "...", "URL": "..."};
        // the caller adds the braces and the commas between entries. Nothing is escaped, so names
        // and links must hold no quotes or backslashes.
        return std::string("\"") + name + "\": {\"img\": \"" + server.url(picture) + "\", \"URL\": \"" + target + "\"}";
    }

    testsupport::TempDir dir;
    std::shared_ptr<engine::RecordingUrlOpener> opener;
    std::shared_ptr<engine::UrlOpener> previousOpener;
};

TEST_F(CrossPromotionTest, TheEntryOfTheCounterIsShownAndItsLinkOpensTheApp) {
    testsupport::LoopbackHttpServer::Handler handler;
    // The server calls whatever handler holds at the time of the request, because the answer
    // contains the server's own URLs and can be built only once its port is known. Declaring
    // handler first also means it outlives the server that calls it.
    testsupport::LoopbackTlsServer server("127.0.0.1", [&](const ReceivedRequest& r) { return handler(r); });
    handler = service("{" + app(server, "App1", "/img/one.png", "https://apps.example/one") + ", " +
                      app(server, "App3", "/img/three.png", "https://apps.example/three") + "}");
    useService(&server);
    launchWithCounter(2);
    ASSERT_TRUE(playUntil([&] { return popup() != nullptr; }));
    runSeconds(0.4f);  // opened

    // The second of two entries, for counter 2; the request names the game and the language.
    bool asked = false;
    for (const ReceivedRequest& r : server.received())
        if (r.path.rfind("/ad/top/banner.php", 0) == 0) {
            asked = true;
            EXPECT_EQ(r.path, "/ad/top/banner.php?os=Android&pn=com.tallowbrook.quenmoor&cat=1&l=en");
        }
    EXPECT_TRUE(asked);
    auto* picture = dynamic_cast<engine::Sprite*>(popup()->findDescendantByName("crossPromotionPicture"));
    ASSERT_NE(picture, nullptr);
    // The size tells the entries apart: three.png is 120 by 90, one.png 50 by 50.
    EXPECT_EQ(picture->getContentSize(), engine::Size(120, 90));
    EXPECT_FALSE(game->battleStarted);
    EXPECT_TRUE(game->crossPromotionShown);
    EXPECT_GE(indexOf("CommonFunction::hideAnyThinkBanner(0)"), 0) << "banners step aside";

    // A tap outside the frame reaches nothing.
    const engine::Rect frame = popup()->findDescendantByName("crossPromotionFrame")->getBoundingBox();
    tapAt({frame.getMinX() - 20, frame.getMinY() - 20});
    runSeconds(0.5f);
    EXPECT_NE(popup(), nullptr);
    EXPECT_FALSE(game->battleStarted);
    EXPECT_TRUE(opener->urls().empty());

    // Forgets the calls made so far, so that the banner call looked for below must come from
    // closing the pop-up.
    clearCalls();
    ASSERT_TRUE(tapNode("crossPromotionLink"));
    EXPECT_EQ(opener->urls(), std::vector<std::string>{"https://apps.example/three"}) << "opened at once";
    // The second tap may find the button or not; the check fails only when it opens another page.
    EXPECT_FALSE(tapNode("crossPromotionLink") && opener->urls().size() > 1) << "one tap, one page";
    runSeconds(0.4f);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(game->battleStarted);
    EXPECT_GE(indexOf("CommonFunction::showAnyThinkBanner(0)"), 0) << "the banner comes back";
    EXPECT_EQ(AdsManager::getInstance()->getCrossPromotionCounter(), 0);

    // Shown once in this run: a later main scene starts its battle at once.
    const int requests = server.requests();
    engine::Director::getInstance()->replaceScene(GameScene::create());
    runSeconds(1.2f);
    EXPECT_TRUE(game->battleStarted);
    EXPECT_EQ(server.requests(), requests);
}

TEST_F(CrossPromotionTest, TheCloseButtonStartsTheBattleAndOpensNothing) {
    testsupport::LoopbackHttpServer::Handler handler;
    testsupport::LoopbackTlsServer server("127.0.0.1", [&](const ReceivedRequest& r) { return handler(r); });
    handler = service("{" + app(server, "App1", "/img/one.png", "https://apps.example/one") + "}");
    useService(&server);
    launchWithCounter(5);  // one entry: whatever the counter, the first
    ASSERT_TRUE(playUntil([&] { return popup() != nullptr; }));
    runSeconds(0.4f);
    ASSERT_TRUE(tapNode("crossPromotionClose"));
    runSeconds(0.4f);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(game->battleStarted);
    EXPECT_TRUE(opener->urls().empty());
}

TEST_F(CrossPromotionTest, ACrossPromotionThatShowsNothingStartsTheBattle) {
    struct Case {
        const char* name;
        bool service;
        int status;
        const char* picture;  // "" : the answer has no entry
    };
    // Status belongs to the service's answer, not to the picture. A picture starting with a slash
    // is served by the loopback server, while a full https address is used as it stands and falls
    // outside the one allowed picture host.
    const Case cases[] = {
        {"no web service in the build", false, 200, "/img/one.png"},
        {"the service fails", true, 500, "/img/one.png"},
        {"an answer with no entry", true, 200, ""},
        {"a picture that is not there", true, 200, "/img/missing.png"},
        {"a picture of another format", true, 200, "/img/gif.png"},
        {"a picture too wide", true, 200, "/img/wide.png"},
        {"a picture from a host not allowed", true, 200, "https://pictures.example/x.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own launch, since the promotion's state and the started battle would
        // otherwise carry over from the case before.
        fresh();
        testsupport::LoopbackHttpServer::Handler handler;
        testsupport::LoopbackTlsServer server("127.0.0.1", [&](const ReceivedRequest& r) { return handler(r); });
        const std::string picture = std::string(c.picture).rfind("https:", 0) == 0 ? c.picture : server.url(c.picture);
        handler = service(*c.picture ? R"({"App1": {"img": ")" + picture + R"(", "URL": "https://apps.example/one"}})" : "{}",
                          c.status);
        // The first case leaves the server running but unnamed in the settings, so nothing points
        // the game at it.
        useService(c.service ? &server : nullptr);
        launchWithCounter(1);
        // The battle also starts after a pop-up is closed, so the two checks below are needed to
        // show that none was opened and that the state came to Failed.
        ASSERT_TRUE(playUntil([&] { return game->battleStarted; }));
        EXPECT_EQ(popup(), nullptr);
        EXPECT_EQ(AdsManager::getInstance()->getCrossPromotionState(), AdsManager::CrossPromotion::Failed);
    }
}

TEST_F(CrossPromotionTest, AnAnswerTooLateIsShownNowhere) {
    // The service answers after a second and a half of real time; the scene has run five
    // seconds of game time long before.
    testsupport::LoopbackHttpServer::Handler handler;
    testsupport::LoopbackTlsServer server("127.0.0.1", [&](const ReceivedRequest& r) { return handler(r); });
    handler = service("{" + app(server, "App1", "/img/one.png", "https://apps.example/one") + "}", 200, 1500ms);
    useService(&server);
    launchWithCounter(1);
    runSeconds(1.1f);
    EXPECT_FALSE(game->battleStarted) << "waiting for the answer";
    // With the 1.1 seconds before, the scene has now had 6.1 seconds of game time, past its
    // five-second wait, though far less real time may have gone by.
    runSeconds(5.0f);
    EXPECT_TRUE(game->battleStarted);
    // Real time this time: longer than the service's 1.5 seconds, so the answer has been sent. The
    // frames after it give the game the chance to handle it, without which the checks would prove
    // nothing.
    std::this_thread::sleep_for(1700ms);
    runSeconds(0.5f);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(game->crossPromotionShown);
}

// --- Without a main scene ------------------------------------------------------------------------

class CrossPromotionPresenterTest : public GameFixture {
protected:
    testsupport::TempDir dir;
};

TEST_F(CrossPromotionPresenterTest, APictureWithNoSceneToShowItInIsReportedAsFailed) {
    SplashScene::loadSheets();
    auto* ads = AdsManager::getInstance();
    ads->initCrossPromotionAd();
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
    const std::string bytes = pngBytes(dir, 40, 40);
    // The bytes are a proper 40 by 40 PNG, so the refusal comes from the lack of a scene and not
    // from the picture.
    EXPECT_FALSE(ads->getCrossPromotion()->showPicture({bytes.begin(), bytes.end()}, "https://apps.example/"));
    EXPECT_EQ(ads->getCrossPromotionState(), AdsManager::CrossPromotion::Failed);
    EXPECT_TRUE(Game::getInstance()->crossPromotionShown) << "asked for no more in this run";
}

TEST_F(CrossPromotionPresenterTest, PicturesComeOnlyOverHttpsFromTheAllowedHosts) {
    BuildSettings::loadFromText(R"({"storeCipherKey":"k","adImageHosts":" img.example.com , cdn.example.net:443"})");
    struct Case {
        const char* url;
        bool allowed;
    };
    // Stricter than the web view's links: the host must be the listed one itself, so
    // sub.img.example.com is refused, as is plain http. Case is ignored, spaces around a listed
    // name are dropped, and cdn.example.net:443 fits an https address without a port, 443 being
    // the default there.
    const Case cases[] = {
        {"https://img.example.com/a.png", true},
        {"https://CDN.example.net/a.png", true},
        {"http://img.example.com/a.png", false},
        {"https://img.example.com.evil.test/a.png", false},
        {"https://evil.test/?img.example.com", false},
        {"https://img.example.com@evil.test/a.png", false},
        {"https://sub.img.example.com/a.png", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(AdsCrossPromotion::isAllowedPictureUrl(c.url), c.allowed) << c.url;
    // This fixture has no TearDown of its own to restore the settings, so the test does it.
    BuildSettings::reload();
}

}  // namespace

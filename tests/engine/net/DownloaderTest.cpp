#include "engine/net/Downloader.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/net/AllowedHosts.h"
#include "engine/net/HttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"

namespace {

using engine::Downloader;
using engine::DownloadTask;
using testsupport::CannedResponse;
using testsupport::LoopbackHttpServer;
using testsupport::ReceivedRequest;
using namespace std::chrono_literals;

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        engine::drainMainThreadQueue();
        if (done()) return true;
        std::this_thread::sleep_for(2ms);
    }
    return done();
}

const std::string kPicture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

class DownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetLogOnce();
        engine::setAllowedHosts({"127.0.0.1"});
    }
    void TearDown() override {
        engine::HttpClient::shutdown();
        engine::drainMainThreadQueue();
        engine::setAllowedHosts({});
    }
    testsupport::LogCapture log;
    LoopbackHttpServer server{[](const ReceivedRequest& r) -> CannedResponse {
        if (r.path == "/banner.png") return {200, kPicture, {}, 0ms};
        if (r.path == "/slow.png") return {200, kPicture, {}, 3000ms};
        return {404, "", {}, 0ms};
    }};
};

TEST_F(DownloaderTest, DataTaskHandsTheBytesToTheHandlerSetWhenTheyArrive) {
    Downloader downloader;
    std::string identifier;
    std::vector<unsigned char> bytes;
    auto task = downloader.createDataTask(server.url("/banner.png"), "CrossPromotion.png");
    // Installed after the task started, replacing an earlier one: this one is called.
    downloader.setDataSuccessHandler([&](const DownloadTask&, std::vector<unsigned char>&) { FAIL(); });
    downloader.setDataSuccessHandler([&](const DownloadTask& t, std::vector<unsigned char>& data) {
        identifier = t.identifier;
        bytes = data;
    });
    ASSERT_TRUE(waitUntil([&] { return !bytes.empty(); }));
    EXPECT_EQ(identifier, "CrossPromotion.png");
    EXPECT_EQ(task->url, server.url("/banner.png"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), kPicture);
    EXPECT_EQ(downloader.runningTasks(), 0u);
}

TEST_F(DownloaderTest, FailuresGoToTheErrorHandlerOrNowhere) {
    Downloader downloader;
    int code = 0;
    std::string message;
    downloader.setErrorHandler([&](const DownloadTask&, int c, const std::string& m) {
        code = c;
        message = m;
    });
    downloader.createDataTask(server.url("/gone.png"), "a");
    ASSERT_TRUE(waitUntil([&] { return code != 0; }));
    EXPECT_EQ(code, 404);
    code = 0;
    downloader.createDataTask("https://unconfigured.example/x.png", "b");
    ASSERT_TRUE(waitUntil([&] { return code != 0; }));
    EXPECT_EQ(code, -1);
    EXPECT_NE(message.find("not a configured host"), std::string::npos);

    Downloader silent;  // no error handler: a failure does nothing
    silent.createDataTask(server.url("/gone.png"), "c");
    EXPECT_TRUE(waitUntil([&] { return silent.runningTasks() == 0; }));
}

TEST_F(DownloaderTest, NoHandlerRunsOnceTheDownloaderIsGone) {
    bool called = false;
    {
        Downloader downloader;
        downloader.setDataSuccessHandler([&](const DownloadTask&, std::vector<unsigned char>&) { called = true; });
        downloader.setErrorHandler([&](const DownloadTask&, int, const std::string&) { called = true; });
        downloader.createDataTask(server.url("/slow.png"), "CrossPromotion.png");
        ASSERT_TRUE(waitUntil([&] { return server.receivedCount() == 1; }));
    }
    EXPECT_TRUE(waitUntil([&] { return engine::HttpClient::instance().pendingCount() == 0; }, 2000ms));
    EXPECT_TRUE(waitUntil([&] { return server.abandoned() == 1; }, 2000ms));
    EXPECT_FALSE(called);
}

}  // namespace

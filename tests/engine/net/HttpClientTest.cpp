#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/net/AllowedHosts.h"
#include "support/LoopbackHttpServer.h"
#include "support/LoopbackTlsServer.h"
#include "support/TempDir.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using testsupport::CannedResponse;
using testsupport::LoopbackHttpServer;
using testsupport::ReceivedRequest;
using namespace std::chrono_literals;

// Drains the main-thread queue until `done` holds or the limit passes.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        engine::drainMainThreadQueue();
        if (done()) return true;
        std::this_thread::sleep_for(2ms);
    }
    engine::drainMainThreadQueue();
    return done();
}

std::string patterned(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 4096) & 0xFF);
    return bytes;
}

CannedResponse route(const ReceivedRequest& r) {
    if (r.path == "/hello") return {200, "hi there", {}, 0ms};
    if (r.path == "/missing") return {404, "no such page", {}, 0ms};
    if (r.path == "/broken") return {500, "", {}, 0ms};
    if (r.path == "/moved") return {301, "", {"Location: http://elsewhere.example/"}, 0ms};
    if (r.path == "/slow") return {200, "late", {}, 600ms};
    if (r.path == "/stall") return {200, "never", {}, 5000ms};
    if (r.path == "/big") return {200, patterned(10u << 20), {}, 0ms};
    if (r.path == "/echo") return {200, r.method + " " + r.body, {}, 0ms};
    return {200, r.path, {}, 0ms};
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetLogOnce();
        engine::setAllowedHosts({"127.0.0.1"});
    }
    void TearDown() override {
        HttpClient::shutdown();
        engine::drainMainThreadQueue();
        engine::setAllowedHosts({});
    }

    // Sends and waits for the completion; returns the response (status 0 and an error if none came).
    HttpResponse fetch(std::shared_ptr<HttpRequest> request, bool immediate = false) {
        HttpResponse got;
        bool done = false;
        request->setCompletion([&](const HttpRequest&, const HttpResponse& r) {
            got = r;
            done = true;
        });
        if (immediate) {
            HttpClient::instance().sendImmediate(request);
        } else {
            HttpClient::instance().send(request);
        }
        EXPECT_TRUE(waitUntil([&] { return done; })) << request->url();
        return got;
    }

    std::shared_ptr<HttpRequest> get(const std::string& url) {
        auto r = HttpRequest::create();
        r->setUrl(url);
        return r;
    }

    testsupport::LogCapture log;
    LoopbackHttpServer server{route};
};

TEST_F(HttpClientTest, GetDeliversStatusBodyAndTagOnTheMainThread) {
    auto request = get(server.url("/hello"));
    request->setTag("CrossPromotionAdJson");
    std::thread::id completedOn;
    std::string tag;
    HttpResponse got;
    request->setCompletion([&](const HttpRequest& r, const HttpResponse& response) {
        completedOn = std::this_thread::get_id();
        tag = r.tag();
        got = response;
    });
    engine::setMainThread();
    HttpClient::instance().send(request);
    ASSERT_TRUE(waitUntil([&] { return got.statusCode != 0; }));
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_EQ(tag, "CrossPromotionAdJson");
    EXPECT_TRUE(got.succeeded);
    EXPECT_EQ(got.statusCode, 200);
    EXPECT_EQ(std::string(got.body.begin(), got.body.end()), "hi there");
    EXPECT_TRUE(got.error.empty());
}

TEST_F(HttpClientTest, PostSendsItsHeaderAndRawBodyUnchanged) {
    auto request = get(server.url("/zerov/post/post_android.php"));
    request->setMethod(HttpRequest::Method::Post);
    request->addHeader("Authorization: Basic dXNlcjpwYXNzd29yZA==");
    request->addHeader("X-Injected: a\r\nX-Evil: b");  // a line break inside is never sent
    const std::string body = std::string("pn=com.example&pv=1.0&json=1&fa=") + '\0' + "&x=%20 +";
    request->setBody(body);
    HttpResponse response = fetch(request);
    EXPECT_TRUE(response.succeeded);
    auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, "/zerov/post/post_android.php");
    EXPECT_TRUE(received[0].hasHeader("Authorization: Basic dXNlcjpwYXNzd29yZA=="));
    for (const auto& h : received[0].headers) EXPECT_EQ(h.find("X-Evil"), std::string::npos) << h;
    EXPECT_EQ(received[0].body, body);
}

struct FailureCase {
    const char* name;
    std::string url;
    double totalTimeout;
    long status;
    const char* errorPart;
    bool reachesServer;
};

TEST_F(HttpClientTest, FailuresArriveAsUnsuccessfulResponses) {
    const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()) + "/x";
    const FailureCase cases[] = {
        {"not found", server.url("/missing"), 0, 404, "404", true},
        {"server error", server.url("/broken"), 0, 500, "500", true},
        {"redirect not followed", server.url("/moved"), 0, 301, "301", true},
        {"refused", refused, 0, 0, "onnect", false},
        {"timed out", server.url("/stall"), 0.3, 0, "imed out", true},
        {"host not configured", "http://localhost:" + std::to_string(server.port()) + "/hello", 0, 0,
         "not a configured host", false},
        {"other scheme", "ftp://127.0.0.1/file", 0, 0, "not http or https", false},
        {"not an address", "/hello", 0, 0, "not an absolute address", false},
    };
    for (const auto& c : cases) {
        size_t before = server.receivedCount();
        auto request = get(c.url);
        if (c.totalTimeout > 0) request->setTotalTimeout(HttpRequest::Seconds(c.totalTimeout));
        HttpResponse r = fetch(request);
        EXPECT_FALSE(r.succeeded) << c.name;
        EXPECT_EQ(r.statusCode, c.status) << c.name;
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.name << ": " << r.error;
        EXPECT_EQ(server.receivedCount() > before, c.reachesServer) << c.name;
    }
    EXPECT_TRUE(log.contains("HTTP request not sent: host \"localhost\" is not a configured host"));
    // The body of an error page still arrives.
    HttpResponse notFound = fetch(get(server.url("/missing")));
    EXPECT_EQ(std::string(notFound.body.begin(), notFound.body.end()), "no such page");
}

TEST_F(HttpClientTest, TenMegabyteBodyArrivesWholeAndALimitStopsIt) {
    HttpResponse big = fetch(get(server.url("/big")));
    ASSERT_TRUE(big.succeeded) << big.error;
    ASSERT_EQ(big.body.size(), 10u << 20);
    EXPECT_TRUE(std::string(big.body.begin(), big.body.end()) == patterned(10u << 20));

    auto limited = get(server.url("/big"));
    limited->setMaxBodyBytes(1u << 20);
    HttpResponse cut = fetch(limited);
    EXPECT_FALSE(cut.succeeded);
    EXPECT_TRUE(cut.body.empty());
    EXPECT_NE(cut.error.find("longer than"), std::string::npos) << cut.error;
}

TEST_F(HttpClientTest, QueuedRequestsKeepTheirOrderAndAnImmediateOneGoesAhead) {
    HttpClient::instance().setMaxConcurrentQueued(1);
    std::vector<std::string> order;
    auto track = [&](const std::string& path) {
        auto r = get(server.url(path));
        r->setCompletion([&order, path](const HttpRequest&, const HttpResponse&) { order.push_back(path); });
        return r;
    };
    HttpClient::instance().send(track("/slow"));
    HttpClient::instance().send(track("/first-after"));
    HttpClient::instance().send(track("/second-after"));
    ASSERT_TRUE(waitUntil([&] { return server.receivedCount() == 1; }));
    HttpClient::instance().sendImmediate(track("/now"));
    ASSERT_TRUE(waitUntil([&] { return order.size() == 4; }));
    EXPECT_EQ(order, (std::vector<std::string>{"/now", "/slow", "/first-after", "/second-after"}));
}

TEST_F(HttpClientTest, ACancelledRequestStopsItsTransferAndNeverCompletes) {
    auto request = get(server.url("/stall"));
    bool called = false;
    request->setCompletion([&](const HttpRequest&, const HttpResponse&) { called = true; });
    HttpClient::instance().send(request);
    ASSERT_TRUE(waitUntil([&] { return server.receivedCount() == 1; }));
    request->cancel();
    // The transfer ends long before the server's five seconds are up.
    EXPECT_TRUE(waitUntil([&] { return HttpClient::instance().pendingCount() == 0; }, 2000ms));
    EXPECT_TRUE(waitUntil([&] { return server.abandoned() == 1; }, 2000ms));
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, AReplyForAnOwnerThatIsGoneIsDropped) {
    for (bool ownerStays : {true, false}) {
        auto owner = std::make_shared<int>(0);
        auto request = get(server.url("/slow"));
        request->setOwner(owner);
        bool called = false;
        request->setCompletion([&](const HttpRequest&, const HttpResponse&) { called = true; });
        HttpClient::instance().send(request);
        if (!ownerStays) owner.reset();
        EXPECT_TRUE(waitUntil([&] { return HttpClient::instance().pendingCount() == 0; }));
        engine::drainMainThreadQueue();
        EXPECT_EQ(called, ownerStays);
    }
}

TEST_F(HttpClientTest, ACompletionMayHoldItsOwnRequestWithoutLeaking) {
    auto request = get(server.url("/hello"));
    std::weak_ptr<HttpRequest> weak = request;
    bool called = false;
    request->setCompletion([&called, keep = request](const HttpRequest&, const HttpResponse&) { called = true; });
    HttpClient::instance().send(request);
    request.reset();
    ASSERT_TRUE(waitUntil([&] { return called; }));
    // The worker lets go of its own hold on the request just after it hands the answer over.
    EXPECT_TRUE(waitUntil([&] { return weak.expired(); }));
}

TEST_F(HttpClientTest, HttpsVerifiesTheCertificateAndTheName) {
    testsupport::TempDir dir;
    testsupport::LoopbackTlsServer server("127.0.0.1");
    testsupport::LoopbackTlsServer otherName("127.0.0.2");
    auto body = [](const HttpResponse& r) { return std::string(r.body.begin(), r.body.end()); };

    // A certificate nobody vouches for ends the handshake; no request is sent.
    HttpResponse untrusted = fetch(get(server.url("/")));
    EXPECT_FALSE(untrusted.succeeded);
    EXPECT_EQ(untrusted.statusCode, 0);
    EXPECT_NE(untrusted.error.find("certificate"), std::string::npos) << untrusted.error;
    EXPECT_EQ(server.requests(), 0);

    ASSERT_TRUE(server.writeCertificate(dir.file("server.pem")));
    HttpClient::instance().setTrustedCertificates(dir.file("server.pem"));
    HttpResponse trusted = fetch(get(server.url("/")));
    EXPECT_TRUE(trusted.succeeded) << trusted.error;
    EXPECT_EQ(body(trusted), "secret");
    EXPECT_EQ(server.requests(), 1);

    // A trusted certificate for another address is refused as well.
    ASSERT_TRUE(otherName.writeCertificate(dir.file("other.pem")));
    HttpClient::instance().setTrustedCertificates(dir.file("other.pem"));
    HttpResponse wrongName = fetch(get(otherName.url("/")));
    EXPECT_FALSE(wrongName.succeeded);
    EXPECT_TRUE(wrongName.body.empty());
    EXPECT_EQ(otherName.requests(), 0);
}

struct UrlCase {
    const char* url;
    bool allowed;
};
constexpr UrlCase kUrls[] = {
    {"http://127.0.0.1:8080/x?y=1", true},
    {"HTTPS://127.0.0.1/", true},
    {"https://api.example.com/ad/top/banner.php?os=Android", true},
    {"https://API.Example.COM/", true},
    {"https://evil.example/?next=api.example.com", false},
    {"https://api.example.com.evil.example/", false},
    {"https://evil.example#api.example.com", false},
    {"https://api.example.com@evil.example/", false},
    {"ftp://api.example.com/", false},
    {"javascript:alert(1)", false},
    {"api.example.com/path", false},
    {"", false},
};

TEST(AllowedHosts, OnlyConfiguredHostsOverHttpOrHttpsAreAllowed) {
    engine::setAllowedHosts({"127.0.0.1", "Api.Example.com"});
    for (const auto& c : kUrls) {
        std::string why;
        EXPECT_EQ(engine::isUrlAllowed(c.url, &why), c.allowed) << c.url;
        EXPECT_EQ(why.empty(), c.allowed) << c.url;
    }
    engine::setAllowedHosts({});
    EXPECT_FALSE(engine::isUrlAllowed("https://api.example.com/"));
}

}  // namespace

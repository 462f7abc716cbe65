// The device services: reminders, consent, haptics, the connectivity probe, the log-in record
// and the addresses of the maker's web service.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdsManager.h"
#include "core/BuildSettings.h"
#include "core/SavedKeys.h"
#include "engine/base/Base64.h"
#include "engine/base/MainThread.h"
#include "engine/net/AllowedHosts.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataManager.h"
#include "platform/ConsentManager.h"
#include "platform/HapticManager.h"
#include "platform/LocaleManager.h"
#include "platform/NetworkManager.h"
#include "platform/NotificationManager.h"
#include "platform/WebService.h"
#include "platform/ZEROV.h"
#include "support/GameFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/LoopbackTlsServer.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using testsupport::CannedResponse;
using testsupport::ReceivedRequest;

// The shared store is looked up on every call rather than kept in a variable, so a case that
// restarts the game in between does not go on using a reference taken earlier.
engine::SettingsStore& store() { return engine::SettingsStore::shared(); }

// Drains the main-thread queue until `done` holds or five seconds pass.
bool waitUntil(const std::function<bool()>& done) {
    // The steady clock is used because a change of the system time cannot move it, so the limit
    // really is five seconds.
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < end) {
        // The test runs on the main thread itself, so work posted to the queue gets its turn only
        // when it is drained here. The condition is checked after each drain, and a result that is
        // already there returns without sleeping.
        engine::drainMainThreadQueue();
        if (done()) return true;
        std::this_thread::sleep_for(2ms);
    }
    // One last look after the limit, without another drain. A caller that gets false knows that
    // the condition still did not hold at the very end.
    return done();
}

// A form body back to its fields ("a=1&b=%26" → a: "1", b: "&").
std::map<std::string, std::string> decodeForm(const std::string& body) {
    // Undoes form encoding for one name or one value. It must run after the body is split at '&'
    // and '=', because a decoded text may contain those characters itself.
    auto decode = [](const std::string& text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            // Two more characters must follow the percent sign. For "%26" the length is 3 and 0 +
            // 2 < 3 holds, so it becomes '&'; a cut-off "%2" is copied as it stands. Digits that
            // are not hexadecimal at all make std::stoi throw, which fails the test.
            if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                // Skips the two digits; the loop's own increment then moves past the last of them.
                i += 2;
            } else {
                // A bare plus means a space in a form body, so a real plus has to arrive as "%2B".
                // The model name used further down ends in one to cover this.
                out += text[i] == '+' ? ' ' : text[i];
            }
        }
        return out;
    };
    std::map<std::string, std::string> fields;
    size_t start = 0;
    // An empty body gives an empty map, and a trailing '&' adds no field: after "a=1&" start is 4,
    // the length of the body, and the loop ends.
    while (start < body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        const size_t eq = pair.find('=');
        // A part without '=' becomes a field with an empty value, since substr(0, npos) takes the
        // whole part as the name. When a name occurs twice the later value replaces the earlier
        // one, so a comparison of maps does not notice duplicates.
        fields[decode(pair.substr(0, eq))] = eq == std::string::npos ? "" : decode(pair.substr(eq + 1));
        start = end + 1;
    }
    return fields;
}

// Adds to the game fixture the clean-up of what these cases change for the whole process: the
// build settings, the HTTP client and the list of allowed hosts.
class DeviceServicesTest : public GameFixture {
protected:
    // Cases load settings from a text, start requests and allow the loopback host. Each of these
    // would outlive the case and reach the next one, so they are put back before the base fixture
    // takes the game down.
    void TearDown() override {
        BuildSettings::reload();
        engine::HttpClient::shutdown();
        engine::setAllowedHosts({});
        GameFixture::TearDown();
    }
};

// --- Consent ------------------------------------------------------------------------------------------

TEST_F(DeviceServicesTest, ConsentAtLaunchFollowsTheRegionAndAnyStoredAnswer) {
    // One launch: the country and build the device reports, the answer stored beforehand and what
    // must follow. An empty `stored` means that the key does not exist, which is different from a
    // stored 0, a refusal.
    struct Case {
        const char* name;
        const char* country;
        bool china;
        std::optional<int> stored;
        int saved;  // "KEY_USER_CONSENT" afterwards
        bool told;  // what the device side is told
    };
    const Case kCases[] = {
        {"never answered in a privacy region", "DE", false, std::nullopt, 0, false},
        {"never answered elsewhere", "JP", false, std::nullopt, 1, true},
        {"a code in lower case is compared as it is", "de", false, std::nullopt, 1, true},
        {"a refusal stands in any country", "JP", false, 0, 0, false},
        {"an answer given stands in a privacy region", "FR", false, 1, 1, true},
        {"the Chinese-market build has no privacy region", "FR", true, std::nullopt, 1, true},
        {"no country at all", "", false, std::nullopt, 1, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        restartGame();
        // The key is deleted first so that the answer saved by the row before cannot decide this
        // one.
        store().deleteKey(KEY_USER_CONSENT);
        if (c.stored) store().setInt(KEY_USER_CONSENT, *c.stored);
        bridge->countryCode = c.country;
        bridge->chinaRelease = c.china;
        // Whatever the restart or the former row recorded is dropped. The exact list and the
        // position 0 expected below then speak of checkConsentAtLaunch alone.
        bridge->consentTold.clear();
        bridge->consentDialogs.clear();
        clearCalls();
        ConsentManager::getInstance()->checkConsentAtLaunch();
        // The default 99 is neither of the two valid answers, so a key that was not written fails
        // the comparison instead of passing for a refusal.
        EXPECT_EQ(store().getInt(KEY_USER_CONSENT, 99), c.saved);
        // Comparing with a list of one element also checks that the device side is told exactly
        // once, not just that it hears the right value.
        EXPECT_EQ(bridge->consentTold, std::vector<bool>{c.told});
        EXPECT_EQ(ConsentManager::getInstance()->getUserConsent(), c.told);
        EXPECT_EQ(indexOf("CommonFunction::initUserConsent"), 0) << "the device side is set up first";
        EXPECT_TRUE(bridge->consentDialogs.empty()) << "the start-up never opens the dialog";
    }
}

TEST_F(DeviceServicesTest, ConsentIsAskedForOnlyInAPrivacyRegionBeforeAnAnswer) {
    // "US" counts as a privacy region here just as "DE" and "FR" do in the launch table.
    bridge->countryCode = "US";
    auto* consent = ConsentManager::getInstance();
    EXPECT_TRUE(consent->isPrivacyRegion());
    EXPECT_TRUE(consent->requestUserConsent());
    EXPECT_TRUE(bridge->consentTold.empty()) << "nothing is handed over before the player is asked";
    EXPECT_FALSE(store().hasKey(KEY_USER_CONSENT));
    EXPECT_TRUE(consent->getUserConsent()) << "never answered counts as consent";
    consent->setUserConsent(true);
    // Once an answer is stored the request returns false and tells the device nothing more; the
    // single entry in consentTold below comes from setUserConsent.
    EXPECT_FALSE(consent->requestUserConsent());
    EXPECT_EQ(bridge->consentTold, std::vector<bool>{true});
    EXPECT_TRUE(consent->getAppTracking());
    EXPECT_TRUE(consent->grantAppTrackingPermission());
}

TEST_F(DeviceServicesTest, TheConsentDialogShowsTheNoticeAndItsThreeParagraphs) {
    ConsentManager::getInstance()->showUserConsentDialog();
    ASSERT_EQ(bridge->consentDialogs.size(), 1u);
    auto* locale = LocaleManager::getInstance();
    // The dialog gets four texts in a fixed order: title, body, yes and no. The body is one
    // string, its three paragraphs joined by line breaks.
    EXPECT_EQ(
        bridge->consentDialogs[0],
        (std::vector<std::string>{locale->getString("TEXT_NOTICE"),
                                  locale->getString("TEXT_CONSENT_WHY") + "\n" + locale->getString("TEXT_CONSENT_ASK") +
                                      "\n" + locale->getString("TEXT_CONSENT_DESC"),
                                  locale->getString("TEXT_CONSENT_YES"), locale->getString("TEXT_CONSENT_NO")}));
    // A look-up that finds nothing returns its key, so with the text absent both sides of the
    // comparison above would be "TEXT_NOTICE" and still agree. This line rules that out for the
    // title.
    EXPECT_NE(bridge->consentDialogs[0][0], "TEXT_NOTICE") << "the texts exist in the language files";
}

// --- Reminders ----------------------------------------------------------------------------------------

TEST_F(DeviceServicesTest, RemindersOffScheduleNothingButStillCancel) {
    // The switch is stored before the manager is asked for anything, so the reminders are already
    // off when the first one is scheduled.
    store().setBool(KEY_NOTIF, false);
    auto* reminders = NotificationManager::getInstance();
    reminders->scheduleNotification("t", "DAY_1", 1440, 0, false, 0);
    EXPECT_TRUE(bridge->scheduled.empty());
    reminders->cancelAllNotifications();
    reminders->cancelNotification("DAY_1");
    // indexOf gives the position of a recorded call and -1 when there is none. Cancelling must
    // reach the device even while the switch is off, or reminders scheduled earlier would still
    // appear.
    EXPECT_NE(indexOf("CommonFunction::cancelAllNotifications"), -1);
    EXPECT_NE(indexOf("CommonFunction::cancelNotification(DAY_1)"), -1);
    EXPECT_EQ(reminders->getScheduledNotifications(), "NotificationManager: Notifications is OFF or no permission.");
    EXPECT_FALSE(reminders->getNotification());
}

TEST_F(DeviceServicesTest, TheReminderSwitchFollowsTheDevicesPermissionAndIsSaved) {
    auto* reminders = NotificationManager::getInstance();
    EXPECT_TRUE(reminders->getNotification()) << "on by default";

    bridge->notificationPermission = false;  // the player took the permission away
    // Reading the switch has an effect here: with the permission gone getNotification answers
    // false and also leaves KEY_NOTIF stored as false.
    EXPECT_FALSE(reminders->getNotification());
    // The default is the opposite of the expected value, so an absent key would fail the check.
    // The other reads of stored switches in these cases do the same.
    EXPECT_FALSE(store().getBool(KEY_NOTIF, true));
    EXPECT_FALSE(reminders->setNotification(true)) << "the device does not register them";

    bridge->notificationPermission = true;
    EXPECT_TRUE(reminders->setNotification(true));
    EXPECT_TRUE(store().getBool(KEY_NOTIF, false));
    reminders->scheduleNotification("t", "DAY_1", 1440, 0, false, 0);
    // The same reminder that was dropped in the case above is accepted here, because both the
    // switch and the permission are on.
    EXPECT_EQ(bridge->scheduled.size(), 1u);

    clearCalls();
    EXPECT_FALSE(reminders->setNotification(false));
    // The full list fixes the order as well: the device stops registering reminders first and then
    // loses those already scheduled.
    EXPECT_EQ(calls(), (std::vector<std::string>{"CommonFunction::unregisterNotification",
                                                 "CommonFunction::cancelAllNotifications"}));
    EXPECT_FALSE(store().getBool(KEY_NOTIF, true));
    // A new manager has only the store to go by. The permission is still granted at this point, so
    // the false below comes from the saved switch.
    NotificationManager::resetInstance();
    EXPECT_FALSE(NotificationManager::getInstance()->getNotification()) << "read back at the next start";
}

// --- Haptics ------------------------------------------------------------------------------------------

TEST_F(DeviceServicesTest, HapticsArePreparedAndGivenOnlyWhileOnAndReleasedAlways) {
    // The same sequence runs with haptics on and off, each kind being prepared before it is given,
    // so a difference between the two recorded lists comes from the switch alone.
    auto run = [] {
        auto* haptics = HapticManager::getInstance();
        haptics->createFeedbackImpact(HapticManager::FeedbackImpactStyle::Heavy);
        haptics->generateFeedbackImpact();
        haptics->createFeedbackNotification();
        haptics->generateFeedbackNotification(HapticManager::FeedbackNotificationType::Warning);
        haptics->createFeedbackSelection();
        haptics->generateFeedbackSelection();
        haptics->destroyAllFeedback();
    };
    // Releasing is expected in both runs. Feedback prepared while haptics were on would otherwise
    // stay on the device side after they are switched off.
    const std::vector<std::string> released = {"CommonFunction::destroyHapticFeedbackImpact",
                                               "CommonFunction::destroyHapticFeedbackNotification",
                                               "CommonFunction::destroyHapticFeedbackSelection"};
    run();
    // The styles reach the device as numbers: Heavy as 2 and Warning as 1. The initialisation
    // stands once at the head of this list and is not expected in the second run.
    std::vector<std::string> on = {"CommonFunction::initHapticFeedback",
                                   "CommonFunction::createHapticFeedbackImpact(2)",
                                   "CommonFunction::generateHapticFeedbackImpact",
                                   "CommonFunction::createHapticFeedbackNotification",
                                   "CommonFunction::generateHapticFeedbackNotification(1)",
                                   "CommonFunction::createHapticFeedbackSelection",
                                   "CommonFunction::generateHapticFeedbackSelection"};
    on.insert(on.end(), released.begin(), released.end());
    EXPECT_EQ(calls(), on);

    HapticManager::getInstance()->setHaptic(false);
    EXPECT_FALSE(store().getBool(KEY_HAPTIC, true));
    // Clears what was recorded up to the switch, so that the second list starts with the second
    // run.
    clearCalls();
    run();
    EXPECT_EQ(calls(), released);
}

// --- Connectivity probe -------------------------------------------------------------------------------

TEST_F(DeviceServicesTest, TheProbeTellsTheListenerSetWhenItsAnswerArrives) {
    // Each entry holds the outcome together with the address, so the comparison below also proves
    // that an answer was reported for the address it belongs to.
    struct Listener : NetworkConnectionListener {
        std::vector<std::string> heard;
        void onNetworkConnectionSuccess(const std::string& a) override { heard.push_back("ok " + a); }
        void onNetworkConnectionFailed(const std::string& a) override { heard.push_back("failed " + a); }
    } listener;
    // The path alone picks the answer: "/down" gets a 503, anything else a 200.
    testsupport::LoopbackHttpServer server([](const ReceivedRequest& r) {
        return r.path == "/down" ? CannedResponse{503, "", {}, 0ms} : CannedResponse{200, "up", {}, 0ms};
    });
    // Only the loopback host is allowed, which makes the third address fail without any server
    // being asked.
    engine::setAllowedHosts({"127.0.0.1"});
    auto* probe = NetworkManager::getInstance();
    probe->setListener(&listener);
    // A failed answer, and no answer at all (a host the game may not contact).
    const std::string addresses[] = {server.url("/up"), server.url("/down"), "http://elsewhere.example/"};
    // The three probes are started without waiting in between, so their outcomes may come in any
    // order. That is why both lists are sorted before they are compared.
    for (const auto& address : addresses) probe->checkConnection(address);
    ASSERT_TRUE(waitUntil([&] { return listener.heard.size() == 3; }));
    std::vector<std::string> want = {"ok " + addresses[0], "failed " + addresses[1], "failed " + addresses[2]};
    std::sort(listener.heard.begin(), listener.heard.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(listener.heard, want);

    probe->checkConnection(server.url("/up"));
    // Nothing drains the queue between these two calls, so the outcome cannot have been delivered
    // yet. The probe was given the address of a local object, which it must also have let go of
    // before this function returns.
    probe->setListener(nullptr);  // the listener goes before the answer comes
    // First the request itself has to end; only then does draining the queue prove anything about
    // the listener.
    ASSERT_TRUE(waitUntil([] { return engine::HttpClient::instance().pendingCount() == 0; }));
    // The answer may post its outcome as a further task, which a single drain might not reach.
    // Four rounds leave room beyond the two steps needed.
    for (int i = 0; i < 4; ++i) engine::drainMainThreadQueue();  // the answer, then the posted outcome
    // The server saw "/up", "/down" and "/up" again, so the last probe was really answered, while
    // the listener still has just the three entries of the first round.
    EXPECT_EQ(server.receivedCount(), 3u);
    EXPECT_EQ(listener.heard.size(), 3u);
}

// --- The web service's addresses ----------------------------------------------------------------------

TEST_F(DeviceServicesTest, AddressesOfTheWebServiceComeFromItsHostSetting) {
    struct Case {
        const char* host;
        const char* base;
    };
    const Case kCases[] = {
        {"", ""},
        {"api.example.com", "https://api.example.com"},
        {"127.0.0.1:8443", "https://127.0.0.1:8443"},
        {"evil.example/x?", ""},          // a path or query is not a host
        {"user@evil.example", ""},        // nor is a user part
        {"https://api.example.com", ""},  // nor a whole address
        {"api.example.com:", ""},
        {"api.example.com:99999x", ""},
    };
    for (const auto& c : kCases) {
        // The host is pasted into the JSON text without escaping, so a row must not contain a
        // quotation mark or a backslash.
        BuildSettings::loadFromText(std::string(R"({"storeCipherKey":"k","webServiceHost":")") + c.host + "\"}");
        EXPECT_EQ(WebService::baseUrl(), c.base) << c.host;
        // The first character of an empty string is the terminator, so this reads: configured
        // exactly when a base address is expected.
        EXPECT_EQ(WebService::isConfigured(), *c.base != '\0') << c.host;
    }
    BuildSettings::loadFromText(R"({"storeCipherKey":"k","webServiceHost":"api.example.com",
                                    "adImageHosts":" img.example.com ,cdn.example.net:443, bad/host,,"})");
    // Names and values are joined in the order given and the values are percent-encoded: "a&b=c d"
    // becomes "a%26b%3Dc%20d". The space turns into "%20" and not into a plus.
    EXPECT_EQ(WebService::url("/ad/top/banner.php", {{"pn", "a&b=c d"}, {"l", "ja"}}),
              "https://api.example.com/ad/top/banner.php?pn=a%26b%3Dc%20d&l=ja");
    WebService::allowConfiguredHosts();
    // The service host comes first, then the picture hosts in their order. Spaces around an entry
    // are cut, the port of "cdn.example.net:443" is dropped, and "bad/host" and the empty entries
    // are left out.
    EXPECT_EQ(engine::allowedHosts(),
              (std::vector<std::string>{"api.example.com", "img.example.com", "cdn.example.net"}));
    EXPECT_TRUE(engine::isUrlAllowed("https://img.example.com/a.png"));
    // Only the host of an address counts; an allowed name inside the query does not open the way
    // to another host.
    EXPECT_FALSE(engine::isUrlAllowed("https://other.example/?x=api.example.com"));
}

// --- The log-in record --------------------------------------------------------------------------------

class LogInRecordTest : public DeviceServicesTest {
protected:
    // The version and the model contain a space, '&', '=' and '+', the characters that would break
    // a form body if they were sent unencoded.
    void SetUp() override {
        DeviceServicesTest::SetUp();
        bridge->packageName = "com.tallowbrook.quenmoor";
        bridge->packageVersion = "2.1 & more";
        bridge->osVersion = "14";
        bridge->modelName = "Pixel=8 +";
        bridge->adid = "38400000-8cf0-11bd-b23e-10b96e40000d";
    }
    // Points the web service at `server`, trusted for this test.
    void useServer(const testsupport::LoopbackTlsServer& server) {
        // A failed ASSERT leaves only this helper, not the test that called it. The steps build on
        // each other: the client needs the certificate file, and the host list is taken from the
        // settings loaded just before.
        ASSERT_TRUE(server.writeCertificate(dir.file("server.pem")));
        engine::HttpClient::instance().setTrustedCertificates(dir.file("server.pem"));
        // The port is known only once the server runs, so the settings text is put together here.
        // The two raw strings are adjacent and join into one before the port is added.
        BuildSettings::loadFromText(R"({"storeCipherKey":"k","webServiceUser":"qmusr","webServicePassword":"p@ss:wd8",)"
                                    R"("webServiceHost":"127.0.0.1:)" +
                                    std::to_string(server.port()) + "\"}");
        WebService::allowConfiguredHosts();
    }
    // Sends the record and waits for its answer.
    void logIn() {
        auto* record = ZEROV::getInstance();
        record->logIn();
        // The answer is taken while waitUntil drains the queue, not inside logIn, so the record
        // must still be busy at this point.
        EXPECT_TRUE(record->isBusy());
        ASSERT_TRUE(waitUntil([&] { return !record->isBusy(); }));
    }
    // Holds the certificate file. As a member it is destroyed after TearDown, when the HTTP client
    // has already been shut down.
    testsupport::TempDir dir;
};

TEST_F(LogInRecordTest, TheRecordCarriesTheDeviceFactsAsFormFields) {
    std::string answer = R"({"USERID":123})";
    testsupport::LoopbackTlsServer server("127.0.0.1", [&](const ReceivedRequest&) {
        return CannedResponse{200, answer, {}, 0ms};
    });
    useServer(server);
    logIn();
    // An ASSERT, because the next line takes the first element and must not do so on an empty
    // list.
    ASSERT_EQ(server.received().size(), 1u);
    const ReceivedRequest first = server.received()[0];
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.path, "/zerov/post/post_android.php");
    // Basic authentication encodes "user:password" and splits at the first colon, so the password
    // may contain one itself: here the user is "qmusr" and the password "p@ss:wd8".
    EXPECT_TRUE(first.hasHeader("Authorization: Basic " + engine::base64Encode("qmusr:p@ss:wd8")));
    // There is no "id" among the expected fields, since nothing has been stored yet on the first
    // run.
    const std::map<std::string, std::string> fields = {{"pn", "com.tallowbrook.quenmoor"},
                                                       {"pv", "2.1 & more"},
                                                       {"ov", "14"},
                                                       {"lang", "en"},
                                                       {"model", "Pixel=8 +"},
                                                       {"json", "1"},
                                                       {"fa", "38400000-8cf0-11bd-b23e-10b96e40000d"}};
    EXPECT_EQ(decodeForm(first.body), fields) << first.body;
    // The map above sorts its fields and so says nothing about their order; this checks that the
    // body itself starts with "pn=".
    EXPECT_EQ(first.body.rfind("pn=", 0), 0u) << "the fields keep their order";
    // The id arrives as a JSON number and is kept as text.
    EXPECT_EQ(store().getString(DEVICE_ID_KEY, ""), "123");

    // The next run sends the id it was given.
    ZEROV::resetInstance();
    logIn();
    ASSERT_EQ(server.received().size(), 2u);
    auto withId = fields;
    withId["id"] = "123";
    EXPECT_EQ(decodeForm(server.received()[1].body), withId);
    EXPECT_NE(server.received()[1].body.find("&id=123"), std::string::npos);
}

TEST_F(LogInRecordTest, AnIdOfZeroOrBelowIsNotSent) {
    // The failing answer keeps the server from handing out an id, so what each row stored is still
    // there when the request is built.
    testsupport::LoopbackTlsServer server("127.0.0.1", [](const ReceivedRequest&) {
        return CannedResponse{500, "", {}, 0ms};
    });
    useServer(server);
    for (const char* stored : {"0", "-1", "-7", "junk"}) {
        store().setString(DEVICE_ID_KEY, stored);
        // A new instance for each row, so that nothing held from the previous id can play a part.
        ZEROV::resetInstance();
        logIn();
        EXPECT_EQ(decodeForm(server.received().back().body).count("id"), 0u) << stored;
    }
}

TEST_F(LogInRecordTest, TheAnswerIsTakenOnlyWhenItIsUsable) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        std::string id;  // "device_id" afterwards ("" : absent)
        bool dialogAds;
        bool done;
    };
    // DIALOGAD turns dialog ads on when it is 0 or false, and leaving it out gives none. An
    // unusable id does not spoil the rest of the answer: the row with the id as text still gets
    // its ads and counts as done. The wide id is 2 to the power of 40.
    const Case kCases[] = {
        {"an id and dialog ads", 200, R"({"USERID": 123, "DIALOGAD": 0})", "123", true, true},
        {"an id wider than 32 bits is kept whole", 200, R"({"USERID": 1099511627776})", "1099511627776", false, true},
        {"an id as text is ignored", 200, R"({"USERID": "123", "DIALOGAD": false})", "", true, true},
        {"a fractional id is ignored", 200, R"({"USERID": 12.5})", "", false, true},
        {"a server error changes nothing", 500, R"({"USERID": 9, "DIALOGAD": 1})", "", false, false},
        {"not JSON changes nothing", 200, "<html>busy</html>", "", false, false},
        {"a JSON array changes nothing", 200, "[1,2]", "", false, false},
        {"text after the object", 200, R"({"USERID": 9} trailing)", "", false, false},
        {"an empty object", 200, "{}", "", false, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        restartGame();
        store().deleteKey(DEVICE_ID_KEY);
        // Every row has its own server, so useServer has to run again for its port and
        // certificate.
        testsupport::LoopbackTlsServer server("127.0.0.1", [&](const ReceivedRequest&) {
            return CannedResponse{c.status, c.body, {}, 0ms};
        });
        useServer(server);
        logIn();
        EXPECT_EQ(store().getString(DEVICE_ID_KEY, ""), c.id);
        EXPECT_EQ(AdsManager::getInstance()->hasDialogAds(), c.dialogAds);
        EXPECT_EQ(ZEROV::getInstance()->isDone(), c.done);
        // A failed record may be sent again in the same run; once an answer was taken, later
        // records are sent but their answers are ignored.
        ZEROV::getInstance()->logIn();
        ASSERT_TRUE(waitUntil([&] { return !ZEROV::getInstance()->isBusy(); }));
        // Two requests in every row: the second is sent whether or not the first answer was taken,
        // and the stored id must come out the same.
        EXPECT_EQ(server.received().size(), 2u);
        EXPECT_EQ(store().getString(DEVICE_ID_KEY, ""), c.id);
        // The client is shut down while this row's server still exists, so no connection is left
        // over for the next row, which sets up the client afresh.
        engine::HttpClient::shutdown();
    }
}

TEST_F(LogInRecordTest, WithoutAHostNothingIsSentAndNothingWaits) {
    testsupport::LoopbackTlsServer server;
    // useServer is not called, so the service has no host. The record must then not become busy,
    // because no answer would ever come to end that state.
    ZEROV::getInstance()->logIn();
    EXPECT_FALSE(ZEROV::getInstance()->isBusy());
    EXPECT_EQ(engine::HttpClient::instance().pendingCount(), 0u);
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(LogInRecordTest, AnOlderNativeIdMovesIntoTheDataStore) {
    // A stored id that the data store reads as damaged (-1) is taken as the older versions'
    // native int; -1 is moved over as it is, and never sent.
    testsupport::LoopbackTlsServer server("127.0.0.1", [](const ReceivedRequest&) {
        return CannedResponse{500, "", {}, 0ms};
    });
    useServer(server);
    // Written as an int under a key that otherwise holds text. The server answers 500, so the text
    // "-1" found afterwards can only come from the move and not from an answer.
    store().setInt(DEVICE_ID_KEY, -1);
    logIn();
    EXPECT_EQ(decodeForm(server.received().back().body).count("id"), 0u);
    EXPECT_EQ(store().getString(DEVICE_ID_KEY, ""), "-1");
}

}  // namespace

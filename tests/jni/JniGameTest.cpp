// The game over the real Java side: its events acted on on the main thread, the game-services
// plug-in's requests and answers with their numbers, a cloud save and load through Java, and
// the game itself run headless for two minutes of game time with a trip to the background.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "JniTestSupport.h"
#include "app/Host.h"
#include "core/BuildSettings.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/SocialShareListener.h"
#include "engine/base/MainThread.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataEncryptor.h"
#include "persistence/DataManager.h"
#include "platform/PluginKit.h"
#include "platform/android/jni/JniCommonFunction.h"
#include "platform/android/jni/JniGameServices.h"
#include "scenes/GameScene.h"
#include "support/GameFixture.h"

namespace {

// Counts each share result before handing it to forwardTo, so a test can watch an event while the
// real listener still acts on it. With forwardTo null it only counts.
struct RecordingShareListener : SocialShareListener {
    int successes = 0, failures = 0;
    SocialShareListener* forwardTo = nullptr;
    void onSocialShareSuccess() override {
        ++successes;
        if (forwardTo) forwardTo->onSocialShareSuccess();
    }
    void onSocialShareFailed() override {
        ++failures;
        if (forwardTo) forwardTo->onSocialShareFailed();
    }
};

// Keeps the answers in the order they came, so an answer too many shows up as an extra entry and
// not as an overwritten flag.
struct RecordingStorageListener : DataStorageListener {
    std::vector<std::pair<bool, std::string>> loaded, saved;
    void onDataLoaded(bool ok, std::string m) override { loaded.emplace_back(ok, m); }
    void onDataSaved(bool ok, std::string m) override { saved.emplace_back(ok, m); }
};

// The device's calls, one an entry.
std::vector<std::string> lines(const std::string& calls) {
    std::vector<std::string> out;
    std::istringstream in(calls);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Whether `calls` holds a call beginning with each of `heads`, in this order.
testing::AssertionResult inOrder(const std::vector<std::string>& calls, const std::vector<std::string>& heads) {
    // The search never goes back: each head is looked for after the previous match, so other calls
    // may lie between two heads but none may be swapped.
    auto it = calls.begin();
    for (const auto& head : heads) {
        // rfind with position 0 can match only at the start, which makes it a prefix test; heads
        // may therefore stop before arguments that vary.
        it = std::find_if(it, calls.end(), [&](const std::string& c) { return c.rfind(head, 0) == 0; });
        if (it == calls.end()) {
            std::string all;
            for (const auto& c : calls) all += "\n  " + c.substr(0, 160);
            return testing::AssertionFailure() << "missing or out of order: " << head << "\ncalls:" << all;
        }
        // Steps past the match, so one call cannot satisfy two equal heads in a row.
        ++it;
    }
    return testing::AssertionSuccess();
}

// The request number of the last call that begins with `head` ("saveRawData(" → its first
// argument); -1 when there is none.
int requestOf(const std::vector<std::string>& calls, const std::string& head) {
    // Walks from the newest call backwards. For head "saveRawData(" and the call
    // saveRawData(8,"CloudDataJsonString",...), stoi reads the 8 and stops at the comma, so the
    // head must end right before the number.
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->rfind(head, 0) == 0) return std::stoi(it->substr(head.size()));
    return -1;
}

// Runs the game fixture with the JNI implementations in place of its fake bridge, so calls go to
// the scripted Java device and its events come back through the native methods.
class JniGameTest : public GameFixture {
protected:
    void SetUp() override {
        // The base comes first, because the installs below replace what it has set up.
        GameFixture::SetUp();
        jnitest::env();
        jnitest::device::install();
        CommonFunction::install(std::make_unique<JniCommonFunction>());
        bridge = nullptr;  // the fake is gone: the Java side answers now
        auto plugin = std::make_unique<JniGameServices>();
        // The raw pointer is taken before the move, after which the installed plug-in is owned
        // elsewhere; services never frees it.
        services = plugin.get();
        GameServicesPlugin::install(std::move(plugin));
    }
    void TearDown() override {
        // The base is torn down while the device is still installed, so a call made on the way out
        // still has a Java side to reach.
        GameFixture::TearDown();
        jnitest::device::uninstall();
    }
    // Runs what the main thread has queued, and what those tasks queue in turn.
    static void drain() {
        // A fixed number of rounds lets follow-up tasks run without looping forever on a task that
        // queues itself again.
        for (int i = 0; i < 4; ++i) engine::drainMainThreadQueue();
    }
    JniGameServices* services = nullptr;
};

TEST_F(JniGameTest, ShareAndSocialMediaEventsFromAJavaThreadAreActedOnOnTheMainThread) {
    Game* game = Game::getInstance();
    CommonFunction::getInstance()->setCommonCallback(&Game::onCommonCallback);
    RecordingShareListener listener;
    game->setSocialShareListener(&listener);

    // fire returns after its Java thread has finished, so the zero checked next is no race: the
    // event has already crossed and is waiting in the queue.
    jnitest::device::fire("sendCommonCallback", "GameShare|1");
    EXPECT_EQ(listener.successes, 0) << "nothing touches the scene on the Java thread";
    drain();
    EXPECT_EQ(listener.successes, 1);
    // Anything but exactly "1" counts as a failed share. "11" is among the values because a test
    // of the first character alone would take it for a success.
    for (const char* value : {"0", "", "11"}) {
        jnitest::device::fire("sendCommonCallback", std::string("GameShare_result|") + value);
        drain();
    }
    EXPECT_EQ(listener.failures, 3);

    jnitest::device::fire("sendCommonCallback", "SocialMedia|0");
    drain();
    EXPECT_EQ(stored(KEY_SOCIAL_MEDIA_PROMOTION_SHOW_COUNT), "");
    // The same event with 1 stores the count 3, where 0 above left the key unset; the check before
    // the drain shows that the write waits for the main thread.
    jnitest::device::fire("sendCommonCallback", "SocialMedia|1");
    EXPECT_EQ(stored(KEY_SOCIAL_MEDIA_PROMOTION_SHOW_COUNT), "") << "saved on the main thread, not the Java one";
    drain();
    EXPECT_EQ(stored(KEY_SOCIAL_MEDIA_PROMOTION_SHOW_COUNT), "3");
    // The listener lives on this test's stack, so the game must let go of it before the test
    // returns.
    game->setSocialShareListener(nullptr);
}

TEST_F(JniGameTest, ThePluginsRequestsAndAnswersCrossWithTheirNumbers) {
    struct Listener : GameServicesListener {
        // The answers are heard without any drain, on the Java thread that delivers them, so the
        // list is locked on both sides.
        std::mutex mutex;
        std::vector<std::string> heard;
        void onSaveGameData(int request, bool ok, const std::string& message) override {
            std::lock_guard lock(mutex);
            heard.push_back("saved #" + std::to_string(request) + " " + (ok ? "ok" : "failed") + " " + message);
        }
        // A null game marks the end of the listing, with error empty when it went well. The size
        // is written out as well, so data cut at a zero byte would be noticed.
        void onLoadGameData(int request, const SavedGame* game, const std::string& error) override {
            std::lock_guard lock(mutex);
            heard.push_back("loaded #" + std::to_string(request) + " " +
                            (game ? game->name + "=" + game->data + " (" + std::to_string(game->data.size()) + ")"
                                  : "end " + error));
        }
    } listener;
    services->configure("{\"gameServices\":\"漢\"}");
    services->init(&listener);
    services->signIn();
    jnitest::device::answerBoolean("isSignedIn", true);
    EXPECT_TRUE(services->isSignedIn());
    services->loadAllSavedGames(7);
    // The length is given because a plain literal would end at the zero byte; the four bytes must
    // reach Java as 7b00ff7d.
    const std::string data("{\0\xff}", 4);  // the bytes as they are, a zero byte and a high byte among them
    services->saveRawData(8, "CloudDataJsonString", reinterpret_cast<const uint8_t*>(data.data()), data.size());
    // The configured text is compared in written notation: the one character 漢, three bytes in
    // UTF-8, arrives in Java as the single unit 6F22.
    EXPECT_EQ(jnitest::device::takeCalls(),
              "configure(\"{\\\"gameServices\\\":\\\"\\u6F22\\\"}\")\ninit()\nsignIn()\nisSignedIn()\n"
              "loadAllSavedGames(7)\nsaveRawData(8,\"CloudDataJsonString\",bytes[7b00ff7d])");

    jnitest::device::fire("sendSaveGameData", "8|true|");
    // The plug-in passes answers on without matching their numbers: 8 is answered twice and 9 was
    // never asked for, yet all are heard. Dropping stale ones is left to the layer above.
    jnitest::device::fire("sendSaveGameData", "8|false|quota \\u6F22");
    // Each UTF-16 unit of the data becomes one byte, so 0000, x and 00FF between the braces make
    // five bytes, not the six that UTF-8 would need.
    jnitest::device::fire("sendLoadGameData", "7|CloudDataJsonString|{\\u0000x\\u00FF}");
    jnitest::device::fire("sendLoadGameEnd", "7|");
    jnitest::device::fire("sendLoadGameEnd", "9|network down");
    std::lock_guard lock(listener.mutex);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{
                                  "saved #8 ok ",
                                  "saved #8 failed quota 漢",
                                  "loaded #7 CloudDataJsonString=" + std::string("{\0x\xff}", 5) + " (5)",
                                  "loaded #7 end ",
                                  "loaded #9 end network down",
                              }));
}

TEST_F(JniGameTest, ACloudCopyIsSavedAndRestoredThroughTheJavaSideAndALateAnswerIsDropped) {
    Game* game = Game::getInstance();
    // The game itself is the plug-in's listener here, so answers take the real path through it to
    // the data manager.
    services->init(game);
    RecordingStorageListener listener;
    auto* data = DataManager::getInstance();
    data->setDataStorageListener(&listener);
    // What the device hands over as the whole store (its own export of the settings).
    auto* cipher = DataEncryptor::getInstance();
    const std::string key = BuildSettings::get("storeCipherKey");
    // The names stay readable and the values are encrypted one by one with the store's key, which
    // the restore needs in order to get 150 back.
    const std::string copy = "{\"KEY_LAST_CLOUD_SAVE_TIME\":\"" + cipher->encrypt("20240413100000", key) +
                             "\",\"HERO_LEVEL_KEY\":\"" + cipher->encrypt("150", key) + "\"}";
    jnitest::device::answerText("getSavedDataJsonString", copy);

    data->saveToCloud();
    drain();
    // takeCalls also empties the device's log, so the search after the second save cannot find
    // this first request again. Without a request the number is -1 and the assertion stops the
    // test.
    const int firstSave = requestOf(lines(jnitest::device::takeCalls()), "saveRawData(");
    ASSERT_GT(firstSave, 0);
    // One second past the limit ends the first save with no answer from Java, and the listener
    // hears of it once.
    clock->advance(DataManager::kCloudTimeoutSeconds + 1);
    drain();
    ASSERT_EQ(listener.saved.size(), 1u) << "timed out";
    data->saveToCloud();
    drain();
    const int secondSave = requestOf(lines(jnitest::device::takeCalls()), "saveRawData(");
    ASSERT_NE(secondSave, firstSave);
    // This answer carries the first save's number while the second is pending. Were the number
    // ignored, it would end the wrong save and a second entry would appear.
    jnitest::device::fire("sendSaveGameData", std::to_string(firstSave) + "|true|");  // late
    drain();
    EXPECT_EQ(listener.saved.size(), 1u) << "the late answer ended the second save";
    jnitest::device::fire("sendSaveGameData", std::to_string(secondSave) + "|true|");
    drain();
    ASSERT_EQ(listener.saved.size(), 2u);
    EXPECT_TRUE(listener.saved[1].first);

    data->loadFromCloud(1);
    drain();
    const int load = requestOf(lines(jnitest::device::takeCalls()), "loadAllSavedGames(");
    // Saves and loads draw on one rising sequence of numbers, so a load's number cannot be
    // mistaken for an earlier save's.
    ASSERT_GT(load, secondSave);
    jnitest::device::fire("sendLoadGameData", std::to_string(load) + "|CloudDataJsonString|" + copy);
    // The copy and the end of the listing are two messages, but the listener hears a single result
    // for the pair.
    jnitest::device::fire("sendLoadGameEnd", std::to_string(load) + "|");
    drain();
    ASSERT_EQ(listener.loaded.size(), 1u);
    EXPECT_TRUE(listener.loaded[0].first);
    EXPECT_EQ(game->heroLevel, 150);
    data->setDataStorageListener(nullptr);
}

// --- The game, headless, over the bridge ---------------------------------------------------------------

TEST_F(JniGameTest, TheGameRunsTwoMinutesOverTheBridgeWithATripToTheBackground) {
    // A device in Germany whose system reports its country in lower case.
    jnitest::device::answerText("getCountryCode", "de");
    jnitest::device::answerLong("getCurrentTime", 1713000000);
    setFrame({450, 800});
    // A player past the opening: the splash leads to the main scene.
    DataManager::getInstance()->saveData(OPENING_FINISHED_KEY, true, true);
    DataManager::getInstance()->saveData(LANG_SELECT_KEY, true, true);
    auto app = createApplication();
    app->initGLContextAttrs();
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    auto* director = engine::Director::getInstance();
    constexpr float kStep = 1.0f / 60;
    auto play = [&](double seconds) {
        // Director and clock move by the same step each frame, so timers counting frame time and
        // timers reading the clock stay together. 4.5 seconds make 270 frames.
        for (long frame = 0; frame < static_cast<long>(seconds * 60); ++frame) {
            director->mainLoop(kStep);
            clock->advance(kStep);
        }
    };

    // Taken before the first frame is played, so the list holds the launch calls alone.
    const std::vector<std::string> launch = lines(jnitest::device::takeCalls());
    EXPECT_TRUE(inOrder(launch, {
                                    "isChinaRelease()",
                                    "configure(\"{",  // the plug-in kit's text, to the game services
                                    "init()",
                                    "initLoadingIndicator()",
                                    "initGameShare()",
                                    "setGameShareInfo(\"Content\",\"https://quenmoor.invalid/share\",\"#Quenmoor\","
                                    "\"share.png\")",
                                    "isTablet()",
                                    "cancelAllNotifications()",
                                    "initUserConsent()",
                                    "getCountryCode()",
                                    "setUserConsent(false)",  // in a privacy region, never asked
                                }));
    // The default 99 tells a stored 0 from a value that was never written.
    EXPECT_EQ(engine::SettingsStore::shared().getInt(KEY_USER_CONSENT, 99), 0);

    play(4.5);  // the splash's three seconds and its fade
    Game* game = Game::getInstance();
    auto* scene = dynamic_cast<GameScene*>(game->getSocialShareListener());
    ASSERT_NE(scene, nullptr) << "the main scene is the registered share listener";
    // Its own answer to a share belongs to the sharing that is still to come; a spy in its
    // place sees the event arrive and hands it on.
    RecordingShareListener spy;
    spy.forwardTo = scene;
    game->setSocialShareListener(&spy);
    play(55.5);
    jnitest::device::fire("sendCommonCallback", "GameShare|1");
    // The event waits in the main thread's queue, and playing a few frames is what delivers it; no
    // explicit drain is needed here.
    play(0.1);
    EXPECT_EQ(spy.successes, 1);
    // The scene goes back in before the spy on the stack is gone.
    game->setSocialShareListener(scene);

    // Throws away the calls made while playing, so the next take shows what going to the
    // background caused.
    jnitest::device::takeCalls();
    app->applicationDidEnterBackground();
    // A frame of zero length runs work that was queued without moving game time.
    director->mainLoop(0);
    const std::vector<std::string> away = lines(jnitest::device::takeCalls());
    std::vector<std::string> reminders;
    for (const auto& call : away)
        if (call.rfind("scheduleNotification(", 0) == 0) reminders.push_back(call);
    ASSERT_EQ(reminders.size(), 2u) << testing::PrintToString(away);
    EXPECT_NE(reminders[0].find(",\"DAILY_2100\","), std::string::npos) << reminders[0];
    // After the identifier come delay in minutes, second, repeat and interval in minutes. The
    // daily reminder repeats each 1440 minutes, one day, and its delay is left unchecked; DAY_1
    // below comes once, after 1440 minutes.
    EXPECT_NE(reminders[0].find(",0,true,1440)"), std::string::npos) << reminders[0];
    EXPECT_NE(reminders[1].find(",\"DAY_1\",1440,0,false,0)"), std::string::npos) << reminders[1];
    EXPECT_EQ(reminders[0].find("\"\","), std::string::npos) << "each reminder has its text";

    clock->advance(3600);
    app->applicationWillEnterForeground();
    EXPECT_TRUE(inOrder(lines(jnitest::device::takeCalls()), {"setAppSession(true)", "cancelAllNotifications()"}));
    play(60);
    // The frames played are 270 + 3330 + 6 + 3600 = 7206, about 120.1 seconds; the bound leaves
    // room for rounding in the summed float steps. The hour away advanced the clock alone.
    EXPECT_GE(director->getTotalTime(), 119.0);
    EXPECT_TRUE(game->battleStarted);
    // The application goes before the fixture's teardown, while the director and the Java device
    // still exist.
    app.reset();
}

}  // namespace

/*
 * Checks the bridge between the game and the device, first as the bare base class, which gives
 * neutral answers, and then as the desktop version. Device events travel through plain function
 * callbacks into the shared `received` object, which SetUp clears before each case. The desktop
 * version keeps reminders in a folder, records the requests made of it and queues its share answer
 * on the main thread, so a case must drain that queue before it looks. A manual clock makes the
 * times exact.
 */
#include "platform/CommonFunction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/MainThread.h"
#include "engine/storage/SettingsStore.h"
#include "platform/DesktopCommonFunction.h"
#include "support/TempDir.h"

namespace {

struct Received {
    std::string key, value;
    // -1 means that no permission event has arrived, so any real code can be told from silence.
    int permissionCode = -1;
    bool granted = false;
    int videoRewards = 0;
} received;

void onCommon(const std::string& key, const std::string& value) {
    received.key = key;
    received.value = value;
}
void onPermission(int code, bool granted) {
    received.permissionCode = code;
    received.granted = granted;
}
// Counted and not just flagged, so a reward delivered twice would show.
void onVideoReward() { ++received.videoRewards; }

class CommonFunctionTest : public testing::Test {
protected:
    void SetUp() override {
        received = {};
        clock = std::make_shared<engine::ManualClock>(1712999999.0);
        engine::Clock::install(clock);
    }
    void TearDown() override {
        // Drained before the bridge is uninstalled, so an answer still queued runs while its
        // bridge exists and does not spill into the next case.
        engine::drainMainThreadQueue();
        CommonFunction::install(nullptr);
        engine::Clock::install(nullptr);
    }
    std::shared_ptr<engine::ManualClock> clock;
};

}  // namespace

TEST_F(CommonFunctionTest, AMissingDeviceSideAnswersNothingAndDoesNothing) {
    CommonFunction missing;
    EXPECT_EQ(missing.getPackageName(), "");
    EXPECT_EQ(missing.getCountryCode(), "");
    EXPECT_EQ(missing.getCurrentTime(), 0);
    EXPECT_EQ(missing.getMemorySize(), 0);
    EXPECT_FALSE(missing.isTablet());
    EXPECT_FALSE(missing.isChinaRelease());
    EXPECT_FALSE(missing.isAdmobVideoReady());
    EXPECT_FALSE(missing.isNotificationScheduled("DAY_1"));
    // The one question answered with yes when there is no device side; the other yes-or-no
    // questions above answer no.
    EXPECT_TRUE(missing.checkAppTrackingPermission());
    missing.scheduleNotification("text", "DAY_1", 1440, 0, false, 0);
    EXPECT_FALSE(missing.isNotificationScheduled("DAY_1"));
}

TEST_F(CommonFunctionTest, EventsReachOnlyTheInstalledCallback) {
    CommonFunction bridge;
    bridge.onCommonCallback("GameShare", "1");  // nothing installed: dropped
    EXPECT_EQ(received.key, "");

    bridge.setCommonCallback(&onCommon);
    bridge.setPermissionCallback(&onPermission);
    CommonFunction::AdsCallbacks video;
    // The other slots stay empty, so the closed event below must be dropped without a crash and
    // without counting as a reward.
    video.reward = &onVideoReward;
    bridge.setAdsVideoCallback(video);
    // The value differs from the dropped event's "1", which shows that the recorded one is this
    // call.
    bridge.onCommonCallback("GameShare", "0");
    bridge.onPermissionUpdated(7, true);
    bridge.onAdsVideoReward();
    bridge.onAdsVideoClosed();  // no callback of that result
    EXPECT_EQ(received.key, "GameShare");
    EXPECT_EQ(received.value, "0");
    EXPECT_EQ(received.permissionCode, 7);
    EXPECT_TRUE(received.granted);
    EXPECT_EQ(received.videoRewards, 1);

    // A null callback unregisters the old one, so the key recorded earlier stays in place.
    bridge.setCommonCallback(nullptr);
    bridge.onCommonCallback("SocialMedia", "1");
    EXPECT_EQ(received.key, "GameShare");
}

TEST_F(CommonFunctionTest, DesktopRemindersOutliveTheProcess) {
    testsupport::TempDir dir;
    {
        // This object is gone before the next one opens the same folder, so whatever the second
        // one knows was read from disk.
        DesktopCommonFunction desktop(dir.path());
        desktop.scheduleNotification("Come back at nine", "DAILY_2100", 1441, 0, true, 1440);
        desktop.scheduleNotification("A day has passed", "DAY_1", 1440, 0, false, 0);
        EXPECT_TRUE(desktop.isNotificationScheduled("DAILY_2100"));
    }
    DesktopCommonFunction restarted(dir.path());
    const auto reminders = restarted.reminders();
    ASSERT_EQ(reminders.size(), 2u);
    const auto& daily = reminders.at("DAILY_2100");
    EXPECT_EQ(daily.text, "Come back at nine");
    // The delay is in minutes and the fire time in epoch seconds: 1712999999 + 1441 * 60 =
    // 1713086459.
    EXPECT_EQ(daily.fireAt, 1712999999 + 1441 * 60);
    EXPECT_TRUE(daily.repeat);
    EXPECT_EQ(daily.repeatIntervalMinutes, 1440);
    EXPECT_FALSE(reminders.at("DAY_1").repeat);

    restarted.cancelAllNotifications();
    // A third object on the folder finds nothing, so the cancel reached the disk and not just the
    // memory of `restarted`.
    EXPECT_TRUE(DesktopCommonFunction(dir.path()).reminders().empty());
}

TEST_F(CommonFunctionTest, DesktopReminderFileThatIsDamagedStartsEmpty) {
    testsupport::TempDir dir;
    // The second entry is complete, yet it is not rescued: one syntax error discards the whole
    // file.
    testsupport::writeFile(dir.file("reminders.json"), "[{\"id\":3},{\"id\":\"DAY_1\",\"text\":\"t\",\"fireAt\":5}, nonsense");
    DesktopCommonFunction desktop(dir.path());
    EXPECT_TRUE(desktop.reminders().empty());
    desktop.scheduleNotification("t", "DAY_1", 1, 0, false, 0);
    // Scheduling writes a readable file over the damaged one.
    EXPECT_EQ(DesktopCommonFunction(dir.path()).reminders().size(), 1u);
}

TEST_F(CommonFunctionTest, DesktopShareIsRecordedAndAnsweredLater) {
    auto owned = std::make_unique<DesktopCommonFunction>(std::string());
    // install() takes the ownership, so this plain pointer is good until TearDown uninstalls the
    // bridge.
    DesktopCommonFunction* desktop = owned.get();
    CommonFunction::install(std::move(owned));
    desktop->setCommonCallback(&onCommon);
    desktop->setGameShareInfo("Content", "https://example.invalid/page", "#Harrowfen", "share.png");
    desktop->showGameShare();
    EXPECT_EQ(received.key, "") << "the answer comes after the call has returned";
    engine::drainMainThreadQueue();
    EXPECT_EQ(received.key, "GameShare");
    EXPECT_EQ(received.value, "1");
    const auto requests = desktop->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, "share");
    // Index 3 is the fourth argument given to setGameShareInfo.
    EXPECT_EQ(requests[0].texts.at(3), "share.png");
}

TEST_F(CommonFunctionTest, DesktopClockKeepsTheLow32Bits) {
    // The braces matter: with round brackets this line would declare a function and not an object.
    DesktopCommonFunction desktop{std::string()};
    EXPECT_EQ(desktop.getCurrentTime(), 1712999999);
    clock->set(4294967296.0 + 5);  // past 2106: the low bits only
    // 4294967296 is 2 to the power of 32, so cutting to 32 bits leaves 5.
    EXPECT_EQ(desktop.getCurrentTime(), 5);
}

TEST_F(CommonFunctionTest, DesktopHandsOverTheWholeStore) {
    engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
    engine::SettingsStore::shared().setString("CURR_COIN_KEY", "12345");
    DesktopCommonFunction desktop{std::string()};
    const std::string json = desktop.getSavedDataJsonString();
    EXPECT_NE(json.find("\"CURR_COIN_KEY\""), std::string::npos);
    EXPECT_NE(json.find("12345"), std::string::npos);
    // The fixture does not look after the shared store, so the case closes the one it installed.
    engine::SettingsStore::closeShared();
}

TEST_F(CommonFunctionTest, DesktopMailDraftOpensAsOneEncodedAddress) {
    DesktopCommonFunction desktop{std::string()};
    // Without an opener the draft is still recorded, which is why two requests but one opened
    // address are expected at the end.
    desktop.showGameShareMail("help@example.invalid", "no opener", "recorded only");
    std::vector<std::string> opened;
    desktop.setSystemOpener([&opened](const std::string& address) { opened.push_back(address); });
    // Unescaped, the & and = would start a further mail field and the # would end the query.
    // Spaces become %20 and the line break %0A, while the recipient's own @ stays as it is.
    desktop.showGameShareMail("help@example.invalid", "Code 12&cc=x@y", "Model: A 1\nOS?#=%");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0],
              "mailto:help@example.invalid?subject=Code%2012%26cc%3Dx%40y&body=Model%3A%20A%201%0AOS%3F%23%3D%25");
    EXPECT_EQ(desktop.requests().size(), 2u);
}

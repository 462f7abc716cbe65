// A scriptable device side for tests: every command it receives is recorded in the call trace
// (CallTrace.h), in order with the stand-in services, and the device facts are whatever the
// test sets.
#pragma once

#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"
#include "platform/CommonFunction.h"

class FakeCommonFunction : public CommonFunction {
public:
    struct Reminder {
        std::string text, identifier;
        int delayMinutes = 0, second = 0;
        bool repeat = false;
        int repeatIntervalMinutes = 0;
    };

    // Scripted facts.
    bool tablet = false;
    bool chinaRelease = false;
    std::string countryCode;
    std::string packageName;
    int currentTime = 0;
    // Whether connecting the device side's events works.
    bool eventsConnect = true;
    // What checkNotificationPermission and registerNotification answer.
    bool notificationPermission = true;
    std::string packageVersion = "1.2.3";
    std::string osVersion = "14";
    std::string modelName = "Pixel Test";

    // What was asked for.
    std::vector<Reminder> scheduled;
    bool appSession = false;

    void setAppSession(bool active) override;
    bool getAppSession() override { return appSession; }
    std::string getCountryCode() override { return countryCode; }
    std::string getPackageName() override { return packageName; }
    int getCurrentTime() override { return currentTime; }
    bool isTablet() override { return tablet; }
    bool isChinaRelease() override { return chinaRelease; }
    // The whole store, as the device side hands it over for a cloud copy.
    std::string getSavedDataJsonString() override { return engine::SettingsStore::shared().exportJson(); }

    void initLoadingIndicator() override;
    void initGameShare() override;
    void setGameShareInfo(const std::string& text, const std::string& link, const std::string& hashtag,
                          const std::string& image) override;
    void scheduleNotification(const std::string& text, const std::string& identifier, int delayMinutes,
                              int second, bool repeat, int repeatIntervalMinutes) override;
    void cancelAllNotifications() override;
    bool checkNotificationPermission() override { return notificationPermission; }
    bool registerNotification() override;
    void unregisterNotification() override;
    std::string getPackageVersion() override { return packageVersion; }
    std::string getOSVersion() override { return osVersion; }
    std::string getModelName() override { return modelName; }
    // Recorded as "CommonFunction::showGameShareMail(<address>)"; the whole mail is kept.
    void showGameShareMail(const std::string& address, const std::string& subject, const std::string& body) override;
    struct Mail {
        std::string address, subject, body;
    };
    std::vector<Mail> mails;

protected:
    bool connectEvents(EventKind kind) override;
};

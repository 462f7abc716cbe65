// A scriptable device side for tests: every command it receives is recorded in the call trace
// (CallTrace.h), in order with the stand-in services, and the device facts are whatever the
// test sets.
#pragma once

#include <map>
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
    std::string packageVersion, osVersion, modelName, adid;
    int currentTime = 0;
    bool notificationPermission = true;  // what checkNotificationPermission and registerNotification answer
    // Whether connecting the device side's events works.
    bool eventsConnect = true;

    // What was asked for.
    std::vector<Reminder> scheduled;
    bool appSession = false;
    std::vector<bool> consentTold;  // every setUserConsent, in order
    std::vector<std::vector<std::string>> consentDialogs;  // title, message, yes, no
    struct Mail {
        std::string address, subject, body;
    };
    std::vector<Mail> mails;  // every showGameShareMail, in order

    void setAppSession(bool active) override;
    bool getAppSession() override { return appSession; }
    std::string getCountryCode() override { return countryCode; }
    std::string getPackageName() override { return packageName; }
    std::string getPackageVersion() override { return packageVersion; }
    std::string getOSVersion() override { return osVersion; }
    std::string getModelName() override { return modelName; }
    std::string getADID() override { return adid; }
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
    void cancelNotification(const std::string& identifier) override;
    bool checkNotificationPermission() override { return notificationPermission; }
    bool registerNotification() override;
    void unregisterNotification() override;
    void grantNotificationPermission() override;
    // Recorded as "CommonFunction::showGameShareMail(<address>)".
    void showGameShareMail(const std::string& address, const std::string& subject, const std::string& body) override;

    void initUserConsent() override;
    void setUserConsent(bool consent) override;
    void showUserConsentDialog(const std::string& title, const std::string& message, const std::string& yesText,
                               const std::string& noText) override;

    void initHapticFeedback() override;
    void createHapticFeedbackImpact(int style) override;
    void generateHapticFeedbackImpact() override;
    void destroyHapticFeedbackImpact() override;
    void createHapticFeedbackNotification() override;
    void generateHapticFeedbackNotification(int type) override;
    void destroyHapticFeedbackNotification() override;
    void createHapticFeedbackSelection() override;
    void generateHapticFeedbackSelection() override;
    void destroyHapticFeedbackSelection() override;

    // --- A scriptable ad network -------------------------------------------------------------
    // Every create, show and readiness question is recorded in the call trace
    // ("CommonFunction::showAnyThinkVideo", "CommonFunction::isAdmobInterstitialReady(id)");
    // the answers to the readiness questions are these, by the operation's name
    // ("isAnyThinkVideoReady", "isNendFullBoardReady", ...), false when absent. A test plays
    // the network's part by calling the ad events (onAdsVideoStarted(), ...), from any thread.
    std::map<std::string, bool> adsReady;
    struct BannerMade {
        std::string network, id;
        int slot = 0;
        BannerGeometry geometry;
        bool flag = false;
    };
    std::vector<BannerMade> bannersMade;
    void setVideoReady(bool ready) { adsReady["isAnyThinkVideoReady"] = ready; }
    void setInterstitialReady(bool ready) { adsReady["isAnyThinkInterstitialReady"] = ready; }

    void initAnyThink(const std::string& appId, const std::string& appKey) override;
    void initAdGeneration() override;
    void createAnyThinkBanner(int slot, const std::string& id, const BannerGeometry& geometry, bool flag) override;
    void createAdGenerationBanner(int slot, const std::string& id, const BannerGeometry& geometry, bool flag) override;
    void showAnyThinkBanner(int slot) override;
    void hideAnyThinkBanner(int slot) override;
    void showAdGenerationBanner(int slot) override;
    void hideAdGenerationBanner(int slot) override;
    void createAnyThinkInterstitial(const std::string& id, bool flag) override;
    void createAnyThinkVideo(const std::string& id) override;
    void showAnyThinkInterstitial(const std::string& id, bool flag) override;
    void showAnyThinkVideo() override;
    bool isAdfurikunInterstitialReady(const std::string& id) override;
    bool isAdmobInterstitialReady(const std::string& id) override;
    bool isNendInterstitialVideoReady(const std::string& spotId) override;
    bool isNendFullBoardReady(const std::string& spotId) override;
    bool isImobileReady(const std::string& spotId) override;
    bool isIronSourceInterstitialReady() override;
    bool isMintegralInterstitialReady() override;
    bool isAnyThinkInterstitialReady(const std::string& id) override;
    bool isAdmobVideoReady() override;
    bool isAdfurikunVideoReady() override;
    bool isFluctVideoReady() override;
    bool isMintegralVideoReady() override;
    bool isIronSourceVideoReady() override;
    bool isAnyThinkVideoReady() override;

protected:
    bool connectEvents(EventKind kind) override;

private:
    bool answer(const std::string& operation, const std::string& id = {});
};

// The desktop's side of CommonFunction: real local answers where the desktop has them, and a
// record of what the game asked for where it has not.
//
//   - device facts: language and country from the host's locale (or --lang), model and OS
//     from the system, memory size, the clock service, a tablet when the window is shaped
//     like one (its long side less than 1.5 times its short side);
//   - the whole settings store as JSON, for the cloud copy;
//   - reminders: kept in "reminders.json" in the save folder, so one scheduled before the game
//     went away is still there at the next start (where the launch cancels it);
//   - share sheet, mail drafts, dialogs, clipboard and analytics events: recorded in memory and
//     appended to "outbox.jsonl" in the save folder; a share reports success through the common
//     callback, as the phone's share sheet does once the player has shared.
//   - ads: AnyThink's and AdGeneration's videos, interstitials and banners are played by a
//     stand-in network on the game's own time (DesktopAdNetwork.h); the other networks are
//     never ready (the base class's answers).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/CommonFunction.h"
#include "platform/DesktopAdNetwork.h"

class DesktopCommonFunction : public CommonFunction {
public:
    // One scheduled reminder.
    struct Reminder {
        std::string text;
        int64_t fireAt = 0;  // seconds since the epoch
        bool repeat = false;
        int repeatIntervalMinutes = 0;
        bool operator==(const Reminder&) const = default;
    };
    // One request that the desktop cannot carry out itself: "share", "mail", "alert",
    // "consentDialog", "clipboard", "event" or "achieveLevelEvent", with its texts in order.
    struct Request {
        std::string kind;
        std::vector<std::string> texts;
    };

    // Opens an address (a mail draft's "mailto:") through the system; the window host installs
    // one, the headless runner and tests do not (then nothing is opened, only recorded).
    using SystemOpener = std::function<void(const std::string& address)>;

    // Files go to the folder of the settings store (when it is kept on disk).
    DesktopCommonFunction();
    // Files go to `saveFolder`; an empty folder keeps everything in memory.
    explicit DesktopCommonFunction(std::string saveFolder);

    void setSystemOpener(SystemOpener opener);

    // What was asked for, oldest first.
    std::vector<Request> requests() const;
    std::map<std::string, Reminder> reminders() const;
    std::string clipboard() const;
    bool isLoadingIndicatorShown() const;
    bool getUserConsentValue() const;

    // --- CommonFunction ------------------------------------------------------------------------
    void setAppSession(bool active) override;
    bool getAppSession() override;
    std::string getPackageName() override;
    std::string getPackageVersion() override;
    std::string getOSVersion() override;
    std::string getModelName() override;
    int getMemorySize() override;
    std::string getCountryCode() override;
    int getCurrentTime() override;
    bool isTablet() override;
    bool isChinaRelease() override;
    std::string getSavedDataJsonString() override;
    void copyToClipboard(const std::string& text) override;

    void initLoadingIndicator() override;
    void showLoadingIndicator(const std::string& message) override;
    void hideLoadingIndicator() override;

    bool checkNotificationPermission() override;
    bool registerNotification() override;
    void unregisterNotification() override;
    void scheduleNotification(const std::string& text, const std::string& identifier,
                              int delayMinutes, int second, bool repeat,
                              int repeatIntervalMinutes) override;
    bool isNotificationScheduled(const std::string& identifier) override;
    std::string getScheduledNotifications() override;
    void cancelNotification(const std::string& identifier) override;
    void cancelAllNotifications() override;

    void setGameShareInfo(const std::string& text, const std::string& link,
                          const std::string& hashtag, const std::string& image) override;
    void showGameShare() override;
    void showGameShareMail(const std::string& address, const std::string& subject,
                           const std::string& body) override;

    void setUserConsent(bool consent) override;
    void showUserConsentDialog(const std::string& title, const std::string& message,
                               const std::string& yesText, const std::string& noText) override;
    void showAlert(const std::string& tag, const std::string& title, const std::string& message,
                   const std::string& okText, const std::string& cancelText,
                   const std::string& url) override;

    void logEvent(const std::string& name) override;
    void logAchieveLevelEvent(const std::string& name) override;

    // --- Ads: the stand-in network (main thread) -------------------------------------------------
    DesktopAdNetwork& adNetwork();
    void initAnyThink(const std::string& appId, const std::string& appKey) override;
    void createAnyThinkBanner(int slot, const std::string& id, const BannerGeometry& geometry, bool flag) override;
    void showAnyThinkBanner(int slot) override;
    void hideAnyThinkBanner(int slot) override;
    void createAnyThinkInterstitial(const std::string& id, bool flag) override;
    bool isAnyThinkInterstitialReady(const std::string& id) override;
    void showAnyThinkInterstitial(const std::string& id, bool flag) override;
    void createAnyThinkVideo(const std::string& id) override;
    bool isAnyThinkVideoReady() override;
    void showAnyThinkVideo() override;
    void initAdGeneration() override;
    void createAdGenerationBanner(int slot, const std::string& id, const BannerGeometry& geometry, bool flag) override;
    void showAdGenerationBanner(int slot) override;
    void hideAdGenerationBanner(int slot) override;

protected:
    bool connectEvents(EventKind kind) override;

private:
    std::string folderLocked();
    void loadRemindersLocked();
    void saveRemindersLocked();
    void recordLocked(std::string kind, std::vector<std::string> texts);

    mutable std::mutex mutex_;
    bool folderKnown_ = false;
    std::string folder_;
    bool remindersLoaded_ = false;
    std::map<std::string, Reminder> reminders_;
    std::vector<Request> requests_;
    std::string clipboard_;
    std::string shareText_, shareLink_, shareHashtag_, shareImage_;
    bool appSession_ = false;
    bool notificationsRegistered_ = true;
    bool loadingIndicatorShown_ = false;
    bool userConsent_ = false;
    SystemOpener opener_;
    std::unique_ptr<DesktopAdNetwork> adNetwork_;
};

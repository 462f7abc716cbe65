// CommonFunction: the game's one doorway to the device side of the app (device facts,
// reminders, sharing and mail, the consent dialog, the loading indicator, the ad networks and
// analytics), and the events that side sends back.
//
// Sections: callbacks · the instance · device and app facts · storage permission and expansion
// files · loading indicator · notifications · sharing and mail · haptics · consent · dialog ·
// analytics · ad networks · network tools · events from the device side.
//
// Every operation is virtual so that each platform supplies its own side: the phone's speaks to
// the app's Java class, the desktop's answers locally (DesktopCommonFunction), and tests hand in
// a scriptable fake. The base class is the side that is missing altogether: every query answers
// false, 0 or an empty text and every command does nothing.
//
// Events: an installed callback is a plain function pointer. Events may arrive on any thread;
// a receiver does nothing there but post its real handling to the main thread. An event that
// arrives while no callback of its kind is installed is dropped.
#pragma once

#include <atomic>
#include <memory>
#include <string>

class CommonFunction {
public:
    // --- Callbacks ---------------------------------------------------------------------------
    using PermissionCallback = void (*)(int requestCode, bool granted);
    using CommonCallback = void (*)(const std::string& key, const std::string& value);
    using DownloadStateCallback = void (*)(int state);
    using DownloadProgressCallback = void (*)(long long overallTotal, long long overallProgress,
                                              long long timeRemaining, float fraction);
    using AdsCallback = void (*)();
    using NetworkCallback = void (*)(bool connected, const std::string& message);

    // The five results of an interstitial or a video, whichever network showed it.
    struct AdsCallbacks {
        AdsCallback ready = nullptr;
        AdsCallback started = nullptr;
        AdsCallback reward = nullptr;
        AdsCallback closed = nullptr;
        AdsCallback failed = nullptr;
    };

    // Where a banner goes: its centre and size in design points, the screen size in design
    // points and the device frame in pixels.
    struct BannerGeometry {
        float x = 0, y = 0, width = 0, height = 0;
        float screenWidth = 0, screenHeight = 0;
        float frameWidth = 0, frameHeight = 0;
    };

    // --- The instance --------------------------------------------------------------------------
    // The platform's side, built on first use (the desktop side unless another was installed).
    static CommonFunction* getInstance();
    // Replaces the instance (tests hand in a fake) and returns the previous one. Start-up and
    // tests only, while no other thread reaches the instance.
    static std::unique_ptr<CommonFunction> install(std::unique_ptr<CommonFunction> instance);

    CommonFunction() = default;
    virtual ~CommonFunction() = default;
    CommonFunction(const CommonFunction&) = delete;
    CommonFunction& operator=(const CommonFunction&) = delete;

    // --- Device and app facts ------------------------------------------------------------------
    virtual void setAppSession(bool active);
    virtual bool getAppSession();
    virtual std::string getPackageName();
    virtual std::string getPackageVersion();
    virtual std::string getOSVersion();
    virtual std::string getModelName();
    virtual int getMemorySize();
    virtual std::string getADID();
    // The same value as getADID() on this platform.
    virtual std::string getIDFA();
    // Two-letter country code ("JP", "CN"), or empty.
    virtual std::string getCountryCode();
    // The device clock in seconds; only the low 32 bits are passed on.
    virtual int getCurrentTime();
    virtual bool isAppInstalled(const std::string& packageName);
    virtual bool isTablet();
    virtual bool isGoogleApiAvailable();
    virtual bool isChinaRelease();
    // The whole settings store as one JSON object of key to stored text.
    virtual std::string getSavedDataJsonString();
    virtual void copyToClipboard(const std::string& text);

    // --- Storage permission and expansion files -------------------------------------------------
    virtual bool checkPermissionReadExternal();
    // The answer comes through the permission callback.
    virtual void grantPermissionReadExternal();
    virtual bool checkExpansionFiles();
    // Progress comes through the download callbacks.
    virtual void downloadExpansionFiles();

    // --- Loading indicator ---------------------------------------------------------------------
    virtual void initLoadingIndicator();
    virtual void showLoadingIndicator(const std::string& message);
    virtual void hideLoadingIndicator();

    // --- Notifications (delays and intervals in minutes) ----------------------------------------
    virtual bool checkNotificationPermission();
    virtual bool registerNotification();
    virtual void unregisterNotification();
    virtual void scheduleNotification(const std::string& text, const std::string& identifier,
                                      int delayMinutes, int second, bool repeat,
                                      int repeatIntervalMinutes);
    virtual bool isNotificationScheduled(const std::string& identifier);
    virtual std::string getScheduledNotifications();
    virtual void cancelNotification(const std::string& identifier);
    virtual void cancelAllNotifications();
    // Does nothing on this platform.
    virtual void grantNotificationPermission();

    // --- Sharing and mail ----------------------------------------------------------------------
    virtual void initGameShare();
    virtual void setGameShareInfo(const std::string& text, const std::string& link,
                                  const std::string& hashtag, const std::string& image);
    // The outcome comes back through the common callback under "GameShare".
    virtual void showGameShare();
    virtual void showGameShareMail(const std::string& address, const std::string& subject,
                                   const std::string& body);
    // These do nothing on this platform.
    virtual void showGameShareTwitter();
    virtual void showGameShareFacebook();
    virtual void showGameShareLine();
    virtual void showGameShareInstagram();
    virtual void showGameShareWeibo();

    // --- Haptics (these do nothing on this platform) --------------------------------------------
    virtual void initHapticFeedback();
    virtual void createHapticFeedbackImpact(int style);
    virtual void generateHapticFeedbackImpact();
    virtual void destroyHapticFeedbackImpact();
    virtual void createHapticFeedbackNotification();
    virtual void generateHapticFeedbackNotification(int type);
    virtual void destroyHapticFeedbackNotification();
    virtual void createHapticFeedbackSelection();
    virtual void generateHapticFeedbackSelection();
    virtual void destroyHapticFeedbackSelection();

    // --- Consent -------------------------------------------------------------------------------
    virtual void initUserConsent();
    virtual void setUserConsent(bool consent);
    // The choice comes back through the common callback.
    virtual void showUserConsentDialog(const std::string& title, const std::string& message,
                                       const std::string& yesText, const std::string& noText);
    // Both answer true without asking on this platform.
    virtual bool checkAppTrackingPermission();
    virtual bool grantAppTrackingPermission();

    // --- Dialog --------------------------------------------------------------------------------
    // A native dialog with a link; accepting it reports (tag, "1") through the common callback.
    virtual void showAlert(const std::string& tag, const std::string& title,
                           const std::string& message, const std::string& okText,
                           const std::string& cancelText, const std::string& url);

    // --- Analytics -----------------------------------------------------------------------------
    virtual void logEvent(const std::string& name);
    virtual void logAchieveLevelEvent(const std::string& name);

    // --- Ad networks ---------------------------------------------------------------------------
    // The text arguments are the unit, zone, placement or app ids of the ad configuration.
    // Results come back through the interstitial and video callbacks.
    // Adfurikun
    virtual void initAdfurikun();
    virtual void createAdfurikunInterstitial(const std::string& id, bool flag);
    virtual bool isAdfurikunInterstitialReady(const std::string& id);
    virtual void showAdfurikunInterstitial(const std::string& id, bool flag);
    virtual void createAdfurikunVideo(const std::string& id);
    virtual bool isAdfurikunVideoReady();
    virtual void showAdfurikunVideo();
    virtual void createAdfurikunNativeVideo(const std::string& id, const BannerGeometry& geometry);
    virtual void showAdfurikunNativeVideo();
    virtual void hideAdfurikunNativeVideo();
    // AdGeneration
    virtual void initAdGeneration();
    virtual void createAdGenerationBanner(int slot, const std::string& id,
                                          const BannerGeometry& geometry, bool flag);
    virtual void showAdGenerationBanner(int slot);
    virtual void hideAdGenerationBanner(int slot);
    // AdMob
    virtual void initAdmob();
    virtual void createAdmobBanner(int slot, const std::string& id, const BannerGeometry& geometry);
    virtual void showAdmobBanner(int slot);
    virtual void hideAdmobBanner(int slot);
    virtual void createAdmobInterstitial(const std::string& id, bool flag);
    virtual bool isAdmobInterstitialReady(const std::string& id);
    virtual void showAdmobInterstitial(const std::string& id, bool flag);
    virtual void createAdmobVideo(const std::string& id);
    virtual bool isAdmobVideoReady();
    virtual void showAdmobVideo();
    virtual void showAdMobTestSuite(const std::string& id);
    // AnyThink
    virtual void initAnyThink(const std::string& appId, const std::string& appKey);
    virtual void createAnyThinkBanner(int slot, const std::string& id,
                                      const BannerGeometry& geometry, bool flag);
    virtual void showAnyThinkBanner(int slot);
    virtual void hideAnyThinkBanner(int slot);
    virtual void createAnyThinkInterstitial(const std::string& id, bool flag);
    virtual bool isAnyThinkInterstitialReady(const std::string& id);
    virtual void showAnyThinkInterstitial(const std::string& id, bool flag);
    virtual void createAnyThinkVideo(const std::string& id);
    virtual bool isAnyThinkVideoReady();
    virtual void showAnyThinkVideo();
    // AppLovin
    virtual void initAppLovin();
    virtual void createAppLovinBanner(int slot, const BannerGeometry& geometry);
    virtual void showAppLovinBanner(int slot);
    virtual void hideAppLovinBanner(int slot);
    virtual void createAppLovinInterstitial(bool flag);
    virtual bool isAppLovinInterstitialReady();
    virtual void showAppLovinInterstitial(bool flag);
    virtual void createAppLovinVideo();
    virtual bool isAppLovinVideoReady();
    virtual void showAppLovinVideo();
    // Fluct
    virtual void initFluct();
    virtual void createFluctInterstitial(const std::string& mediaId, const std::string& unitId,
                                         bool flag);
    virtual bool isFluctInterstitialReady(const std::string& id);
    virtual void showFluctInterstitial(const std::string& id, bool flag);
    virtual void createFluctVideo(const std::string& mediaId, const std::string& unitId);
    virtual bool isFluctVideoReady();
    virtual void showFluctVideo();
    // i-mobile
    virtual void initImobile(const std::string& publisherId, const std::string& mediaId);
    virtual void createImobile(const std::string& spotId, bool flag);
    virtual bool isImobileReady(const std::string& spotId);
    virtual void showImobile(const std::string& spotId, bool flag);
    // ironSource
    virtual void initIronSource(const std::string& appKey);
    virtual void createIronSourceBanner(int slot, const std::string& id,
                                        const BannerGeometry& geometry);
    virtual void showIronSourceBanner(int slot);
    virtual void hideIronSourceBanner(int slot);
    virtual void createIronSourceInterstitial();
    virtual bool isIronSourceInterstitialReady();
    virtual void showIronSourceInterstitial(const std::string& placement, bool flag);
    virtual void createIronSourceVideo();
    virtual bool isIronSourceVideoReady();
    virtual void showIronSourceVideo(const std::string& placement);
    // Mintegral
    virtual void initMintegral(const std::string& appId, const std::string& appKey);
    virtual void createMintegralBanner(int slot, const std::string& placementId,
                                       const std::string& unitId, const BannerGeometry& geometry);
    virtual void showMintegralBanner(int slot);
    virtual void hideMintegralBanner(int slot);
    virtual void createMintegralInterstitial(const std::string& a, const std::string& b,
                                             const std::string& c, const std::string& d,
                                             bool flag);
    virtual bool isMintegralInterstitialReady();
    virtual void showMintegralInterstitial(bool flag);
    virtual void createMintegralVideo(const std::string& placementId, const std::string& unitId);
    virtual bool isMintegralVideoReady();
    virtual void showMintegralVideo();
    // Nend
    virtual void initNend();
    virtual void createNendInterstitial(const std::string& apiKey, const std::string& spotId);
    virtual void showNendInterstitial(bool flag);
    virtual void createNendInterstitialVideo(const std::string& a, const std::string& b,
                                             const std::string& c, const std::string& d,
                                             bool flag);
    virtual bool isNendInterstitialVideoReady(const std::string& spotId);
    virtual void showNendInterstitialVideo(const std::string& spotId, bool flag);
    virtual void createNendFullBoard(const std::string& apiKey, const std::string& spotId,
                                     bool flag);
    virtual bool isNendFullBoardReady(const std::string& spotId);
    virtual void showNendFullBoard(const std::string& spotId, bool flag);
    // Yomob
    virtual void initYomob(const std::string& appId);
    virtual void createYomobBanner(int slot, const std::string& id, const BannerGeometry& geometry);
    virtual void showYomobBanner(int slot);
    virtual void hideYomobBanner(int slot);
    virtual void createYomobInterstitial(const std::string& a, const std::string& b, bool flag);
    virtual bool isYomobInterstitialReady();
    virtual void showYomobInterstitial(bool flag);
    virtual void createYomobVideo(const std::string& id);
    virtual bool isYomobVideoReady();
    virtual void showYomobVideo();
    virtual void showYomobTestView();

    // --- Network tools (answers come through the network callback) -----------------------------
    virtual void initNetworkTools();
    virtual void checkNetworkConnection(const std::string& host);

    // --- Installing callbacks --------------------------------------------------------------------
    // Each stores the pointer(s) (null uninstalls) and connects the device side's events to
    // them; the device side is told whether that worked.
    void setPermissionCallback(PermissionCallback callback);
    void setCommonCallback(CommonCallback callback);
    void setDownloadCallback(DownloadStateCallback state, DownloadProgressCallback progress);
    void setAdsInterstitialCallback(const AdsCallbacks& callbacks);
    void setAdsVideoCallback(const AdsCallbacks& callbacks);
    void setNetworkCallback(NetworkCallback callback);

    // --- Events from the device side -------------------------------------------------------------
    // Called by the platform's side (on any thread) to hand an event to the installed callback;
    // with none installed the event is dropped.
    void onPermissionUpdated(int requestCode, bool granted);
    void onCommonCallback(const std::string& key, const std::string& value);
    void onDownloadStateChanged(int state);
    void onDownloadProgressUpdated(long long overallTotal, long long overallProgress,
                                   long long timeRemaining, float fraction);
    void onAdsInterstitialReady();
    void onAdsInterstitialStarted();
    void onAdsInterstitialReward();
    void onAdsInterstitialClosed();
    void onAdsInterstitialFailed();
    void onAdsVideoReady();
    void onAdsVideoStarted();
    void onAdsVideoReward();
    void onAdsVideoClosed();
    void onAdsVideoFailed();
    void onNetworkConnection(bool connected, const std::string& message);

protected:
    enum class EventKind { Permission, Common, Download, AdsInterstitial, AdsVideo, Network };
    // Connects the device side's events of one kind; returns whether that worked. The missing
    // side has nothing to connect.
    virtual bool connectEvents(EventKind kind);

private:
    struct AtomicAdsCallbacks {
        std::atomic<AdsCallback> ready{nullptr}, started{nullptr}, reward{nullptr},
            closed{nullptr}, failed{nullptr};
        void store(const AdsCallbacks& c);
    };
    static void call(const std::atomic<AdsCallback>& slot);

    // Atomic, because the device side reads them on its own threads while the main thread may
    // install others.
    std::atomic<PermissionCallback> permissionCallback_{nullptr};
    std::atomic<CommonCallback> commonCallback_{nullptr};
    std::atomic<DownloadStateCallback> downloadStateCallback_{nullptr};
    std::atomic<DownloadProgressCallback> downloadProgressCallback_{nullptr};
    AtomicAdsCallbacks interstitialCallbacks_;
    AtomicAdsCallbacks videoCallbacks_;
    std::atomic<NetworkCallback> networkCallback_{nullptr};
};

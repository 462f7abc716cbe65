package com.tallowbrook.gameengine;

import java.util.Locale;

/**
 * The Java side of the game's native bridge: the one object the game's native core calls for
 * device facts, reminders, sharing and mail, the consent dialog, the loading indicator, the ad
 * networks and analytics, and through which the device's events go back to the core.
 *
 * <p>The app installs its {@link Device} with {@link #setDevice}; every operation hands its
 * arguments to it unchanged. Without a device, or for what the device does not provide,
 * queries answer false, 0 or an empty text and commands do nothing. A text the device answers
 * with null crosses as an empty text.
 *
 * <p>Events: the device reports them with the {@code send...} methods, from any thread. The
 * native core registers its event methods one kind at a time and then says so through the
 * matching {@code set...Callback(true)}; until then, or after a false, events of that kind are
 * dropped here, so that no call reaches a native method that is not registered.
 */
public final class CommonFunction {

    /**
     * What the app on the device does for each operation. Every method has a default (false,
     * 0, an empty text, or nothing), so an app implements only what it has.
     */
    public interface Device {
        // --- Device and app facts
        default void setAppSession(boolean active) {}
        default boolean getAppSession() { return false; }
        default String getPackageName() { return ""; }
        default String getPackageVersion() { return ""; }
        default String getOSVersion() { return ""; }
        default String getModelName() { return ""; }
        default int getMemorySize() { return 0; }
        default String getADID() { return ""; }
        default String getCountryCode() { return ""; }
        default long getCurrentTime() { return 0; }
        default boolean isAppInstalled(String packageName) { return false; }
        default boolean isTablet() { return false; }
        default boolean isGoogleApiAvailable() { return false; }
        default boolean isChinaRelease() { return false; }
        default String getSavedDataJsonString() { return ""; }
        default void copyToClipboard(String text) {}

        // --- Storage permission and expansion files
        default boolean checkPermissionReadExternal() { return false; }
        default void grantPermissionReadExternal() {}
        default boolean checkExpansionFiles() { return false; }
        default void downloadExpansionFiles() {}

        // --- Loading indicator
        default void initLoadingIndicator() {}
        default void showLoadingIndicator(String message) {}
        default void hideLoadingIndicator() {}

        // --- Notifications
        default boolean checkNotificationPermission() { return false; }
        default boolean registerNotification() { return false; }
        default void unregisterNotification() {}
        default void scheduleNotification(String text, String identifier, int delayMinutes, int second, boolean repeat, int repeatIntervalMinutes) {}
        default boolean isNotificationScheduled(String identifier) { return false; }
        default String getScheduledNotifications() { return ""; }
        default void cancelNotification(String identifier) {}
        default void cancelAllNotifications() {}
        default void grantNotificationPermission() {}

        // --- Sharing and mail
        default void initGameShare() {}
        default void setGameShareInfo(String text, String link, String hashtag, String image) {}
        default void showGameShare() {}
        default void showGameShareMail(String address, String subject, String body) {}

        // --- Consent
        default void initUserConsent() {}
        default void setUserConsent(boolean consent) {}
        default void showUserConsentDialog(String title, String message, String yesText, String noText) {}

        // --- Dialog
        default void showDialogAds(String tag, String title, String message, String okText, String cancelText, String url) {}

        // --- Analytics
        default void logEvent(String name) {}
        default void logAchieveLevelEvent(String name) {}

        // --- Adfurikun
        default void initAdfurikun() {}
        default void createAdfurikunInterstitial(String id, boolean flag) {}
        default boolean isAdfurikunInterstitialReady(String id) { return false; }
        default void showAdfurikunInterstitial(String id, boolean flag) {}
        default void createAdfurikunVideo(String id) {}
        default boolean isAdfurikunVideoReady() { return false; }
        default void showAdfurikunVideo() {}
        default void createAdfurikunNativeVideo(String id, float x, float y, float width, float height, float screenWidth, float screenHeight, float frameWidth, float frameHeight) {}
        default void showAdfurikunNativeVideo() {}
        default void hideAdfurikunNativeVideo() {}

        // --- AdGeneration
        default void initAdGeneration() {}
        default void createAdGenerationBanner(int slot, String id, float x, float y, float width, float height, float screenWidth, float screenHeight, float frameWidth, float frameHeight, boolean flag) {}
        default void showAdGenerationBanner(int slot) {}
        default void hideAdGenerationBanner(int slot) {}

        // --- AdMob
        default void initAdmob() {}
        default void createAdmobBanner(int slot, String id, float x, float y, float width, float height, float screenWidth, float screenHeight, float frameWidth, float frameHeight) {}
        default void showAdmobBanner(int slot) {}
        default void hideAdmobBanner(int slot) {}
        default void createAdmobInterstitial(String id, boolean flag) {}
        default boolean isAdmobInterstitialReady(String id) { return false; }
        default void showAdmobInterstitial(String id, boolean flag) {}
        default void createAdmobVideo(String id) {}
        default boolean isAdmobVideoReady() { return false; }
        default void showAdmobVideo() {}
        default void showAdMobTestSuite(String id) {}

        // --- AnyThink
        default void initAnyThink(String appId, String appKey) {}
        default void createAnyThinkBanner(int slot, String id, float x, float y, float width, float height, float screenWidth, float screenHeight, float frameWidth, float frameHeight, boolean flag) {}
        default void showAnyThinkBanner(int slot) {}
        default void hideAnyThinkBanner(int slot) {}
        default void createAnyThinkInterstitial(String id, boolean flag) {}
        default boolean isAnyThinkInterstitialReady(String id) { return false; }
        default void showAnyThinkInterstitial(String id, boolean flag) {}
        default void createAnyThinkVideo(String id) {}
        default boolean isAnyThinkVideoReady() { return false; }
        default void showAnyThinkVideo() {}

        // --- AppLovin
        default void initAppLovin() {}
        default void createAppLovinBanner(int slot, float x, float y, float width, float height, float screenWidth, float screenHeight, float frameWidth, float frameHeight) {}
        default void showAppLovinBanner(int slot) {}
        default void hideAppLovinBanner(int slot) {}
        default void createAppLovinInterstitial(boolean flag) {}
        default boolean isAppLovinInterstitialReady() { return false; }
        default void showAppLovinInterstitial(boolean flag) {}
        default void createAppLovinVideo() {}
        default boolean isAppLovinVideoReady() { return false; }
        default void showAppLovinVideo() {}

        // --- Fluct
        default void initFluct() {}
        default void createFluctInterstitial(String mediaId, String unitId, boolean flag) {}
        default boolean isFluctInterstitialReady(String id) { return false; }
        default void showFluctInterstitial(String id, boolean flag) {}
        default void createFluctVideo(String mediaId, String unitId) {}
        default boolean isFluctVideoReady() { return false; }
        default void showFluctVideo() {}

        // --- i-mobile
        default void initImobile(String publisherId, String mediaId) {}
        default void createImobile(String spotId, boolean flag) {}
        default boolean isImobileReady(String spotId) { return false; }
        default void showImobile(String spotId, boolean flag) {}

        // --- ironSource
        default void initIronSource(String appKey) {}
        default void createIronSourceBanner(int slot, String id, float x, float y, float width, float height, float screenWidth, float screenHeight, float frameWidth, float frameHeight) {}
        default void showIronSourceBanner(int slot) {}
        default void hideIronSourceBanner(int slot) {}
        default void createIronSourceInterstitial() {}
        default boolean isIronSourceInterstitialReady() { return false; }
        default void showIronSourceInterstitial(String placement, boolean flag) {}
        default void createIronSourceVideo() {}
        default boolean isIronSourceVideoReady() { return false; }
        default void showIronSourceVideo(String placement) {}

        // --- Mintegral
        default void initMintegral(String appId, String appKey) {}
        default void createMintegralBanner(int slot, String placementId, String unitId, float x, float y, float width, float height, float screenWidth, float screenHeight, float frameWidth, float frameHeight) {}
        default void showMintegralBanner(int slot) {}
        default void hideMintegralBanner(int slot) {}
        default void createMintegralInterstitial(String first, String second, String third, String fourth, boolean flag) {}
        default boolean isMintegralInterstitialReady() { return false; }
        default void showMintegralInterstitial(boolean flag) {}
        default void createMintegralVideo(String placementId, String unitId) {}
        default boolean isMintegralVideoReady() { return false; }
        default void showMintegralVideo() {}

        // --- Nend
        default void initNend() {}
        default void createNendInterstitial(String apiKey, String spotId) {}
        default void showNendInterstitial(boolean flag) {}
        default void createNendInterstitialVideo(String first, String second, String third, String fourth, boolean flag) {}
        default boolean isNendInterstitialVideoReady(String spotId) { return false; }
        default void showNendInterstitialVideo(String spotId, boolean flag) {}
        default void createNendFullBoard(String apiKey, String spotId, boolean flag) {}
        default boolean isNendFullBoardReady(String spotId) { return false; }
        default void showNendFullBoard(String spotId, boolean flag) {}

        // --- Yomob
        default void initYomob(String appId) {}
        default void createYomobBanner(int slot, String id, float x, float y, float width, float height, float screenWidth, float screenHeight, float frameWidth, float frameHeight) {}
        default void showYomobBanner(int slot) {}
        default void hideYomobBanner(int slot) {}
        default void createYomobInterstitial(String appId, String placementId, boolean flag) {}
        default boolean isYomobInterstitialReady() { return false; }
        default void showYomobInterstitial(boolean flag) {}
        default void createYomobVideo(String id) {}
        default boolean isYomobVideoReady() { return false; }
        default void showYomobVideo() {}
        default void showYomobTestView() {}

        // --- Network tools
        default void initNetworkTools() {}
        default void checkNetworkConnection(String host) {}
    }

    private static final CommonFunction INSTANCE = new CommonFunction();

    private volatile Device device;
    private volatile boolean permissionEvents;
    private volatile boolean commonEvents;
    private volatile boolean downloadEvents;
    private volatile boolean interstitialEvents;
    private volatile boolean videoEvents;
    private volatile boolean networkEvents;

    private CommonFunction() {}

    public static CommonFunction getInstance() {
        return INSTANCE;
    }

    /** Installs the app's device (null: none). */
    public void setDevice(Device device) {
        this.device = device;
    }

    private static String text(String value) {
        return value == null ? "" : value;
    }

    // --- Device and app facts ----------------------------------------------------------

    public void setAppSession(boolean active) {
        Device d = device;
        if (d != null) d.setAppSession(active);
    }

    public boolean getAppSession() {
        Device d = device;
        return d != null && d.getAppSession();
    }

    public String getPackageName() {
        Device d = device;
        return d == null ? "" : text(d.getPackageName());
    }

    public String getPackageVersion() {
        Device d = device;
        return d == null ? "" : text(d.getPackageVersion());
    }

    public String getOSVersion() {
        Device d = device;
        return d == null ? "" : text(d.getOSVersion());
    }

    public String getModelName() {
        Device d = device;
        return d == null ? "" : text(d.getModelName());
    }

    public int getMemorySize() {
        Device d = device;
        return d == null ? 0 : d.getMemorySize();
    }

    public String getADID() {
        Device d = device;
        return d == null ? "" : text(d.getADID());
    }

    // In upper case whatever the device reports: the game compares codes exactly, and some of
    // the system's calls report them in lower case.
    public String getCountryCode() {
        Device d = device;
        return d == null ? "" : text(d.getCountryCode()).toUpperCase(Locale.ROOT);
    }

    public long getCurrentTime() {
        Device d = device;
        return d == null ? 0 : d.getCurrentTime();
    }

    public boolean isAppInstalled(String packageName) {
        Device d = device;
        return d != null && d.isAppInstalled(packageName);
    }

    public boolean isTablet() {
        Device d = device;
        return d != null && d.isTablet();
    }

    public boolean isGoogleApiAvailable() {
        Device d = device;
        return d != null && d.isGoogleApiAvailable();
    }

    public boolean isChinaRelease() {
        Device d = device;
        return d != null && d.isChinaRelease();
    }

    public String getSavedDataJsonString() {
        Device d = device;
        return d == null ? "" : text(d.getSavedDataJsonString());
    }

    public void copyToClipboard(String text) {
        Device d = device;
        if (d != null) d.copyToClipboard(text);
    }


    // --- Storage permission and expansion files ----------------------------------------

    public boolean checkPermissionReadExternal() {
        Device d = device;
        return d != null && d.checkPermissionReadExternal();
    }

    public void grantPermissionReadExternal() {
        Device d = device;
        if (d != null) d.grantPermissionReadExternal();
    }

    public boolean checkExpansionFiles() {
        Device d = device;
        return d != null && d.checkExpansionFiles();
    }

    public void downloadExpansionFiles() {
        Device d = device;
        if (d != null) d.downloadExpansionFiles();
    }


    // --- Loading indicator -------------------------------------------------------------

    public void initLoadingIndicator() {
        Device d = device;
        if (d != null) d.initLoadingIndicator();
    }

    public void showLoadingIndicator(String message) {
        Device d = device;
        if (d != null) d.showLoadingIndicator(message);
    }

    public void hideLoadingIndicator() {
        Device d = device;
        if (d != null) d.hideLoadingIndicator();
    }


    // --- Notifications -----------------------------------------------------------------

    public boolean checkNotificationPermission() {
        Device d = device;
        return d != null && d.checkNotificationPermission();
    }

    public boolean registerNotification() {
        Device d = device;
        return d != null && d.registerNotification();
    }

    public void unregisterNotification() {
        Device d = device;
        if (d != null) d.unregisterNotification();
    }

    public void scheduleNotification(String text, String identifier, int delayMinutes, int second, boolean repeat, int repeatIntervalMinutes) {
        Device d = device;
        if (d != null) d.scheduleNotification(text, identifier, delayMinutes, second, repeat, repeatIntervalMinutes);
    }

    public boolean isNotificationScheduled(String identifier) {
        Device d = device;
        return d != null && d.isNotificationScheduled(identifier);
    }

    public String getScheduledNotifications() {
        Device d = device;
        return d == null ? "" : text(d.getScheduledNotifications());
    }

    public void cancelNotification(String identifier) {
        Device d = device;
        if (d != null) d.cancelNotification(identifier);
    }

    public void cancelAllNotifications() {
        Device d = device;
        if (d != null) d.cancelAllNotifications();
    }

    // The device asks the system for the permission where the platform version requires one
    // (Android 13 and later); elsewhere its default does nothing.
    public void grantNotificationPermission() {
        Device d = device;
        if (d != null) d.grantNotificationPermission();
    }


    // --- Sharing and mail --------------------------------------------------------------

    public void initGameShare() {
        Device d = device;
        if (d != null) d.initGameShare();
    }

    public void setGameShareInfo(String text, String link, String hashtag, String image) {
        Device d = device;
        if (d != null) d.setGameShareInfo(text, link, hashtag, image);
    }

    public void showGameShare() {
        Device d = device;
        if (d != null) d.showGameShare();
    }

    public void showGameShareMail(String address, String subject, String body) {
        Device d = device;
        if (d != null) d.showGameShareMail(address, subject, body);
    }


    // --- Consent -----------------------------------------------------------------------

    public void initUserConsent() {
        Device d = device;
        if (d != null) d.initUserConsent();
    }

    public void setUserConsent(boolean consent) {
        Device d = device;
        if (d != null) d.setUserConsent(consent);
    }

    public void showUserConsentDialog(String title, String message, String yesText, String noText) {
        Device d = device;
        if (d != null) d.showUserConsentDialog(title, message, yesText, noText);
    }


    // --- Dialog ------------------------------------------------------------------------

    public void showDialogAds(String tag, String title, String message, String okText, String cancelText, String url) {
        Device d = device;
        if (d != null) d.showDialogAds(tag, title, message, okText, cancelText, url);
    }


    // --- Analytics ---------------------------------------------------------------------

    public void logEvent(String name) {
        Device d = device;
        if (d != null) d.logEvent(name);
    }

    public void logAchieveLevelEvent(String name) {
        Device d = device;
        if (d != null) d.logAchieveLevelEvent(name);
    }


    // --- Adfurikun ---------------------------------------------------------------------

    public void initAdfurikun() {
        Device d = device;
        if (d != null) d.initAdfurikun();
    }

    public void createAdfurikunInterstitial(String id, boolean flag) {
        Device d = device;
        if (d != null) d.createAdfurikunInterstitial(id, flag);
    }

    public boolean isAdfurikunInterstitialReady(String id) {
        Device d = device;
        return d != null && d.isAdfurikunInterstitialReady(id);
    }

    public void showAdfurikunInterstitial(String id, boolean flag) {
        Device d = device;
        if (d != null) d.showAdfurikunInterstitial(id, flag);
    }

    public void createAdfurikunVideo(String id) {
        Device d = device;
        if (d != null) d.createAdfurikunVideo(id);
    }

    public boolean isAdfurikunVideoReady() {
        Device d = device;
        return d != null && d.isAdfurikunVideoReady();
    }

    public void showAdfurikunVideo() {
        Device d = device;
        if (d != null) d.showAdfurikunVideo();
    }

    public void createAdfurikunNativeVideo(String id, float x, float y, float width, float height, float screenWidth, float screenHeight, float frameWidth, float frameHeight) {
        Device d = device;
        if (d != null) d.createAdfurikunNativeVideo(id, x, y, width, height, screenWidth, screenHeight, frameWidth, frameHeight);
    }

    public void showAdfurikunNativeVideo() {
        Device d = device;
        if (d != null) d.showAdfurikunNativeVideo();
    }

    public void hideAdfurikunNativeVideo() {
        Device d = device;
        if (d != null) d.hideAdfurikunNativeVideo();
    }


    // --- AdGeneration ------------------------------------------------------------------

    public void initAdGeneration() {
        Device d = device;
        if (d != null) d.initAdGeneration();
    }

    public void createAdGenerationBanner(int slot, String id, float x, float y, float width, float height, float screenWidth, float screenHeight, float frameWidth, float frameHeight, boolean flag) {
        Device d = device;
        if (d != null) d.createAdGenerationBanner(slot, id, x, y, width, height, screenWidth, screenHeight, frameWidth, frameHeight, flag);
    }

    public void showAdGenerationBanner(int slot) {
        Device d = device;
        if (d != null) d.showAdGenerationBanner(slot);
    }

    public void hideAdGenerationBanner(int slot) {
        Device d = device;
        if (d != null) d.hideAdGenerationBanner(slot);
    }


    // --- AdMob -------------------------------------------------------------------------

    public void initAdmob() {
        Device d = device;
        if (d != null) d.initAdmob();
    }

    public void createAdmobBanner(int slot, String id, float x, float y, float width, float height, float screenWidth, float screenHeight, float frameWidth, float frameHeight) {
        Device d = device;
        if (d != null) d.createAdmobBanner(slot, id, x, y, width, height, screenWidth, screenHeight, frameWidth, frameHeight);
    }

    public void showAdmobBanner(int slot) {
        Device d = device;
        if (d != null) d.showAdmobBanner(slot);
    }

    public void hideAdmobBanner(int slot) {
        Device d = device;
        if (d != null) d.hideAdmobBanner(slot);
    }

    public void createAdmobInterstitial(String id, boolean flag) {
        Device d = device;
        if (d != null) d.createAdmobInterstitial(id, flag);
    }

    public boolean isAdmobInterstitialReady(String id) {
        Device d = device;
        return d != null && d.isAdmobInterstitialReady(id);
    }

    public void showAdmobInterstitial(String id, boolean flag) {
        Device d = device;
        if (d != null) d.showAdmobInterstitial(id, flag);
    }

    public void createAdmobVideo(String id) {
        Device d = device;
        if (d != null) d.createAdmobVideo(id);
    }

    public boolean isAdmobVideoReady() {
        Device d = device;
        return d != null && d.isAdmobVideoReady();
    }

    public void showAdmobVideo() {
        Device d = device;
        if (d != null) d.showAdmobVideo();
    }

    public void showAdMobTestSuite(String id) {
        Device d = device;
        if (d != null) d.showAdMobTestSuite(id);
    }


    // --- AnyThink ----------------------------------------------------------------------

    public void initAnyThink(String appId, String appKey) {
        Device d = device;
        if (d != null) d.initAnyThink(appId, appKey);
    }

    public void createAnyThinkBanner(int slot, String id, float x, float y, float width, float height, float screenWidth, float screenHeight, float frameWidth, float frameHeight, boolean flag) {
        Device d = device;
        if (d != null) d.createAnyThinkBanner(slot, id, x, y, width, height, screenWidth, screenHeight, frameWidth, frameHeight, flag);
    }

    public void showAnyThinkBanner(int slot) {
        Device d = device;
        if (d != null) d.showAnyThinkBanner(slot);
    }

    public void hideAnyThinkBanner(int slot) {
        Device d = device;
        if (d != null) d.hideAnyThinkBanner(slot);
    }

    public void createAnyThinkInterstitial(String id, boolean flag) {
        Device d = device;
        if (d != null) d.createAnyThinkInterstitial(id, flag);
    }

    public boolean isAnyThinkInterstitialReady(String id) {
        Device d = device;
        return d != null && d.isAnyThinkInterstitialReady(id);
    }

    public void showAnyThinkInterstitial(String id, boolean flag) {
        Device d = device;
        if (d != null) d.showAnyThinkInterstitial(id, flag);
    }

    public void createAnyThinkVideo(String id) {
        Device d = device;
        if (d != null) d.createAnyThinkVideo(id);
    }

    public boolean isAnyThinkVideoReady() {
        Device d = device;
        return d != null && d.isAnyThinkVideoReady();
    }

    public void showAnyThinkVideo() {
        Device d = device;
        if (d != null) d.showAnyThinkVideo();
    }


    // --- AppLovin ----------------------------------------------------------------------

    public void initAppLovin() {
        Device d = device;
        if (d != null) d.initAppLovin();
    }

    public void createAppLovinBanner(int slot, float x, float y, float width, float height, float screenWidth, float screenHeight, float frameWidth, float frameHeight) {
        Device d = device;
        if (d != null) d.createAppLovinBanner(slot, x, y, width, height, screenWidth, screenHeight, frameWidth, frameHeight);
    }

    public void showAppLovinBanner(int slot) {
        Device d = device;
        if (d != null) d.showAppLovinBanner(slot);
    }

    public void hideAppLovinBanner(int slot) {
        Device d = device;
        if (d != null) d.hideAppLovinBanner(slot);
    }

    public void createAppLovinInterstitial(boolean flag) {
        Device d = device;
        if (d != null) d.createAppLovinInterstitial(flag);
    }

    public boolean isAppLovinInterstitialReady() {
        Device d = device;
        return d != null && d.isAppLovinInterstitialReady();
    }

    public void showAppLovinInterstitial(boolean flag) {
        Device d = device;
        if (d != null) d.showAppLovinInterstitial(flag);
    }

    public void createAppLovinVideo() {
        Device d = device;
        if (d != null) d.createAppLovinVideo();
    }

    public boolean isAppLovinVideoReady() {
        Device d = device;
        return d != null && d.isAppLovinVideoReady();
    }

    public void showAppLovinVideo() {
        Device d = device;
        if (d != null) d.showAppLovinVideo();
    }


    // --- Fluct -------------------------------------------------------------------------

    public void initFluct() {
        Device d = device;
        if (d != null) d.initFluct();
    }

    public void createFluctInterstitial(String mediaId, String unitId, boolean flag) {
        Device d = device;
        if (d != null) d.createFluctInterstitial(mediaId, unitId, flag);
    }

    public boolean isFluctInterstitialReady(String id) {
        Device d = device;
        return d != null && d.isFluctInterstitialReady(id);
    }

    public void showFluctInterstitial(String id, boolean flag) {
        Device d = device;
        if (d != null) d.showFluctInterstitial(id, flag);
    }

    public void createFluctVideo(String mediaId, String unitId) {
        Device d = device;
        if (d != null) d.createFluctVideo(mediaId, unitId);
    }

    public boolean isFluctVideoReady() {
        Device d = device;
        return d != null && d.isFluctVideoReady();
    }

    public void showFluctVideo() {
        Device d = device;
        if (d != null) d.showFluctVideo();
    }


    // --- i-mobile ----------------------------------------------------------------------

    public void initImobile(String publisherId, String mediaId) {
        Device d = device;
        if (d != null) d.initImobile(publisherId, mediaId);
    }

    public void createImobile(String spotId, boolean flag) {
        Device d = device;
        if (d != null) d.createImobile(spotId, flag);
    }

    public boolean isImobileReady(String spotId) {
        Device d = device;
        return d != null && d.isImobileReady(spotId);
    }

    public void showImobile(String spotId, boolean flag) {
        Device d = device;
        if (d != null) d.showImobile(spotId, flag);
    }


    // --- ironSource --------------------------------------------------------------------

    public void initIronSource(String appKey) {
        Device d = device;
        if (d != null) d.initIronSource(appKey);
    }

    public void createIronSourceBanner(int slot, String id, float x, float y, float width, float height, float screenWidth, float screenHeight, float frameWidth, float frameHeight) {
        Device d = device;
        if (d != null) d.createIronSourceBanner(slot, id, x, y, width, height, screenWidth, screenHeight, frameWidth, frameHeight);
    }

    public void showIronSourceBanner(int slot) {
        Device d = device;
        if (d != null) d.showIronSourceBanner(slot);
    }

    public void hideIronSourceBanner(int slot) {
        Device d = device;
        if (d != null) d.hideIronSourceBanner(slot);
    }

    public void createIronSourceInterstitial() {
        Device d = device;
        if (d != null) d.createIronSourceInterstitial();
    }

    public boolean isIronSourceInterstitialReady() {
        Device d = device;
        return d != null && d.isIronSourceInterstitialReady();
    }

    public void showIronSourceInterstitial(String placement, boolean flag) {
        Device d = device;
        if (d != null) d.showIronSourceInterstitial(placement, flag);
    }

    public void createIronSourceVideo() {
        Device d = device;
        if (d != null) d.createIronSourceVideo();
    }

    public boolean isIronSourceVideoReady() {
        Device d = device;
        return d != null && d.isIronSourceVideoReady();
    }

    public void showIronSourceVideo(String placement) {
        Device d = device;
        if (d != null) d.showIronSourceVideo(placement);
    }


    // --- Mintegral ---------------------------------------------------------------------

    public void initMintegral(String appId, String appKey) {
        Device d = device;
        if (d != null) d.initMintegral(appId, appKey);
    }

    public void createMintegralBanner(int slot, String placementId, String unitId, float x, float y, float width, float height, float screenWidth, float screenHeight, float frameWidth, float frameHeight) {
        Device d = device;
        if (d != null) d.createMintegralBanner(slot, placementId, unitId, x, y, width, height, screenWidth, screenHeight, frameWidth, frameHeight);
    }

    public void showMintegralBanner(int slot) {
        Device d = device;
        if (d != null) d.showMintegralBanner(slot);
    }

    public void hideMintegralBanner(int slot) {
        Device d = device;
        if (d != null) d.hideMintegralBanner(slot);
    }

    public void createMintegralInterstitial(String first, String second, String third, String fourth, boolean flag) {
        Device d = device;
        if (d != null) d.createMintegralInterstitial(first, second, third, fourth, flag);
    }

    public boolean isMintegralInterstitialReady() {
        Device d = device;
        return d != null && d.isMintegralInterstitialReady();
    }

    public void showMintegralInterstitial(boolean flag) {
        Device d = device;
        if (d != null) d.showMintegralInterstitial(flag);
    }

    public void createMintegralVideo(String placementId, String unitId) {
        Device d = device;
        if (d != null) d.createMintegralVideo(placementId, unitId);
    }

    public boolean isMintegralVideoReady() {
        Device d = device;
        return d != null && d.isMintegralVideoReady();
    }

    public void showMintegralVideo() {
        Device d = device;
        if (d != null) d.showMintegralVideo();
    }


    // --- Nend --------------------------------------------------------------------------

    public void initNend() {
        Device d = device;
        if (d != null) d.initNend();
    }

    public void createNendInterstitial(String apiKey, String spotId) {
        Device d = device;
        if (d != null) d.createNendInterstitial(apiKey, spotId);
    }

    public void showNendInterstitial(boolean flag) {
        Device d = device;
        if (d != null) d.showNendInterstitial(flag);
    }

    public void createNendInterstitialVideo(String first, String second, String third, String fourth, boolean flag) {
        Device d = device;
        if (d != null) d.createNendInterstitialVideo(first, second, third, fourth, flag);
    }

    public boolean isNendInterstitialVideoReady(String spotId) {
        Device d = device;
        return d != null && d.isNendInterstitialVideoReady(spotId);
    }

    public void showNendInterstitialVideo(String spotId, boolean flag) {
        Device d = device;
        if (d != null) d.showNendInterstitialVideo(spotId, flag);
    }

    public void createNendFullBoard(String apiKey, String spotId, boolean flag) {
        Device d = device;
        if (d != null) d.createNendFullBoard(apiKey, spotId, flag);
    }

    public boolean isNendFullBoardReady(String spotId) {
        Device d = device;
        return d != null && d.isNendFullBoardReady(spotId);
    }

    public void showNendFullBoard(String spotId, boolean flag) {
        Device d = device;
        if (d != null) d.showNendFullBoard(spotId, flag);
    }


    // --- Yomob -------------------------------------------------------------------------

    public void initYomob(String appId) {
        Device d = device;
        if (d != null) d.initYomob(appId);
    }

    public void createYomobBanner(int slot, String id, float x, float y, float width, float height, float screenWidth, float screenHeight, float frameWidth, float frameHeight) {
        Device d = device;
        if (d != null) d.createYomobBanner(slot, id, x, y, width, height, screenWidth, screenHeight, frameWidth, frameHeight);
    }

    public void showYomobBanner(int slot) {
        Device d = device;
        if (d != null) d.showYomobBanner(slot);
    }

    public void hideYomobBanner(int slot) {
        Device d = device;
        if (d != null) d.hideYomobBanner(slot);
    }

    public void createYomobInterstitial(String appId, String placementId, boolean flag) {
        Device d = device;
        if (d != null) d.createYomobInterstitial(appId, placementId, flag);
    }

    public boolean isYomobInterstitialReady() {
        Device d = device;
        return d != null && d.isYomobInterstitialReady();
    }

    public void showYomobInterstitial(boolean flag) {
        Device d = device;
        if (d != null) d.showYomobInterstitial(flag);
    }

    public void createYomobVideo(String id) {
        Device d = device;
        if (d != null) d.createYomobVideo(id);
    }

    public boolean isYomobVideoReady() {
        Device d = device;
        return d != null && d.isYomobVideoReady();
    }

    public void showYomobVideo() {
        Device d = device;
        if (d != null) d.showYomobVideo();
    }

    public void showYomobTestView() {
        Device d = device;
        if (d != null) d.showYomobTestView();
    }


    // --- Network tools -----------------------------------------------------------------

    public void initNetworkTools() {
        Device d = device;
        if (d != null) d.initNetworkTools();
    }

    public void checkNetworkConnection(String host) {
        Device d = device;
        if (d != null) d.checkNetworkConnection(host);
    }

    // --- Events connected by the native core ---------------------------------------------------

    public void setPermissionCallback(boolean connected) {
        permissionEvents = connected;
    }

    public void setCommonCallback(boolean connected) {
        commonEvents = connected;
    }

    public void setDownloadCallback(boolean connected) {
        downloadEvents = connected;
    }

    public void setInterstitialCallback(boolean connected) {
        interstitialEvents = connected;
    }

    public void setVideoCallback(boolean connected) {
        videoEvents = connected;
    }

    public void setNetworkCallback(boolean connected) {
        networkEvents = connected;
    }

    // --- Events the device reports (any thread) -------------------------------------------------

    /** The answer to a permission request. */
    public void sendPermissionUpdated(int requestCode, boolean granted) {
        if (permissionEvents) onPermissionUpdated(requestCode, granted);
    }

    /** A general event by key: a share's outcome ("GameShare", "1" when shared), a dialog's choice. */
    public void sendCommonCallback(String key, String value) {
        if (commonEvents) onCommonCallback(text(key), text(value));
    }

    public void sendDownloadStateChanged(int state) {
        if (downloadEvents) onDownloadStateChanged(state);
    }

    public void sendDownloadProgressUpdated(long overallTotal, long overallProgress, long timeRemaining,
                                            float fraction) {
        if (downloadEvents) onDownloadProgressUpdated(overallTotal, overallProgress, timeRemaining, fraction);
    }

    /** An interstitial's result, whichever network showed it. */
    public void sendInterstitialEvent(AdEvent event) {
        if (!interstitialEvents) return;
        switch (event) {
            case READY -> onAdsInterstitialReady();
            case STARTED -> onAdsInterstitialStarted();
            case REWARD -> onAdsInterstitialReward();
            case CLOSED -> onAdsInterstitialClosed();
            case FAILED -> onAdsInterstitialFailed();
        }
    }

    /** A rewarded video's result, whichever network showed it. */
    public void sendVideoEvent(AdEvent event) {
        if (!videoEvents) return;
        switch (event) {
            case READY -> onAdsVideoReady();
            case STARTED -> onAdsVideoStarted();
            case REWARD -> onAdsVideoReward();
            case CLOSED -> onAdsVideoClosed();
            case FAILED -> onAdsVideoFailed();
        }
    }

    /** The outcome of checkNetworkConnection. */
    public void sendNetworkConnection(boolean connected, String message) {
        if (networkEvents) onNetworkConnection(connected, text(message));
    }

    /** The five results of an interstitial or a video. */
    public enum AdEvent { READY, STARTED, REWARD, CLOSED, FAILED }

    // --- The native core's event methods (registered by it) ------------------------------------

    private static native void onPermissionUpdated(int requestCode, boolean granted);
    private static native void onCommonCallback(String key, String value);
    private static native void onDownloadStateChanged(int state);
    private static native void onDownloadProgressUpdated(long overallTotal, long overallProgress,
                                                         long timeRemaining, float fraction);
    private static native void onAdsInterstitialReady();
    private static native void onAdsInterstitialStarted();
    private static native void onAdsInterstitialReward();
    private static native void onAdsInterstitialClosed();
    private static native void onAdsInterstitialFailed();
    private static native void onAdsVideoReady();
    private static native void onAdsVideoStarted();
    private static native void onAdsVideoReward();
    private static native void onAdsVideoClosed();
    private static native void onAdsVideoFailed();
    private static native void onNetworkConnection(boolean connected, String message);
}

// JniCommonFunction: the phone's side of CommonFunction. Every operation calls the method of
// the same name (getIDFA: "getADID", showAlert: "showDialogAds") on the singleton of the Java
// class "com/tallowbrook/gameengine/CommonFunction", as CommonFunctionMethods.h lists them;
// haptics, the five share networks and the app-tracking checks make no Java call on this
// platform (the base class's answers).
//
// Installing a callback registers the Java class's event methods of that kind and then tells
// Java through its "set...Callback(boolean)" whether that worked; each event method converts its
// arguments and hands them to the installed callback on the Java thread that reported it.
//
// With the class missing, every query answers false, 0 or an empty text, every command does
// nothing, and installing a callback tells Java nothing. A missing method does the same for
// its own calls only.
#pragma once

#include <string>

#include "platform/CommonFunction.h"
#include "platform/android/jni/CommonFunctionMethods.h"
#include "platform/android/jni/JniBridge.h"

// Gives the game one C++ object whose virtual calls end up in a Java singleton. A caller holding a
// CommonFunction reaches an override here, which goes through the private template `call`: the
// table entry picks the Java method, and the C++ argument and return types have to agree with that
// entry's signature. `java_` stands behind these calls, so they share one class lookup, which
// `prepare` should make before the first call from a native thread. Traffic the other way starts
// with `connectEvents`, after which Java reports events by itself. A new operation therefore needs
// matching changes in the base class, the table, this class and the Java class.
class JniCommonFunction final : public CommonFunction {
public:
    // JNI class lookup wants slashes between the package parts, not dots. The Java class is found
    // by this text alone, so a rename, or a shrinker that renames it, breaks the link at run time
    // and not at build time.
    static constexpr char kClassName[] = "com/tallowbrook/gameengine/CommonFunction";

    // `className`: another class of the same shape (tests).
    explicit JniCommonFunction(std::string className = kClassName);
    // Whatever still needs Java at shutdown has to happen in this body. Once the base class's
    // destructor runs, `java_` is already destroyed and a virtual call no longer lands in this
    // class.
    ~JniCommonFunction() override;

    // Looks the class up now. On a phone native threads see only the system's classes, so
    // JNI_OnLoad, which runs where the app's classes are visible, calls this first.
    bool prepare();
    // Hands on the reference it gets from `java_`, so copy the text if it must outlive this
    // object.
    const std::string& className() const { return java_.className(); }

    void setAppSession(bool active) override;
    // False has two meanings, no active session or no answer from Java. With the class missing,
    // `setAppSession(true)` followed by this call still gives false.
    bool getAppSession() override;
    std::string getPackageName() override;
    std::string getPackageVersion() override;
    std::string getOSVersion() override;
    std::string getModelName() override;
    // Treat 0 as "unknown" and not as a size, since it is also the answer when Java can't be
    // reached.
    int getMemorySize() override;
    std::string getADID() override;
    // Lands on the same Java method as `getADID`, so the two can't be used here as independent
    // identifiers.
    std::string getIDFA() override;
    std::string getCountryCode() override;
    // The result is a 32-bit int, at most 2147483647. Moving to a wider type means changing the
    // base class, the table's signature and the Java method together.
    int getCurrentTime() override;
    bool isAppInstalled(const std::string& packageName) override;
    bool isTablet() override;
    bool isGoogleApiAvailable() override;
    bool isChinaRelease() override;
    // Check for an empty text before parsing: it is what a failed call gives, and it is not valid
    // JSON.
    std::string getSavedDataJsonString() override;
    void copyToClipboard(const std::string& text) override;
    bool checkPermissionReadExternal() override;
    // Returns nothing, so the user's decision is not known when this call comes back. Ask
    // `checkPermissionReadExternal` again later.
    void grantPermissionReadExternal() override;
    // A loop that waits for true may never end, because false is also the answer when the Java
    // method is missing.
    bool checkExpansionFiles() override;
    void downloadExpansionFiles() override;
    void initLoadingIndicator() override;
    void showLoadingIndicator(const std::string& message) override;
    void hideLoadingIndicator() override;
    bool checkNotificationPermission() override;
    bool registerNotification() override;
    void unregisterNotification() override;
    // Mind the order of the last two arguments, because bool and int convert silently. Ending a
    // call with `10, 0, 60, true` compiles, but 60 becomes `repeat` = true and true becomes an
    // interval of 1 minute, not 60.
    void scheduleNotification(const std::string& text, const std::string& identifier, int delayMinutes, int second,
                              bool repeat, int repeatIntervalMinutes) override;
    // `identifier` is the link between scheduling, asking and cancelling, so pass exactly the text
    // given to `scheduleNotification`.
    bool isNotificationScheduled(const std::string& identifier) override;
    std::string getScheduledNotifications() override;
    void cancelNotification(const std::string& identifier) override;
    void cancelAllNotifications() override;
    void grantNotificationPermission() override;
    void initGameShare() override;
    void setGameShareInfo(const std::string& text, const std::string& link, const std::string& hashtag,
                          const std::string& image) override;
    // Takes no content of its own, so call `setGameShareInfo` first.
    void showGameShare() override;
    void showGameShareMail(const std::string& address, const std::string& subject, const std::string& body) override;
    void initUserConsent() override;
    void setUserConsent(bool consent) override;
    void showUserConsentDialog(const std::string& title, const std::string& message, const std::string& yesText,
                               const std::string& noText) override;
    // Six texts in a row are told apart only by position; the compiler won't notice two swapped
    // ones.
    void showAlert(const std::string& tag, const std::string& title, const std::string& message,
                   const std::string& okText, const std::string& cancelText, const std::string& url) override;
    void logEvent(const std::string& name) override;
    void logAchieveLevelEvent(const std::string& name) override;
    void initAdfurikun() override;
    void createAdfurikunInterstitial(const std::string& id, bool flag) override;
    // Interstitials are asked for and shown by the id they were created with, while the video
    // calls below take an id only at creation.
    bool isAdfurikunInterstitialReady(const std::string& id) override;
    void showAdfurikunInterstitial(const std::string& id, bool flag) override;
    void createAdfurikunVideo(const std::string& id) override;
    bool isAdfurikunVideoReady() override;
    void showAdfurikunVideo() override;
    void createAdfurikunNativeVideo(const std::string& id, const BannerGeometry& geometry) override;
    void showAdfurikunNativeVideo() override;
    void hideAdfurikunNativeVideo() override;
    void initAdGeneration() override;
    // `slot` is the handle for later: show and hide take only this number, not the ad id. A field
    // added to BannerGeometry reaches Java only if the table's signature and the Java method
    // change too.
    void createAdGenerationBanner(int slot, const std::string& id, const BannerGeometry& geometry, bool flag) override;
    void showAdGenerationBanner(int slot) override;
    void hideAdGenerationBanner(int slot) override;
    void initAdmob() override;
    void createAdmobBanner(int slot, const std::string& id, const BannerGeometry& geometry) override;
    void showAdmobBanner(int slot) override;
    void hideAdmobBanner(int slot) override;
    void createAdmobInterstitial(const std::string& id, bool flag) override;
    bool isAdmobInterstitialReady(const std::string& id) override;
    void showAdmobInterstitial(const std::string& id, bool flag) override;
    void createAdmobVideo(const std::string& id) override;
    bool isAdmobVideoReady() override;
    void showAdmobVideo() override;
    // Spelled "AdMob", unlike its "Admob" neighbours. Java method names are case-sensitive, so
    // evening out the spelling on one side only would break the lookup.
    void showAdMobTestSuite(const std::string& id) override;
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
    void initAppLovin() override;
    // No ad id is passed for this network, so native code chooses only the slot and the geometry.
    void createAppLovinBanner(int slot, const BannerGeometry& geometry) override;
    void showAppLovinBanner(int slot) override;
    void hideAppLovinBanner(int slot) override;
    void createAppLovinInterstitial(bool flag) override;
    bool isAppLovinInterstitialReady() override;
    void showAppLovinInterstitial(bool flag) override;
    void createAppLovinVideo() override;
    bool isAppLovinVideoReady() override;
    void showAppLovinVideo() override;
    void initFluct() override;
    void createFluctInterstitial(const std::string& mediaId, const std::string& unitId, bool flag) override;
    // Creation takes two ids, but this query and the show call take one, so the creation arguments
    // can't simply be passed on.
    bool isFluctInterstitialReady(const std::string& id) override;
    void showFluctInterstitial(const std::string& id, bool flag) override;
    void createFluctVideo(const std::string& mediaId, const std::string& unitId) override;
    bool isFluctVideoReady() override;
    void showFluctVideo() override;
    void initImobile(const std::string& publisherId, const std::string& mediaId) override;
    void createImobile(const std::string& spotId, bool flag) override;
    bool isImobileReady(const std::string& spotId) override;
    void showImobile(const std::string& spotId, bool flag) override;
    void initIronSource(const std::string& appKey) override;
    void createIronSourceBanner(int slot, const std::string& id, const BannerGeometry& geometry) override;
    void showIronSourceBanner(int slot) override;
    void hideIronSourceBanner(int slot) override;
    void createIronSourceInterstitial() override;
    bool isIronSourceInterstitialReady() override;
    // The placement is named only when showing; creation and the readiness query take no
    // arguments.
    void showIronSourceInterstitial(const std::string& placement, bool flag) override;
    void createIronSourceVideo() override;
    bool isIronSourceVideoReady() override;
    void showIronSourceVideo(const std::string& placement) override;
    void initMintegral(const std::string& appId, const std::string& appKey) override;
    void createMintegralBanner(int slot, const std::string& placementId, const std::string& unitId,
                               const BannerGeometry& geometry) override;
    void showMintegralBanner(int slot) override;
    void hideMintegralBanner(int slot) override;
    // The four texts share one type, so their order must stay the same here, in the base class and
    // in the Java method.
    void createMintegralInterstitial(const std::string& a, const std::string& b, const std::string& c,
                                     const std::string& d, bool flag) override;
    bool isMintegralInterstitialReady() override;
    void showMintegralInterstitial(bool flag) override;
    void createMintegralVideo(const std::string& placementId, const std::string& unitId) override;
    bool isMintegralVideoReady() override;
    void showMintegralVideo() override;
    void initNend() override;
    void createNendInterstitial(const std::string& apiKey, const std::string& spotId) override;
    // This format has no readiness query here, unlike the interstitial video and the full board
    // below, so a caller can't ask beforehand whether there is something to show.
    void showNendInterstitial(bool flag) override;
    void createNendInterstitialVideo(const std::string& a, const std::string& b, const std::string& c,
                                     const std::string& d, bool flag) override;
    bool isNendInterstitialVideoReady(const std::string& spotId) override;
    void showNendInterstitialVideo(const std::string& spotId, bool flag) override;
    void createNendFullBoard(const std::string& apiKey, const std::string& spotId, bool flag) override;
    bool isNendFullBoardReady(const std::string& spotId) override;
    void showNendFullBoard(const std::string& spotId, bool flag) override;
    void initYomob(const std::string& appId) override;
    void createYomobBanner(int slot, const std::string& id, const BannerGeometry& geometry) override;
    void showYomobBanner(int slot) override;
    void hideYomobBanner(int slot) override;
    void createYomobInterstitial(const std::string& a, const std::string& b, bool flag) override;
    bool isYomobInterstitialReady() override;
    void showYomobInterstitial(bool flag) override;
    void createYomobVideo(const std::string& id) override;
    bool isYomobVideoReady() override;
    void showYomobVideo() override;
    void showYomobTestView() override;
    void initNetworkTools() override;
    // Returns nothing, so the outcome can't be read from the call itself.
    void checkNetworkConnection(const std::string& host) override;

protected:
    // Protected because callers install callbacks through the base class, which works per
    // EventKind. Registration has to come before Java is told: a Java native method that runs
    // unregistered throws UnsatisfiedLinkError.
    bool connectEvents(EventKind kind) override;

private:
    using M = jni::CommonFunctionMethod;

    // One call of method `Method`; its C++ types must match the table's signature.
    template <class R, M Method, class... Args>
    R call(const Args&... args);

    // The only data member this class adds. Being a member, it is built after the base class part,
    // so the base constructor can't make Java calls through it.
    jni::JavaSingleton java_;
};

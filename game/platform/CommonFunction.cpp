// The side that is missing altogether: every query answers false, 0 or an empty text and every
// command does nothing (the app-tracking checks answer true, as they do on this platform).
#include "platform/CommonFunction.h"

#include <utility>

#include "platform/DesktopCommonFunction.h"

namespace {
// A function-local static is built on first use, whatever order the program's other statics start
// in. The one owner it holds serves both getInstance() and install().
std::unique_ptr<CommonFunction>& slot() {
    static std::unique_ptr<CommonFunction> instance;
    return instance;
}
}  // namespace

CommonFunction* CommonFunction::getInstance() {
    // This is a reference to the slot itself, so an object made here stays for later calls. The
    // desktop implementation is built only while the slot is empty, which means one installed
    // beforehand is kept. The returned pointer is borrowed; the slot goes on owning the object.
    auto& instance = slot();
    if (!instance) instance = std::make_unique<DesktopCommonFunction>();
    return instance.get();
}

// Puts the given implementation in the slot and hands the previous one, or null if there was none,
// to the caller, who then owns it. Dropping the result destroys the old object, after which
// pointers taken earlier from getInstance() must not be used. Installing null empties the slot, so
// the next getInstance() builds the desktop implementation again.
std::unique_ptr<CommonFunction> CommonFunction::install(std::unique_ptr<CommonFunction> instance) {
    return std::exchange(slot(), std::move(instance));
}

// --- Operations of the missing side ---------------------------------------------------------

void CommonFunction::setAppSession(bool) {}
// Stays false after setAppSession(true), since that body keeps nothing.
bool CommonFunction::getAppSession() { return false; }
// The empty braces build an empty std::string, so a caller gets a valid text of length 0 and has
// no null to check for.
std::string CommonFunction::getPackageName() { return {}; }
std::string CommonFunction::getPackageVersion() { return {}; }
std::string CommonFunction::getOSVersion() { return {}; }
std::string CommonFunction::getModelName() { return {}; }
// A fixed answer and not a measurement: a test such as "less than 1024" holds here whatever the
// machine has.
int CommonFunction::getMemorySize() { return 0; }
std::string CommonFunction::getADID() { return {}; }
std::string CommonFunction::getIDFA() { return {}; }
std::string CommonFunction::getCountryCode() { return {}; }
// Does not advance, so the difference between two calls is 0 as well and cannot be used to time
// anything.
int CommonFunction::getCurrentTime() { return 0; }
// The answer does not depend on the argument. Parameters in this section are left unnamed because
// no body reads them, which also avoids unused-parameter warnings.
bool CommonFunction::isAppInstalled(const std::string&) { return false; }
bool CommonFunction::isTablet() { return false; }
bool CommonFunction::isGoogleApiAvailable() { return false; }
bool CommonFunction::isChinaRelease() { return false; }
// This is a text of length 0 and not the JSON object "{}". A JSON parser rejects it, so a caller
// has to test for empty before parsing.
std::string CommonFunction::getSavedDataJsonString() { return {}; }
void CommonFunction::copyToClipboard(const std::string&) {}
// Stays false after grantPermissionReadExternal() too: that body asks nobody and does not raise
// onPermissionUpdated(), so code waiting for the permission callback gets no answer from it.
bool CommonFunction::checkPermissionReadExternal() { return false; }
void CommonFunction::grantPermissionReadExternal() {}
// The matching download starts nothing and raises neither download event, so a loop that repeats
// this check until it turns true would not end.
bool CommonFunction::checkExpansionFiles() { return false; }
void CommonFunction::downloadExpansionFiles() {}
void CommonFunction::initLoadingIndicator() {}
// Show and hide keep no state here, so they need neither pairing nor an earlier init call.
void CommonFunction::showLoadingIndicator(const std::string&) {}
void CommonFunction::hideLoadingIndicator() {}
bool CommonFunction::checkNotificationPermission() { return false; }
// A refused registration leaves nothing behind, so the call can be repeated, with the same answer,
// and unregisterNotification() has nothing to undo.
bool CommonFunction::registerNotification() { return false; }
void CommonFunction::unregisterNotification() {}
void CommonFunction::scheduleNotification(const std::string&, const std::string&, int, int, bool,
                                          int) {}
// Stays false even straight after scheduleNotification(), because nothing is recorded. The empty
// list from getScheduledNotifications() agrees with this, and the two cancel calls have nothing to
// remove.
bool CommonFunction::isNotificationScheduled(const std::string&) { return false; }
std::string CommonFunction::getScheduledNotifications() { return {}; }
void CommonFunction::cancelNotification(const std::string&) {}
void CommonFunction::cancelAllNotifications() {}
void CommonFunction::grantNotificationPermission() {}
void CommonFunction::initGameShare() {}
void CommonFunction::setGameShareInfo(const std::string&, const std::string&, const std::string&,
                                      const std::string&) {}
void CommonFunction::showGameShare() {}
void CommonFunction::showGameShareMail(const std::string&, const std::string&, const std::string&) {
}
void CommonFunction::showGameShareTwitter() {}
void CommonFunction::showGameShareFacebook() {}
void CommonFunction::showGameShareLine() {}
void CommonFunction::showGameShareInstagram() {}
void CommonFunction::showGameShareWeibo() {}
void CommonFunction::initHapticFeedback() {}
// No haptic object is kept between create, generate and destroy, so these bodies accept the calls
// in whatever order they come, including a destroy without a create.
void CommonFunction::createHapticFeedbackImpact(int) {}
void CommonFunction::generateHapticFeedbackImpact() {}
void CommonFunction::destroyHapticFeedbackImpact() {}
void CommonFunction::createHapticFeedbackNotification() {}
void CommonFunction::generateHapticFeedbackNotification(int) {}
void CommonFunction::destroyHapticFeedbackNotification() {}
void CommonFunction::createHapticFeedbackSelection() {}
void CommonFunction::generateHapticFeedbackSelection() {}
void CommonFunction::destroyHapticFeedbackSelection() {}
void CommonFunction::initUserConsent() {}
// The choice is dropped, and showUserConsentDialog() reports none back, so whoever needs it later
// must keep it elsewhere.
void CommonFunction::setUserConsent(bool) {}
void CommonFunction::showUserConsentDialog(const std::string&, const std::string&,
                                           const std::string&, const std::string&) {}
// Checking and asking give the same answer at once, so code that waits for this permission can go
// straight on. No permission event follows.
bool CommonFunction::checkAppTrackingPermission() { return true; }
bool CommonFunction::grantAppTrackingPermission() { return true; }
void CommonFunction::showAlert(const std::string&, const std::string&, const std::string&,
                               const std::string&, const std::string&, const std::string&) {}
// The event is dropped here; it does not reach the file that AttributionAnalytics::logEvent()
// writes.
void CommonFunction::logEvent(const std::string&) {}
void CommonFunction::logAchieveLevelEvent(const std::string&) {}
void CommonFunction::initAdfurikun() {}
void CommonFunction::createAdfurikunInterstitial(const std::string&, bool) {}
// Stays false after a create call, so a caller that tests it before showing passes over the ad.
// The ready queries of the other ad networks below behave alike.
bool CommonFunction::isAdfurikunInterstitialReady(const std::string&) { return false; }
// Raises no interstitial event, not even closed or failed. A caller that halts the game until one
// of them arrives would wait for good, so the ready query has to come first.
void CommonFunction::showAdfurikunInterstitial(const std::string&, bool) {}
void CommonFunction::createAdfurikunVideo(const std::string&) {}
bool CommonFunction::isAdfurikunVideoReady() { return false; }
// Does not lead to onAdsVideoReward(), so a reward that is granted in that callback is not given
// for a call that showed nothing.
void CommonFunction::showAdfurikunVideo() {}
void CommonFunction::createAdfurikunNativeVideo(const std::string&, const BannerGeometry&) {}
void CommonFunction::showAdfurikunNativeVideo() {}
void CommonFunction::hideAdfurikunNativeVideo() {}
void CommonFunction::initAdGeneration() {}
void CommonFunction::createAdGenerationBanner(int, const std::string&, const BannerGeometry&,
                                              bool) {}
// Banner calls return nothing and have no callback setter of their own here, so a caller cannot
// learn from them that no banner is on screen.
void CommonFunction::showAdGenerationBanner(int) {}
void CommonFunction::hideAdGenerationBanner(int) {}
void CommonFunction::initAdmob() {}
void CommonFunction::createAdmobBanner(int, const std::string&, const BannerGeometry&) {}
void CommonFunction::showAdmobBanner(int) {}
void CommonFunction::hideAdmobBanner(int) {}
void CommonFunction::createAdmobInterstitial(const std::string&, bool) {}
bool CommonFunction::isAdmobInterstitialReady(const std::string&) { return false; }
void CommonFunction::showAdmobInterstitial(const std::string&, bool) {}
void CommonFunction::createAdmobVideo(const std::string&) {}
bool CommonFunction::isAdmobVideoReady() { return false; }
void CommonFunction::showAdmobVideo() {}
void CommonFunction::showAdMobTestSuite(const std::string&) {}
void CommonFunction::initAnyThink(const std::string&, const std::string&) {}
void CommonFunction::createAnyThinkBanner(int, const std::string&, const BannerGeometry&, bool) {}
void CommonFunction::showAnyThinkBanner(int) {}
void CommonFunction::hideAnyThinkBanner(int) {}
void CommonFunction::createAnyThinkInterstitial(const std::string&, bool) {}
bool CommonFunction::isAnyThinkInterstitialReady(const std::string&) { return false; }
void CommonFunction::showAnyThinkInterstitial(const std::string&, bool) {}
void CommonFunction::createAnyThinkVideo(const std::string&) {}
bool CommonFunction::isAnyThinkVideoReady() { return false; }
void CommonFunction::showAnyThinkVideo() {}
void CommonFunction::initAppLovin() {}
void CommonFunction::createAppLovinBanner(int, const BannerGeometry&) {}
void CommonFunction::showAppLovinBanner(int) {}
void CommonFunction::hideAppLovinBanner(int) {}
void CommonFunction::createAppLovinInterstitial(bool) {}
bool CommonFunction::isAppLovinInterstitialReady() { return false; }
void CommonFunction::showAppLovinInterstitial(bool) {}
void CommonFunction::createAppLovinVideo() {}
bool CommonFunction::isAppLovinVideoReady() { return false; }
void CommonFunction::showAppLovinVideo() {}
void CommonFunction::initFluct() {}
void CommonFunction::createFluctInterstitial(const std::string&, const std::string&, bool) {}
bool CommonFunction::isFluctInterstitialReady(const std::string&) { return false; }
void CommonFunction::showFluctInterstitial(const std::string&, bool) {}
void CommonFunction::createFluctVideo(const std::string&, const std::string&) {}
bool CommonFunction::isFluctVideoReady() { return false; }
void CommonFunction::showFluctVideo() {}
void CommonFunction::initImobile(const std::string&, const std::string&) {}
void CommonFunction::createImobile(const std::string&, bool) {}
bool CommonFunction::isImobileReady(const std::string&) { return false; }
void CommonFunction::showImobile(const std::string&, bool) {}
void CommonFunction::initIronSource(const std::string&) {}
void CommonFunction::createIronSourceBanner(int, const std::string&, const BannerGeometry&) {}
void CommonFunction::showIronSourceBanner(int) {}
void CommonFunction::hideIronSourceBanner(int) {}
void CommonFunction::createIronSourceInterstitial() {}
bool CommonFunction::isIronSourceInterstitialReady() { return false; }
void CommonFunction::showIronSourceInterstitial(const std::string&, bool) {}
void CommonFunction::createIronSourceVideo() {}
bool CommonFunction::isIronSourceVideoReady() { return false; }
void CommonFunction::showIronSourceVideo(const std::string&) {}
void CommonFunction::initMintegral(const std::string&, const std::string&) {}
void CommonFunction::createMintegralBanner(int, const std::string&, const std::string&,
                                           const BannerGeometry&) {}
void CommonFunction::showMintegralBanner(int) {}
void CommonFunction::hideMintegralBanner(int) {}
void CommonFunction::createMintegralInterstitial(const std::string&, const std::string&,
                                                 const std::string&, const std::string&, bool) {}
bool CommonFunction::isMintegralInterstitialReady() { return false; }
void CommonFunction::showMintegralInterstitial(bool) {}
void CommonFunction::createMintegralVideo(const std::string&, const std::string&) {}
bool CommonFunction::isMintegralVideoReady() { return false; }
void CommonFunction::showMintegralVideo() {}
void CommonFunction::initNend() {}
void CommonFunction::createNendInterstitial(const std::string&, const std::string&) {}
// The plain Nend interstitial has no ready query in this section, unlike the interstitial video
// and the full board, so there is no answer to test before calling this.
void CommonFunction::showNendInterstitial(bool) {}
void CommonFunction::createNendInterstitialVideo(const std::string&, const std::string&,
                                                 const std::string&, const std::string&, bool) {}
bool CommonFunction::isNendInterstitialVideoReady(const std::string&) { return false; }
void CommonFunction::showNendInterstitialVideo(const std::string&, bool) {}
void CommonFunction::createNendFullBoard(const std::string&, const std::string&, bool) {}
bool CommonFunction::isNendFullBoardReady(const std::string&) { return false; }
void CommonFunction::showNendFullBoard(const std::string&, bool) {}
void CommonFunction::initYomob(const std::string&) {}
void CommonFunction::createYomobBanner(int, const std::string&, const BannerGeometry&) {}
void CommonFunction::showYomobBanner(int) {}
void CommonFunction::hideYomobBanner(int) {}
void CommonFunction::createYomobInterstitial(const std::string&, const std::string&, bool) {}
bool CommonFunction::isYomobInterstitialReady() { return false; }
void CommonFunction::showYomobInterstitial(bool) {}
void CommonFunction::createYomobVideo(const std::string&) {}
bool CommonFunction::isYomobVideoReady() { return false; }
void CommonFunction::showYomobVideo() {}
void CommonFunction::showYomobTestView() {}
void CommonFunction::initNetworkTools() {}
// Makes no probe and raises no onNetworkConnection(). Silence after this call therefore does not
// mean offline; the network callback simply hears nothing from it.
void CommonFunction::checkNetworkConnection(const std::string&) {}

// The setters below call this after storing their callbacks and ignore the result. A false answer
// therefore leaves the callbacks installed, and the event methods at the end can still deliver to
// them.
bool CommonFunction::connectEvents(EventKind) { return false; }

// --- Installing callbacks ------------------------------------------------------------------------

void CommonFunction::AtomicAdsCallbacks::store(const AdsCallbacks& c) {
    // Each callback is stored in a step of its own, so the five are not swapped as one unit. A
    // null member replaces the earlier callback too, and call() then skips that event.
    ready.store(c.ready);
    started.store(c.started);
    reward.store(c.reward);
    closed.store(c.closed);
    failed.store(c.failed);
}

void CommonFunction::setPermissionCallback(PermissionCallback callback) {
    // Stored before connecting, so an event that arrives as soon as its source is joined already
    // finds the callback. The setters below keep the same order. Storing null silences the event,
    // because delivery tests for it.
    permissionCallback_.store(callback);
    connectEvents(EventKind::Permission);
}

void CommonFunction::setCommonCallback(CommonCallback callback) {
    commonCallback_.store(callback);
    connectEvents(EventKind::Common);
}

void CommonFunction::setDownloadCallback(DownloadStateCallback state,
                                         DownloadProgressCallback progress) {
    // State and progress share one event kind, so both callbacks are in place before the single
    // connect call; otherwise an early progress report could find the old callback or none.
    downloadStateCallback_.store(state);
    downloadProgressCallback_.store(progress);
    connectEvents(EventKind::Download);
}

void CommonFunction::setAdsInterstitialCallback(const AdsCallbacks& callbacks) {
    // The set belongs to no particular ad network. The callbacks take no argument, so they cannot
    // tell which network raised the event.
    interstitialCallbacks_.store(callbacks);
    connectEvents(EventKind::AdsInterstitial);
}

void CommonFunction::setAdsVideoCallback(const AdsCallbacks& callbacks) {
    videoCallbacks_.store(callbacks);
    connectEvents(EventKind::AdsVideo);
}

void CommonFunction::setNetworkCallback(NetworkCallback callback) {
    networkCallback_.store(callback);
    connectEvents(EventKind::Network);
}

// --- Events from the device side -----------------------------------------------------------------

void CommonFunction::call(const std::atomic<AdsCallback>& slot) {
    // Loaded once into a local, so the test and the call use the same value. Reading the slot
    // twice could test one callback and then call the null another thread had stored in between.
    // The callback runs on the thread that raised the event, before this returns.
    if (AdsCallback callback = slot.load()) callback();
}

void CommonFunction::onPermissionUpdated(int requestCode, bool granted) {
    // An event that finds no callback is dropped and not queued, so a callback set afterwards does
    // not hear of it.
    if (auto callback = permissionCallback_.load()) callback(requestCode, granted);
}

void CommonFunction::onCommonCallback(const std::string& key, const std::string& value) {
    // The key is not compared with a list of known ones, so the callback has to cope with a key it
    // does not recognise.
    if (auto callback = commonCallback_.load()) callback(key, value);
}

void CommonFunction::onDownloadStateChanged(int state) {
    if (auto callback = downloadStateCallback_.load()) callback(state);
}

void CommonFunction::onDownloadProgressUpdated(long long overallTotal, long long overallProgress,
                                               long long timeRemaining, float fraction) {
    // Tested apart from the state callback, so either may be installed without the other. The
    // numbers are passed on as received: nothing here limits the fraction or checks it against the
    // totals.
    if (auto callback = downloadProgressCallback_.load())
        callback(overallTotal, overallProgress, timeRemaining, fraction);
}

// The ten ad events differ only in the slot they read. No order between them is enforced, so a
// callback should not count on, say, reward coming before closed because of anything done here.
void CommonFunction::onAdsInterstitialReady() { call(interstitialCallbacks_.ready); }
void CommonFunction::onAdsInterstitialStarted() { call(interstitialCallbacks_.started); }
void CommonFunction::onAdsInterstitialReward() { call(interstitialCallbacks_.reward); }
void CommonFunction::onAdsInterstitialClosed() { call(interstitialCallbacks_.closed); }
void CommonFunction::onAdsInterstitialFailed() { call(interstitialCallbacks_.failed); }
// Video events look in the video set alone; the interstitial callbacks are no fallback for an
// empty slot.
void CommonFunction::onAdsVideoReady() { call(videoCallbacks_.ready); }
void CommonFunction::onAdsVideoStarted() { call(videoCallbacks_.started); }
void CommonFunction::onAdsVideoReward() { call(videoCallbacks_.reward); }
void CommonFunction::onAdsVideoClosed() { call(videoCallbacks_.closed); }
void CommonFunction::onAdsVideoFailed() { call(videoCallbacks_.failed); }

// Both outcomes arrive through the same callback, which must look at connected before treating the
// call as good news.
void CommonFunction::onNetworkConnection(bool connected, const std::string& message) {
    if (auto callback = networkCallback_.load()) callback(connected, message);
}

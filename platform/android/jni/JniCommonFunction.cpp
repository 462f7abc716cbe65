/*
 * Carries the game's requests to the Java singleton and brings Java's events back. Going out, an
 * operation names its CommonFunctionMethod, and call checks the types while compiling, then finds
 * the environment, the instance and the method id before handing over to jni::callMethod. If any
 * step fails the result is R(), so false, 0 or an empty text can mean either a real answer or no
 * answer. Coming in, the static natives pass events to the instance in gEventTarget, on whichever
 * thread Java calls from. No event arrives until connectEvents has registered its kind.
 */
#include "platform/android/jni/JniCommonFunction.h"

#include <atomic>
#include <cstdint>
#include <span>

namespace {

using M = jni::CommonFunctionMethod;

// The instance whose events the registered natives deliver (the one that registered them).
std::atomic<JniCommonFunction*> gEventTarget{nullptr};

// --- The Java class's event methods -----------------------------------------------------------

void JNICALL permissionUpdated(JNIEnv*, jclass, jint requestCode, jboolean granted) {
    // The target is read once into a local, so the test and the call use the same pointer; with no
    // target the event is dropped. The request code passes through as Java gave it.
    if (auto* target = gEventTarget.load()) target->onPermissionUpdated(requestCode, granted != JNI_FALSE);
}
void JNICALL commonCallback(JNIEnv* env, jclass, jstring key, jstring value) {
    // Both texts are converted before the handler runs, because the jstrings are local references
    // that end when this native returns. The handler gets strings of its own, and a null from Java
    // arrives as "".
    if (auto* target = gEventTarget.load()) target->onCommonCallback(jni::toUtf8(env, key), jni::toUtf8(env, value));
}
void JNICALL downloadStateChanged(JNIEnv*, jclass, jint state) {
    // The state is passed on as a bare number; no value is filtered or interpreted on the way.
    if (auto* target = gEventTarget.load()) target->onDownloadStateChanged(state);
}
void JNICALL downloadProgressUpdated(JNIEnv*, jclass, jlong total, jlong progress, jlong remaining, jfloat fraction) {
    // The fraction is Java's own figure and is not worked out here from progress and total, so the
    // two need not agree exactly.
    if (auto* target = gEventTarget.load()) target->onDownloadProgressUpdated(total, progress, remaining, fraction);
}
// A native has to be a plain function with an address of its own, so the member to call is a
// template argument: adEvent<&CommonFunction::onAdsVideoReward> is one function and
// adEvent<&CommonFunction::onAdsVideoClosed> another. This serves events that carry no values; one
// with arguments needs its own native, as above.
template <void (CommonFunction::*Event)()>
void JNICALL adEvent(JNIEnv*, jclass) {
    if (auto* target = gEventTarget.load()) (target->*Event)();
}
// A null message becomes an empty text, so the handler need not tell the two apart.
void JNICALL networkConnection(JNIEnv* env, jclass, jboolean connected, jstring message) {
    if (auto* target = gEventTarget.load())
        target->onNetworkConnection(connected != JNI_FALSE, jni::toUtf8(env, message));
}

// Turning the function into a void pointer erases its type, so the compiler cannot compare it with
// the signature text: a changed parameter must be changed in both, and in the Java declaration.
// The natives take a jclass as second parameter, which is what JNI passes for a static Java
// method. The const_casts suit jni.h headers whose fields are plain char pointers.
#define QM_NATIVE(name, signature, function) \
    JNINativeMethod { const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function) }

// Each kind of event: its event methods (name, signature, native), as the Java class declares them.
const JNINativeMethod kPermissionNatives[] = {QM_NATIVE("onPermissionUpdated", "(IZ)V", &permissionUpdated)};
// The pieces join to "(Ljava/lang/String;Ljava/lang/String;)V", the key and then the value.
const JNINativeMethod kCommonNatives[] = {QM_NATIVE("onCommonCallback", "(" QM_S QM_S ")V", &commonCallback)};
// The two are registered in one go, so a Java class that lacks either makes the whole kind count
// as not connected. "(JJJF)V" stands for the three jlong values and the jfloat that follow the
// environment and the class.
const JNINativeMethod kDownloadNatives[] = {
    QM_NATIVE("onDownloadStateChanged", "(I)V", &downloadStateChanged),
    QM_NATIVE("onDownloadProgressUpdated", "(JJJF)V", &downloadProgressUpdated)};
// These five share the signature "()V", so nothing but the text on each row ties a Java name to
// its handler; a mismatched pair would compile and deliver the wrong event.
const JNINativeMethod kInterstitialNatives[] = {
    QM_NATIVE("onAdsInterstitialReady", "()V", &adEvent<&CommonFunction::onAdsInterstitialReady>),
    QM_NATIVE("onAdsInterstitialStarted", "()V", &adEvent<&CommonFunction::onAdsInterstitialStarted>),
    QM_NATIVE("onAdsInterstitialReward", "()V", &adEvent<&CommonFunction::onAdsInterstitialReward>),
    QM_NATIVE("onAdsInterstitialClosed", "()V", &adEvent<&CommonFunction::onAdsInterstitialClosed>),
    QM_NATIVE("onAdsInterstitialFailed", "()V", &adEvent<&CommonFunction::onAdsInterstitialFailed>)};
// The same five stages as for interstitials, under names of their own, so the two kinds can be
// connected independently.
const JNINativeMethod kVideoNatives[] = {
    QM_NATIVE("onAdsVideoReady", "()V", &adEvent<&CommonFunction::onAdsVideoReady>),
    QM_NATIVE("onAdsVideoStarted", "()V", &adEvent<&CommonFunction::onAdsVideoStarted>),
    QM_NATIVE("onAdsVideoReward", "()V", &adEvent<&CommonFunction::onAdsVideoReward>),
    QM_NATIVE("onAdsVideoClosed", "()V", &adEvent<&CommonFunction::onAdsVideoClosed>),
    QM_NATIVE("onAdsVideoFailed", "()V", &adEvent<&CommonFunction::onAdsVideoFailed>)};
// "Z" and the text match the jboolean and jstring of networkConnection, in that order.
const JNINativeMethod kNetworkNatives[] = {QM_NATIVE("onNetworkConnection", "(Z" QM_S ")V", &networkConnection)};

#undef QM_NATIVE

}  // namespace

// Nothing is looked up yet, so an object may be built before the VM is known. The table given here
// must be the one CommonFunctionMethod is generated from, because call uses the enum value as an
// index into it.
JniCommonFunction::JniCommonFunction(std::string className)
    : java_(std::move(className), std::span<const jni::JavaMethodEntry>(jni::kCommonFunctionMethods)) {}

// The target is cleared only if it is still this object: when A connects, then B, destroying A
// leaves B receiving events.
JniCommonFunction::~JniCommonFunction() {
    // compare_exchange_strong writes the current value into its first argument when it fails, so
    // it needs a variable it may change.
    JniCommonFunction* self = this;
    gEventTarget.compare_exchange_strong(self, nullptr);
}

// Does the class and instance look-ups ahead of the first real call and says whether they worked.
// FindClass depends on the class loader of the calling thread, so it matters which thread makes
// the first look-up; the kept global references then serve all threads. Methods are still looked
// up one by one on first use.
bool JniCommonFunction::prepare() {
    JNIEnv* env = jni::env();
    return env && java_.instance(env);
}

// The argument types are deduced exactly as written at the call, with no conversion: passing a
// double where Java takes a float does not compile. R and the method are spelled out, since
// neither can be deduced.
template <class R, M Method, class... Args>
R JniCommonFunction::call(const Args&... args) {
    // Constant at compile time, which the check on the next line requires.
    constexpr const jni::JavaMethodEntry& entry = jni::entryOf(Method);
    // For isAppInstalled the check consumes "(", the 18 characters of the String code, ")" and
    // "Z", and succeeds because that is exactly the 21 characters of the signature. A missing or
    // extra argument leaves characters over or fails to match.
    static_assert(jni::signatureMatches<R, Args...>(entry.signature), "the C++ call does not match the Java signature");
    JNIEnv* env = jni::env();
    // R() is also valid when R is void, so the one template serves operations with and without a
    // result.
    if (!env) return R();
    jobject instance = java_.instance(env);
    if (!instance) return R();
    // A method the Java class lacks gives null here, which makes that one operation do nothing
    // while the others go on working.
    jmethodID id = java_.method(env, static_cast<size_t>(Method));
    if (!id) return R();
    // The Java name goes along as the label under which an exception is logged, so each method
    // gets its own first report.
    return jni::callMethod<R>(env, instance, id, entry.name, args...);
}

// --- Installing callbacks ------------------------------------------------------------------------

bool JniCommonFunction::connectEvents(EventKind kind) {
    // Needs just the class, not the instance, because natives are registered on the class. The
    // instance is first needed when the setter is called.
    JNIEnv* env = jni::env();
    if (!env || !java_.javaClass(env)) return false;  // no class: Java is told nothing
    // Set before registering, so an event fired straight after finds its receiver. There is one
    // target for all kinds: if a second object connects any kind, the events of kinds connected
    // earlier go to it too.
    gEventTarget.store(this);
    // Binds the environment and the singleton, so that the cases below differ only in their table,
    // label and setter.
    auto connect = [&](std::span<const JNINativeMethod> natives, const char* what) {
        return java_.registerNatives(env, natives, what);
    };
    // Stays false for a value outside the enum, where no case runs.
    bool connected = false;
    switch (kind) {
        case EventKind::Permission:
            // The natives are registered before Java hears of it: Java calling a native that is
            // not bound yet would throw an UnsatisfiedLinkError.
            connected = connect(kPermissionNatives, "permission");
            // Java is told about a failure too, with false, so it can know that this kind has no
            // receiver.
            call<void, M::setPermissionCallback>(connected);
            break;
        case EventKind::Common:
            connected = connect(kCommonNatives, "common");
            call<void, M::setCommonCallback>(connected);
            break;
        case EventKind::Download:
            // True only when both the state and the progress native were accepted.
            connected = connect(kDownloadNatives, "download");
            call<void, M::setDownloadCallback>(connected);
            break;
        case EventKind::AdsInterstitial:
            // Fails as a whole if the Java class lacks one of the five interstitial methods; the
            // video kind is unaffected.
            connected = connect(kInterstitialNatives, "interstitial");
            call<void, M::setInterstitialCallback>(connected);
            break;
        case EventKind::AdsVideo:
            connected = connect(kVideoNatives, "video");
            call<void, M::setVideoCallback>(connected);
            break;
        case EventKind::Network:
            connected = connect(kNetworkNatives, "network");
            call<void, M::setNetworkCallback>(connected);
            break;
    }
    // Reports whether the natives were registered. Whether the setter reached Java is not part of
    // it, since a void call gives nothing back.
    return connected;
}

// --- Operations ------------------------------------------------------------------------------------

void JniCommonFunction::setAppSession(bool active) { call<void, M::setAppSession>(active); }

// False when Java says so and also when Java could not be asked.
bool JniCommonFunction::getAppSession() { return call<bool, M::getAppSession>(); }

std::string JniCommonFunction::getPackageName() { return call<std::string, M::getPackageName>(); }

std::string JniCommonFunction::getPackageVersion() { return call<std::string, M::getPackageVersion>(); }

std::string JniCommonFunction::getOSVersion() { return call<std::string, M::getOSVersion>(); }

std::string JniCommonFunction::getModelName() { return call<std::string, M::getModelName>(); }

// 0 also stands for a failed call, so it is not a usable measurement. The unit is whatever Java
// returns; nothing is scaled here.
int JniCommonFunction::getMemorySize() { return call<int, M::getMemorySize>(); }

std::string JniCommonFunction::getADID() { return call<std::string, M::getADID>(); }

// Calls the same Java method as getADID, so on this platform both give the same text.
std::string JniCommonFunction::getIDFA() { return call<std::string, M::getADID>(); }

std::string JniCommonFunction::getCountryCode() { return call<std::string, M::getCountryCode>(); }

// Values up to 2147483647 pass unchanged. Beyond that the cut shows: 3000000000 comes back as
// -1294967296, and 4294967301 as 5. A failed call gives 0.
int JniCommonFunction::getCurrentTime() {
    // The Java long, cut to its low 32 bits.
    return static_cast<int>(static_cast<uint32_t>(call<long long, M::getCurrentTime>()));
}

// The argument is taken by reference in call, so Args is deduced as std::string and matches the
// String code; a bare literal handed to call would not.
bool JniCommonFunction::isAppInstalled(const std::string& packageName) {
    return call<bool, M::isAppInstalled>(packageName);
}

bool JniCommonFunction::isTablet() { return call<bool, M::isTablet>(); }

bool JniCommonFunction::isGoogleApiAvailable() { return call<bool, M::isGoogleApiAvailable>(); }

bool JniCommonFunction::isChinaRelease() { return call<bool, M::isChinaRelease>(); }

// The JSON crosses as plain text and is not parsed here; an empty result is not valid JSON, so it
// has to be tested for before parsing.
std::string JniCommonFunction::getSavedDataJsonString() { return call<std::string, M::getSavedDataJsonString>(); }

void JniCommonFunction::copyToClipboard(const std::string& text) { call<void, M::copyToClipboard>(text); }

bool JniCommonFunction::checkPermissionReadExternal() { return call<bool, M::checkPermissionReadExternal>(); }

// The signature ends in V, so this call returns no decision; checkPermissionReadExternal is the
// one that answers with a bool.
void JniCommonFunction::grantPermissionReadExternal() { call<void, M::grantPermissionReadExternal>(); }

bool JniCommonFunction::checkExpansionFiles() { return call<bool, M::checkExpansionFiles>(); }

// Returns without a result. State and progress have a way back through the download natives, which
// must have been connected for them to arrive.
void JniCommonFunction::downloadExpansionFiles() { call<void, M::downloadExpansionFiles>(); }

void JniCommonFunction::initLoadingIndicator() { call<void, M::initLoadingIndicator>(); }

void JniCommonFunction::showLoadingIndicator(const std::string& message) {
    call<void, M::showLoadingIndicator>(message);
}

void JniCommonFunction::hideLoadingIndicator() { call<void, M::hideLoadingIndicator>(); }

bool JniCommonFunction::checkNotificationPermission() { return call<bool, M::checkNotificationPermission>(); }

// False covers both a refusal by Java and a call that could not be made.
bool JniCommonFunction::registerNotification() { return call<bool, M::registerNotification>(); }

void JniCommonFunction::unregisterNotification() { call<void, M::unregisterNotification>(); }

// The text comes before the identifier, and the delay before the second. Neighbours of the same
// type can be swapped without a compile error, because the signature check sees two Strings and
// then "IIZI"; the order has to be kept by hand here and in Java.
void JniCommonFunction::scheduleNotification(const std::string& text, const std::string& identifier, int delayMinutes,
                                             int second, bool repeat, int repeatIntervalMinutes) {
    call<void, M::scheduleNotification>(text, identifier, delayMinutes, second, repeat, repeatIntervalMinutes);
}

// An unreachable Java side also answers false, so false does not prove that nothing is scheduled.
bool JniCommonFunction::isNotificationScheduled(const std::string& identifier) {
    return call<bool, M::isNotificationScheduled>(identifier);
}

// The list arrives as one text in Java's own format, untouched here.
std::string JniCommonFunction::getScheduledNotifications() { return call<std::string, M::getScheduledNotifications>(); }

void JniCommonFunction::cancelNotification(const std::string& identifier) {
    call<void, M::cancelNotification>(identifier);
}

void JniCommonFunction::cancelAllNotifications() { call<void, M::cancelAllNotifications>(); }

void JniCommonFunction::grantNotificationPermission() { call<void, M::grantNotificationPermission>(); }

void JniCommonFunction::initGameShare() { call<void, M::initGameShare>(); }

// Four Strings in a row: the compiler checks their number, not their order. An unused part still
// has to be passed, as an empty text.
void JniCommonFunction::setGameShareInfo(const std::string& text, const std::string& link, const std::string& hashtag,
                                         const std::string& image) {
    call<void, M::setGameShareInfo>(text, link, hashtag, image);
}

void JniCommonFunction::showGameShare() { call<void, M::showGameShare>(); }

void JniCommonFunction::showGameShareMail(const std::string& address, const std::string& subject,
                                          const std::string& body) {
    call<void, M::showGameShareMail>(address, subject, body);
}

void JniCommonFunction::initUserConsent() { call<void, M::initUserConsent>(); }

void JniCommonFunction::setUserConsent(bool consent) { call<void, M::setUserConsent>(consent); }

// The accepting text goes before the refusing one; swapping them would compile and label the
// buttons the wrong way round.
void JniCommonFunction::showUserConsentDialog(const std::string& title, const std::string& message,
                                              const std::string& yesText, const std::string& noText) {
    call<void, M::showUserConsentDialog>(title, message, yesText, noText);
}

// Sent to showDialogAds, the one operation besides getIDFA whose Java name differs from its own.
// Its six texts each become a local reference, and callMethod reserves 6 + 2 = 8 for them,
// released together when the call ends.
void JniCommonFunction::showAlert(const std::string& tag, const std::string& title, const std::string& message,
                                  const std::string& okText, const std::string& cancelText, const std::string& url) {
    call<void, M::showDialogAds>(tag, title, message, okText, cancelText, url);
}

void JniCommonFunction::logEvent(const std::string& name) { call<void, M::logEvent>(name); }

void JniCommonFunction::logAchieveLevelEvent(const std::string& name) { call<void, M::logAchieveLevelEvent>(name); }

void JniCommonFunction::initAdfurikun() { call<void, M::initAdfurikun>(); }

// The flag is handed on without being read here, as in the other interstitial calls below that
// take one.
void JniCommonFunction::createAdfurikunInterstitial(const std::string& id, bool flag) {
    call<void, M::createAdfurikunInterstitial>(id, flag);
}

// When Java cannot be reached this is false, so a caller that asks first will not wait for an ad
// that cannot appear.
bool JniCommonFunction::isAdfurikunInterstitialReady(const std::string& id) {
    return call<bool, M::isAdfurikunInterstitialReady>(id);
}

void JniCommonFunction::showAdfurikunInterstitial(const std::string& id, bool flag) {
    call<void, M::showAdfurikunInterstitial>(id, flag);
}

// The id is given at creation only; the ready and show calls for this video take none.
void JniCommonFunction::createAdfurikunVideo(const std::string& id) { call<void, M::createAdfurikunVideo>(id); }

bool JniCommonFunction::isAdfurikunVideoReady() { return call<bool, M::isAdfurikunVideoReady>(); }

void JniCommonFunction::showAdfurikunVideo() { call<void, M::showAdfurikunVideo>(); }

// JNI has no counterpart for BannerGeometry, so it is spread into eight floats: position, size,
// screen size, frame size. The fields must stay float, since another type would not match the "F"
// codes. Two swapped fields would still compile, so this order is a contract with Java.
void JniCommonFunction::createAdfurikunNativeVideo(const std::string& id, const BannerGeometry& geometry) {
    call<void, M::createAdfurikunNativeVideo>(id, geometry.x, geometry.y, geometry.width, geometry.height,
                                              geometry.screenWidth, geometry.screenHeight, geometry.frameWidth,
                                              geometry.frameHeight);
}

void JniCommonFunction::showAdfurikunNativeVideo() { call<void, M::showAdfurikunNativeVideo>(); }

void JniCommonFunction::hideAdfurikunNativeVideo() { call<void, M::hideAdfurikunNativeVideo>(); }

void JniCommonFunction::initAdGeneration() { call<void, M::initAdGeneration>(); }

// The slot leads and the flag closes the list, after the eight floats: 1 + 1 + 8 + 1 = 11
// arguments, for which callMethod reserves 13 local references.
void JniCommonFunction::createAdGenerationBanner(int slot, const std::string& id, const BannerGeometry& geometry,
                                                 bool flag) {
    call<void, M::createAdGenerationBanner>(slot, id, geometry.x, geometry.y, geometry.width, geometry.height,
                                            geometry.screenWidth, geometry.screenHeight, geometry.frameWidth,
                                            geometry.frameHeight, flag);
}

// The slot number is all that identifies the banner here, so it must be the one used when creating
// it; the id is not sent again.
void JniCommonFunction::showAdGenerationBanner(int slot) { call<void, M::showAdGenerationBanner>(slot); }

void JniCommonFunction::hideAdGenerationBanner(int slot) { call<void, M::hideAdGenerationBanner>(slot); }

void JniCommonFunction::initAdmob() { call<void, M::initAdmob>(); }

// As for AdGeneration but with no closing flag, so 10 arguments. Adding one here without changing
// the row in the method table fails to compile.
void JniCommonFunction::createAdmobBanner(int slot, const std::string& id, const BannerGeometry& geometry) {
    call<void, M::createAdmobBanner>(slot, id, geometry.x, geometry.y, geometry.width, geometry.height,
                                     geometry.screenWidth, geometry.screenHeight, geometry.frameWidth,
                                     geometry.frameHeight);
}

void JniCommonFunction::showAdmobBanner(int slot) { call<void, M::showAdmobBanner>(slot); }

void JniCommonFunction::hideAdmobBanner(int slot) { call<void, M::hideAdmobBanner>(slot); }

void JniCommonFunction::createAdmobInterstitial(const std::string& id, bool flag) {
    call<void, M::createAdmobInterstitial>(id, flag);
}

// The id picks which interstitial is meant, so several can be asked about separately.
bool JniCommonFunction::isAdmobInterstitialReady(const std::string& id) {
    return call<bool, M::isAdmobInterstitialReady>(id);
}

void JniCommonFunction::showAdmobInterstitial(const std::string& id, bool flag) {
    call<void, M::showAdmobInterstitial>(id, flag);
}

void JniCommonFunction::createAdmobVideo(const std::string& id) { call<void, M::createAdmobVideo>(id); }

bool JniCommonFunction::isAdmobVideoReady() { return call<bool, M::isAdmobVideoReady>(); }

void JniCommonFunction::showAdmobVideo() { call<void, M::showAdmobVideo>(); }

// Spelled with a capital M, unlike the other Admob methods. The enumerator is also the Java name,
// so evening out the spelling would make the look-up fail.
void JniCommonFunction::showAdMobTestSuite(const std::string& id) { call<void, M::showAdMobTestSuite>(id); }

// Two Strings that the check cannot tell apart: the app id goes first, then the key.
void JniCommonFunction::initAnyThink(const std::string& appId, const std::string& appKey) {
    call<void, M::initAnyThink>(appId, appKey);
}

// The same 11 arguments as the AdGeneration banner, with the flag at the end.
void JniCommonFunction::createAnyThinkBanner(int slot, const std::string& id, const BannerGeometry& geometry,
                                             bool flag) {
    call<void, M::createAnyThinkBanner>(slot, id, geometry.x, geometry.y, geometry.width, geometry.height,
                                        geometry.screenWidth, geometry.screenHeight, geometry.frameWidth,
                                        geometry.frameHeight, flag);
}

void JniCommonFunction::showAnyThinkBanner(int slot) { call<void, M::showAnyThinkBanner>(slot); }

void JniCommonFunction::hideAnyThinkBanner(int slot) { call<void, M::hideAnyThinkBanner>(slot); }

void JniCommonFunction::createAnyThinkInterstitial(const std::string& id, bool flag) {
    call<void, M::createAnyThinkInterstitial>(id, flag);
}

bool JniCommonFunction::isAnyThinkInterstitialReady(const std::string& id) {
    return call<bool, M::isAnyThinkInterstitialReady>(id);
}

void JniCommonFunction::showAnyThinkInterstitial(const std::string& id, bool flag) {
    call<void, M::showAnyThinkInterstitial>(id, flag);
}

void JniCommonFunction::createAnyThinkVideo(const std::string& id) { call<void, M::createAnyThinkVideo>(id); }

bool JniCommonFunction::isAnyThinkVideoReady() { return call<bool, M::isAnyThinkVideoReady>(); }

void JniCommonFunction::showAnyThinkVideo() { call<void, M::showAnyThinkVideo>(); }

void JniCommonFunction::initAppLovin() { call<void, M::initAppLovin>(); }

// Takes no id: the slot is followed directly by the geometry, 9 arguments in all.
void JniCommonFunction::createAppLovinBanner(int slot, const BannerGeometry& geometry) {
    call<void, M::createAppLovinBanner>(slot, geometry.x, geometry.y, geometry.width, geometry.height,
                                        geometry.screenWidth, geometry.screenHeight, geometry.frameWidth,
                                        geometry.frameHeight);
}

void JniCommonFunction::showAppLovinBanner(int slot) { call<void, M::showAppLovinBanner>(slot); }

void JniCommonFunction::hideAppLovinBanner(int slot) { call<void, M::hideAppLovinBanner>(slot); }

// No id here either, so the create, ready and show calls have nothing to tell two AppLovin
// interstitials apart.
void JniCommonFunction::createAppLovinInterstitial(bool flag) { call<void, M::createAppLovinInterstitial>(flag); }

bool JniCommonFunction::isAppLovinInterstitialReady() { return call<bool, M::isAppLovinInterstitialReady>(); }

void JniCommonFunction::showAppLovinInterstitial(bool flag) { call<void, M::showAppLovinInterstitial>(flag); }

void JniCommonFunction::createAppLovinVideo() { call<void, M::createAppLovinVideo>(); }

bool JniCommonFunction::isAppLovinVideoReady() { return call<bool, M::isAppLovinVideoReady>(); }

void JniCommonFunction::showAppLovinVideo() { call<void, M::showAppLovinVideo>(); }

void JniCommonFunction::initFluct() { call<void, M::initFluct>(); }

// Creation takes two ids, while the ready and show calls take a single one.
void JniCommonFunction::createFluctInterstitial(const std::string& mediaId, const std::string& unitId, bool flag) {
    call<void, M::createFluctInterstitial>(mediaId, unitId, flag);
}

bool JniCommonFunction::isFluctInterstitialReady(const std::string& id) {
    return call<bool, M::isFluctInterstitialReady>(id);
}

void JniCommonFunction::showFluctInterstitial(const std::string& id, bool flag) {
    call<void, M::showFluctInterstitial>(id, flag);
}

// Needs both ids at creation; afterwards the video is asked about and shown without any.
void JniCommonFunction::createFluctVideo(const std::string& mediaId, const std::string& unitId) {
    call<void, M::createFluctVideo>(mediaId, unitId);
}

bool JniCommonFunction::isFluctVideoReady() { return call<bool, M::isFluctVideoReady>(); }

void JniCommonFunction::showFluctVideo() { call<void, M::showFluctVideo>(); }

void JniCommonFunction::initImobile(const std::string& publisherId, const std::string& mediaId) {
    call<void, M::initImobile>(publisherId, mediaId);
}

// This network has one create, ready and show family, with no separate calls for video; the spot
// id ties the three together.
void JniCommonFunction::createImobile(const std::string& spotId, bool flag) {
    call<void, M::createImobile>(spotId, flag);
}

bool JniCommonFunction::isImobileReady(const std::string& spotId) { return call<bool, M::isImobileReady>(spotId); }

void JniCommonFunction::showImobile(const std::string& spotId, bool flag) { call<void, M::showImobile>(spotId, flag); }

void JniCommonFunction::initIronSource(const std::string& appKey) { call<void, M::initIronSource>(appKey); }

void JniCommonFunction::createIronSourceBanner(int slot, const std::string& id, const BannerGeometry& geometry) {
    call<void, M::createIronSourceBanner>(slot, id, geometry.x, geometry.y, geometry.width, geometry.height,
                                          geometry.screenWidth, geometry.screenHeight, geometry.frameWidth,
                                          geometry.frameHeight);
}

void JniCommonFunction::showIronSourceBanner(int slot) { call<void, M::showIronSourceBanner>(slot); }

void JniCommonFunction::hideIronSourceBanner(int slot) { call<void, M::hideIronSourceBanner>(slot); }

void JniCommonFunction::createIronSourceInterstitial() { call<void, M::createIronSourceInterstitial>(); }

bool JniCommonFunction::isIronSourceInterstitialReady() { return call<bool, M::isIronSourceInterstitialReady>(); }

// The placement is named when showing, not when creating, so an ad can be loaded before it is
// known where it will be used.
void JniCommonFunction::showIronSourceInterstitial(const std::string& placement, bool flag) {
    call<void, M::showIronSourceInterstitial>(placement, flag);
}

void JniCommonFunction::createIronSourceVideo() { call<void, M::createIronSourceVideo>(); }

bool JniCommonFunction::isIronSourceVideoReady() { return call<bool, M::isIronSourceVideoReady>(); }

// Like the interstitial, but without a flag: the signature is a single String.
void JniCommonFunction::showIronSourceVideo(const std::string& placement) {
    call<void, M::showIronSourceVideo>(placement);
}

void JniCommonFunction::initMintegral(const std::string& appId, const std::string& appKey) {
    call<void, M::initMintegral>(appId, appKey);
}

// Two ids stand between the slot and the geometry, so the floats start at the fourth argument.
// Both ids are Strings, and swapping them would go unnoticed by the check.
void JniCommonFunction::createMintegralBanner(int slot, const std::string& placementId, const std::string& unitId,
                                              const BannerGeometry& geometry) {
    call<void, M::createMintegralBanner>(slot, placementId, unitId, geometry.x, geometry.y, geometry.width,
                                         geometry.height, geometry.screenWidth, geometry.screenHeight,
                                         geometry.frameWidth, geometry.frameHeight);
}

void JniCommonFunction::showMintegralBanner(int slot) { call<void, M::showMintegralBanner>(slot); }

void JniCommonFunction::hideMintegralBanner(int slot) { call<void, M::hideMintegralBanner>(slot); }

// The four texts and the flag go over in the order given. Leaving one out fails to compile, but
// exchanging two does not.
void JniCommonFunction::createMintegralInterstitial(const std::string& a, const std::string& b, const std::string& c,
                                                    const std::string& d, bool flag) {
    call<void, M::createMintegralInterstitial>(a, b, c, d, flag);
}

bool JniCommonFunction::isMintegralInterstitialReady() { return call<bool, M::isMintegralInterstitialReady>(); }

// Carries the flag alone, so Java must already know from the create call which ad is meant.
void JniCommonFunction::showMintegralInterstitial(bool flag) { call<void, M::showMintegralInterstitial>(flag); }

void JniCommonFunction::createMintegralVideo(const std::string& placementId, const std::string& unitId) {
    call<void, M::createMintegralVideo>(placementId, unitId);
}

bool JniCommonFunction::isMintegralVideoReady() { return call<bool, M::isMintegralVideoReady>(); }

void JniCommonFunction::showMintegralVideo() { call<void, M::showMintegralVideo>(); }

void JniCommonFunction::initNend() { call<void, M::initNend>(); }

// This kind has no ready query in the method table, unlike the interstitial video and the full
// board below.
void JniCommonFunction::createNendInterstitial(const std::string& apiKey, const std::string& spotId) {
    call<void, M::createNendInterstitial>(apiKey, spotId);
}

void JniCommonFunction::showNendInterstitial(bool flag) { call<void, M::showNendInterstitial>(flag); }

// Shares the shape of the Mintegral interstitial, four Strings and a bool, and the same dependence
// on argument order.
void JniCommonFunction::createNendInterstitialVideo(const std::string& a, const std::string& b, const std::string& c,
                                                    const std::string& d, bool flag) {
    call<void, M::createNendInterstitialVideo>(a, b, c, d, flag);
}

bool JniCommonFunction::isNendInterstitialVideoReady(const std::string& spotId) {
    return call<bool, M::isNendInterstitialVideoReady>(spotId);
}

// The spot id goes with both the query and the show call, so separate spots can be handled side by
// side.
void JniCommonFunction::showNendInterstitialVideo(const std::string& spotId, bool flag) {
    call<void, M::showNendInterstitialVideo>(spotId, flag);
}

// The key is needed at creation only; the later calls name the spot alone.
void JniCommonFunction::createNendFullBoard(const std::string& apiKey, const std::string& spotId, bool flag) {
    call<void, M::createNendFullBoard>(apiKey, spotId, flag);
}

bool JniCommonFunction::isNendFullBoardReady(const std::string& spotId) {
    return call<bool, M::isNendFullBoardReady>(spotId);
}

void JniCommonFunction::showNendFullBoard(const std::string& spotId, bool flag) {
    call<void, M::showNendFullBoard>(spotId, flag);
}

void JniCommonFunction::initYomob(const std::string& appId) { call<void, M::initYomob>(appId); }

// The same 10 arguments as the Admob banner: slot, id and eight floats.
void JniCommonFunction::createYomobBanner(int slot, const std::string& id, const BannerGeometry& geometry) {
    call<void, M::createYomobBanner>(slot, id, geometry.x, geometry.y, geometry.width, geometry.height,
                                     geometry.screenWidth, geometry.screenHeight, geometry.frameWidth,
                                     geometry.frameHeight);
}

void JniCommonFunction::showYomobBanner(int slot) { call<void, M::showYomobBanner>(slot); }

void JniCommonFunction::hideYomobBanner(int slot) { call<void, M::hideYomobBanner>(slot); }

// Two texts and a flag at creation; the ready query then takes nothing and the show call just a
// flag.
void JniCommonFunction::createYomobInterstitial(const std::string& a, const std::string& b, bool flag) {
    call<void, M::createYomobInterstitial>(a, b, flag);
}

bool JniCommonFunction::isYomobInterstitialReady() { return call<bool, M::isYomobInterstitialReady>(); }

void JniCommonFunction::showYomobInterstitial(bool flag) { call<void, M::showYomobInterstitial>(flag); }

void JniCommonFunction::createYomobVideo(const std::string& id) { call<void, M::createYomobVideo>(id); }

bool JniCommonFunction::isYomobVideoReady() { return call<bool, M::isYomobVideoReady>(); }

void JniCommonFunction::showYomobVideo() { call<void, M::showYomobVideo>(); }

// Takes no id, unlike showAdMobTestSuite.
void JniCommonFunction::showYomobTestView() { call<void, M::showYomobTestView>(); }

void JniCommonFunction::initNetworkTools() { call<void, M::initNetworkTools>(); }

// The answer is not returned, as the Java method is void. The onNetworkConnection native can carry
// a connected flag and a message back, and for that the Network kind must have been connected
// first.
void JniCommonFunction::checkNetworkConnection(const std::string& host) { call<void, M::checkNetworkConnection>(host); }

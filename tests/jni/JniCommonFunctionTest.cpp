// The bridge against the real Java side: every operation crossing with its arguments and back
// with a scripted answer, the table against the Java class, texts of every kind both ways, the
// events from Java threads, and a missing class, a missing method, an unattached thread.
#include "platform/android/jni/JniCommonFunction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "JniTestSupport.h"
#include "engine/base/Log.h"
#include "platform/android/jni/CommonFunctionMethods.h"
#include "platform/android/jni/JniGameServices.h"

// Declared here so that the last test can call the library's entry point itself, as the VM does
// when it loads the library. The C linkage has to match the definition, or the linker looks for a
// mangled C++ name.
extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

using M = jni::CommonFunctionMethod;

// The compile-time check of a call against its signature (a failing call does not compile).
static_assert(jni::signatureMatches<void, int, std::string, float, bool>("(ILjava/lang/String;FZ)V"));
static_assert(jni::signatureMatches<std::string>("()Ljava/lang/String;"));
static_assert(jni::signatureMatches<void, int, std::string, jni::Bytes>("(ILjava/lang/String;[B)V"));
// Each refusal differs from a match in one respect, so a check that stopped looking at the count,
// the order or the result would let one of them through and break the build here.
static_assert(!jni::signatureMatches<void, int>("(ILjava/lang/String;)V"), "an argument too few");
static_assert(!jni::signatureMatches<void, std::string, int>("(ILjava/lang/String;)V"), "arguments swapped");
static_assert(!jni::signatureMatches<bool>("()I"), "another result");
static_assert(!jni::signatureMatches<void, float, float>("(F)V"), "an argument too many");

// A text as C++ holds it and as the scripted device writes it.
struct Text {
    // The bytes handed to the bridge or expected from it, in standard UTF-8. JNI's own string
    // functions use a modified UTF-8, in which a zero and the characters above U+FFFF are encoded
    // differently, so both kinds of text are in the table.
    std::string utf8;
    // ASCII with a Java-style escape for each UTF-16 unit outside it, and for the zero and the
    // line feed too, so U+1F600 appears as the two units D83D and DE00. Quotes and backslashes get
    // a backslash instead.
    std::string written;
};
// The text with the zero inside gives its length, 10, because construction from a bare literal
// would stop at the zero and keep three characters.
const Text kTexts[] = {
    {"plain ascii", "plain ascii"},
    {"かな漢字", "\\u304B\\u306A\\u6F22\\u5B57"},
    {"😀 and 🀄", "\\uD83D\\uDE00 and \\uD83C\\uDC04"},
    {std::string("nul\0inside", 10), "nul\\u0000inside"},
    {"Zoë \"q\" \\ end\n", "Zo\\u00EB \\\"q\\\" \\\\ end\\u000A"},
    {"", ""},
};
constexpr size_t kTextCount = sizeof(kTexts) / sizeof(kTexts[0]);

// The arguments of one call, made from their positions: the k-th argument is 10 + k as an int,
// k + 0.5 as a float, k even as a bool, text k (cycling) as a text.
struct Args {
    // Values depend on the position so that two swapped numbers of the same type show up in the
    // recorded call: positions 2 and 3 give 12 and 13.
    int i(int k) const { return 10 + k; }
    // A half is exact in binary, so the value prints without rounding and expectedCall can build
    // its text as the position followed by .5.
    float f(int k) const { return static_cast<float>(k) + 0.5f; }
    bool b(int k) const { return k % 2 == 0; }
    const std::string& s(int k) const { return kTexts[static_cast<size_t>(k) % kTextCount].utf8; }
    // The geometry stands for eight float parameters on the Java side and uses up positions k to k
    // + 7. An argument after it therefore starts at k + 8, as in createAdGenerationBanner, where
    // the geometry is at 2 and the flag at 10.
    CommonFunction::BannerGeometry g(int k) const {
        return {f(k), f(k + 1), f(k + 2), f(k + 3), f(k + 4), f(k + 5), f(k + 6), f(k + 7)};
    }
};

// How the scripted device writes a call with those arguments, from the Java signature.
std::string expectedCall(const jni::JavaMethodEntry& entry) {
    // Works from the signature alone, without looking at the C++ call, so the two descriptions
    // check each other. The signature (ILjava/lang/String;FZ)V gives 10, text 1 in quotes, 2.5 and
    // false.
    const Args a;
    std::string out = std::string(entry.name) + "(";
    const std::string_view sig = entry.signature;
    int k = 0;
    // Two counters run here: at walks the characters, starting after the opening bracket, and k
    // counts the parameters. They drift apart at an object type, whose code is many characters
    // long, so k can't be derived from at.
    for (size_t at = 1; sig[at] != ')'; ++k) {
        if (k > 0) out += ",";
        switch (sig[at]) {
            case 'I':
                out += std::to_string(a.i(k));
                ++at;
                break;
            case 'Z':
                out += a.b(k) ? "true" : "false";
                ++at;
                break;
            case 'F':
                out += std::to_string(k) + ".5";
                ++at;
                break;
            // The class name isn't looked at: any object type is written as the text of its
            // position, in the quotes the device puts around texts.
            case 'L':
                out += "\"" + kTexts[static_cast<size_t>(k) % kTextCount].written + "\"";
                // Steps over the whole class name to the character after its semicolon; otherwise
                // the letters of the name would be read as further parameter types.
                at = sig.find(';', at) + 1;
                break;
            // ADD_FAILURE records the failure but does not leave the function, and at has not
            // moved, so without the return the loop would never end. An array parameter such as [B
            // lands here.
            default:
                ADD_FAILURE() << "a type the table does not use: " << entry.signature;
                return out;
        }
    }
    return out + ")";
}

// These overloads bring results to the form script() returns, picked by the getter's C++ type. A
// string literal would go to the bool overload, because pointer to bool is a built-in conversion
// and is preferred to building a std::string.
std::string show(bool v) { return v ? "true" : "false"; }
std::string show(int v) { return std::to_string(v); }
std::string show(const std::string& v) { return v; }

// One row stands for a C++ operation, not for a Java method: getADID and getIDFA both name
// M::getADID, and showAlert names M::showDialogAds. A Java method added to the table needs a row
// here, since the crossing test demands that it is reached.
struct Operation {
    const char* name;
    std::optional<M> java;  // none: no Java call on this platform
    // Calls the operation with its arguments numbered by their place in the Java parameter list,
    // which is the rule expectedCall relies on, and returns the result as text, empty for an
    // operation that returns nothing.
    std::function<std::string(JniCommonFunction&, const Args&)> run;
};

// Every operation of CommonFunction, called with the arguments of its positions.
const Operation kOperations[] = {
    {"setAppSession", M::setAppSession, [](JniCommonFunction& f, const Args& a) { f.setAppSession(a.b(0)); return std::string(); }},
    {"getAppSession", M::getAppSession, [](JniCommonFunction& f, const Args&) { return show(f.getAppSession()); }},
    {"getPackageName", M::getPackageName, [](JniCommonFunction& f, const Args&) { return show(f.getPackageName()); }},
    {"getPackageVersion", M::getPackageVersion, [](JniCommonFunction& f, const Args&) { return show(f.getPackageVersion()); }},
    {"getOSVersion", M::getOSVersion, [](JniCommonFunction& f, const Args&) { return show(f.getOSVersion()); }},
    {"getModelName", M::getModelName, [](JniCommonFunction& f, const Args&) { return show(f.getModelName()); }},
    {"getMemorySize", M::getMemorySize, [](JniCommonFunction& f, const Args&) { return show(f.getMemorySize()); }},
    {"getADID", M::getADID, [](JniCommonFunction& f, const Args&) { return show(f.getADID()); }},
    {"getIDFA", M::getADID, [](JniCommonFunction& f, const Args&) { return show(f.getIDFA()); }},
    {"getCountryCode", M::getCountryCode, [](JniCommonFunction& f, const Args&) { return show(f.getCountryCode()); }},
    {"getCurrentTime", M::getCurrentTime, [](JniCommonFunction& f, const Args&) { return show(f.getCurrentTime()); }},
    {"isAppInstalled", M::isAppInstalled, [](JniCommonFunction& f, const Args& a) { return show(f.isAppInstalled(a.s(0))); }},
    {"isTablet", M::isTablet, [](JniCommonFunction& f, const Args&) { return show(f.isTablet()); }},
    {"isGoogleApiAvailable", M::isGoogleApiAvailable, [](JniCommonFunction& f, const Args&) { return show(f.isGoogleApiAvailable()); }},
    {"isChinaRelease", M::isChinaRelease, [](JniCommonFunction& f, const Args&) { return show(f.isChinaRelease()); }},
    {"getSavedDataJsonString", M::getSavedDataJsonString, [](JniCommonFunction& f, const Args&) { return show(f.getSavedDataJsonString()); }},
    {"copyToClipboard", M::copyToClipboard, [](JniCommonFunction& f, const Args& a) { f.copyToClipboard(a.s(0)); return std::string(); }},
    {"checkPermissionReadExternal", M::checkPermissionReadExternal, [](JniCommonFunction& f, const Args&) { return show(f.checkPermissionReadExternal()); }},
    {"grantPermissionReadExternal", M::grantPermissionReadExternal, [](JniCommonFunction& f, const Args&) { f.grantPermissionReadExternal(); return std::string(); }},
    {"checkExpansionFiles", M::checkExpansionFiles, [](JniCommonFunction& f, const Args&) { return show(f.checkExpansionFiles()); }},
    {"downloadExpansionFiles", M::downloadExpansionFiles, [](JniCommonFunction& f, const Args&) { f.downloadExpansionFiles(); return std::string(); }},
    {"initLoadingIndicator", M::initLoadingIndicator, [](JniCommonFunction& f, const Args&) { f.initLoadingIndicator(); return std::string(); }},
    {"showLoadingIndicator", M::showLoadingIndicator, [](JniCommonFunction& f, const Args& a) { f.showLoadingIndicator(a.s(0)); return std::string(); }},
    {"hideLoadingIndicator", M::hideLoadingIndicator, [](JniCommonFunction& f, const Args&) { f.hideLoadingIndicator(); return std::string(); }},
    {"checkNotificationPermission", M::checkNotificationPermission, [](JniCommonFunction& f, const Args&) { return show(f.checkNotificationPermission()); }},
    {"registerNotification", M::registerNotification, [](JniCommonFunction& f, const Args&) { return show(f.registerNotification()); }},
    {"unregisterNotification", M::unregisterNotification, [](JniCommonFunction& f, const Args&) { f.unregisterNotification(); return std::string(); }},
    {"scheduleNotification", M::scheduleNotification, [](JniCommonFunction& f, const Args& a) { f.scheduleNotification(a.s(0), a.s(1), a.i(2), a.i(3), a.b(4), a.i(5)); return std::string(); }},
    {"isNotificationScheduled", M::isNotificationScheduled, [](JniCommonFunction& f, const Args& a) { return show(f.isNotificationScheduled(a.s(0))); }},
    {"getScheduledNotifications", M::getScheduledNotifications, [](JniCommonFunction& f, const Args&) { return show(f.getScheduledNotifications()); }},
    {"cancelNotification", M::cancelNotification, [](JniCommonFunction& f, const Args& a) { f.cancelNotification(a.s(0)); return std::string(); }},
    {"cancelAllNotifications", M::cancelAllNotifications, [](JniCommonFunction& f, const Args&) { f.cancelAllNotifications(); return std::string(); }},
    {"grantNotificationPermission", M::grantNotificationPermission, [](JniCommonFunction& f, const Args&) { f.grantNotificationPermission(); return std::string(); }},
    {"initGameShare", M::initGameShare, [](JniCommonFunction& f, const Args&) { f.initGameShare(); return std::string(); }},
    {"setGameShareInfo", M::setGameShareInfo, [](JniCommonFunction& f, const Args& a) { f.setGameShareInfo(a.s(0), a.s(1), a.s(2), a.s(3)); return std::string(); }},
    {"showGameShare", M::showGameShare, [](JniCommonFunction& f, const Args&) { f.showGameShare(); return std::string(); }},
    {"showGameShareMail", M::showGameShareMail, [](JniCommonFunction& f, const Args& a) { f.showGameShareMail(a.s(0), a.s(1), a.s(2)); return std::string(); }},
    {"showGameShareTwitter", std::nullopt, [](JniCommonFunction& f, const Args&) { f.showGameShareTwitter(); return std::string(); }},
    {"showGameShareFacebook", std::nullopt, [](JniCommonFunction& f, const Args&) { f.showGameShareFacebook(); return std::string(); }},
    {"showGameShareLine", std::nullopt, [](JniCommonFunction& f, const Args&) { f.showGameShareLine(); return std::string(); }},
    {"showGameShareInstagram", std::nullopt, [](JniCommonFunction& f, const Args&) { f.showGameShareInstagram(); return std::string(); }},
    {"showGameShareWeibo", std::nullopt, [](JniCommonFunction& f, const Args&) { f.showGameShareWeibo(); return std::string(); }},
    {"initHapticFeedback", std::nullopt, [](JniCommonFunction& f, const Args&) { f.initHapticFeedback(); return std::string(); }},
    {"createHapticFeedbackImpact", std::nullopt, [](JniCommonFunction& f, const Args& a) { f.createHapticFeedbackImpact(a.i(0)); return std::string(); }},
    {"generateHapticFeedbackImpact", std::nullopt, [](JniCommonFunction& f, const Args&) { f.generateHapticFeedbackImpact(); return std::string(); }},
    {"destroyHapticFeedbackImpact", std::nullopt, [](JniCommonFunction& f, const Args&) { f.destroyHapticFeedbackImpact(); return std::string(); }},
    {"createHapticFeedbackNotification", std::nullopt, [](JniCommonFunction& f, const Args&) { f.createHapticFeedbackNotification(); return std::string(); }},
    {"generateHapticFeedbackNotification", std::nullopt, [](JniCommonFunction& f, const Args& a) { f.generateHapticFeedbackNotification(a.i(0)); return std::string(); }},
    {"destroyHapticFeedbackNotification", std::nullopt, [](JniCommonFunction& f, const Args&) { f.destroyHapticFeedbackNotification(); return std::string(); }},
    {"createHapticFeedbackSelection", std::nullopt, [](JniCommonFunction& f, const Args&) { f.createHapticFeedbackSelection(); return std::string(); }},
    {"generateHapticFeedbackSelection", std::nullopt, [](JniCommonFunction& f, const Args&) { f.generateHapticFeedbackSelection(); return std::string(); }},
    {"destroyHapticFeedbackSelection", std::nullopt, [](JniCommonFunction& f, const Args&) { f.destroyHapticFeedbackSelection(); return std::string(); }},
    {"initUserConsent", M::initUserConsent, [](JniCommonFunction& f, const Args&) { f.initUserConsent(); return std::string(); }},
    {"setUserConsent", M::setUserConsent, [](JniCommonFunction& f, const Args& a) { f.setUserConsent(a.b(0)); return std::string(); }},
    {"showUserConsentDialog", M::showUserConsentDialog, [](JniCommonFunction& f, const Args& a) { f.showUserConsentDialog(a.s(0), a.s(1), a.s(2), a.s(3)); return std::string(); }},
    {"checkAppTrackingPermission", std::nullopt, [](JniCommonFunction& f, const Args&) { return show(f.checkAppTrackingPermission()); }},
    {"grantAppTrackingPermission", std::nullopt, [](JniCommonFunction& f, const Args&) { return show(f.grantAppTrackingPermission()); }},
    {"showAlert", M::showDialogAds, [](JniCommonFunction& f, const Args& a) { f.showAlert(a.s(0), a.s(1), a.s(2), a.s(3), a.s(4), a.s(5)); return std::string(); }},
    {"logEvent", M::logEvent, [](JniCommonFunction& f, const Args& a) { f.logEvent(a.s(0)); return std::string(); }},
    {"logAchieveLevelEvent", M::logAchieveLevelEvent, [](JniCommonFunction& f, const Args& a) { f.logAchieveLevelEvent(a.s(0)); return std::string(); }},
    {"initAdfurikun", M::initAdfurikun, [](JniCommonFunction& f, const Args&) { f.initAdfurikun(); return std::string(); }},
    {"createAdfurikunInterstitial", M::createAdfurikunInterstitial, [](JniCommonFunction& f, const Args& a) { f.createAdfurikunInterstitial(a.s(0), a.b(1)); return std::string(); }},
    {"isAdfurikunInterstitialReady", M::isAdfurikunInterstitialReady, [](JniCommonFunction& f, const Args& a) { return show(f.isAdfurikunInterstitialReady(a.s(0))); }},
    {"showAdfurikunInterstitial", M::showAdfurikunInterstitial, [](JniCommonFunction& f, const Args& a) { f.showAdfurikunInterstitial(a.s(0), a.b(1)); return std::string(); }},
    {"createAdfurikunVideo", M::createAdfurikunVideo, [](JniCommonFunction& f, const Args& a) { f.createAdfurikunVideo(a.s(0)); return std::string(); }},
    {"isAdfurikunVideoReady", M::isAdfurikunVideoReady, [](JniCommonFunction& f, const Args&) { return show(f.isAdfurikunVideoReady()); }},
    {"showAdfurikunVideo", M::showAdfurikunVideo, [](JniCommonFunction& f, const Args&) { f.showAdfurikunVideo(); return std::string(); }},
    {"createAdfurikunNativeVideo", M::createAdfurikunNativeVideo, [](JniCommonFunction& f, const Args& a) { f.createAdfurikunNativeVideo(a.s(0), a.g(1)); return std::string(); }},
    {"showAdfurikunNativeVideo", M::showAdfurikunNativeVideo, [](JniCommonFunction& f, const Args&) { f.showAdfurikunNativeVideo(); return std::string(); }},
    {"hideAdfurikunNativeVideo", M::hideAdfurikunNativeVideo, [](JniCommonFunction& f, const Args&) { f.hideAdfurikunNativeVideo(); return std::string(); }},
    {"initAdGeneration", M::initAdGeneration, [](JniCommonFunction& f, const Args&) { f.initAdGeneration(); return std::string(); }},
    {"createAdGenerationBanner", M::createAdGenerationBanner, [](JniCommonFunction& f, const Args& a) { f.createAdGenerationBanner(a.i(0), a.s(1), a.g(2), a.b(10)); return std::string(); }},
    {"showAdGenerationBanner", M::showAdGenerationBanner, [](JniCommonFunction& f, const Args& a) { f.showAdGenerationBanner(a.i(0)); return std::string(); }},
    {"hideAdGenerationBanner", M::hideAdGenerationBanner, [](JniCommonFunction& f, const Args& a) { f.hideAdGenerationBanner(a.i(0)); return std::string(); }},
    {"initAdmob", M::initAdmob, [](JniCommonFunction& f, const Args&) { f.initAdmob(); return std::string(); }},
    {"createAdmobBanner", M::createAdmobBanner, [](JniCommonFunction& f, const Args& a) { f.createAdmobBanner(a.i(0), a.s(1), a.g(2)); return std::string(); }},
    {"showAdmobBanner", M::showAdmobBanner, [](JniCommonFunction& f, const Args& a) { f.showAdmobBanner(a.i(0)); return std::string(); }},
    {"hideAdmobBanner", M::hideAdmobBanner, [](JniCommonFunction& f, const Args& a) { f.hideAdmobBanner(a.i(0)); return std::string(); }},
    {"createAdmobInterstitial", M::createAdmobInterstitial, [](JniCommonFunction& f, const Args& a) { f.createAdmobInterstitial(a.s(0), a.b(1)); return std::string(); }},
    {"isAdmobInterstitialReady", M::isAdmobInterstitialReady, [](JniCommonFunction& f, const Args& a) { return show(f.isAdmobInterstitialReady(a.s(0))); }},
    {"showAdmobInterstitial", M::showAdmobInterstitial, [](JniCommonFunction& f, const Args& a) { f.showAdmobInterstitial(a.s(0), a.b(1)); return std::string(); }},
    {"createAdmobVideo", M::createAdmobVideo, [](JniCommonFunction& f, const Args& a) { f.createAdmobVideo(a.s(0)); return std::string(); }},
    {"isAdmobVideoReady", M::isAdmobVideoReady, [](JniCommonFunction& f, const Args&) { return show(f.isAdmobVideoReady()); }},
    {"showAdmobVideo", M::showAdmobVideo, [](JniCommonFunction& f, const Args&) { f.showAdmobVideo(); return std::string(); }},
    {"showAdMobTestSuite", M::showAdMobTestSuite, [](JniCommonFunction& f, const Args& a) { f.showAdMobTestSuite(a.s(0)); return std::string(); }},
    {"initAnyThink", M::initAnyThink, [](JniCommonFunction& f, const Args& a) { f.initAnyThink(a.s(0), a.s(1)); return std::string(); }},
    {"createAnyThinkBanner", M::createAnyThinkBanner, [](JniCommonFunction& f, const Args& a) { f.createAnyThinkBanner(a.i(0), a.s(1), a.g(2), a.b(10)); return std::string(); }},
    {"showAnyThinkBanner", M::showAnyThinkBanner, [](JniCommonFunction& f, const Args& a) { f.showAnyThinkBanner(a.i(0)); return std::string(); }},
    {"hideAnyThinkBanner", M::hideAnyThinkBanner, [](JniCommonFunction& f, const Args& a) { f.hideAnyThinkBanner(a.i(0)); return std::string(); }},
    {"createAnyThinkInterstitial", M::createAnyThinkInterstitial, [](JniCommonFunction& f, const Args& a) { f.createAnyThinkInterstitial(a.s(0), a.b(1)); return std::string(); }},
    {"isAnyThinkInterstitialReady", M::isAnyThinkInterstitialReady, [](JniCommonFunction& f, const Args& a) { return show(f.isAnyThinkInterstitialReady(a.s(0))); }},
    {"showAnyThinkInterstitial", M::showAnyThinkInterstitial, [](JniCommonFunction& f, const Args& a) { f.showAnyThinkInterstitial(a.s(0), a.b(1)); return std::string(); }},
    {"createAnyThinkVideo", M::createAnyThinkVideo, [](JniCommonFunction& f, const Args& a) { f.createAnyThinkVideo(a.s(0)); return std::string(); }},
    {"isAnyThinkVideoReady", M::isAnyThinkVideoReady, [](JniCommonFunction& f, const Args&) { return show(f.isAnyThinkVideoReady()); }},
    {"showAnyThinkVideo", M::showAnyThinkVideo, [](JniCommonFunction& f, const Args&) { f.showAnyThinkVideo(); return std::string(); }},
    {"initAppLovin", M::initAppLovin, [](JniCommonFunction& f, const Args&) { f.initAppLovin(); return std::string(); }},
    {"createAppLovinBanner", M::createAppLovinBanner, [](JniCommonFunction& f, const Args& a) { f.createAppLovinBanner(a.i(0), a.g(1)); return std::string(); }},
    {"showAppLovinBanner", M::showAppLovinBanner, [](JniCommonFunction& f, const Args& a) { f.showAppLovinBanner(a.i(0)); return std::string(); }},
    {"hideAppLovinBanner", M::hideAppLovinBanner, [](JniCommonFunction& f, const Args& a) { f.hideAppLovinBanner(a.i(0)); return std::string(); }},
    {"createAppLovinInterstitial", M::createAppLovinInterstitial, [](JniCommonFunction& f, const Args& a) { f.createAppLovinInterstitial(a.b(0)); return std::string(); }},
    {"isAppLovinInterstitialReady", M::isAppLovinInterstitialReady, [](JniCommonFunction& f, const Args&) { return show(f.isAppLovinInterstitialReady()); }},
    {"showAppLovinInterstitial", M::showAppLovinInterstitial, [](JniCommonFunction& f, const Args& a) { f.showAppLovinInterstitial(a.b(0)); return std::string(); }},
    {"createAppLovinVideo", M::createAppLovinVideo, [](JniCommonFunction& f, const Args&) { f.createAppLovinVideo(); return std::string(); }},
    {"isAppLovinVideoReady", M::isAppLovinVideoReady, [](JniCommonFunction& f, const Args&) { return show(f.isAppLovinVideoReady()); }},
    {"showAppLovinVideo", M::showAppLovinVideo, [](JniCommonFunction& f, const Args&) { f.showAppLovinVideo(); return std::string(); }},
    {"initFluct", M::initFluct, [](JniCommonFunction& f, const Args&) { f.initFluct(); return std::string(); }},
    {"createFluctInterstitial", M::createFluctInterstitial, [](JniCommonFunction& f, const Args& a) { f.createFluctInterstitial(a.s(0), a.s(1), a.b(2)); return std::string(); }},
    {"isFluctInterstitialReady", M::isFluctInterstitialReady, [](JniCommonFunction& f, const Args& a) { return show(f.isFluctInterstitialReady(a.s(0))); }},
    {"showFluctInterstitial", M::showFluctInterstitial, [](JniCommonFunction& f, const Args& a) { f.showFluctInterstitial(a.s(0), a.b(1)); return std::string(); }},
    {"createFluctVideo", M::createFluctVideo, [](JniCommonFunction& f, const Args& a) { f.createFluctVideo(a.s(0), a.s(1)); return std::string(); }},
    {"isFluctVideoReady", M::isFluctVideoReady, [](JniCommonFunction& f, const Args&) { return show(f.isFluctVideoReady()); }},
    {"showFluctVideo", M::showFluctVideo, [](JniCommonFunction& f, const Args&) { f.showFluctVideo(); return std::string(); }},
    {"initImobile", M::initImobile, [](JniCommonFunction& f, const Args& a) { f.initImobile(a.s(0), a.s(1)); return std::string(); }},
    {"createImobile", M::createImobile, [](JniCommonFunction& f, const Args& a) { f.createImobile(a.s(0), a.b(1)); return std::string(); }},
    {"isImobileReady", M::isImobileReady, [](JniCommonFunction& f, const Args& a) { return show(f.isImobileReady(a.s(0))); }},
    {"showImobile", M::showImobile, [](JniCommonFunction& f, const Args& a) { f.showImobile(a.s(0), a.b(1)); return std::string(); }},
    {"initIronSource", M::initIronSource, [](JniCommonFunction& f, const Args& a) { f.initIronSource(a.s(0)); return std::string(); }},
    {"createIronSourceBanner", M::createIronSourceBanner, [](JniCommonFunction& f, const Args& a) { f.createIronSourceBanner(a.i(0), a.s(1), a.g(2)); return std::string(); }},
    {"showIronSourceBanner", M::showIronSourceBanner, [](JniCommonFunction& f, const Args& a) { f.showIronSourceBanner(a.i(0)); return std::string(); }},
    {"hideIronSourceBanner", M::hideIronSourceBanner, [](JniCommonFunction& f, const Args& a) { f.hideIronSourceBanner(a.i(0)); return std::string(); }},
    {"createIronSourceInterstitial", M::createIronSourceInterstitial, [](JniCommonFunction& f, const Args&) { f.createIronSourceInterstitial(); return std::string(); }},
    {"isIronSourceInterstitialReady", M::isIronSourceInterstitialReady, [](JniCommonFunction& f, const Args&) { return show(f.isIronSourceInterstitialReady()); }},
    {"showIronSourceInterstitial", M::showIronSourceInterstitial, [](JniCommonFunction& f, const Args& a) { f.showIronSourceInterstitial(a.s(0), a.b(1)); return std::string(); }},
    {"createIronSourceVideo", M::createIronSourceVideo, [](JniCommonFunction& f, const Args&) { f.createIronSourceVideo(); return std::string(); }},
    {"isIronSourceVideoReady", M::isIronSourceVideoReady, [](JniCommonFunction& f, const Args&) { return show(f.isIronSourceVideoReady()); }},
    {"showIronSourceVideo", M::showIronSourceVideo, [](JniCommonFunction& f, const Args& a) { f.showIronSourceVideo(a.s(0)); return std::string(); }},
    {"initMintegral", M::initMintegral, [](JniCommonFunction& f, const Args& a) { f.initMintegral(a.s(0), a.s(1)); return std::string(); }},
    {"createMintegralBanner", M::createMintegralBanner, [](JniCommonFunction& f, const Args& a) { f.createMintegralBanner(a.i(0), a.s(1), a.s(2), a.g(3)); return std::string(); }},
    {"showMintegralBanner", M::showMintegralBanner, [](JniCommonFunction& f, const Args& a) { f.showMintegralBanner(a.i(0)); return std::string(); }},
    {"hideMintegralBanner", M::hideMintegralBanner, [](JniCommonFunction& f, const Args& a) { f.hideMintegralBanner(a.i(0)); return std::string(); }},
    {"createMintegralInterstitial", M::createMintegralInterstitial, [](JniCommonFunction& f, const Args& a) { f.createMintegralInterstitial(a.s(0), a.s(1), a.s(2), a.s(3), a.b(4)); return std::string(); }},
    {"isMintegralInterstitialReady", M::isMintegralInterstitialReady, [](JniCommonFunction& f, const Args&) { return show(f.isMintegralInterstitialReady()); }},
    {"showMintegralInterstitial", M::showMintegralInterstitial, [](JniCommonFunction& f, const Args& a) { f.showMintegralInterstitial(a.b(0)); return std::string(); }},
    {"createMintegralVideo", M::createMintegralVideo, [](JniCommonFunction& f, const Args& a) { f.createMintegralVideo(a.s(0), a.s(1)); return std::string(); }},
    {"isMintegralVideoReady", M::isMintegralVideoReady, [](JniCommonFunction& f, const Args&) { return show(f.isMintegralVideoReady()); }},
    {"showMintegralVideo", M::showMintegralVideo, [](JniCommonFunction& f, const Args&) { f.showMintegralVideo(); return std::string(); }},
    {"initNend", M::initNend, [](JniCommonFunction& f, const Args&) { f.initNend(); return std::string(); }},
    {"createNendInterstitial", M::createNendInterstitial, [](JniCommonFunction& f, const Args& a) { f.createNendInterstitial(a.s(0), a.s(1)); return std::string(); }},
    {"showNendInterstitial", M::showNendInterstitial, [](JniCommonFunction& f, const Args& a) { f.showNendInterstitial(a.b(0)); return std::string(); }},
    {"createNendInterstitialVideo", M::createNendInterstitialVideo, [](JniCommonFunction& f, const Args& a) { f.createNendInterstitialVideo(a.s(0), a.s(1), a.s(2), a.s(3), a.b(4)); return std::string(); }},
    {"isNendInterstitialVideoReady", M::isNendInterstitialVideoReady, [](JniCommonFunction& f, const Args& a) { return show(f.isNendInterstitialVideoReady(a.s(0))); }},
    {"showNendInterstitialVideo", M::showNendInterstitialVideo, [](JniCommonFunction& f, const Args& a) { f.showNendInterstitialVideo(a.s(0), a.b(1)); return std::string(); }},
    {"createNendFullBoard", M::createNendFullBoard, [](JniCommonFunction& f, const Args& a) { f.createNendFullBoard(a.s(0), a.s(1), a.b(2)); return std::string(); }},
    {"isNendFullBoardReady", M::isNendFullBoardReady, [](JniCommonFunction& f, const Args& a) { return show(f.isNendFullBoardReady(a.s(0))); }},
    {"showNendFullBoard", M::showNendFullBoard, [](JniCommonFunction& f, const Args& a) { f.showNendFullBoard(a.s(0), a.b(1)); return std::string(); }},
    {"initYomob", M::initYomob, [](JniCommonFunction& f, const Args& a) { f.initYomob(a.s(0)); return std::string(); }},
    {"createYomobBanner", M::createYomobBanner, [](JniCommonFunction& f, const Args& a) { f.createYomobBanner(a.i(0), a.s(1), a.g(2)); return std::string(); }},
    {"showYomobBanner", M::showYomobBanner, [](JniCommonFunction& f, const Args& a) { f.showYomobBanner(a.i(0)); return std::string(); }},
    {"hideYomobBanner", M::hideYomobBanner, [](JniCommonFunction& f, const Args& a) { f.hideYomobBanner(a.i(0)); return std::string(); }},
    {"createYomobInterstitial", M::createYomobInterstitial, [](JniCommonFunction& f, const Args& a) { f.createYomobInterstitial(a.s(0), a.s(1), a.b(2)); return std::string(); }},
    {"isYomobInterstitialReady", M::isYomobInterstitialReady, [](JniCommonFunction& f, const Args&) { return show(f.isYomobInterstitialReady()); }},
    {"showYomobInterstitial", M::showYomobInterstitial, [](JniCommonFunction& f, const Args& a) { f.showYomobInterstitial(a.b(0)); return std::string(); }},
    {"createYomobVideo", M::createYomobVideo, [](JniCommonFunction& f, const Args& a) { f.createYomobVideo(a.s(0)); return std::string(); }},
    {"isYomobVideoReady", M::isYomobVideoReady, [](JniCommonFunction& f, const Args&) { return show(f.isYomobVideoReady()); }},
    {"showYomobVideo", M::showYomobVideo, [](JniCommonFunction& f, const Args&) { f.showYomobVideo(); return std::string(); }},
    {"showYomobTestView", M::showYomobTestView, [](JniCommonFunction& f, const Args&) { f.showYomobTestView(); return std::string(); }},
    {"initNetworkTools", M::initNetworkTools, [](JniCommonFunction& f, const Args&) { f.initNetworkTools(); return std::string(); }},
    {"checkNetworkConnection", M::checkNetworkConnection, [](JniCommonFunction& f, const Args& a) { f.checkNetworkConnection(a.s(0)); return std::string(); }},
};

// Scripts the answer of `entry` by its kind of result; returns what C++ must get from it.
std::string script(const jni::JavaMethodEntry& entry) {
    // Has to run before the operation, so that the answer is waiting when the call crosses. The
    // values differ from the defaults false, 0 and empty, which is how an answer that came through
    // is told from one that got lost.
    const std::string_view sig = entry.signature;
    const std::string_view returns = sig.substr(sig.find(')') + 1);
    if (returns == "Z") {
        jnitest::device::answerBoolean(entry.name, true);
        return "true";
    }
    if (returns == "I") {
        jnitest::device::answerInt(entry.name, -123456);
        return "-123456";
    }
    if (returns == "J") {
        jnitest::device::answerLong(entry.name, (1LL << 32) + 5);  // above 2^32: the low 32 bits stay
        return "5";
    }
    if (returns == "Ljava/lang/String;") {
        // No character here has an upper-case form, so the same answer serves getCountryCode,
        // which raises the case of what it gets. The 13 bytes are 3 + 3 for the two Japanese
        // characters, 1 for the space, 4 for the emoji, 1 for the zero and 1 for the exclamation
        // mark.
        jnitest::device::answerText(entry.name, "\\u304B\\u6F22 \\uD83D\\uDE00\\u0000!");
        return std::string("か漢 😀\0!", 13);
    }
    // A void method has nothing to script, and its row in kOperations returns an empty text as
    // well, so the caller can compare results without treating it apart.
    return "";
}

// A test gets a scripted device and an empty log of its own. What reached Java is read back with
// takeCalls(), which also empties the record, so a check sees the calls made since the previous
// one.
class JniCommonFunctionTest : public testing::Test {
protected:
    void SetUp() override {
        // The Java environment is asked for first, because installing the device already goes
        // through Java.
        jnitest::env();
        jnitest::device::install();
        // Messages logged once are remembered beyond a single test, so without the reset a test
        // that counts such a message could find it already used up by an earlier one.
        engine::resetLogOnce();
        engine::setLogCapture(&log);
    }
    void TearDown() override {
        // The capture points at a member of this fixture, so it has to be taken back before the
        // fixture is destroyed, or later messages would be written to a dead vector.
        engine::setLogCapture(nullptr);
        jnitest::device::uninstall();
    }
    int logged(const std::string& part) const {
        return static_cast<int>(std::count_if(log.begin(), log.end(),
                                              [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    std::vector<std::string> log;
};

// --- The table ----------------------------------------------------------------------------------

TEST_F(JniCommonFunctionTest, TheTableIsWhatTheJavaClassDeclares) {
    // Both sides become sets of lines in the form that describe() prints: the word public, the
    // name and the JNI signature. A changed parameter type therefore appears as a stray on both
    // sides.
    std::set<std::string> table;
    for (const auto& entry : jni::kCommonFunctionMethods)
        table.insert(std::string("public ") + entry.name + " " + entry.signature);
    std::set<std::string> java;
    std::istringstream lines(jnitest::device::describe("com.tallowbrook.gameengine.CommonFunction"));
    // A prefix test is written as rfind(prefix, 0) == 0, which looks at position 0 alone instead
    // of scanning the line.
    for (std::string line; std::getline(lines, line);) {
        // The app's own side of the class: installing its device and reporting its events.
        if (line.rfind("public setDevice ", 0) == 0 || line.rfind("public send", 0) == 0) continue;
        if (line.rfind("native ", 0) == 0) continue;  // the events test registers them all
        java.insert(line);
    }
    std::vector<std::string> onlyTable, onlyJava;
    // set_difference needs sorted ranges, which std::set supplies. Taking the difference in both
    // directions separates a row without a method from a method without a row.
    std::set_difference(table.begin(), table.end(), java.begin(), java.end(), std::back_inserter(onlyTable));
    std::set_difference(java.begin(), java.end(), table.begin(), table.end(), std::back_inserter(onlyJava));
    EXPECT_TRUE(onlyTable.empty()) << "in the table, not in Java: " << testing::PrintToString(onlyTable);
    EXPECT_TRUE(onlyJava.empty()) << "in Java, not in the table: " << testing::PrintToString(onlyJava);
    // A set swallows duplicates, so a row entered twice would pass the comparisons above and is
    // caught by the count alone.
    EXPECT_EQ(table.size(), std::size(jni::kCommonFunctionMethods)) << "no row twice";
}

TEST_F(JniCommonFunctionTest, EveryOperationCrossesWithItsArgumentsAndBackWithTheScriptedAnswer) {
    JniCommonFunction bridge;
    std::set<int> reached;
    for (const auto& op : kOperations) {
        SCOPED_TRACE(op.name);
        // Throws away what is recorded so far, so that the comparison below sees the calls of this
        // operation alone.
        jnitest::device::takeCalls();
        if (!op.java) {
            // Haptics, the five share networks, app tracking: no Java call on this platform.
            const std::string result = op.run(bridge, Args{});
            EXPECT_EQ(jnitest::device::takeCalls(), "");
            // The two tracking operations answer true without asking Java, while the others in
            // this group return nothing and give an empty text.
            const bool tracking = std::string(op.name).find("AppTracking") != std::string::npos;
            EXPECT_EQ(result, tracking ? "true" : "");
            continue;
        }
        const jni::JavaMethodEntry& entry = jni::entryOf(*op.java);
        reached.insert(static_cast<int>(*op.java));
        // The order is fixed: script first, then run, then read the record. The expected result
        // comes from script() because a long answer is cut on the way and so differs from what was
        // scripted.
        const std::string want = script(entry);
        const std::string result = op.run(bridge, Args{});
        EXPECT_EQ(jnitest::device::takeCalls(), expectedCall(entry));
        EXPECT_EQ(result, want);
    }
    // Every row but the event tellers is some operation's method.
    for (int m = 0; m < static_cast<int>(M::Count); ++m) {
        // The enum value is used as the index into the table, so the rows have to stand in the
        // order of the enumerators.
        const std::string name = jni::kCommonFunctionMethods[m].name;
        // Both conditions are needed: setAppSession, setUserConsent and setGameShareInfo also
        // start with set but are ordinary operations and must be reached. The tellers are
        // exercised by the events test instead.
        if (name.rfind("set", 0) == 0 && name.find("Callback") != std::string::npos) continue;
        EXPECT_TRUE(reached.count(m)) << name << " is reached by no operation";
    }
    // A crossing without trouble logs nothing. The message after the check is evaluated when the
    // check fails, so front() is not called on an empty log.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(JniCommonFunctionTest, AnswersTheDeviceDoesNotGiveAreEmptyAndCountryCodesArriveInUpperCase) {
    JniCommonFunction bridge;
    EXPECT_EQ(bridge.getPackageName(), "") << "unscripted";
    // Java can return null where a std::string has no such value, so a caller in C++ can't tell a
    // null text from an empty one.
    jnitest::device::answerNull("getModelName");
    EXPECT_EQ(bridge.getModelName(), "") << "a null text";
    const std::pair<const char*, const char*> kCodes[] = {{"de", "DE"}, {"Jp", "JP"}, {"FR", "FR"}, {"", ""}};
    for (const auto& [reported, crossed] : kCodes) {
        jnitest::device::answerText("getCountryCode", reported);
        EXPECT_EQ(bridge.getCountryCode(), crossed) << reported;
    }
    // The Java value is 0x180000007. Dropping the upper half leaves 0x80000007, whose top bit is
    // the sign of an int, so the result is -2147483641.
    jnitest::device::answerLong("getCurrentTime", (1LL << 32) + (1LL << 31) + 7);
    EXPECT_EQ(bridge.getCurrentTime(), static_cast<int>(0x80000007u)) << "the low 32 bits, as an int";
    jnitest::device::answerLong("getCurrentTime", 1713000000);
    EXPECT_EQ(bridge.getCurrentTime(), 1713000000);
}

TEST_F(JniCommonFunctionTest, TextsCrossWholeBothWays) {
    JniCommonFunction bridge;
    for (const auto& text : kTexts) {
        SCOPED_TRACE(text.written);
        // Outwards, the device shows in its escaped form what arrived in Java; inwards, it is
        // given that same form and C++ must get the original bytes. One table thus checks both
        // conversions.
        bridge.logEvent(text.utf8);
        EXPECT_EQ(jnitest::device::takeCalls(), "logEvent(\"" + text.written + "\")");
        jnitest::device::answerText("getSavedDataJsonString", text.written);
        EXPECT_EQ(bridge.getSavedDataJsonString(), text.utf8);
        // The getter's own call is in the record now and would otherwise stand in front of the
        // next round's logEvent.
        jnitest::device::takeCalls();
    }
    // Bytes that are not UTF-8 cross as U+FFFD, one for each broken piece.
    bridge.logEvent(std::string("a\xE3\x81") + "b\xFF");
    // E3 81 opens a three-byte character that the letter b cuts short, and the two bytes make one
    // broken piece; FF can't occur in UTF-8 and makes the other. The literal is in two parts
    // because b is a hexadecimal digit and would be read as part of the escape before it.
    EXPECT_EQ(jnitest::device::takeCalls(), "logEvent(\"a\\uFFFDb\\uFFFD\")");
    // A surrogate the Java text leaves unpaired arrives as U+FFFD.
    jnitest::device::answerText("getOSVersion", "14\\uD83D");
    // EF BF BD is U+FFFD in UTF-8. A high surrogate without its partner has no valid UTF-8 form,
    // so it can't be passed on as it is.
    EXPECT_EQ(bridge.getOSVersion(), "14\xEF\xBF\xBD");
    jnitest::device::takeCalls();
    // A long text, both ways.
    std::string big, written;
    // A round adds 8 bytes of UTF-8 and 4 UTF-16 units, so the text ends at 32 000 bytes and 16
    // 000 units, more than a conversion with a small fixed buffer would hold.
    for (int i = 0; i < 4000; ++i) {
        big += "漢😀x";
        written += "\\u6F22\\uD83D\\uDE00x";
    }
    // (Compared whole, not printed: a difference in 16 000 characters says nothing.)
    bridge.copyToClipboard(big);
    EXPECT_TRUE(jnitest::device::takeCalls() == "copyToClipboard(\"" + written + "\")");
    jnitest::device::answerText("getSavedDataJsonString", written);
    EXPECT_TRUE(bridge.getSavedDataJsonString() == big);
}

// --- Events ---------------------------------------------------------------------------------------

struct Heard {
    // The record is a global because the callbacks below are plain functions, which can't carry an
    // object with them.
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    // Callbacks write from Java threads while the test reads on its own, so both vectors are
    // touched under this lock.
    std::mutex mutex;
    void add(std::string event) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
        threads.push_back(std::this_thread::get_id());
    }
    // Hands the events over and leaves the record empty for the next check. It takes the lock
    // itself, so a caller must not hold it already: std::mutex is not recursive.
    std::vector<std::string> take() {
        std::lock_guard lock(mutex);
        threads.clear();
        return std::exchange(events, {});
    }
} heard;

// The callbacks turn what they get into one line, the kind of event first, so a wrong callback, a
// wrong value and a wrong order all show up in a single comparison of lists.
void onPermission(int code, bool granted) { heard.add("permission " + std::to_string(code) + " " + show(granted)); }
void onCommon(const std::string& key, const std::string& value) { heard.add("common " + key + "=" + value); }
void onDownloadState(int state) { heard.add("download " + std::to_string(state)); }
void onDownloadProgress(long long total, long long progress, long long remaining, float fraction) {
    heard.add("progress " + std::to_string(total) + " " + std::to_string(progress) + " " + std::to_string(remaining) +
              " " + std::to_string(fraction));
}
void onNetwork(bool connected, const std::string& message) { heard.add("network " + show(connected) + " " + message); }
// The ad events carry no arguments, and a plain function can't know which slot it was put in. The
// template makes a separate function for each number, and the number picks the name.
template <int N>
void onAd() {
    // Entries 0 to 4 are the interstitial events and 5 to 9 the video events, both in the order
    // ready, started, reward, closed, failed.
    static const char* const kNames[] = {"interstitial ready",  "interstitial started", "interstitial reward",
                                         "interstitial closed", "interstitial failed",  "video ready",
                                         "video started",       "video reward",         "video closed",
                                         "video failed"};
    heard.add(kNames[N]);
}

TEST_F(JniCommonFunctionTest, EveryEventFromAJavaThreadReachesItsCallbackConverted) {
    heard.take();
    JniCommonFunction bridge;
    // Before anything is connected the Java side drops the events: no native is called.
    jnitest::device::fire("sendCommonCallback", "GameShare|1");
    EXPECT_TRUE(heard.take().empty());

    bridge.setPermissionCallback(&onPermission);
    bridge.setCommonCallback(&onCommon);
    bridge.setDownloadCallback(&onDownloadState, &onDownloadProgress);
    // The braces fill the structure by position, so the numbers given to onAd have to follow the
    // order of its members. A swap would make one event arrive under another's name.
    bridge.setAdsInterstitialCallback({&onAd<0>, &onAd<1>, &onAd<2>, &onAd<3>, &onAd<4>});
    bridge.setAdsVideoCallback({&onAd<5>, &onAd<6>, &onAd<7>, &onAd<8>, &onAd<9>});
    bridge.setNetworkCallback(&onNetwork);
    EXPECT_EQ(jnitest::device::takeCalls(), "") << "telling Java reaches no device";

    // One row fires one Java event. Its arguments are a single text, separated by bars and escaped
    // like the device's texts, and heard is the line the callback must leave behind.
    struct Event {
        const char* send;
        const char* args;
        std::string heard;
    };
    // The progress row uses 2^33 and 2^32, whose low 32 bits are zero, so a count cut to an int on
    // its way would be heard as 0. The null row expects a Java null to arrive as an empty text.
    // The row with the zero inside gives its length, 18, to keep what follows the zero.
    const Event kEvents[] = {
        {"sendPermissionUpdated", "7|true", "permission 7 true"},
        {"sendCommonCallback", "GameShare|1", "common GameShare=1"},
        {"sendCommonCallback", "\\u304B\\uD83D\\uDE00|a\\u0000b", std::string("common か😀=a\0b", 18)},
        {"sendCommonCallback", "null|null", "common ="},
        {"sendDownloadStateChanged", "3", "download 3"},
        {"sendDownloadProgressUpdated", "8589934592|4294967296|-1|0.25", "progress 8589934592 4294967296 -1 0.250000"},
        {"sendInterstitialEvent", "READY", "interstitial ready"},
        {"sendInterstitialEvent", "STARTED", "interstitial started"},
        {"sendInterstitialEvent", "REWARD", "interstitial reward"},
        {"sendInterstitialEvent", "CLOSED", "interstitial closed"},
        {"sendInterstitialEvent", "FAILED", "interstitial failed"},
        {"sendVideoEvent", "READY", "video ready"},
        {"sendVideoEvent", "STARTED", "video started"},
        {"sendVideoEvent", "REWARD", "video reward"},
        {"sendVideoEvent", "CLOSED", "video closed"},
        {"sendVideoEvent", "FAILED", "video failed"},
        {"sendNetworkConnection", "true|\\u6F22 ok", "network true 漢 ok"},
    };
    std::vector<std::string> want;
    for (const auto& e : kEvents) {
        // The checks right after the loop count on the callback having run by the time fire()
        // returns; nothing waits for it later.
        jnitest::device::fire(e.send, e.args);
        want.push_back(e.heard);
    }
    {
        // The block ends the lock before heard.take() below, which locks the same mutex.
        std::lock_guard lock(heard.mutex);
        // The bridge does not pass events over to another thread: a callback runs on the thread
        // that raised the event in Java, so whatever is installed has to expect a thread other
        // than its own.
        for (auto id : heard.threads) EXPECT_NE(id, std::this_thread::get_id()) << "delivered on the Java thread";
    }
    EXPECT_EQ(heard.take(), want);

    // Uninstalled again: the events are connected but dropped.
    bridge.setCommonCallback(nullptr);
    jnitest::device::fire("sendCommonCallback", "GameShare|1");
    EXPECT_TRUE(heard.take().empty());
}

// --- What is missing ------------------------------------------------------------------------------

TEST_F(JniCommonFunctionTest, AMissingClassAnswersNothingAndInstallsTellNothing) {
    // Construction with an unknown class does not fail; prepare() reports it, and the operations
    // fall back to empty results.
    JniCommonFunction bridge("com/tallowbrook/gameengine/NoSuchClass");
    EXPECT_FALSE(bridge.prepare());
    // These answers would come back if a call reached the real class after all, so the defaults
    // below show that none did.
    jnitest::device::answerText("getPackageName", "x");
    jnitest::device::answerBoolean("isTablet", true);
    jnitest::device::answerInt("getMemorySize", 4);
    EXPECT_EQ(bridge.getPackageName(), "");
    EXPECT_FALSE(bridge.isTablet());
    EXPECT_EQ(bridge.getMemorySize(), 0);
    EXPECT_EQ(bridge.getCurrentTime(), 0);
    bridge.scheduleNotification("t", "DAY_1", 1440, 0, false, 0);
    bridge.setCommonCallback(&onCommon);
    bridge.setAdsVideoCallback({});
    EXPECT_EQ(jnitest::device::takeCalls(), "");
    // A failed FindClass leaves an exception pending, and most JNI functions must not be called
    // while one is. The bridge has to clear it, or the next unrelated call on this thread would
    // run into it.
    EXPECT_FALSE(jnitest::env()->ExceptionCheck());
    EXPECT_EQ(logged("NoSuchClass is missing"), 1) << "logged once";
    // The real class still answers.
    JniCommonFunction real;
    // The failed lookup belongs to the first bridge: a second one finds its class and gets the
    // answer scripted near the top of the test.
    EXPECT_EQ(real.getPackageName(), "x");
}

TEST_F(JniCommonFunctionTest, AMissingMethodLeavesNothingPendingAndTheNextCallWorks) {
    // This class has some of the methods, one of which throws, and lacks others, so one bridge
    // goes through a failed lookup, a success and a Java exception in turn.
    JniCommonFunction partial("com/tallowbrook/gameengine/test/PartialCommonFunction");
    // The second round repeats the calls that failed in the first. They must give the same results
    // again, and the counts at the end can then show that a repeated failure is logged once.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(partial.getPackageName(), "") << "missing";
        // A failed method lookup leaves a NoSuchMethodError pending, and the call to isTablet on
        // the next line would not be allowed with it.
        EXPECT_FALSE(jnitest::env()->ExceptionCheck());
        EXPECT_TRUE(partial.isTablet()) << "the next call works";
        EXPECT_EQ(partial.getMemorySize(), 0) << "throws; cleared";
        EXPECT_EQ(partial.getModelName(), "partial");
        partial.grantNotificationPermission();  // not there: the no-op it is elsewhere
    }
    // The class has the teller but not the event methods: Java is told they are not connected.
    partial.setCommonCallback(&onCommon);
    // The false keeps Java from calling a native method that was never registered, which would
    // raise an UnsatisfiedLinkError there.
    EXPECT_EQ(jnitest::device::takeCalls(), "PartialCommonFunction.setCommonCallback(false)");
    // No teller either: nothing is told, nothing is left pending.
    partial.setAdsVideoCallback({});
    EXPECT_FALSE(jnitest::env()->ExceptionCheck());
    // Two rounds asked for getPackageName and getMemorySize threw twice, yet each problem has one
    // line in the log.
    EXPECT_EQ(logged("has no getPackageName"), 1) << "logged once per method";
    EXPECT_EQ(logged("IllegalStateException: no memory to report"), 1);
}

// --- Threads ----------------------------------------------------------------------------------------

TEST_F(JniCommonFunctionTest, ACallFromAThreadTheVmDoesNotKnowAttachesItAndDetachesItAtItsEnd) {
    // The bridge is made on the test's thread and used from others, so an environment pointer kept
    // from construction would be wrong: a JNIEnv belongs to one thread.
    JniCommonFunction bridge;
    jnitest::device::answerText("getPackageName", "com.tallowbrook.quenmoor");
    std::string got;
    std::string thread;
    // A std::thread isn't known to the VM and has no JNIEnv until it is attached. The second call
    // in it must also work when the thread is attached already.
    std::thread worker([&] {
        got = bridge.getPackageName();
        bridge.logEvent("from a worker");
    });
    // The wait comes before the reads: it makes got visible to this thread, and the worker's
    // thread-end work, the detaching included, is over when join() returns.
    worker.join();
    EXPECT_EQ(got, "com.tallowbrook.quenmoor");
    EXPECT_EQ(jnitest::device::lastCallThread(), "quenmoor-native");
    EXPECT_EQ(jnitest::device::takeCalls(), "getPackageName()\nlogEvent(\"from a worker\")");
    // A native thread has to detach before it exits; Android's runtime aborts the process when one
    // ends while still attached.
    EXPECT_FALSE(jnitest::device::attachedNativeThreadAlive()) << "the thread was detached when it ended";

    // Many threads at once, each attached and detached on its own.
    std::vector<std::thread> many;
    std::atomic<int> right{0};
    for (int i = 0; i < 8; ++i)
        many.emplace_back([&] {
            // The comparison binds tighter than the addition, so a correct answer adds 1 and a
            // wrong one adds 0; 8 threads of 50 calls make 400. The threads add at the same time,
            // which is why the count is atomic.
            for (int k = 0; k < 50; ++k) right += bridge.getPackageName() == "com.tallowbrook.quenmoor";
        });
    for (auto& t : many) t.join();
    EXPECT_EQ(right.load(), 400);
    EXPECT_FALSE(jnitest::device::attachedNativeThreadAlive());
}

TEST_F(JniCommonFunctionTest, OnLoadInstallsTheBridgeAndThePlugin) {
    JavaVM* vm = nullptr;
    jnitest::env()->GetJavaVM(&vm);
    // The returned number tells the VM which JNI version the library needs; a value it doesn't
    // know makes loading the library fail.
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
    // Both singletons are reached through their base type, so the cast is what tells the bridge
    // from another implementation: it gives null for an object of another class.
    EXPECT_NE(dynamic_cast<JniCommonFunction*>(CommonFunction::getInstance()), nullptr);
    EXPECT_NE(dynamic_cast<JniGameServices*>(GameServicesPlugin::get()), nullptr);
    jnitest::device::answerBoolean("isTablet", true);
    EXPECT_TRUE(CommonFunction::getInstance()->isTablet());
    // Both installations are process-wide and would be found by whatever runs next, so they are
    // undone here.
    CommonFunction::install(nullptr);
    GameServicesPlugin::reset();
}

}  // namespace

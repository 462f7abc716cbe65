// The methods of the Java side's class "com/tallowbrook/gameengine/CommonFunction" that the
// bridge calls, each with its name and JNI signature: the one table both sides are checked
// against. Operations of CommonFunction that make no Java call on this platform (haptics, the
// five share networks, the app-tracking checks) are not in it; getIDFA calls "getADID" and
// showAlert calls "showDialogAds". The "set...Callback" rows tell Java whether the natives of a
// kind of event were registered (JniCommonFunction.cpp has the natives).
#pragma once

#include "platform/android/jni/JavaMethods.h"

// Builds an enum and a matching table of strings from a single list of rows, so a Java method is
// added, removed or retyped in one place. JniCommonFunction::call takes an enum value as a
// template argument, reads its row through entryOf while compiling and checks the C++ argument
// types against the signature there. At run time the same value is the index under which
// JavaSingleton looks up and keeps the method id. QM_S must stay a bare string literal, because
// the rows rely on adjacent literals joining into one signature.
#define QM_S "Ljava/lang/String;"

// X(name, signature) for every method, in the order of the device side's sections.
#define QM_COMMON_FUNCTION_METHODS(X) \
    /* Device and app facts */ \
    X(setAppSession, "(Z)V") \
    X(getAppSession, "()Z") \
    X(getPackageName, "()" QM_S) \
    X(getPackageVersion, "()" QM_S) \
    X(getOSVersion, "()" QM_S) \
    X(getModelName, "()" QM_S) \
    X(getMemorySize, "()I") \
    X(getADID, "()" QM_S) \
    X(getCountryCode, "()" QM_S) \
    X(getCurrentTime, "()J") \
    X(isAppInstalled, "(" QM_S ")Z") \
    X(isTablet, "()Z") \
    X(isGoogleApiAvailable, "()Z") \
    X(isChinaRelease, "()Z") \
    X(getSavedDataJsonString, "()" QM_S) \
    X(copyToClipboard, "(" QM_S ")V") \
    /* Storage permission and expansion files */ \
    X(checkPermissionReadExternal, "()Z") \
    X(grantPermissionReadExternal, "()V") \
    X(checkExpansionFiles, "()Z") \
    X(downloadExpansionFiles, "()V") \
    /* Loading indicator */ \
    X(initLoadingIndicator, "()V") \
    X(showLoadingIndicator, "(" QM_S ")V") \
    X(hideLoadingIndicator, "()V") \
    /* Notifications */ \
    X(checkNotificationPermission, "()Z") \
    X(registerNotification, "()Z") \
    X(unregisterNotification, "()V") \
    X(scheduleNotification, "(" QM_S QM_S "IIZI)V") \
    X(isNotificationScheduled, "(" QM_S ")Z") \
    X(getScheduledNotifications, "()" QM_S) \
    X(cancelNotification, "(" QM_S ")V") \
    X(cancelAllNotifications, "()V") \
    X(grantNotificationPermission, "()V") \
    /* Sharing and mail */ \
    X(initGameShare, "()V") \
    X(setGameShareInfo, "(" QM_S QM_S QM_S QM_S ")V") \
    X(showGameShare, "()V") \
    X(showGameShareMail, "(" QM_S QM_S QM_S ")V") \
    /* Consent */ \
    X(initUserConsent, "()V") \
    X(setUserConsent, "(Z)V") \
    X(showUserConsentDialog, "(" QM_S QM_S QM_S QM_S ")V") \
    /* Dialog */ \
    X(showDialogAds, "(" QM_S QM_S QM_S QM_S QM_S QM_S ")V") \
    /* Analytics */ \
    X(logEvent, "(" QM_S ")V") \
    X(logAchieveLevelEvent, "(" QM_S ")V") \
    /* Adfurikun */ \
    X(initAdfurikun, "()V") \
    X(createAdfurikunInterstitial, "(" QM_S "Z)V") \
    X(isAdfurikunInterstitialReady, "(" QM_S ")Z") \
    X(showAdfurikunInterstitial, "(" QM_S "Z)V") \
    X(createAdfurikunVideo, "(" QM_S ")V") \
    X(isAdfurikunVideoReady, "()Z") \
    X(showAdfurikunVideo, "()V") \
    X(createAdfurikunNativeVideo, "(" QM_S "FFFFFFFF)V") \
    X(showAdfurikunNativeVideo, "()V") \
    X(hideAdfurikunNativeVideo, "()V") \
    /* AdGeneration */ \
    X(initAdGeneration, "()V") \
    X(createAdGenerationBanner, "(I" QM_S "FFFFFFFFZ)V") \
    X(showAdGenerationBanner, "(I)V") \
    X(hideAdGenerationBanner, "(I)V") \
    /* AdMob */ \
    X(initAdmob, "()V") \
    X(createAdmobBanner, "(I" QM_S "FFFFFFFF)V") \
    X(showAdmobBanner, "(I)V") \
    X(hideAdmobBanner, "(I)V") \
    X(createAdmobInterstitial, "(" QM_S "Z)V") \
    X(isAdmobInterstitialReady, "(" QM_S ")Z") \
    X(showAdmobInterstitial, "(" QM_S "Z)V") \
    X(createAdmobVideo, "(" QM_S ")V") \
    X(isAdmobVideoReady, "()Z") \
    X(showAdmobVideo, "()V") \
    X(showAdMobTestSuite, "(" QM_S ")V") \
    /* AnyThink */ \
    X(initAnyThink, "(" QM_S QM_S ")V") \
    X(createAnyThinkBanner, "(I" QM_S "FFFFFFFFZ)V") \
    X(showAnyThinkBanner, "(I)V") \
    X(hideAnyThinkBanner, "(I)V") \
    X(createAnyThinkInterstitial, "(" QM_S "Z)V") \
    X(isAnyThinkInterstitialReady, "(" QM_S ")Z") \
    X(showAnyThinkInterstitial, "(" QM_S "Z)V") \
    X(createAnyThinkVideo, "(" QM_S ")V") \
    X(isAnyThinkVideoReady, "()Z") \
    X(showAnyThinkVideo, "()V") \
    /* AppLovin */ \
    X(initAppLovin, "()V") \
    X(createAppLovinBanner, "(IFFFFFFFF)V") \
    X(showAppLovinBanner, "(I)V") \
    X(hideAppLovinBanner, "(I)V") \
    X(createAppLovinInterstitial, "(Z)V") \
    X(isAppLovinInterstitialReady, "()Z") \
    X(showAppLovinInterstitial, "(Z)V") \
    X(createAppLovinVideo, "()V") \
    X(isAppLovinVideoReady, "()Z") \
    X(showAppLovinVideo, "()V") \
    /* Fluct */ \
    X(initFluct, "()V") \
    X(createFluctInterstitial, "(" QM_S QM_S "Z)V") \
    X(isFluctInterstitialReady, "(" QM_S ")Z") \
    X(showFluctInterstitial, "(" QM_S "Z)V") \
    X(createFluctVideo, "(" QM_S QM_S ")V") \
    X(isFluctVideoReady, "()Z") \
    X(showFluctVideo, "()V") \
    /* i-mobile */ \
    X(initImobile, "(" QM_S QM_S ")V") \
    X(createImobile, "(" QM_S "Z)V") \
    X(isImobileReady, "(" QM_S ")Z") \
    X(showImobile, "(" QM_S "Z)V") \
    /* ironSource */ \
    X(initIronSource, "(" QM_S ")V") \
    X(createIronSourceBanner, "(I" QM_S "FFFFFFFF)V") \
    X(showIronSourceBanner, "(I)V") \
    X(hideIronSourceBanner, "(I)V") \
    X(createIronSourceInterstitial, "()V") \
    X(isIronSourceInterstitialReady, "()Z") \
    X(showIronSourceInterstitial, "(" QM_S "Z)V") \
    X(createIronSourceVideo, "()V") \
    X(isIronSourceVideoReady, "()Z") \
    X(showIronSourceVideo, "(" QM_S ")V") \
    /* Mintegral */ \
    X(initMintegral, "(" QM_S QM_S ")V") \
    X(createMintegralBanner, "(I" QM_S QM_S "FFFFFFFF)V") \
    X(showMintegralBanner, "(I)V") \
    X(hideMintegralBanner, "(I)V") \
    X(createMintegralInterstitial, "(" QM_S QM_S QM_S QM_S "Z)V") \
    X(isMintegralInterstitialReady, "()Z") \
    X(showMintegralInterstitial, "(Z)V") \
    X(createMintegralVideo, "(" QM_S QM_S ")V") \
    X(isMintegralVideoReady, "()Z") \
    X(showMintegralVideo, "()V") \
    /* Nend */ \
    X(initNend, "()V") \
    X(createNendInterstitial, "(" QM_S QM_S ")V") \
    X(showNendInterstitial, "(Z)V") \
    X(createNendInterstitialVideo, "(" QM_S QM_S QM_S QM_S "Z)V") \
    X(isNendInterstitialVideoReady, "(" QM_S ")Z") \
    X(showNendInterstitialVideo, "(" QM_S "Z)V") \
    X(createNendFullBoard, "(" QM_S QM_S "Z)V") \
    X(isNendFullBoardReady, "(" QM_S ")Z") \
    X(showNendFullBoard, "(" QM_S "Z)V") \
    /* Yomob */ \
    X(initYomob, "(" QM_S ")V") \
    X(createYomobBanner, "(I" QM_S "FFFFFFFF)V") \
    X(showYomobBanner, "(I)V") \
    X(hideYomobBanner, "(I)V") \
    X(createYomobInterstitial, "(" QM_S QM_S "Z)V") \
    X(isYomobInterstitialReady, "()Z") \
    X(showYomobInterstitial, "(Z)V") \
    X(createYomobVideo, "(" QM_S ")V") \
    X(isYomobVideoReady, "()Z") \
    X(showYomobVideo, "()V") \
    X(showYomobTestView, "()V") \
    /* Network tools */ \
    X(initNetworkTools, "()V") \
    X(checkNetworkConnection, "(" QM_S ")V") \
    /* Events connected */ \
    X(setPermissionCallback, "(Z)V") \
    X(setCommonCallback, "(Z)V") \
    X(setDownloadCallback, "(Z)V") \
    X(setInterstitialCallback, "(Z)V") \
    X(setVideoCallback, "(Z)V") \
    X(setNetworkCallback, "(Z)V")

namespace jni {

// Values count up from 0 in row order, so a value is also the index of its row in
// kCommonFunctionMethods, and Count, coming last, equals the number of rows. The numbers never
// reach Java, which is addressed by name and signature, so rows may be reordered freely. The enum
// is scoped because its enumerators carry plain method names such as getPackageName that would
// otherwise spill into the namespace.
enum class CommonFunctionMethod : int {
// The signature is accepted and dropped, since a row passes two arguments whatever the macro makes
// of them. The comma belongs to the expansion: it separates the rows and also stands between the
// last one and Count.
#define QM_METHOD_ENUM(name, signature) name,
    // The first rows become setAppSession = 0, getAppSession = 1 and getPackageName = 2.
    QM_COMMON_FUNCTION_METHODS(QM_METHOD_ENUM)
#undef QM_METHOD_ENUM
    Count
};

// The Java name is the enumerator turned into text by #name, so the two cannot differ and a
// spelling change in a row changes which Java method is looked up. The scheduleNotification row
// becomes {"scheduleNotification", "(Ljava/lang/String;Ljava/lang/String;IIZI)V"}. Both pointers
// refer to literals and the array has static storage, which matters because JavaSingleton keeps a
// span over it and not a copy.
inline constexpr JavaMethodEntry kCommonFunctionMethods[] = {
#define QM_METHOD_ENTRY(name, signature) {#name, signature},
    QM_COMMON_FUNCTION_METHODS(QM_METHOD_ENTRY)
#undef QM_METHOD_ENTRY
};
// Bytes of the whole array over bytes of one entry gives the row count. This compares counts
// alone; that the order agrees too follows from both expansions using the same list.
static_assert(sizeof(kCommonFunctionMethods) / sizeof(kCommonFunctionMethods[0]) ==
              static_cast<int>(CommonFunctionMethod::Count));

// It is constexpr so that call can bind a compile-time reference to the row and feed its signature
// to a static_assert. Returning a reference is fine for that because the table has static storage.
// Count is not a valid argument: it would index one past the last row, which a constant expression
// refuses to compile.
constexpr const JavaMethodEntry& entryOf(CommonFunctionMethod method) {
    // A scoped enum does not turn into an index by itself, hence the cast: getPackageName gives 2
    // and so the third row.
    return kCommonFunctionMethods[static_cast<int>(method)];
}

}  // namespace jni

/*
 * Stands in for the platform bridge: nothing reaches a device, and each call except connectEvents
 * is passed to traceCall as a line of text, so tests can check what was asked for and in which
 * order. Calls whose arguments matter in full are also kept in lists, since the trace carries just
 * a part of them. What the game asks back is answered from fields that a test sets beforehand. The
 * ad readiness questions share one helper, which looks its answer up by operation name.
 */
#include "support/FakeCommonFunction.h"

#include "core/CallTrace.h"

#include <string>

void FakeCommonFunction::setAppSession(bool active) {
    // Remembers the latest state besides tracing it, so a test can ask whether the session is
    // active without searching the trace.
    appSession = active;
    traceCall(active ? "CommonFunction::setAppSession(1)" : "CommonFunction::setAppSession(0)");
}

void FakeCommonFunction::initLoadingIndicator() { traceCall("CommonFunction::initLoadingIndicator"); }

void FakeCommonFunction::initGameShare() { traceCall("CommonFunction::initGameShare"); }

void FakeCommonFunction::setGameShareInfo(const std::string& text, const std::string& link,
                                          const std::string& hashtag, const std::string& image) {
    // All four texts go into the trace, joined by commas without quotes, so a text that holds a
    // comma cannot be told apart there.
    traceCall("CommonFunction::setGameShareInfo(" + text + "," + link + "," + hashtag + "," + image + ")");
}

void FakeCommonFunction::scheduleNotification(const std::string& text, const std::string& identifier,
                                              int delayMinutes, int second, bool repeat,
                                              int repeatIntervalMinutes) {
    // The list keeps the text, timing and repeat values, while the trace names the identifier
    // alone and so stays the same when wording or delay changes.
    scheduled.push_back({text, identifier, delayMinutes, second, repeat, repeatIntervalMinutes});
    traceCall("CommonFunction::scheduleNotification(" + identifier + ")");
}

void FakeCommonFunction::cancelAllNotifications() {
    // Emptied here so that scheduled shows what was planned since the last cancelling, not over
    // the whole test.
    scheduled.clear();
    traceCall("CommonFunction::cancelAllNotifications");
}

void FakeCommonFunction::cancelNotification(const std::string& identifier) {
    // A single cancel is visible in the trace alone; scheduled is left as it was.
    traceCall("CommonFunction::cancelNotification(" + identifier + ")");
}

bool FakeCommonFunction::registerNotification() {
    traceCall("CommonFunction::registerNotification");
    // The answer comes at once from notificationPermission, so a test chooses between a granted
    // and a refused permission before the game asks.
    return notificationPermission;
}

void FakeCommonFunction::unregisterNotification() { traceCall("CommonFunction::unregisterNotification"); }

void FakeCommonFunction::showGameShareMail(const std::string& address, const std::string& subject,
                                           const std::string& body) {
    // Subject and body are found here; the trace has the address only.
    mails.push_back({address, subject, body});
    traceCall("CommonFunction::showGameShareMail(" + address + ")");
}

void FakeCommonFunction::grantNotificationPermission() { traceCall("CommonFunction::grantNotificationPermission"); }

void FakeCommonFunction::initUserConsent() { traceCall("CommonFunction::initUserConsent"); }

void FakeCommonFunction::setUserConsent(bool consent) {
    // Each telling is appended, so a test sees how often consent was passed on and with which
    // values, in order.
    consentTold.push_back(consent);
    traceCall(consent ? "CommonFunction::setUserConsent(1)" : "CommonFunction::setUserConsent(0)");
}

void FakeCommonFunction::showUserConsentDialog(const std::string& title, const std::string& message,
                                               const std::string& yesText, const std::string& noText) {
    // The texts are recorded and nothing replies: a test that needs the player's choice has to
    // send it itself.
    consentDialogs.push_back({title, message, yesText, noText});
    traceCall("CommonFunction::showUserConsentDialog");
}

void FakeCommonFunction::initHapticFeedback() { traceCall("CommonFunction::initHapticFeedback"); }
void FakeCommonFunction::createHapticFeedbackImpact(int style) {
    // The style is traced as its number, so style 2 reads createHapticFeedbackImpact(2).
    traceCall("CommonFunction::createHapticFeedbackImpact(" + std::to_string(style) + ")");
}
void FakeCommonFunction::generateHapticFeedbackImpact() { traceCall("CommonFunction::generateHapticFeedbackImpact"); }
void FakeCommonFunction::destroyHapticFeedbackImpact() { traceCall("CommonFunction::destroyHapticFeedbackImpact"); }
void FakeCommonFunction::createHapticFeedbackNotification() {
    traceCall("CommonFunction::createHapticFeedbackNotification");
}
void FakeCommonFunction::generateHapticFeedbackNotification(int type) {
    traceCall("CommonFunction::generateHapticFeedbackNotification(" + std::to_string(type) + ")");
}
void FakeCommonFunction::destroyHapticFeedbackNotification() {
    traceCall("CommonFunction::destroyHapticFeedbackNotification");
}
void FakeCommonFunction::createHapticFeedbackSelection() { traceCall("CommonFunction::createHapticFeedbackSelection"); }
void FakeCommonFunction::generateHapticFeedbackSelection() {
    traceCall("CommonFunction::generateHapticFeedbackSelection");
}
void FakeCommonFunction::destroyHapticFeedbackSelection() { traceCall("CommonFunction::destroyHapticFeedbackSelection"); }

// The kind is ignored: one flag decides for all kinds whether connecting succeeds, and this call
// leaves no trace.
bool FakeCommonFunction::connectEvents(EventKind) { return eventsConnect; }

// --- The scriptable ad network ---------------------------------------------------------------------

bool FakeCommonFunction::answer(const std::string& operation, const std::string& id) {
    // An empty id is left out together with its brackets, so a question without an id is traced as
    // the bare operation name.
    traceCall("CommonFunction::" + operation + (id.empty() ? "" : "(" + id + ")"));
    // Looked up with find, because the index operator would add an entry for each operation asked
    // about.
    auto it = adsReady.find(operation);
    // An operation that was not scripted counts as not ready, so a test names only the networks
    // that should have an ad. The id plays no part in the answer.
    return it != adsReady.end() && it->second;
}

void FakeCommonFunction::initAnyThink(const std::string& appId, const std::string& appKey) {
    traceCall("CommonFunction::initAnyThink(" + appId + "," + appKey + ")");
}
void FakeCommonFunction::initAdGeneration() { traceCall("CommonFunction::initAdGeneration"); }
void FakeCommonFunction::createAnyThinkBanner(int slot, const std::string& id, const BannerGeometry& geometry, bool flag) {
    // Both banner networks share this list; the first entry tells them apart, and geometry and
    // flag are found here but not in the trace.
    bannersMade.push_back({"AnyThink", id, slot, geometry, flag});
    traceCall("CommonFunction::createAnyThinkBanner(" + std::to_string(slot) + "," + id + ")");
}
void FakeCommonFunction::createAdGenerationBanner(int slot, const std::string& id, const BannerGeometry& geometry,
                                                  bool flag) {
    bannersMade.push_back({"AdGeneration", id, slot, geometry, flag});
    traceCall("CommonFunction::createAdGenerationBanner(" + std::to_string(slot) + "," + id + ")");
}
void FakeCommonFunction::showAnyThinkBanner(int slot) {
    traceCall("CommonFunction::showAnyThinkBanner(" + std::to_string(slot) + ")");
}
void FakeCommonFunction::hideAnyThinkBanner(int slot) {
    traceCall("CommonFunction::hideAnyThinkBanner(" + std::to_string(slot) + ")");
}
void FakeCommonFunction::showAdGenerationBanner(int slot) {
    traceCall("CommonFunction::showAdGenerationBanner(" + std::to_string(slot) + ")");
}
void FakeCommonFunction::hideAdGenerationBanner(int slot) {
    traceCall("CommonFunction::hideAdGenerationBanner(" + std::to_string(slot) + ")");
}
// The second argument has no name because it is neither kept nor traced.
void FakeCommonFunction::createAnyThinkInterstitial(const std::string& id, bool) {
    traceCall("CommonFunction::createAnyThinkInterstitial(" + id + ")");
}
void FakeCommonFunction::createAnyThinkVideo(const std::string& id) {
    traceCall("CommonFunction::createAnyThinkVideo(" + id + ")");
}
void FakeCommonFunction::showAnyThinkInterstitial(const std::string& id, bool flag) {
    // The flag closes the trace line: an id of abc with true gives
    // showAnyThinkInterstitial(abc,1).
    traceCall("CommonFunction::showAnyThinkInterstitial(" + id + (flag ? ",1)" : ",0)"));
}
void FakeCommonFunction::showAnyThinkVideo() { traceCall("CommonFunction::showAnyThinkVideo"); }
bool FakeCommonFunction::isAdfurikunInterstitialReady(const std::string& id) {
    // The text is the key into adsReady as well as the trace name, so it must match what the tests
    // script letter for letter; a misspelling would simply read as not ready.
    return answer("isAdfurikunInterstitialReady", id);
}
bool FakeCommonFunction::isAdmobInterstitialReady(const std::string& id) { return answer("isAdmobInterstitialReady", id); }
bool FakeCommonFunction::isNendInterstitialVideoReady(const std::string& spotId) {
    return answer("isNendInterstitialVideoReady", spotId);
}
bool FakeCommonFunction::isNendFullBoardReady(const std::string& spotId) { return answer("isNendFullBoardReady", spotId); }
bool FakeCommonFunction::isImobileReady(const std::string& spotId) { return answer("isImobileReady", spotId); }
// This network is asked without an id, so its trace line has no brackets.
bool FakeCommonFunction::isIronSourceInterstitialReady() { return answer("isIronSourceInterstitialReady"); }
bool FakeCommonFunction::isMintegralInterstitialReady() { return answer("isMintegralInterstitialReady"); }
bool FakeCommonFunction::isAnyThinkInterstitialReady(const std::string& id) {
    return answer("isAnyThinkInterstitialReady", id);
}
// Videos have keys of their own, so a network can be ready for a video and not for an
// interstitial.
bool FakeCommonFunction::isAdmobVideoReady() { return answer("isAdmobVideoReady"); }
bool FakeCommonFunction::isAdfurikunVideoReady() { return answer("isAdfurikunVideoReady"); }
bool FakeCommonFunction::isFluctVideoReady() { return answer("isFluctVideoReady"); }
bool FakeCommonFunction::isMintegralVideoReady() { return answer("isMintegralVideoReady"); }
bool FakeCommonFunction::isIronSourceVideoReady() { return answer("isIronSourceVideoReady"); }
bool FakeCommonFunction::isAnyThinkVideoReady() { return answer("isAnyThinkVideoReady"); }

#include "support/FakeCommonFunction.h"

#include "core/CallTrace.h"

void FakeCommonFunction::setAppSession(bool active) {
    appSession = active;
    traceCall(active ? "CommonFunction::setAppSession(1)" : "CommonFunction::setAppSession(0)");
}

void FakeCommonFunction::initLoadingIndicator() { traceCall("CommonFunction::initLoadingIndicator"); }

void FakeCommonFunction::initGameShare() { traceCall("CommonFunction::initGameShare"); }

void FakeCommonFunction::setGameShareInfo(const std::string& text, const std::string& link,
                                          const std::string& hashtag, const std::string& image) {
    traceCall("CommonFunction::setGameShareInfo(" + text + "," + link + "," + hashtag + "," + image + ")");
}

void FakeCommonFunction::scheduleNotification(const std::string& text, const std::string& identifier,
                                              int delayMinutes, int second, bool repeat,
                                              int repeatIntervalMinutes) {
    scheduled.push_back({text, identifier, delayMinutes, second, repeat, repeatIntervalMinutes});
    traceCall("CommonFunction::scheduleNotification(" + identifier + ")");
}

void FakeCommonFunction::cancelAllNotifications() {
    scheduled.clear();
    traceCall("CommonFunction::cancelAllNotifications");
}

bool FakeCommonFunction::registerNotification() {
    traceCall("CommonFunction::registerNotification");
    return notificationPermission;
}

void FakeCommonFunction::unregisterNotification() { traceCall("CommonFunction::unregisterNotification"); }

void FakeCommonFunction::showGameShareMail(const std::string& address, const std::string& subject,
                                           const std::string& body) {
    mails.push_back({address, subject, body});
    traceCall("CommonFunction::showGameShareMail(" + address + ")");
}

bool FakeCommonFunction::connectEvents(EventKind) { return eventsConnect; }

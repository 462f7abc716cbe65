/*
 * Keeps the on/off switch for reminders and passes the requests to the device bridge. The switch
 * is read from the settings store once, when the instance is built, and later changes go through
 * one setter that updates memory and store together. Turning it on depends on the device's answer,
 * and reading it can turn it off.
 */
#include "platform/NotificationManager.h"

#include "core/SavedKeys.h"
#include "core/Singleton.h"
#include "engine/storage/SettingsStore.h"
#include "platform/CommonFunction.h"

namespace {
SingletonSlot<NotificationManager>& slot() {
    static SingletonSlot<NotificationManager> s;
    return s;
}
CommonFunction* bridge() { return CommonFunction::getInstance(); }
}  // namespace

NotificationManager* NotificationManager::getInstance() {
    return slot().get([] { return new NotificationManager(); });
}
void NotificationManager::resetInstance() { slot().reset(); }

// With nothing saved under the key, the switch starts on.
NotificationManager::NotificationManager()
    : enabled_(engine::SettingsStore::shared().getBool(KEY_NOTIF, true)) {}

void NotificationManager::setEnabled(bool on) {
    enabled_ = on;
    auto& store = engine::SettingsStore::shared();
    store.setBool(KEY_NOTIF, on);
    store.flush();
}

void NotificationManager::grantPermission() { bridge()->grantNotificationPermission(); }

void NotificationManager::scheduleNotification(const std::string& text, const std::string& identifier,
                                               int delayMinutes, int second, bool repeat,
                                               int repeatIntervalMinutes) {
    if (!enabled_) return;
    bridge()->scheduleNotification(text, identifier, delayMinutes, second, repeat, repeatIntervalMinutes);
}

void NotificationManager::cancelAllNotifications() { bridge()->cancelAllNotifications(); }

void NotificationManager::cancelNotification(const std::string& identifier) {
    bridge()->cancelNotification(identifier);
}

bool NotificationManager::isNotificationScheduled(const std::string& identifier) {
    return bridge()->isNotificationScheduled(identifier);
}

std::string NotificationManager::getScheduledNotifications() {
    return enabled_ ? bridge()->getScheduledNotifications() : kOffText;
}

// The return value can differ from the argument: asking for on gives false when the device refuses
// the registration, and that refusal is saved too.
bool NotificationManager::setNotification(bool on) {
    if (on) {
        setEnabled(bridge()->registerNotification());
    } else {
        // The switch goes off before the device calls, so nothing more can be scheduled through
        // this class while the old reminders are removed.
        setEnabled(false);
        bridge()->unregisterNotification();
        bridge()->cancelAllNotifications();
    }
    return enabled_;
}

bool NotificationManager::getNotification() {
    // The device is asked only while the switch is on, so this check never turns it back on. After
    // a withdrawn permission, reminders stay off until setNotification(true) succeeds.
    if (enabled_ && !bridge()->checkNotificationPermission()) setEnabled(false);
    return enabled_;
}

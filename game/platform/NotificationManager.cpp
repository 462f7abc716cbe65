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
}  // namespace

NotificationManager* NotificationManager::getInstance() {
    return slot().get([] { return new NotificationManager(); });
}
void NotificationManager::resetInstance() { slot().reset(); }

NotificationManager::NotificationManager()
    : enabled_(engine::SettingsStore::shared().getBool(KEY_NOTIF, true)) {}

void NotificationManager::scheduleNotification(const std::string& text, const std::string& identifier,
                                               int delayMinutes, int second, bool repeat,
                                               int repeatIntervalMinutes) {
    if (!enabled_) return;
    CommonFunction::getInstance()->scheduleNotification(text, identifier, delayMinutes, second,
                                                        repeat, repeatIntervalMinutes);
}

void NotificationManager::cancelAllNotifications() {
    CommonFunction::getInstance()->cancelAllNotifications();
}

void NotificationManager::grantPermission() {
    CommonFunction::getInstance()->grantNotificationPermission();
}

void NotificationManager::setEnabled(bool on) {
    enabled_ = on;
    auto& store = engine::SettingsStore::shared();
    store.setBool(KEY_NOTIF, on);
    store.flush();
}

bool NotificationManager::setNotification(bool on) {
    auto* bridge = CommonFunction::getInstance();
    if (on) {
        setEnabled(bridge->registerNotification());
    } else {
        setEnabled(false);
        bridge->unregisterNotification();
        bridge->cancelAllNotifications();
    }
    return enabled_;
}

bool NotificationManager::getNotification() {
    if (enabled_ && !CommonFunction::getInstance()->checkNotificationPermission()) setEnabled(false);
    return enabled_;
}

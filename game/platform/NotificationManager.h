// NotificationManager: local reminders, handed to the device side. Reminders are on unless the
// player switched them off ("KEY_NOTIF" in the settings store); cancelling works either way.
// This version covers what the lifecycle uses; the permission and switch operations arrive
// with the device services.
#pragma once

#include <string>

class NotificationManager {
public:
    static NotificationManager* getInstance();
    static void resetInstance();  // tests

    // Only while reminders are on. Delay and repeat interval in minutes.
    void scheduleNotification(const std::string& text, const std::string& identifier,
                              int delayMinutes, int second, bool repeat, int repeatIntervalMinutes);
    void cancelAllNotifications();
    void grantPermission();
    // On: as far as the device lets reminders be registered. Off: unregistered and every
    // scheduled reminder cancelled. Returns the switch as it now stands (saved at once).
    bool setNotification(bool on);
    // The switch, turned off (and saved) when the device has taken the permission away.
    bool getNotification();

private:
    NotificationManager();
    void setEnabled(bool on);
    bool enabled_ = true;
};

// NotificationManager: local reminders, handed to the device side. Reminders are on unless
// switched off ("KEY_NOTIF" in the settings store, saved and flushed at every change);
// scheduling is skipped while they are off, cancelling works either way.
#pragma once

#include <string>

class NotificationManager {
public:
    static NotificationManager* getInstance();
    static void resetInstance();  // tests

    // The text getScheduledNotifications() answers while reminders are off.
    static constexpr char kOffText[] = "NotificationManager: Notifications is OFF or no permission.";

    // Asks the device for the permission to post reminders.
    void grantPermission();
    // Only while reminders are on. Delay and repeat interval in minutes.
    void scheduleNotification(const std::string& text, const std::string& identifier,
                              int delayMinutes, int second, bool repeat, int repeatIntervalMinutes);
    void cancelAllNotifications();
    void cancelNotification(const std::string& identifier);
    bool isNotificationScheduled(const std::string& identifier);
    // The device's list while reminders are on; kOffText otherwise.
    std::string getScheduledNotifications();
    // On: as far as the device lets reminders be registered. Off: unregistered and every
    // scheduled reminder cancelled. Returns the switch as it now stands.
    bool setNotification(bool on);
    // The switch, turned off (and saved) when the device has taken the permission away.
    bool getNotification();

private:
    NotificationManager();
    void setEnabled(bool on);
    bool enabled_ = true;
};

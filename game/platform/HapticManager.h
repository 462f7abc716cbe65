// HapticManager: the saved switch for vibration ("KEY_HAPTIC", on unless switched off) and the
// feedback the device side would give. Feedback is prepared and given only while the switch is
// on; releasing it works either way.
#pragma once

class HapticManager {
public:
    // Passed to the device side as their numbers.
    enum class FeedbackImpactStyle { Light = 0, Medium = 1, Heavy = 2 };
    enum class FeedbackNotificationType { Success = 0, Warning = 1, Error = 2 };

    static HapticManager* getInstance();
    static void resetInstance();  // tests

    void setHaptic(bool on);  // saved and flushed
    bool getHaptic() const { return haptic_; }

    void createFeedbackImpact(FeedbackImpactStyle style);
    void generateFeedbackImpact();
    void destroyFeedbackImpact();
    void createFeedbackNotification();
    void generateFeedbackNotification(FeedbackNotificationType type);
    void destroyFeedbackNotification();
    void createFeedbackSelection();
    void generateFeedbackSelection();
    void destroyFeedbackSelection();
    // Impact, then notification, then selection.
    void destroyAllFeedback();

private:
    HapticManager();
    bool haptic_ = true;
};

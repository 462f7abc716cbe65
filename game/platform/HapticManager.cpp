/*
 * Stands between the game and CommonFunction's vibration calls, letting them through according to
 * a saved switch. The switch is read once from the settings store at construction and afterwards
 * lives in haptic_, which setHaptic() keeps in step with the store. Each kind of feedback goes
 * through create, generate and destroy.
 */
#include "platform/HapticManager.h"

#include "core/SavedKeys.h"
#include "core/Singleton.h"
#include "engine/storage/SettingsStore.h"
#include "platform/CommonFunction.h"

namespace {
SingletonSlot<HapticManager>& slot() {
    static SingletonSlot<HapticManager> s;
    return s;
}
CommonFunction* bridge() { return CommonFunction::getInstance(); }
}  // namespace

HapticManager* HapticManager::getInstance() {
    // The constructor is private; a lambda written inside a member function may still call it.
    return slot().get([] { return new HapticManager(); });
}
void HapticManager::resetInstance() { slot().reset(); }

HapticManager::HapticManager() : haptic_(engine::SettingsStore::shared().getBool(KEY_HAPTIC, true)) {
    bridge()->initHapticFeedback();
}

// Switching off does not release feedback already prepared; that takes the destroy calls.
void HapticManager::setHaptic(bool on) {
    haptic_ = on;
    auto& store = engine::SettingsStore::shared();
    store.setBool(KEY_HAPTIC, on);
    store.flush();
}

void HapticManager::createFeedbackImpact(FeedbackImpactStyle style) {
    // The device side receives the bare number, Heavy as 2, so the enum's values must not be
    // renumbered.
    if (haptic_) bridge()->createHapticFeedbackImpact(static_cast<int>(style));
}
void HapticManager::generateFeedbackImpact() {
    if (haptic_) bridge()->generateHapticFeedbackImpact();
}
// Not tied to the switch, or feedback prepared before switching off could not be released.
void HapticManager::destroyFeedbackImpact() { bridge()->destroyHapticFeedbackImpact(); }

void HapticManager::createFeedbackNotification() {
    if (haptic_) bridge()->createHapticFeedbackNotification();
}
void HapticManager::generateFeedbackNotification(FeedbackNotificationType type) {
    // The switch is tested again here, so feedback prepared while it was on stays silent once it
    // is off.
    if (haptic_) bridge()->generateHapticFeedbackNotification(static_cast<int>(type));
}
void HapticManager::destroyFeedbackNotification() { bridge()->destroyHapticFeedbackNotification(); }

void HapticManager::createFeedbackSelection() {
    if (haptic_) bridge()->createHapticFeedbackSelection();
}
void HapticManager::generateFeedbackSelection() {
    if (haptic_) bridge()->generateHapticFeedbackSelection();
}
void HapticManager::destroyFeedbackSelection() { bridge()->destroyHapticFeedbackSelection(); }

void HapticManager::destroyAllFeedback() {
    destroyFeedbackImpact();
    destroyFeedbackNotification();
    destroyFeedbackSelection();
}

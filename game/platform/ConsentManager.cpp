/*
 * Decides from a saved answer and the device's country whether the player has to be asked, and
 * tells the device side the result. The saved answer is read once, when the single instance is
 * built; from then on consent_ is the working copy, and setUserConsent writes it through to the
 * store. Recording and telling are separate steps: the device learns of a new answer only when
 * updateUserConsent follows setUserConsent.
 */
#include "platform/ConsentManager.h"

#include <algorithm>
#include <string>

#include "core/SavedKeys.h"
#include "core/Singleton.h"
#include "engine/storage/SettingsStore.h"
#include "platform/CommonFunction.h"
#include "platform/LocaleManager.h"

namespace {
// A function-local static is built on first use, so the slot is ready even for a caller that runs
// during static initialisation.
SingletonSlot<ConsentManager>& slot() {
    static SingletonSlot<ConsentManager> s;
    return s;
}
CommonFunction* bridge() { return CommonFunction::getInstance(); }
}  // namespace

ConsentManager* ConsentManager::getInstance() {
    return slot().get([] { return new ConsentManager(); });
}
void ConsentManager::resetInstance() { slot().reset(); }

ConsentManager::ConsentManager() : consent_(engine::SettingsStore::shared().getInt(KEY_USER_CONSENT, -1)) {
    bridge()->initUserConsent();
}

bool ConsentManager::isPrivacyRegion() {
    if (bridge()->isChinaRelease()) return false;
    const std::string country = bridge()->getCountryCode();
    return std::find(kPrivacyRegions.begin(), kPrivacyRegions.end(), country) != kPrivacyRegions.end();
}

bool ConsentManager::requestUserConsent() {
    if (consent_ == -1) {
        // Nothing goes to the device before the player has been asked.
        if (isPrivacyRegion()) return true;
        setUserConsent(true);
    }
    updateUserConsent();
    return false;
}

void ConsentManager::setUserConsent(bool consent) {
    consent_ = consent ? 1 : 0;
    auto& store = engine::SettingsStore::shared();
    store.setInt(KEY_USER_CONSENT, consent_);
    store.flush();
}

void ConsentManager::updateUserConsent() { bridge()->setUserConsent(getUserConsent()); }

// The unanswered value -1 reads as consent here, so a caller that must tell it apart goes through
// requestUserConsent.
bool ConsentManager::getUserConsent() const { return consent_ != 0; }

void ConsentManager::showUserConsentDialog() {
    auto* locale = LocaleManager::getInstance();
    const std::string message = locale->getString("TEXT_CONSENT_WHY") + "\n" + locale->getString("TEXT_CONSENT_ASK") +
                                "\n" + locale->getString("TEXT_CONSENT_DESC");
    bridge()->showUserConsentDialog(locale->getString("TEXT_NOTICE"), message, locale->getString("TEXT_CONSENT_YES"),
                                    locale->getString("TEXT_CONSENT_NO"));
}

bool ConsentManager::getAppTracking() { return bridge()->checkAppTrackingPermission(); }

bool ConsentManager::grantAppTrackingPermission() { return bridge()->grantAppTrackingPermission(); }

void ConsentManager::checkConsentAtLaunch() {
    // On false the device has already been told inside requestUserConsent, so only the unanswered
    // case goes on.
    if (!requestUserConsent()) return;
    // The start-up does not open the dialog: not answering counts as refusing.
    setUserConsent(false);
    updateUserConsent();
}

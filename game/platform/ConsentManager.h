// ConsentManager: the player's consent to the use of data for advertising, kept as
// "KEY_USER_CONSENT" in the settings store (-1 never answered, 0 refused, 1 given) and handed
// to the device side, which passes it on to the ad networks.
#pragma once

#include <array>
#include <string_view>

class ConsentManager {
public:
    static ConsentManager* getInstance();
    static void resetInstance();  // tests

    // Where a player who has never answered is not taken to consent, in the order they are
    // compared. Codes are compared exactly as the device reports them (the device side reports
    // them in upper case).
    static constexpr std::array<std::string_view, 32> kPrivacyRegions = {
        "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
        "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB", "IS", "LI", "NO", "US"};

    // The device's country is one of kPrivacyRegions; never in the Chinese-market build.
    bool isPrivacyRegion();
    // True when the player has to be asked (never answered, in a privacy region). Otherwise a
    // player who never answered is recorded as consenting, and the answer goes to the device.
    bool requestUserConsent();
    // Records the answer (saved and flushed).
    void setUserConsent(bool consent);
    // Hands the answer to the device: anything but a refusal counts as consent.
    void updateUserConsent();
    bool getUserConsent() const;
    // The consent dialog of the device side; the choice comes back through its common callback.
    void showUserConsentDialog();
    // Both answer true on this platform, where nothing is asked.
    bool getAppTracking();
    bool grantAppTrackingPermission();

    // Start-up, run by the splash scene: a player in a privacy region who has never answered is
    // recorded as refusing, every other one who never answered as consenting; a stored answer
    // stays as it is. Either way the device is told.
    void checkConsentAtLaunch();

private:
    ConsentManager();
    int consent_ = -1;
};

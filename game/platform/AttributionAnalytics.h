// The install-attribution analytics: given its developer key and started at launch, told when
// the app goes to the background, started again on return, and sent the game's named events.
// This version keeps the state and forwards events to the device side's analytics; the SDK's
// own transport arrives later. The developer key is a build setting and is never logged.
#pragma once

#include <string>

class AttributionAnalytics {
public:
    static AttributionAnalytics* getInstance();
    static void resetInstance();  // tests

    void setDeveloperKey(const std::string& key);
    void start();
    void onEnterBackground();
    // An event with one parameter whose key and value are both the event's name.
    void logEvent(const std::string& name);

    bool hasDeveloperKey() const { return !developerKey_.empty(); }
    bool isStarted() const { return started_; }

private:
    AttributionAnalytics() = default;
    std::string developerKey_;
    bool started_ = false;
};

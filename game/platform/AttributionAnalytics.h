// The install-attribution analytics: given its developer key and started at launch, told when
// the app goes to the background, started again on return, and sent the game's named events.
// On the desktop the SDK's transport is a JSON-lines file in the save folder ("analytics.jsonl"),
// one event per line with its time and its parameter. The developer key is a build setting and
// is never logged nor written.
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

    // The file the events go to.
    static constexpr char kEventFile[] = "analytics.jsonl";

    bool hasDeveloperKey() const { return !developerKey_.empty(); }
    bool isStarted() const { return started_; }

private:
    AttributionAnalytics() = default;
    std::string developerKey_;
    bool started_ = false;
};

// The platform plug-ins beside the device side: the plug-in kit that reads one configuration
// file, the store-review plug-in and the game-services plug-in (sign-in, cloud saved games).
// This version takes the configuration and the listeners; the plug-ins themselves arrive with
// the game services.
#pragma once

#include <string>

#include "platform/GameServices.h"


// The store-review plug-in's listener; the game takes no action on its calls.
class StoreReviewListener {
public:
    virtual ~StoreReviewListener() = default;
};

namespace PluginKit {

// The plug-in kit's configuration file, for the standard and for the Chinese-market build.
inline constexpr char kConfigFile[] = "config/plugin_config.json";
inline constexpr char kChinaConfigFile[] = "config/plugin_config_cn.json";

// Hands the configuration file's text to the plug-ins.
void configure(const std::string& configFile);
void initStoreReview(StoreReviewListener* listener);
void initGameServices(GameServicesListener* listener);

// What the plug-ins were given (tests and diagnostics).
const std::string& configuredFile();
StoreReviewListener* storeReviewListener();
GameServicesListener* gameServicesListener();
// Tests: forget everything given so far.
void reset();

}  // namespace PluginKit

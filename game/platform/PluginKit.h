// The platform plug-ins beside the device side: the plug-in kit that reads one configuration
// asset and hands its text to the plug-ins, the store-review plug-in and the game-services
// plug-in (sign-in, cloud saved games, GameServices.h). The Chinese-market build has neither
// plug-in: the kit keeps its text and calls none.
#pragma once

#include <memory>
#include <string>

#include "platform/GameServices.h"

// The store-review plug-in's listener; the game takes no action on its calls.
class StoreReviewListener {
public:
    virtual ~StoreReviewListener() = default;
    // The player's choice in a prompt the plug-in showed by itself.
    virtual void onStoreReviewChoice(int choice) { (void)choice; }
};

// The store-review prompt. The game never asks it to prompt: its configuration decides.
class StoreReviewPlugin {
public:
    virtual ~StoreReviewPlugin() = default;
    virtual void configure(const std::string& configText) = 0;
    virtual void init(StoreReviewListener* listener) = 0;

    // The plug-in in use (the desktop one unless another was installed).
    static StoreReviewPlugin* get();
    static std::unique_ptr<StoreReviewPlugin> install(std::unique_ptr<StoreReviewPlugin> plugin);
    static void reset();
};

// The desktop has no store to review in: it records what it was set up with, and never prompts.
class DesktopStoreReview final : public StoreReviewPlugin {
public:
    void configure(const std::string& configText) override;
    void init(StoreReviewListener* listener) override;

    const std::string& configText() const { return configText_; }
    StoreReviewListener* listener() const { return listener_; }
    int promptsShown() const { return 0; }

private:
    std::string configText_;
    StoreReviewListener* listener_ = nullptr;
};

namespace PluginKit {

// The plug-in kit's configuration asset, for the standard and for the Chinese-market build.
inline constexpr char kConfigFile[] = "config/plugin_config.json";
inline constexpr char kChinaConfigFile[] = "config/plugin_config_cn.json";

// Reads the asset's text and, except in the Chinese-market build, hands it to both plug-ins. A
// missing asset is logged once and handed over as an empty text.
void configure(const std::string& configFile);
void initStoreReview(StoreReviewListener* listener);
void initGameServices(GameServicesListener* listener);

// What the plug-ins were given (tests and diagnostics).
const std::string& configuredFile();
const std::string& configText();
StoreReviewListener* storeReviewListener();
GameServicesListener* gameServicesListener();
// Tests: forget everything given so far, and the store-review plug-in.
void reset();

}  // namespace PluginKit

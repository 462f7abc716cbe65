/*
 * Reads a configuration text, keeps it together with the listeners, and passes both to the
 * store-review and game-services plug-ins. The store-review plug-in lives in a slot that is filled
 * on demand, while the game-services one may be absent and is skipped then. Each init call records
 * its listener before passing it on, so the getters at the end report what was given even when no
 * plug-in took it.
 */
#include "platform/PluginKit.h"

#include "core/CallTrace.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "platform/CommonFunction.h"

// --- The store-review plug-in ------------------------------------------------------------------

namespace {
std::unique_ptr<StoreReviewPlugin>& reviewSlot() {
    static std::unique_ptr<StoreReviewPlugin> plugin;
    return plugin;
}
}  // namespace

// Builds the desktop plug-in if the slot is empty. The slot keeps ownership, so the pointer must
// not be used after reset().
StoreReviewPlugin* StoreReviewPlugin::get() {
    auto& plugin = reviewSlot();
    if (!plugin) plugin = std::make_unique<DesktopStoreReview>();
    return plugin.get();
}

// After the swap the parameter holds the previous plug-in, which goes back to the caller, or null
// if none was there. Installing null empties the slot, and the next get() builds a desktop one.
std::unique_ptr<StoreReviewPlugin> StoreReviewPlugin::install(std::unique_ptr<StoreReviewPlugin> plugin) {
    std::swap(reviewSlot(), plugin);
    return plugin;
}

void StoreReviewPlugin::reset() { reviewSlot().reset(); }

void DesktopStoreReview::configure(const std::string& configText) {
    traceCall("StoreReview::configure");
    configText_ = configText;
}

void DesktopStoreReview::init(StoreReviewListener* listener) {
    traceCall("StoreReview::init");
    listener_ = listener;
}

// --- The kit -----------------------------------------------------------------------------------

namespace PluginKit {
namespace {
// The listeners are borrowed pointers: nothing here deletes them.
struct State {
    std::string configFile;
    std::string configText;
    StoreReviewListener* review = nullptr;
    GameServicesListener* services = nullptr;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void configure(const std::string& configFile) {
    traceCall("PluginKit::configure(" + configFile + ")");
    State& s = state();
    s.configFile = configFile;
    auto* files = engine::FileUtils::getInstance();
    // A missing file and an empty one both end as an empty text, so the check below covers both.
    s.configText = files->isFileExist(configFile) ? files->getStringFromFile(configFile) : std::string();
    if (s.configText.empty())
        engine::logOnce("plugin-config-missing", "the plug-in configuration " + configFile + " is missing or empty");
    if (CommonFunction::getInstance()->isChinaRelease()) return;  // no plug-ins to hand it to
    StoreReviewPlugin::get()->configure(s.configText);
    if (auto* plugin = GameServicesPlugin::get()) plugin->configure(s.configText);
}

void initStoreReview(StoreReviewListener* listener) {
    traceCall("PluginKit::initStoreReview");
    state().review = listener;
    StoreReviewPlugin::get()->init(listener);
}

void initGameServices(GameServicesListener* listener) {
    traceCall("PluginKit::initGameServices");
    state().services = listener;
    if (auto* plugin = GameServicesPlugin::get()) plugin->init(listener);
}

const std::string& configuredFile() { return state().configFile; }
const std::string& configText() { return state().configText; }
StoreReviewListener* storeReviewListener() { return state().review; }
GameServicesListener* gameServicesListener() { return state().services; }
void reset() {
    // Only the records and the store-review plug-in are cleared; the game-services plug-in is not
    // touched.
    state() = State{};
    StoreReviewPlugin::reset();
}

}  // namespace PluginKit

/*
 * Keeps what callers hand to the plug-ins in one function-local state, which the getters read
 * back. Only the game-services listener is also passed on, to its plug-in.
 */
#include "platform/PluginKit.h"

#include "core/CallTrace.h"

namespace PluginKit {
namespace {
struct State {
    std::string configFile;
    // Both listeners are borrowed and never deleted here.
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
    state().configFile = configFile;
}

void initStoreReview(StoreReviewListener* listener) {
    traceCall("PluginKit::initStoreReview");
    state().review = listener;
}

void initGameServices(GameServicesListener* listener) {
    traceCall("PluginKit::initGameServices");
    state().services = listener;
    // Without a plug-in the listener is only stored.
    if (auto* plugin = GameServicesPlugin::get()) plugin->init(listener);
}

const std::string& configuredFile() { return state().configFile; }
StoreReviewListener* storeReviewListener() { return state().review; }
GameServicesListener* gameServicesListener() { return state().services; }
void reset() { state() = State{}; }

}  // namespace PluginKit

/*
 * Holds the two callbacks the game installs; without a provider the summary is an empty list,
 * while getAutoplayer may return an empty function, which must be tested before calling.
 */
#include "engine/platform/HostHooks.h"

namespace engine {
namespace {

SummaryProvider gSummary;
Autoplayer gAutoplayer;

}  // namespace

void setSummaryProvider(SummaryProvider provider) { gSummary = std::move(provider); }

std::vector<std::pair<std::string, std::string>> collectSummary() {
    return gSummary ? gSummary() : std::vector<std::pair<std::string, std::string>>{};
}

void setAutoplayer(Autoplayer autoplayer) { gAutoplayer = std::move(autoplayer); }

const Autoplayer& getAutoplayer() { return gAutoplayer; }

}  // namespace engine

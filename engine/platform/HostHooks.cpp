/*
 * Holds the keyed summary providers and the autoplayer in file-local globals with no lock, edits
 * the provider list in place, and has collectSummary call the providers in list order and join
 * their members.
 */
#include "engine/platform/HostHooks.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<std::pair<std::string, SummaryProvider>> gSummary;
Autoplayer gAutoplayer;

}  // namespace

void addSummaryProvider(const std::string& key, SummaryProvider provider) {
    // A linear search over a vector keeps the order in which keys were first added.
    auto it = std::find_if(gSummary.begin(), gSummary.end(), [&](const auto& p) { return p.first == key; });
    if (!provider) {
        if (it != gSummary.end()) gSummary.erase(it);
    } else if (it != gSummary.end()) {
        it->second = std::move(provider);
    } else {
        gSummary.emplace_back(key, std::move(provider));
    }
}

void clearSummaryProviders() { gSummary.clear(); }

SummaryMembers collectSummary() {
    SummaryMembers members;
    // A copy: a provider may add or remove providers while it is asked.
    const auto providers = gSummary;
    for (const auto& [key, provider] : providers)
        for (auto& member : provider()) members.push_back(std::move(member));
    return members;
}

void setAutoplayer(Autoplayer autoplayer) { gAutoplayer = std::move(autoplayer); }

// The reference follows later setAutoplayer calls; until one is made the function is empty, and
// calling it would throw.
const Autoplayer& getAutoplayer() { return gAutoplayer; }

}  // namespace engine

// What the game offers the hosts: members of the headless run's closing summary, and the
// autoplayer that plays like a person through touches.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Each pair is a member name and its value already written as JSON ("12", "\"123\"", "true").
using SummaryMembers = std::vector<std::pair<std::string, std::string>>;
using SummaryProvider = std::function<SummaryMembers()>;
// Providers are asked in the order they were first added; adding one under a key already
// taken replaces it in its place. An empty provider removes the key.
void addSummaryProvider(const std::string& key, SummaryProvider provider);
void clearSummaryProviders();
SummaryMembers collectSummary();

// Called once per frame by the hosts when --autoplay is given, before the frame runs.
using Autoplayer = std::function<void(float dt)>;
void setAutoplayer(Autoplayer autoplayer);
const Autoplayer& getAutoplayer();

}  // namespace engine

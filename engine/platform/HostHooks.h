// What the game offers the hosts: members of the headless run's closing summary, and the
// autoplayer that plays like a person through touches.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Each pair is a member name and its value already written as JSON ("12", "\"123\"", "true").
using SummaryProvider = std::function<std::vector<std::pair<std::string, std::string>>()>;
void setSummaryProvider(SummaryProvider provider);
std::vector<std::pair<std::string, std::string>> collectSummary();

// Called once per frame by the headless host when --autoplay is given.
using Autoplayer = std::function<void(float dt)>;
void setAutoplayer(Autoplayer autoplayer);
const Autoplayer& getAutoplayer();

}  // namespace engine

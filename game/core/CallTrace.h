// A record of calls into the services that are still placeholders (the ad manager before the
// ads exist, the economy before its formulas exist, ...). Nothing is recorded unless a sink is
// installed; tests install one to check the order in which the lifecycle reaches them.
#pragma once

#include <functional>
#include <string_view>

using CallTraceSink = std::function<void(std::string_view call)>;

// Installs `sink` (empty to stop recording) and returns the previous one. Main thread only.
CallTraceSink setCallTraceSink(CallTraceSink sink);
// Records one call, such as "AdsManager::pause".
void traceCall(std::string_view call);
// Whether a sink listens: callers that build a call's text only do so then.
bool isTracingCalls();

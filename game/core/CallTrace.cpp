/*
 * Holds one sink for the whole program; while it is empty traceCall does nothing, and installing
 * another returns the old one.
 */
#include "core/CallTrace.h"

#include <utility>

namespace {
CallTraceSink& sinkSlot() {
    static CallTraceSink sink;
    return sink;
}
}  // namespace

CallTraceSink setCallTraceSink(CallTraceSink sink) { return std::exchange(sinkSlot(), std::move(sink)); }

void traceCall(std::string_view call) {
    if (auto& sink = sinkSlot()) sink(call);
}

bool isTracingCalls() { return static_cast<bool>(sinkSlot()); }

/*
 * Writes log messages to stderr, or appends them to a caller's vector while capture is on. The
 * public functions take one mutex that guards the sink, the quiet flag and the set of keys already
 * used, and messages go out through emitLocked.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <unordered_set>

namespace engine {
namespace {

std::mutex gLogMutex;
std::vector<std::string>* gSink = nullptr;
bool gQuiet = false;
std::unordered_set<std::string>& onceKeys() {
    static std::unordered_set<std::string> keys;
    return keys;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

// Call with gLogMutex held. It must not call log, because the mutex is not recursive.
void emitLocked(LogLevel level, std::string_view message) {
    // Capture comes before the quiet check, so captured messages include Info even when quiet; the
    // level is not kept.
    if (gSink) {
        gSink->emplace_back(message);
        return;
    }
    if (gQuiet && level == LogLevel::Info) return;
    // The length is passed because a string_view need not end in a zero.
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(message.size()),
                 message.data());
}

}  // namespace

void log(LogLevel level, std::string_view message) {
    std::lock_guard lock(gLogMutex);
    emitLocked(level, message);
}

void logf(LogLevel level, const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    // Text beyond 2047 characters is cut off, and the result is still zero-terminated.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    log(level, buffer);
}

bool logOnce(std::string_view key, std::string_view message) {
    std::lock_guard lock(gLogMutex);
    if (!onceKeys().emplace(key).second) return false;
    emitLocked(LogLevel::Warning, message);
    return true;
}

void setLogCapture(std::vector<std::string>* sink) {
    std::lock_guard lock(gLogMutex);
    // The vector is borrowed: it must outlive the capture, which ends by passing null.
    gSink = sink;
}

void setLogQuiet(bool quiet) {
    std::lock_guard lock(gLogMutex);
    gQuiet = quiet;
}

void resetLogOnce() {
    std::lock_guard lock(gLogMutex);
    onceKeys().clear();
}

}  // namespace engine

// Logging for the engine and the game: plain lines on stderr, and "once" lines for bad data
// (a missing file, an unknown frame) that would otherwise repeat every frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void log(LogLevel level, std::string_view message);
void logf(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Logs the message the first time `key` is seen in this process; later calls do nothing.
// Returns true when it logged.
bool logOnce(std::string_view key, std::string_view message);

// Tests can capture the log instead of printing it.
void setLogCapture(std::vector<std::string>* sink);
void setLogQuiet(bool quiet);
void resetLogOnce();

}  // namespace engine

// Runs the real quenmoor executable (the hosts' own launch, which a test cannot build) and reads
// the summary line it ends with.
#pragma once

#include <rapidjson/document.h>

#include <array>
#include <cstdio>
#include <string>

namespace testsupport {

// Everything the run printed on stdout; its log goes nowhere.
inline std::string runHost(const std::string& arguments) {
    const std::string command = std::string(QM_HOST_EXE) + " " + arguments + " 2>/dev/null";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) output += buffer.data();
    pclose(pipe);
    return output;
}

// The last line of a run's output: its summary.
inline std::string lastLine(const std::string& output) {
    const size_t end = output.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    const size_t start = output.rfind('\n', end);
    return output.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start == std::string::npos ? 0 : start + 1));
}

}  // namespace testsupport

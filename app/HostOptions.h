// The command line of the quenmoor executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct HostOptions {
    bool headless = false;
    double seconds = 60;           // headless: game time; window: given only to end the run
    bool secondsGiven = false;
    bool autoplay = false;
    std::optional<uint32_t> seed;
    std::string saveDir;           // empty: the platform's preference folder
    std::optional<double> away;    // seconds of clock time spent in the background
    std::string screenshot;        // PNG written at the end of a headless run
    std::string lang;              // en, ja, zh, sh; empty: the system locale
    int frameWidth = 450, frameHeight = 800;
    std::string ads = "video";     // the desktop's ad networks: video, none or failing
};

// Parses argv; on a bad command line returns nothing and fills `error`.
std::optional<HostOptions> parseHostOptions(int argc, char** argv, std::string& error);
const char* hostUsage();

// The command line of the quenmoor executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct HostOptions {
    bool headless = false;
    double seconds = 60;           // headless: game time; window: given only to end the run
    bool secondsGiven = false;
    bool autoplay = false;
    std::optional<uint32_t> seed;
    std::string saveDir;           // empty: the platform's preference folder
    std::optional<double> away;    // seconds of clock time spent in the background
    std::string screenshot;        // PNG written at the end of a headless run
    std::string trace;             // headless: a line of the game's figures every 10 s of play
    std::string lang;              // en, ja, zh, sh; empty: the system locale
    int frameWidth = 450, frameHeight = 800;
    std::string ads = "video";     // the desktop's ad networks: video, none or failing
    // --schedule PLAY/AWAYxN: N sittings of PLAY seconds of game time, each followed by AWAY
    // seconds of clock time in the background.
    struct Schedule {
        double play = 0, away = 0;
        int sittings = 0;
    };
    std::optional<Schedule> schedule;
};

// Reads "PLAY/AWAYxN" ("600/7200x12"); nothing when the text is not one.
std::optional<HostOptions::Schedule> parseSchedule(std::string_view text);

// Parses argv; on a bad command line returns nothing and fills `error`.
std::optional<HostOptions> parseHostOptions(int argc, char** argv, std::string& error);
const char* hostUsage();

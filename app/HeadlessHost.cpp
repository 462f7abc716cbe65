#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "Host.h"
#include "app/autoplay/Autoplayer.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostHooks.h"
#include "engine/platform/OpenUrl.h"
#include "engine/scene/Director.h"

namespace {

constexpr float kStep = 1.0f / 60;

std::string jsonKey(const std::string& key) {
    std::string out = "\"";
    for (char c : key) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

int runHeadless(const HostOptions& options) {
    auto start = std::chrono::steady_clock::now();
    // Game time, not the machine's, moves the clock: it starts at the real date and time and
    // advances by one step per frame, and by the time away while the game is in the background.
    auto clock = engine::installManualClock();
    // Nothing leaves a headless run: addresses the game opens are only recorded.
    engine::installUrlOpener(std::make_shared<engine::RecordingUrlOpener>());
    auto* director = engine::Director::getInstance();
    director->setFrameSize({static_cast<float>(options.frameWidth),
                            static_cast<float>(options.frameHeight)});
    auto app = createApplication();
    app->initGLContextAttrs();
    if (!app->applicationDidFinishLaunching()) {
        reportLaunchFailure(*app);
        app.reset();
        engine::Director::resetInstance();
        engine::Clock::install(nullptr);
        return 1;
    }
    // Ours, not whatever the game may have set for itself while it launched.
    if (options.autoplay) autoplay::install(autoplay::makeAutoplayer());
    const long frames = std::lround(options.seconds / kStep);
    const long awayAt = frames / 2;
    bool wentAway = false;
    auto goAway = [&] {
        app->applicationDidEnterBackground();
        director->mainLoop(0);  // deliver what the background sequence posted
        clock->advance(*options.away);
        app->applicationWillEnterForeground();
        wentAway = true;
    };
    for (long i = 0; i < frames; ++i) {
        if (options.away && i == awayAt) goAway();
        if (options.autoplay) {
            if (const auto& play = engine::getAutoplayer()) play(kStep);
        }
        director->mainLoop(kStep);
        clock->advance(kStep);
    }
    // A run too short for a frame still makes the trip it was asked for.
    if (options.away && !wentAway) goAway();
    const bool shot = writeScreenshot(options);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::string line = "{";
    for (const auto& [key, value] : engine::collectSummary()) line += jsonKey(key) + ":" + value + ",";
    char tail[160];
    std::snprintf(tail, sizeof tail, "\"frames\":%ld,\"gameSeconds\":%.3f,\"wallSeconds\":%.3f}",
                  director->getTotalFrames(), director->getTotalTime(), wall);
    line += tail;
    std::puts(line.c_str());
    std::fflush(stdout);
    autoplay::uninstall();
    app.reset();
    engine::Director::resetInstance();
    engine::Clock::install(nullptr);  // back to the system clock
    return shot ? 0 : 1;
}

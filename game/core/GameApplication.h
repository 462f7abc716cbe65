// The application the engine creates once per process: it fits the design resolution to the
// screen, starts the services in their order and runs the first scene; on every trip to the
// background and back it brings the clock, the ads, the save, the reminders and the offline
// rewards into line. It holds no game state of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/Application.h"
#include "engine/scene/Director.h"

namespace engine {
class Clock;
}

class GameApplication : public engine::Application {
public:
    // The size the screens are designed for, fitted to the device by resolutionPolicyFor().
    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 1024;
    // The title of the window the host opens for the game.
    static constexpr const char* kWindowTitle = "Quenmoor";

    GameApplication() = default;
    ~GameApplication() override = default;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    std::string launchFailureReason() const override { return launchFailure; }

    // The design width fills the screen when the frame is narrower than the design (tall
    // phones, and exactly 10:16); the design height fills it otherwise (tablets, landscape).
    static engine::ResolutionPolicy resolutionPolicyFor(engine::Size frame);
    // The delay, in minutes, of the daily reminder set at local time hour:minute: 21:00 of
    // the next calendar day.
    static int dailyReminderDelayMinutes(int hour, int minute);
    // The same delay from the moment `now` by `clock`: where the local time moves by an hour
    // before then (summer time begins or ends), the reminder still falls at 21:00 by the clock
    // of that day.
    static int dailyReminderDelayMinutes(const engine::Clock& clock, int64_t now);
    // The last-save time read back after the background save. Text that is not a whole
    // positive decimal number (a value that could not be read back) counts as `now`: an
    // absence measured from the epoch would pay decades of offline rewards.
    static int64_t lastSaveTimeFrom(const std::string& text, int64_t now);

private:
    std::string launchFailure;
};

// What a host runs: the game's application. The host calls initGLContextAttrs() and
// applicationDidFinishLaunching() once, after it has told the director the frame size;
// applicationDidEnterBackground() when the window is minimised or closed (or the headless run's
// --away begins) and applicationWillEnterForeground() when it is restored (or --away ends,
// after the host's clock has been moved on by the time away).
std::unique_ptr<engine::Application> createGameApplication();

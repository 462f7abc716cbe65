#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>

#include "Host.h"
#include "app/autoplay/Autoplayer.h"
#include "engine/base/Clock.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostHooks.h"
#include "engine/platform/OpenUrl.h"
#include "engine/scene/Director.h"

namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kDrawEvery = 600;
// A fresh save folder's first scheduled day starts on a Monday morning, 2026-01-05 08:00 UTC.
constexpr double kFirstScheduledMorning = 1767600000;
constexpr char kScheduleClockFile[] = "headless-clock.txt";

// The game goes to the background, the clock moves on by `seconds`, and (unless the player
// leaves it closed) the game comes back.
void goAway(engine::Application& app, engine::Director& director, engine::ManualClock& clock, double seconds,
            bool comeBack) {
    app.applicationDidEnterBackground();
    director.mainLoop(0);  // deliver what the background sequence posted
    clock.advance(seconds);
    if (comeBack) app.applicationWillEnterForeground();
}

// Where a scheduled run leaves the game's clock for the next one on the same save folder.
std::string scheduleClockPath() {
    std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + kScheduleClockFile;
}

// The clock a scheduled run starts from: where the folder's last scheduled run left it, else
// the fixed first morning, so that the same seed and schedule play the same days.
std::shared_ptr<engine::ManualClock> scheduleClock() {
    double seconds = kFirstScheduledMorning;
    long offset = 0;
    if (FILE* file = std::fopen(scheduleClockPath().c_str(), "r")) {
        double readSeconds = 0;
        long readOffset = 0;
        if (std::fscanf(file, "%lf %ld", &readSeconds, &readOffset) == 2 && std::isfinite(readSeconds) &&
            readSeconds > 0 && readSeconds < 4e12 && std::labs(readOffset) <= 14 * 3600) {
            seconds = readSeconds;
            offset = readOffset;
        } else {
            engine::log(engine::LogLevel::Warning, "the scheduled runs' clock file cannot be read; the clock starts afresh");
        }
        std::fclose(file);
    }
    auto clock = std::make_shared<engine::ManualClock>(seconds, static_cast<int32_t>(offset));
    engine::Clock::install(clock);
    return clock;
}

void saveScheduleClock(const engine::ManualClock& clock) {
    const std::string path = scheduleClockPath();
    const std::string part = path + ".part";
    FILE* file = std::fopen(part.c_str(), "w");
    bool ok = file && std::fprintf(file, "%.17g %d\n", clock.nowPrecise(), clock.utcOffsetSeconds()) > 0;
    if (file) ok = std::fclose(file) == 0 && ok;
    // Written whole or not at all: a run stopped half-way leaves the last good clock.
    if (!ok || std::rename(part.c_str(), path.c_str()) != 0) {
        std::remove(part.c_str());
        std::fprintf(stderr, "quenmoor: cannot keep the clock for the next scheduled run in %s\n", path.c_str());
    }
}

// The balance report's time series: every kTraceEvery seconds of play, and as the game goes
// away, a JSON line of the summary's figures that change over a run.
class Trace {
public:
    static constexpr double kTraceEvery = 10;

    Trace(const std::string& path, double clockStart) : clockStart(clockStart) {
        if (path.empty()) return;
        file = std::fopen(path.c_str(), "a");
        if (!file) std::fprintf(stderr, "quenmoor: cannot write the trace to %s; the run goes on without it\n", path.c_str());
    }
    ~Trace() {
        if (file) std::fclose(file);
    }
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // After a frame: a line when the next is due.
    void frame(double played, double clockNow, int sitting) {
        if (file && played + 1e-9 >= nextAt) write(played, clockNow, sitting, 0);
    }
    // As the game goes away for `away` seconds.
    void away(double played, double clockNow, int sitting, double away) {
        if (file) write(played, clockNow, sitting, away);
    }

private:
    void write(double played, double clockNow, int sitting, double away) {
        static const char* const kMembers[] = {"scene",    "tower",      "topFloor",   "allRdTopFloor", "lastBoss",
                                               "heroLevel", "partyLevels", "coin",      "totalCoin",     "diamond",
                                               "resetCount", "clears",    "story",      "gameClear",     "gameFinished",
                                               "endingWatched", "features", "stuck"};
        char head[160];
        std::snprintf(head, sizeof head, "{\"t\":%.3f,\"clock\":%.3f,\"sitting\":%d,\"away\":%.0f", played,
                      clockNow - clockStart, sitting, away);
        std::string line = head;
        for (const auto& [key, value] : engine::collectSummary())
            for (const char* wanted : kMembers)
                if (key == wanted) line += "," + engine::jsonQuoted(key) + ":" + value;
        line += "}\n";
        std::fputs(line.c_str(), file);
        while (nextAt <= played + 1e-9) nextAt += kTraceEvery;
    }

    FILE* file = nullptr;
    double clockStart;
    double nextAt = 0;
};

}  // namespace

int runHeadless(const HostOptions& options) {
    auto start = std::chrono::steady_clock::now();
    // Game time, not the machine's, moves the clock: it starts at the real date and time (a
    // schedule: where the last one left it) and advances by one step per frame, and by the time
    // away while the game is in the background.
    auto clock = options.schedule ? scheduleClock() : engine::installManualClock();
    // Nothing leaves a headless run: addresses the game opens are only recorded.
    engine::installUrlOpener(std::make_shared<engine::RecordingUrlOpener>());
    auto* director = engine::Director::getInstance();
    director->setFrameSize({static_cast<float>(options.frameWidth),
                            static_cast<float>(options.frameHeight)});
    // Nobody looks at a headless run's frames: one in kDrawEvery is drawn (one in ten seconds), which
    // keeps the drawing's own upkeep (pictures in use, memory) going. A screenshot's run draws all.
    if (options.screenshot.empty()) director->setDrawInterval(kDrawEvery);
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
    std::shared_ptr<autoplay::Autoplayer> player;
    if (options.autoplay) {
        player = autoplay::makeAutoplayer();
        autoplay::install(player);
    }
    Trace trace(options.trace, clock->nowPrecise());
    int sitting = 0;
    auto away = [&](double seconds, bool comeBack) {
        trace.away(director->getTotalTime(), clock->nowPrecise(), sitting, seconds);
        goAway(*app, *director, *clock, seconds, comeBack);
        if (!comeBack) return;
        ++sitting;
        if (player) player->beginSitting();
    };
    auto play = [&](long frames, long awayAt, double seconds) {
        for (long i = 0; i < frames; ++i) {
            if (i == awayAt) away(seconds, true);
            if (player) player->frame(kStep);
            director->mainLoop(kStep);
            clock->advance(kStep);
            trace.frame(director->getTotalTime(), clock->nowPrecise(), sitting);
        }
    };
    if (const auto& schedule = options.schedule) {
        // Each sitting is followed by its time away; the last leaves the game in the background
        // (closed, as a player leaves it for the night), and the next run takes it from there.
        const long frames = std::lround(schedule->play / kStep);
        for (int s = 0; s < schedule->sittings; ++s) {
            play(frames, -1, 0);
            away(schedule->away, s + 1 < schedule->sittings);
        }
        saveScheduleClock(*clock);
    } else {
        const long frames = std::lround(options.seconds / kStep);
        play(frames, options.away ? frames / 2 : -1, options.away.value_or(0));
        // A run too short for a frame still makes the trip it was asked for.
        if (options.away && frames == 0) away(*options.away, true);
    }
    const bool shot = writeScreenshot(options);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::string line = "{";
    for (const auto& [key, value] : engine::collectSummary()) line += engine::jsonQuoted(key) + ":" + value + ",";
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

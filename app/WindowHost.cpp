#include <algorithm>
#include <cstdio>

#include "Host.h"
#include "app/autoplay/Autoplayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostHooks.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SdlApplicationLoop.h"

int runWindow(const HostOptions& options) {
    int status = 0;
    {
        engine::SdlApplicationLoop loop;
        engine::SdlApplicationLoop::Options window;
        window.width = options.frameWidth;
        window.height = options.frameHeight;
        window.screenshot = screenshotPath(options);
        // A window given a time closes itself after it, as if the player had closed it.
        if (options.secondsGiven) window.runSeconds = std::max(options.seconds, 1.0 / 60);
        if (options.autoplay) {
            window.beforeFrame = [](float dt) {
                if (const auto& play = engine::getAutoplayer()) play(dt);
            };
        }
        if (!loop.open(window)) {
            // No display here (a server, a container): the game still runs, headless.
            std::fprintf(stderr, "quenmoor: no window can be opened, running headless\n");
            HostOptions headless = options;
            headless.headless = true;
            return runHeadless(headless);
        }
        // Sound through the machine's audio device (the headless runner keeps the silent one).
        engine::AudioEngine::setBackend(engine::createSdlAudioBackend());
        auto app = createApplication();
        if (!loop.launch(*app)) {
            engine::log(engine::LogLevel::Error, "the game failed to launch");
            status = 1;
        } else {
            // Ours, not whatever the game may have set for itself while it launched.
            if (options.autoplay) autoplay::install(autoplay::makeAutoplayer());
            status = loop.run();
            autoplay::uninstall();
        }
        // The application goes before the loop's window and renderer.
        app.reset();
        engine::AudioEngine::setBackend(nullptr);
    }
    engine::Director::resetInstance();
    return status;
}

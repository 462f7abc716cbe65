#include <algorithm>
#include <cstdio>
#include <string>

#include "Host.h"
#include "app/autoplay/Autoplayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostHooks.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlApplicationLoop.h"

namespace {

// A game that cannot start says why in its window, until the player closes it.
void showLaunchFailure(engine::SdlApplicationLoop& loop, const std::string& reason) {
    auto* director = engine::Director::getInstance();
    director->setDesignResolutionSize(640, 1024, engine::ResolutionPolicy::ShowAll);
    const engine::Size size = director->getWinSize();
    auto* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(24, 24, 32, 255), size.width, size.height));
    std::string sentence = reason.empty() ? std::string("the launch failed") : reason;
    if (sentence[0] >= 'a' && sentence[0] <= 'z') sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
    const std::string text = "Quenmoor cannot start.\n\n" + sentence + ".";
    auto* label = engine::Label::createWithSystemFont(text, "", 30, engine::Size(size.width - 80, 0),
                                                      engine::TextHAlignment::Center);
    label->setPosition(size.width / 2, size.height / 2);
    scene->addChild(label);
    director->runWithScene(scene);
    loop.run();
}

}  // namespace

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
            reportLaunchFailure(*app);
            showLaunchFailure(loop, app->launchFailureReason());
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

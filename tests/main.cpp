// Test entry: no display, no sound card, no browser, quiet informational log.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/OpenUrl.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::setLogQuiet(true);
    // No test ever starts a browser.
    engine::installUrlOpener(std::make_shared<engine::RecordingUrlOpener>());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Test entry: no display, no sound card, quiet informational log.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Log.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::setLogQuiet(true);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

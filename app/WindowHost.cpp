#include <cstdio>

#include "Host.h"

int runWindow(const HostOptions& options) {
    // The window arrives with the SDL backend; until then play headless.
    std::fprintf(stderr, "quenmoor: no window backend yet, running headless\n");
    HostOptions headless = options;
    headless.headless = true;
    return runHeadless(headless);
}

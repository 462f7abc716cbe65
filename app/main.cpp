#include <cstdio>
#include <string>

#include "Host.h"
#include "HostOptions.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = parseHostOptions(argc, argv, error);
    if (!options) {
        if (!error.empty()) std::fprintf(stderr, "quenmoor: %s\n", error.c_str());
        std::fputs(hostUsage(), error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }
    applyCommonOptions(*options);
    return options->headless ? runHeadless(*options) : runWindow(*options);
}

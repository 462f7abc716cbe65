/*
 * Takes a run from the command line to its exit status. A refused command line or save folder ends
 * it with 2 before a host starts.
 */
#include <cstdio>
#include <string>

#include "Host.h"
#include "HostOptions.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/SettingsStore.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = parseHostOptions(argc, argv, error);
    if (!options) {
        if (!error.empty()) std::fprintf(stderr, "quenmoor: %s\n", error.c_str());
        std::fputs(hostUsage(), error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }
    applyCommonOptions(*options);
    // The save lives in the save folder (--save-dir, or the per-user folder).
    if (!openSaveStore(*options, error)) {
        std::fprintf(stderr, "quenmoor: %s\n", error.c_str());
        return 2;
    }
    // The status is kept rather than returned at once, so the HTTP client and the store are closed
    // first.
    const int status = options->headless ? runHeadless(*options) : runWindow(*options);
    engine::HttpClient::shutdown();
    engine::SettingsStore::closeShared();
    return status;
}

/*
 * Carries out the parsed options for both hosts and reports failures on stderr or in the log.
 * applyCommonOptions has to run before openSaveStore, because it points FileUtils at the save
 * folder the store is then opened in. The headless run calls writeScreenshot at its end, while the
 * window host takes only the path from screenshotPath and hands it to its loop.
 */
#include "Host.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ScreenCapture.h"
#include "engine/storage/SettingsStore.h"
#include "platform/DesktopAdNetwork.h"

void applyCommonOptions(const HostOptions& options) {
    struct Lang { const char* option; const char* language; const char* country; };
    static constexpr Lang kLangs[] = {
        {"en", "en", "US"}, {"ja", "ja", "JP"}, {"zh", "zh", "TW"}, {"sh", "zh", "CN"}};
    // Detection comes first so that a --lang match replaces it. An empty lang matches no row and
    // keeps the detected locale; "sh" gives language zh with country CN.
    engine::Application::detectDeviceLocale();
    for (const auto& l : kLangs)
        if (options.lang == l.option) engine::Application::setDeviceLocale(l.language, l.country);
    if (options.seed) engine::Random::forceSeed(*options.seed);
    DesktopAdNetwork::Mode ads = DesktopAdNetwork::Mode::Video;
    if (DesktopAdNetwork::parseMode(options.ads, ads)) DesktopAdNetwork::setDefaultMode(ads);
    if (!options.saveDir.empty()) {
        // With an error code the call does not throw. A failure is only logged here; the path is
        // set regardless, and openSaveStore decides whether the run may go on.
        std::error_code ec;
        std::filesystem::create_directories(options.saveDir, ec);
        if (ec)
            engine::logf(engine::LogLevel::Error, "cannot create the save folder %s: %s",
                        options.saveDir.c_str(), ec.message().c_str());
        engine::FileUtils::getInstance()->setWritablePath(options.saveDir);
    }
}

bool openSaveStore(const HostOptions& options, std::string& error) {
    engine::SettingsStore::openSharedInSaveFolder();
    // Without --save-dir, a store that cannot persist is accepted and the run goes on.
    if (options.saveDir.empty() || engine::SettingsStore::shared().isPersistent()) return true;
    error = "the save folder " + options.saveDir + " cannot be written";
    engine::SettingsStore::closeShared();
    return false;
}

std::string screenshotPath(const HostOptions& options) {
    if (options.screenshot.empty()) return {};
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(options.screenshot, error);
    // If the current folder cannot be resolved, the name is used as given.
    return error ? options.screenshot : full.lexically_normal().string();
}

bool writeScreenshot(const HostOptions& options) {
    const std::string path = screenshotPath(options);
    if (path.empty()) return true;
    if (engine::captureToFile(path)) return true;
    std::fprintf(stderr, "quenmoor: cannot write the screenshot %s\n", path.c_str());
    return false;
}

void reportLaunchFailure(const engine::Application& app) {
    const std::string reason = app.launchFailureReason();
    if (reason.empty()) {
        std::fprintf(stderr, "quenmoor: the game failed to launch\n");
    } else {
        std::fprintf(stderr, "quenmoor: the game cannot start: %s\n", reason.c_str());
    }
}

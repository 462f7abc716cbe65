#include "Host.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/base/Random.h"
#include "engine/render/ScreenCapture.h"
#include "engine/platform/Application.h"

void applyCommonOptions(const HostOptions& options) {
    struct Lang { const char* option; const char* language; const char* country; };
    static constexpr Lang kLangs[] = {
        {"en", "en", "US"}, {"ja", "ja", "JP"}, {"zh", "zh", "TW"}, {"sh", "zh", "CN"}};
    engine::Application::detectDeviceLocale();
    for (const auto& l : kLangs)
        if (options.lang == l.option) engine::Application::setDeviceLocale(l.language, l.country);
    if (options.seed) engine::Random::forceSeed(*options.seed);
}

std::string screenshotPath(const HostOptions& options) {
    if (options.screenshot.empty()) return {};
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(options.screenshot, error);
    return error ? options.screenshot : full.lexically_normal().string();
}

bool writeScreenshot(const HostOptions& options) {
    const std::string path = screenshotPath(options);
    if (path.empty()) return true;
    if (engine::captureToFile(path)) return true;
    std::fprintf(stderr, "quenmoor: cannot write the screenshot %s\n", path.c_str());
    return false;
}

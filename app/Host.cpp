#include "Host.h"

#include "engine/base/Random.h"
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

#include "platform/LocaleManager.h"

#include "core/CallTrace.h"
#include "core/SavedKeys.h"
#include "core/Singleton.h"
#include "engine/platform/Application.h"
#include "persistence/DataManager.h"

namespace {
SingletonSlot<LocaleManager>& slot() {
    static SingletonSlot<LocaleManager> s;
    return s;
}
}  // namespace

LocaleManager* LocaleManager::getInstance() {
    return slot().get([] { return new LocaleManager(); });
}
void LocaleManager::resetInstance() { slot().reset(); }

bool LocaleManager::isSupported(int language) {
    return language >= 0 && language <= 10 && ((0x407 >> language) & 1) != 0;
}

int LocaleManager::deviceLanguage() {
    const std::string code = engine::Application::getDeviceLanguage();
    if (code == "ja") return LANGUAGE_JAPANESE;
    if (code == "zh") {
        const std::string country = engine::Application::getDeviceCountry();
        bool simplified = country == "CN" || country == "SG" || country == "MY";
        return simplified ? LANGUAGE_SIMPLIFIED_CHINESE : LANGUAGE_TRADITIONAL_CHINESE;
    }
    return LANGUAGE_ENGLISH;
}

LocaleManager::LocaleManager() {
    int saved = DataManager::getInstance()->loadData(KEY_LANGUAGE, -1, true);
    if (saved != -1) {
        language_ = saved;
        specified_ = true;
    } else {
        language_ = deviceLanguage();
    }
}

std::string LocaleManager::getString(const std::string& key, const std::string& defaultText) {
    traceCall("LocaleManager::getString(" + key + ")");
    return defaultText.empty() ? key : defaultText;
}

std::string LocaleManager::getString(const std::string& key, const std::vector<int>& indices,
                                     const std::string& defaultText) {
    std::string call = "LocaleManager::getString(" + key + ",[";
    for (size_t i = 0; i < indices.size(); ++i) call += (i ? "," : "") + std::to_string(indices[i]);
    traceCall(call + "])");
    return defaultText.empty() ? key : defaultText;
}

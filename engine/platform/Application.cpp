/*
 * Keeps the process-wide application state behind static calls: the current instance, the GL
 * attributes and the device locale. The locale comes from the environment through
 * detectDeviceLocale, or straight from a caller of setDeviceLocale; getCurrentLanguage reads it
 * back and maps it through languageForLocale. Memory warnings and the animation interval are
 * passed on to the Director.
 */
#include "engine/platform/Application.h"

#include <cctype>
#include <cstdlib>
#include <mutex>

#include "engine/scene/Director.h"

namespace engine {
namespace {

Application* gInstance = nullptr;
GLContextAttrs gAttrs;
// Guards gLanguage and gCountry only; gInstance and gAttrs are read and written without it.
std::mutex gLocaleMutex;
std::string gLanguage = "en";
std::string gCountry = "US";

}  // namespace

Application* Application::getInstance() { return gInstance; }

Application::Application() { gInstance = this; }

Application::~Application() {
    // The newest application holds the pointer, so destroying an older one must not clear it.
    if (gInstance == this) gInstance = nullptr;
}

void Application::applicationDidReceiveMemoryWarning() { Director::getInstance()->purgeCachedData(); }

void Application::setAnimationInterval(float seconds) {
    Director::getInstance()->setAnimationInterval(seconds);
}

LanguageType languageForLocale(const std::string& language, const std::string& country) {
    auto lower = [](std::string text) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char can hold for bytes above 127.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    const std::string code = lower(language);
    // Chinese is the one language decided by country: "zh" with "SG" gives the simplified script,
    // while "zh" with "HK" or with an empty country gives the traditional one.
    if (code == "zh") {
        const std::string where = lower(country);
        return where == "cn" || where == "sg" || where == "my" ? LanguageType::ChineseSimplified
                                                               : LanguageType::ChineseTraditional;
    }
    struct Entry { const char* code; LanguageType type; };
    static constexpr Entry kLanguages[] = {
        {"en", LanguageType::English},   {"ja", LanguageType::Japanese},
        {"fr", LanguageType::French},    {"it", LanguageType::Italian},
        {"de", LanguageType::German},    {"es", LanguageType::Spanish},
        {"nl", LanguageType::Dutch},     {"ru", LanguageType::Russian},
        {"ko", LanguageType::Korean},    {"hu", LanguageType::Hungarian},
        {"pt", LanguageType::Portuguese}, {"ar", LanguageType::Arabic},
        {"nb", LanguageType::Norwegian}, {"nn", LanguageType::Norwegian},
        {"no", LanguageType::Norwegian}, {"pl", LanguageType::Polish},
        {"tr", LanguageType::Turkish},   {"uk", LanguageType::Ukrainian},
        {"ro", LanguageType::Romanian},  {"bg", LanguageType::Bulgarian}};
    for (const auto& e : kLanguages)
        if (code == e.code) return e.type;
    return LanguageType::English;
}

LanguageType Application::getCurrentLanguage() const {
    return languageForLocale(getDeviceLanguage(), getDeviceCountry());
}

// The code as stored, not mapped to a known language: with "sv" set this returns "sv", while
// getCurrentLanguage() falls back to English.
std::string Application::getCurrentLanguageCode() const { return getDeviceLanguage(); }

std::string Application::getVersion() const { return "1.0.0"; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { gAttrs = attrs; }
GLContextAttrs Application::getGLContextAttrs() { return gAttrs; }

void Application::setDeviceLocale(const std::string& language, const std::string& country) {
    std::lock_guard lock(gLocaleMutex);
    gLanguage = language;
    gCountry = country;
}

// Returns a copy made under the lock, so a later setDeviceLocale() cannot change the string while
// the caller uses it.
std::string Application::getDeviceLanguage() {
    std::lock_guard lock(gLocaleMutex);
    return gLanguage;
}

std::string Application::getDeviceCountry() {
    std::lock_guard lock(gLocaleMutex);
    return gCountry;
}

void Application::detectDeviceLocale() {
    const char* value = nullptr;
    // The first usable variable wins. Empty, "C" and "POSIX" values name no language and are
    // passed over, so LC_ALL=C with LANG=ja_JP.UTF-8 still gives "ja" and "JP".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") {
            value = v;
            break;
        }
    }
    if (!value) {
        setDeviceLocale("en", "US");
        return;
    }
    std::string text(value);
    std::string language, country;
    size_t i = 0;
    while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])))
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
    // Then the country, perhaps after a script of four letters ("zh_Hant_TW", "sr-Latn-RS").
    std::string script;
    // Each round takes one part after a separator. For "zh_Hant_TW" the first round stores HANT as
    // the script and goes on, and the second stores TW as the country and stops. An encoding such
    // as ".UTF-8" starts with neither separator, so it is never read.
    while (i < text.size() && (text[i] == '_' || text[i] == '-')) {
        ++i;
        std::string part;
        while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])))
            part += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i++])));
        if (part.size() == 4 && script.empty() && country.empty()) {
            script = part;
            continue;
        }
        country = part;
        break;
    }
    // A Chinese script without a country says which one the device writes.
    if (country.empty() && script == "HANS") country = "CN";
    // languageForLocale sees no script, so the script is passed on as a country that leads to it:
    // "zh_Hant" is stored as "zh" and "TW".
    if (country.empty() && script == "HANT") country = "TW";
    // Fewer than two letters cannot be a language code; the country found is kept.
    if (language.size() < 2) language = "en";
    setDeviceLocale(language, country);
}

}  // namespace engine

// The application the hosts drive: launched once, then sent to the background and brought
// back any number of times. The game derives its own from it.
#pragma once

#include <string>

namespace engine {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
    int multisamplingCount = 0;
};

// The values of English, the two Chinese scripts and Japanese are the game's own language
// numbers (0, 1, 2 and 10), so a language read from the application can be stored and compared
// as the game stores it.
enum class LanguageType {
    English = 0,
    ChineseTraditional = 1,
    ChineseSimplified = 2,
    French, Italian, German, Spanish, Dutch, Russian, Korean,
    Japanese,  // 10
    Hungarian, Portuguese, Arabic, Norwegian, Polish, Turkish, Ukrainian, Romanian, Bulgarian,
    // Chinese without a script: the traditional script, as for every Chinese-speaking country
    // other than those that write the simplified one.
    Chinese = ChineseTraditional,
};
static_assert(static_cast<int>(LanguageType::Japanese) == 10);

constexpr bool isChinese(LanguageType language) {
    return language == LanguageType::ChineseTraditional || language == LanguageType::ChineseSimplified;
}

// The language a device's locale names ("zh" and "CN" → simplified Chinese); English for a
// language the engine does not know. Codes are taken in any case.
LanguageType languageForLocale(const std::string& language, const std::string& country);

enum class Platform { Desktop, Android };

class Application {
public:
    // The one application of the process (null before one is made).
    static Application* getInstance();

    virtual ~Application();
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The platform is short of memory. The engine lets go of the pictures and fonts it can
    // make again (Director::purgeCachedData); a game adding its own caches calls this too.
    virtual void applicationDidReceiveMemoryWarning();
    virtual void setAnimationInterval(float seconds);
    // After applicationDidFinishLaunching() returned false: why, in words a player or a
    // packager can act on; empty when there is nothing more to say.
    virtual std::string launchFailureReason() const { return {}; }

    // The device's language, from the host's locale ("ja_JP.UTF-8", or --lang). Chinese is
    // simplified in China, Singapore and Malaysia and traditional everywhere else.
    LanguageType getCurrentLanguage() const;
    // Two-letter language code, such as "ja", "zh", "en".
    std::string getCurrentLanguageCode() const;
    Platform getTargetPlatform() const { return Platform::Desktop; }
    std::string getVersion() const;

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // The locale the host found or was given: language and country codes, lower and upper
    // case ("zh", "TW").
    static void setDeviceLocale(const std::string& language, const std::string& country);
    static std::string getDeviceLanguage();
    static std::string getDeviceCountry();
    // Reads LC_ALL / LC_MESSAGES / LANG ("ja_JP.UTF-8" → "ja", "JP").
    static void detectDeviceLocale();

protected:
    Application();
};

}  // namespace engine

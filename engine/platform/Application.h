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

enum class LanguageType {
    English, Chinese, French, Italian, German, Spanish, Dutch, Russian, Korean, Japanese,
    Hungarian, Portuguese, Arabic, Norwegian, Polish, Turkish, Ukrainian, Romanian, Bulgarian
};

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
    virtual void setAnimationInterval(float seconds);

    // The device's language, from the host's locale ("ja_JP.UTF-8", or --lang).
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

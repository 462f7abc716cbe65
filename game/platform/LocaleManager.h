// LocaleManager: the display language and every visible text by key.
//
// This version decides the language as the finished one will (a saved choice wins; otherwise
// the device's language: "ja" Japanese, "zh" Simplified Chinese in CN, SG and MY and
// Traditional Chinese elsewhere, anything else English) but holds no text table yet, so every
// look-up returns its fallback: the default, or the key itself when the default is empty.
#pragma once

#include <string>
#include <vector>

// Language values as saved under "KEY_LANGUAGE".
enum GameLanguage : int {
    LANGUAGE_ENGLISH = 0,
    LANGUAGE_TRADITIONAL_CHINESE = 1,
    LANGUAGE_SIMPLIFIED_CHINESE = 2,
    LANGUAGE_JAPANESE = 10,
};

class LocaleManager {
public:
    static LocaleManager* getInstance();
    static void resetInstance();  // tests

    std::string getString(const std::string& key, const std::string& defaultText);
    // `indices` is a path into nested text arrays.
    std::string getString(const std::string& key, const std::vector<int>& indices,
                          const std::string& defaultText);
    int getLanguage() const { return language_; }
    bool isSpecified() const { return specified_; }

    // Whether the game has texts for a language value.
    static bool isSupported(int language);
    // The device's language as a language value (English when it has no texts).
    static int deviceLanguage();

private:
    LocaleManager();
    int language_ = LANGUAGE_ENGLISH;
    bool specified_ = false;
};

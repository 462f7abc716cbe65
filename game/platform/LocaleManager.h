// LocaleManager: the display language and every visible text by key.
//
// Sections: language values · the instance · text look-ups · the language · regions and
// language names · language pictures · changing the language while the game runs · the fixed
// rules (which file, which sheets).
//
// The language is decided once, when the instance is built: a saved choice ("KEY_LANGUAGE")
// wins; otherwise the device's language ("ja" Japanese; "zh" Simplified Chinese in CN, SG and
// MY, Traditional Chinese elsewhere; anything else English). Nothing is saved until the player
// chooses. Look-ups never fail: a missing key, a value of the wrong kind or an index out of
// range gives the fallback, which is the default text or, when that is empty, the key itself,
// so a screen shows a key rather than nothing. Main thread only.
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

// --- Language values, as saved under "KEY_LANGUAGE" ------------------------------------------
// The values are the device-language numbering: 3 to 9 and 11 upwards are languages the game
// has no texts for (3 French, 9 Korean, ...).
enum GameLanguage : int {
    LANGUAGE_ENGLISH = 0,
    LANGUAGE_TRADITIONAL_CHINESE = 1,
    LANGUAGE_SIMPLIFIED_CHINESE = 2,
    LANGUAGE_JAPANESE = 10,
};

class LocaleManager {
public:
    // --- The instance --------------------------------------------------------------------------
    // Built on first use: decides the language and loads its texts.
    static LocaleManager* getInstance();
    // Tests: the next getInstance() decides again over the services as they stand then.
    static void resetInstance();

    // --- Text look-ups -------------------------------------------------------------------------
    // The string stored under `key`, else the fallback.
    std::string getString(const std::string& key, const std::string& defaultText = "") const;
    // `indices` is a path into nested text arrays ([1, 0]: the first string of the second
    // array). A plain string under `key` is returned whatever the indices say.
    std::string getString(const std::string& key, const std::vector<int>& indices,
                          const std::string& defaultText = "") const;
    // One step of the indexed look-up over `value`: the string at the end of the path, or
    // `fallback` when the path leaves the arrays, ends on something that is not a string, or
    // is empty.
    std::string getStringFromArray(const rapidjson::Value& value, const std::vector<int>& indices,
                                   const std::string& fallback) const;
    // The number of elements of the array under `key`; 0 when there is no such array.
    int getStringArraySize(const std::string& key) const;

    // Two parts of a sentence (an amount, a name, another text) joined as the language writes
    // them: with a space between in English, with none in Japanese and Chinese ("1.25K円 for
    // you!", "1.25K円がもらえる！"). No space is added where either part already has one.
    std::string joinPhrases(const std::string& first, const std::string& second) const;

    // --- The language --------------------------------------------------------------------------
    // Adopts a supported language: saves it and loads its texts. False, with nothing changed,
    // for a language without texts, and for the language already chosen when the choice was
    // saved before this run.
    bool setLanguage(int language);
    int getLanguage() const { return language_; }
    // Whether a saved choice existed when the instance was built.
    bool isSpecified() const { return specified_; }

    // --- Regions and language names ------------------------------------------------------------
    // 1 in Japan, 2 in China, 0 elsewhere (the device's country code).
    int getRegion() const;
    // The region's name from "TEXT_REGIONS".
    std::string getRegionString() const;
    // The current language's name from "TEXT_LANGUAGES" (English, Japanese, Traditional
    // Chinese, Simplified Chinese).
    std::string getLanguageString() const;

    // --- Language pictures ---------------------------------------------------------------------
    // A new sprite showing the picture whose name is stored under `key`: a frame of the loaded
    // sheets when `fromSheet`, else a picture file. Null when the key holds no name.
    engine::Sprite* getSprite(const std::string& key, bool fromSheet) const;
    // The frame of that picture; null when the key holds no name or no such picture exists.
    engine::SpriteFrame* getSpriteFrame(const std::string& key, bool fromSheet) const;

    // --- Changing the language while the game runs ---------------------------------------------
    // What the settings panel and the language selection do: swaps the language sheets in the
    // sprite-frame cache, adopts the language and rebuilds the unit words of big numbers. A
    // language that cannot be adopted (see setLanguage) changes nothing, sheets included, and
    // gives false. The caller then rebuilds its scene so every label takes the new texts.
    bool changeLanguage(int language);
    // Adds the current language's two sheets (start-up, after the common sheets).
    void addLanguageSpriteSheets() const;

    // --- The fixed rules -----------------------------------------------------------------------
    // Whether the language puts spaces between words (English) or not (Japanese, Chinese).
    static bool writesSpaces(int language);
    // English, Traditional Chinese, Simplified Chinese and Japanese have texts.
    static bool isSupported(int language);
    // The device's language and country as a language value (English when it has no texts).
    static int deviceLanguage();
    // "locale/localized_en.json", "_zh", "_sh" or "_ja": English for every other value.
    static std::string textFileName(int language);
    // Pictures with words come in three sets: "zh", "sh", and "ja" for everything else.
    static std::string spriteSheetCode(int language);
    // "artworks/plist/lang_<code>-<number>.plist", number 1 or 2.
    static std::string spriteSheetName(int language, int number);

    LocaleManager(const LocaleManager&) = delete;
    LocaleManager& operator=(const LocaleManager&) = delete;

private:
    LocaleManager();
    // Replaces the text table with the file of the current language (the Japanese file when
    // that one is missing). A file that does not parse leaves a table every look-up misses.
    void loadTextTable();
    std::string fromArray(const rapidjson::Value& value, const int* indices, size_t count,
                          const std::string& fallback) const;
    const rapidjson::Value* member(const std::string& key) const;

    int language_ = LANGUAGE_ENGLISH;
    bool specified_ = false;
    rapidjson::Document table_;
};

// The text under `key` in the current language (LocaleManager::getString).
std::string LocalizedString(const std::string& key, const std::string& defaultText = "");

/*
 * Chooses the game's language, loads that language's texts from a JSON file and answers look-ups
 * of texts and pictures by key. The constructor settles the language before loading the table,
 * since the file's name depends on it. Look-ups go through member() and give a fallback text or
 * null when the key does not fit. setLanguage() saves a choice and reloads the texts;
 * changeLanguage() wraps it and also exchanges the language's sprite sheets and sets up
 * TrillionNumber again.
 */
#include "platform/LocaleManager.h"

#include <rapidjson/error/en.h>

#include <cctype>

#include "core/CoinMark.h"
#include "core/CallTrace.h"
#include "core/GameFonts.h"
#include "core/SavedKeys.h"
#include "core/Singleton.h"
#include "core/TrillionNumber.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "persistence/DataManager.h"
#include "platform/CommonFunction.h"

namespace {

// Bits 0, 1, 2 and 10: English, the two Chinese languages and Japanese.
constexpr unsigned kSupportedMask = 0x407;
// The highest bit set in kSupportedMask; both must change together when a language with a higher
// value is added.
constexpr int kMaxLanguageValue = 10;
constexpr char kFallbackTextFile[] = "locale/localized_ja.json";

SingletonSlot<LocaleManager>& slot() {
    static SingletonSlot<LocaleManager> s;
    return s;
}

std::string lower(std::string text) {
    // tolower is undefined for negative values, which a plain char can hold in UTF-8 text, hence
    // the cast to unsigned char first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Returns a reference to one of its arguments, so the result must not outlive them. With no
// default the key itself is shown: a missing "TEXT_REGIONS" appears as "TEXT_REGIONS".
const std::string& fallbackFor(const std::string& key, const std::string& defaultText) {
    return defaultText.empty() ? key : defaultText;
}

}  // namespace

// --- The instance --------------------------------------------------------------------------------

LocaleManager* LocaleManager::getInstance() {
    return slot().get([] { return new LocaleManager(); });
}

void LocaleManager::resetInstance() { slot().reset(); }

LocaleManager::LocaleManager() {
    // Every label that shows a text of ours is made after this point, so the font names the
    // game uses resolve to installed fonts from here on, and the coins' sign shows as the coin.
    registerGameFonts();
    CoinMark::install();
    // -1 stands for "nothing saved"; it cannot clash with a supported language, as those are 0 or
    // more.
    const int saved = DataManager::getInstance()->loadData(KEY_LANGUAGE, -1, true);
    if (saved != -1) {
        language_ = saved;
        specified_ = true;
    } else {
        // The device's language is used but not saved, so the next start asks the device again
        // until a choice is saved.
        specified_ = false;
        language_ = deviceLanguage();
        if (!isSupported(language_)) language_ = LANGUAGE_ENGLISH;
    }
    loadTextTable();
}

// --- The fixed rules -----------------------------------------------------------------------------

bool LocaleManager::isSupported(int language) {
    // The range is tested first because shifting by a negative count is undefined. For 2, 0x407 >>
    // 2 is 0x101, whose lowest bit is set: supported. For 3 it is 0x80, lowest bit clear: not
    // supported.
    return language >= 0 && language <= kMaxLanguageValue && ((kSupportedMask >> language) & 1u) != 0;
}

// joinPhrases() relies on this to decide whether two phrases need a space between them.
bool LocaleManager::writesSpaces(int language) {
    return language != LANGUAGE_JAPANESE && language != LANGUAGE_TRADITIONAL_CHINESE &&
           language != LANGUAGE_SIMPLIFIED_CHINESE;
}

int LocaleManager::deviceLanguage() {
    const std::string code = lower(engine::Application::getDeviceLanguage());
    if (code == "ja") return LANGUAGE_JAPANESE;
    if (code == "zh") {
        // "zh" alone does not say which script is read, so the country decides: "SG" gives
        // simplified, while "TW" or an empty country gives traditional.
        const std::string country = upper(CommonFunction::getInstance()->getCountryCode());
        const bool simplified = country == "CN" || country == "SG" || country == "MY";
        return simplified ? LANGUAGE_SIMPLIFIED_CHINESE : LANGUAGE_TRADITIONAL_CHINESE;
    }
    return LANGUAGE_ENGLISH;
}

std::string LocaleManager::textFileName(int language) {
    switch (language) {
        case LANGUAGE_TRADITIONAL_CHINESE: return "locale/localized_zh.json";
        case LANGUAGE_SIMPLIFIED_CHINESE: return "locale/localized_sh.json";
        case LANGUAGE_JAPANESE: return "locale/localized_ja.json";
        // Any number without a file of its own reads the English texts.
        default: return "locale/localized_en.json";
    }
}

std::string LocaleManager::spriteSheetCode(int language) {
    switch (language) {
        case LANGUAGE_TRADITIONAL_CHINESE: return "zh";
        case LANGUAGE_SIMPLIFIED_CHINESE: return "sh";
        default: return "ja";  // English shares the Japanese pictures
    }
}

std::string LocaleManager::spriteSheetName(int language, int number) {
    // Japanese or English with number 1 gives "artworks/plist/lang_ja-1.plist".
    return "artworks/plist/lang_" + spriteSheetCode(language) + "-" + std::to_string(number) + ".plist";
}

// --- Loading -------------------------------------------------------------------------------------

void LocaleManager::loadTextTable() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string name = textFileName(language_);
    if (!files->isFileExist(name)) {
        // The missing file is not fatal: the fallback's texts are shown while language_ stays as
        // it was.
        engine::logOnce("missing texts " + name, "no " + name + ": using " + kFallbackTextFile);
        name = kFallbackTextFile;
    }
    const std::string text = files->getStringFromFile(name);
    rapidjson::Document fresh;
    // Parsing iteratively keeps a deeply nested file from using up the call stack, and the
    // encoding check turns invalid UTF-8 into a parse error.
    fresh.Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag>(text.data(),
                                                                                         text.size());
    if (fresh.HasParseError()) {
        engine::logf(engine::LogLevel::Error, "%s does not read as JSON: %s at byte %zu", name.c_str(),
                     rapidjson::GetParseError_En(fresh.GetParseError()), fresh.GetErrorOffset());
    } else if (!fresh.IsObject()) {
        engine::logf(engine::LogLevel::Error, "%s holds no table of texts", name.c_str());
    }
    // Swapped in even after an error. The table is then no object, member() finds nothing and
    // look-ups give their fallbacks, instead of the previous language's texts lingering. The old
    // table dies with `fresh`, so pointers from member() must not be kept across a reload.
    table_.Swap(fresh);
}

// --- Text look-ups -------------------------------------------------------------------------------

const rapidjson::Value* LocaleManager::member(const std::string& key) const {
    // FindMember may only be called on an object, and a failed load leaves none.
    if (!table_.IsObject()) return nullptr;
    // StringRef only views the key without copying it, which is enough because the key outlives
    // the search.
    auto it = table_.FindMember(rapidjson::StringRef(key.data(), key.size()));
    return it == table_.MemberEnd() ? nullptr : &it->value;
}

std::string LocaleManager::getString(const std::string& key, const std::string& defaultText) const {
    traceCall("LocaleManager::getString(" + key + ")");
    const rapidjson::Value* value = member(key);
    // An array under this key gives the fallback; its elements need the overload with indices. The
    // length is passed along so that a text containing a zero character is not cut short.
    if (value && value->IsString()) return {value->GetString(), value->GetStringLength()};
    return fallbackFor(key, defaultText);
}

std::string LocaleManager::getString(const std::string& key, const std::vector<int>& indices,
                                     const std::string& defaultText) const {
    std::string call = "LocaleManager::getString(" + key + ",[";
    // Commas go before every index but the first: {1, 0} is traced as "[1,0]".
    for (size_t i = 0; i < indices.size(); ++i) call += (i ? "," : "") + std::to_string(indices[i]);
    traceCall(call + "])");

    const std::string& fallback = fallbackFor(key, defaultText);
    const rapidjson::Value* value = member(key);
    if (!value) return fallback;
    // A key holding a single text ignores the indices, so callers may pass them without knowing
    // which form the file uses.
    if (value->IsString()) return {value->GetString(), value->GetStringLength()};
    if (value->IsArray()) return getStringFromArray(*value, indices, fallback);
    return fallback;
}

std::string LocaleManager::getStringFromArray(const rapidjson::Value& value,
                                              const std::vector<int>& indices,
                                              const std::string& fallback) const {
    // Handed on as pointer and count, so that each deeper level can step past one index without
    // copying the rest.
    return fromArray(value, indices.data(), indices.size(), fallback);
}

// Follows one index per level of nesting. In [["a"],["b","c"]] the path {1, 0} first picks
// ["b","c"], then calls itself with {0} and returns "b". A path longer than the nesting meets a
// value that is no array and ends in the fallback.
std::string LocaleManager::fromArray(const rapidjson::Value& value, const int* indices, size_t count,
                                     const std::string& fallback) const {
    // An empty path names no element at all.
    if (count == 0 || !value.IsArray()) return fallback;
    const int i = indices[0];
    // Both bounds must hold before the access below, since RapidJSON's operator[] only asserts on
    // an index out of range. The sign is tested before the cast to an unsigned type.
    if (i < 0 || static_cast<rapidjson::SizeType>(i) >= value.Size()) return fallback;
    const rapidjson::Value& element = value[static_cast<rapidjson::SizeType>(i)];
    if (count > 1) return fromArray(element, indices + 1, count - 1, fallback);
    // A path that stops on an array (one index given for a nested list) or a number is a
    // caller's slip or a damaged file: show the fallback rather than read it as text.
    if (!element.IsString()) return fallback;
    return {element.GetString(), element.GetStringLength()};
}

std::string LocaleManager::joinPhrases(const std::string& first, const std::string& second) const {
    // Leaves early when either part is empty, which also makes the back() and front() calls below
    // valid.
    if (first.empty() || second.empty() || !writesSpaces(language_)) return first + second;
    const bool spaced = first.back() == ' ' || first.back() == '\n' || second.front() == ' ' || second.front() == '\n';
    // In English "Level" and "5" become "Level 5", while "Level " and "5" are joined as they are;
    // in Japanese no space is added.
    return spaced ? first + second : first + " " + second;
}

int LocaleManager::getStringArraySize(const std::string& key) const {
    const rapidjson::Value* value = member(key);
    // Zero for a missing key or a single text too, so a loop over the size simply does not run.
    return value && value->IsArray() ? static_cast<int>(value->Size()) : 0;
}

std::string LocalizedString(const std::string& key, const std::string& defaultText) {
    // The first call may be the one that creates the manager and loads the texts.
    return LocaleManager::getInstance()->getString(key, defaultText);
}

// --- The language --------------------------------------------------------------------------------

bool LocaleManager::setLanguage(int language) {
    // While no choice was saved, picking the very language the device gave still goes on, so that
    // it is saved and survives a later change of the device's language.
    if (specified_ && language == language_) return false;
    if (!isSupported(language)) return false;
    // Set before loadTextTable(), which takes the file's name from it.
    language_ = language;
    DataManager::getInstance()->saveData(KEY_LANGUAGE, language, true);
    loadTextTable();
    return true;
}

// --- Regions and language names ------------------------------------------------------------------

int LocaleManager::getRegion() const {
    // The result is a position in the "TEXT_REGIONS" list, so the order there must be: others,
    // Japan, China.
    const std::string country = CommonFunction::getInstance()->getCountryCode();
    if (country == "JP") return 1;
    if (country == "CN") return 2;
    return 0;
}

std::string LocaleManager::getRegionString() const { return getString("TEXT_REGIONS", {getRegion()}, ""); }

std::string LocaleManager::getLanguageString() const {
    // Positions follow the order of the "TEXT_LANGUAGES" list, not the language values: English,
    // Japanese, traditional, then simplified Chinese.
    int position = 0;
    switch (language_) {
        case LANGUAGE_JAPANESE: position = 1; break;
        case LANGUAGE_TRADITIONAL_CHINESE: position = 2; break;
        case LANGUAGE_SIMPLIFIED_CHINESE: position = 3; break;
        default: position = 0; break;
    }
    return getString("TEXT_LANGUAGES", {position}, "");
}

// --- Language pictures ---------------------------------------------------------------------------

engine::Sprite* LocaleManager::getSprite(const std::string& key, bool fromSheet) const {
    const rapidjson::Value* value = member(key);
    // Unlike the text look-ups there is no fallback picture, so callers must be ready for null.
    if (!value || !value->IsString()) return nullptr;
    // The text stored under the key is the picture's name, which lets each language's file name a
    // picture of its own.
    const std::string name(value->GetString(), value->GetStringLength());
    return fromSheet ? engine::Sprite::createWithSpriteFrameName(name) : engine::Sprite::create(name);
}

engine::SpriteFrame* LocaleManager::getSpriteFrame(const std::string& key, bool fromSheet) const {
    const rapidjson::Value* value = member(key);
    if (!value || !value->IsString()) return nullptr;
    const std::string name(value->GetString(), value->GetStringLength());
    if (fromSheet) return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    engine::Texture* texture = engine::TextureCache::getInstance()->addImage(name);
    if (!texture) return nullptr;
    // A picture outside a sheet has no frame of its own, so one is made that covers the whole
    // texture from its origin.
    return engine::SpriteFrame::createWithTexture(texture, engine::Rect(engine::Vec2(), texture->getContentSize()));
}

// --- Changing the language while the game runs ---------------------------------------------------

void LocaleManager::addLanguageSpriteSheets() const {
    auto* cache = engine::SpriteFrameCache::getInstance();
    // changeLanguage() unloads the same two numbers; a further sheet has to be added in both
    // places.
    for (int number : {1, 2}) cache->addSpriteFramesWithFile(spriteSheetName(language_, number));
}

bool LocaleManager::changeLanguage(int language) {
    // Checked before anything is unloaded: a value without texts would otherwise leave the
    // Japanese pictures beside the old language's texts.
    if (!isSupported(language) || (specified_ && language == language_)) return false;
    auto* cache = engine::SpriteFrameCache::getInstance();
    // Remembered because setLanguage() overwrites language_, while the sheets to unload are named
    // after the old one.
    const int previous = language_;
    // Going from English to Japanese keeps the shared "ja" sheets loaded. Going from English to
    // traditional Chinese drops lang_ja-1 and lang_ja-2 before the "zh" ones are added below.
    if (spriteSheetCode(previous) != spriteSheetCode(language))
        for (int number : {1, 2}) cache->removeSpriteFramesFromFile(spriteSheetName(previous, number));
    // Its result needs no check: the same conditions were tested on entry. It must come before the
    // next two calls, which work from the new language_.
    setLanguage(language);
    TrillionNumber::init(language_);
    addLanguageSpriteSheets();
    return true;
}

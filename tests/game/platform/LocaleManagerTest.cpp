// The display language and the texts: the start-up decision from the saved choice or the
// device, the text files with the Japanese stand-in, plain and indexed look-ups with their
// fallbacks, adopting a language, regions and language names, language pictures and the
// language change while the game runs (sheets, unit words).
//
// The cases use small language files of their own, written into a fresh asset folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/TrillionNumber.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataManager.h"
#include "platform/CommonFunction.h"
#include "platform/LocaleManager.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "support/TestFrames.h"

namespace {

// Every file names itself under "FILE", so a case can tell which one was loaded.
constexpr char kEnglish[] = R"({
  "FILE": "en",
  "TITLE": "Quest",
  "NAMES": ["Rowan", "Mirelle"],
  "NESTED": [["a0", "a1"], ["b0", "b1"]],
  "MIXED": ["text", 7, ["x"], {"k": "v"}],
  "EMPTY": [],
  "NUMBER": 5,
  "FORMAT": "%02d:%02d left",
  "TEXT_LANGUAGES": ["English", "Japanese", "Traditional Chinese", "Simplified Chinese"],
  "TEXT_REGIONS": ["Other", "Japan", "China"],
  "IMG_TITLE": "title_en.png",
  "IMG_LIST": ["title_en.png"]
})";
// Holds just what the cases look up. The keys that only the English file has let a case see a
// fallback, and the differing titles show which language is in use.
constexpr char kJapanese[] = R"({"FILE": "ja", "TITLE": "クエスト",
  "TEXT_LANGUAGES": ["英語", "日本語", "繁體中文", "简体中文"], "TEXT_REGIONS": ["その他", "日本", "中国"]})";
// The language names stand in the order English, Japanese, Traditional, Simplified. This is not
// the order of the language values, where Japanese is 10, so a value cannot serve as the index.
// The two Chinese files have no region names.
constexpr char kTraditional[] = R"({"FILE": "zh", "TITLE": "任務",
  "TEXT_LANGUAGES": ["English", "日本語", "繁體中文", "简体中文"]})";
constexpr char kSimplified[] = R"({"FILE": "sh", "TITLE": "任务",
  "TEXT_LANGUAGES": ["English", "日本語", "繁體中文", "简体中文"]})";

// The device side as far as the language needs it.
class CountryFake : public CommonFunction {
public:
    // Answers the country only and leaves everything else to the base class. The language itself
    // is set separately through engine::Application.
    explicit CountryFake(std::string country) : country_(std::move(country)) {}
    std::string getCountryCode() override { return country_; }
    std::string country_;
};

// Gives every case a fresh world: an empty store in memory, an asset folder with the four text
// files, empty picture caches and an English device in the US. Cases change these and then call
// fresh(), because the manager decides on its language when it is created.
class LocaleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // installShared hands back the store it replaces. It is kept so that TearDown can put it
        // back.
        previousStore = engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
        engine::FileUtils::resetInstance();
        // The temporary folder becomes the only asset root, so the game's real text files cannot
        // answer a look-up.
        engine::FileUtils::getInstance()->setAssetRoots({assets.path()});
        engine::SpriteFrameCache::resetInstance();
        engine::TextureCache::resetInstance();
        write("locale/localized_en.json", kEnglish);
        write("locale/localized_ja.json", kJapanese);
        write("locale/localized_zh.json", kTraditional);
        write("locale/localized_sh.json", kSimplified);
        setDevice("en", "US");
        // The managers are dropped last, so that they are next created over the services set up
        // above.
        DataManager::resetInstance();
        LocaleManager::resetInstance();
    }
    void TearDown() override {
        // The reverse holds here: the managers go first, before the store, the files and the
        // device side they work with are exchanged.
        LocaleManager::resetInstance();
        DataManager::resetInstance();
        CommonFunction::install(nullptr);
        engine::SpriteFrameCache::resetInstance();
        engine::TextureCache::resetInstance();
        engine::FileUtils::resetInstance();
        engine::Application::setDeviceLocale("en", "US");
        engine::SettingsStore::installShared(std::move(previousStore));
        // The unit words are kept outside the managers and would otherwise stay in the language of
        // the last case.
        TrillionNumber::init(LANGUAGE_ENGLISH);
        EngineTest::TearDown();
    }

    void write(const std::string& name, const std::string& text) {
        // Names such as "locale/localized_en.json" contain a folder, which has to exist before the
        // file can be written.
        std::filesystem::create_directories(std::filesystem::path(assets.file(name)).parent_path());
        testsupport::writeFile(assets.file(name), text);
    }
    void setDevice(const std::string& language, const std::string& country) {
        // The language and the country are read from two places. Both are set together so that
        // they describe one device.
        engine::Application::setDeviceLocale(language, country);
        CommonFunction::install(std::make_unique<CountryFake>(country));
    }
    void saveLanguage(int language) {
        DataManager::getInstance()->saveData(KEY_LANGUAGE, language, true);
    }
    // -1 is not a language, so it stands for "nothing saved" throughout the cases.
    int savedLanguage() { return DataManager::getInstance()->loadData(KEY_LANGUAGE, -1, true); }
    // A fresh manager over the services as they stand now.
    LocaleManager* fresh() {
        // The new manager reads the saved choice, the device and the text file again. Changes to
        // those must therefore come before this call, and a pointer obtained earlier must not be
        // used after it.
        LocaleManager::resetInstance();
        return LocaleManager::getInstance();
    }
    // Shows which text file is really in use, whatever getLanguage says; "none" appears when no
    // text was read.
    std::string loadedFile() { return LocaleManager::getInstance()->getString("FILE", "none"); }

    // A sheet with one frame, "lang_word.png", in a flat colour of its own, and a second frame
    // that only that sheet has.
    void writeSheet(const std::string& code, int number, uint8_t red) {
        const std::string base = "artworks/plist/lang_" + code + "-" + std::to_string(number);
        // Four by four pixels of four bytes make 64 bytes, all 255 at first. Every fourth byte,
        // starting with the first, is then set to the red value, which leaves green, blue and
        // opacity at 255.
        std::vector<uint8_t> rgba(4 * 4 * 4, 255);
        for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = red;
        engine::Image* image = engine::Image::create();
        image->initWithRawData(4, 4, std::move(rgba));
        // Writes an empty file first because write() creates the folder as well; saveToPNG then
        // replaces its contents.
        write(base + ".png", "");
        ASSERT_TRUE(image->saveToPNG(assets.file(base + ".png")));
        const std::string only = "only_" + code + "_" + std::to_string(number) + ".png";
        // Both entries cover the same 4 by 4 area of one picture, so they differ in name only.
        write(base + ".plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
              "<key>frames</key><dict>" +
                  frameEntry("lang_word_" + std::to_string(number) + ".png") + frameEntry(only) +
                  "</dict><key>metadata</key><dict><key>textureFileName</key><string>lang_" + code + "-" +
                  std::to_string(number) + ".png</string></dict></dict></plist>");
    }
    static std::string frameEntry(const std::string& name) {
        return "<key>" + name +
               "</key><dict><key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key>"
               "<string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key>"
               "<string>{4,4}</string></dict>";
    }
    // The red channel of the frame the cache now gives for a name, -1 when it has none.
    static int redOf(const std::string& frame) {
        // The red of a pixel lies between 0 and 255, so -1 cannot be mistaken for a colour.
        engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance()->findSpriteFrame(frame);
        return f ? f->getTexture()->getPixel(0, 0).r : -1;
    }
    // Asks by the path of the sheet rather than by a frame name, so it still tells the sheets
    // apart when several languages offer the same frames.
    static bool loaded(const std::string& code, int number) {
        return engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(
            "artworks/plist/lang_" + code + "-" + std::to_string(number) + ".plist");
    }

    testsupport::TempDir assets;
    // Owns the store that was shared before the case, until TearDown installs it again.
    std::unique_ptr<engine::SettingsStore> previousStore;
};

// --- The start-up decision -----------------------------------------------------------------------

TEST_F(LocaleTest, StartUpLanguageComesFromTheSavedChoiceElseTheDevice) {
    // One start: the saved choice and the device's two facts, then the language expected, whether
    // it counts as chosen by the player, and the text file that must be loaded.
    struct Case {
        int saved;  // -1: nothing saved
        const char* language;
        const char* country;
        int expected;
        bool specified;
        const char* file;
    };
    // The saved choice wins over the device. Without one the language decides and not the country:
    // "en" in JP stays English, "ja" in the US is Japanese. Only Chinese looks at the country as
    // well: SG, CN and MY give Simplified, while TW, HK and an empty country give Traditional.
    const Case kCases[] = {
        {-1, "ko", "KR", LANGUAGE_ENGLISH, false, "en"},  // a language without texts
        {-1, "fr", "FR", LANGUAGE_ENGLISH, false, "en"},
        {-1, "en", "JP", LANGUAGE_ENGLISH, false, "en"},
        {-1, "ja", "JP", LANGUAGE_JAPANESE, false, "ja"},
        {-1, "ja", "US", LANGUAGE_JAPANESE, false, "ja"},
        {-1, "zh", "SG", LANGUAGE_SIMPLIFIED_CHINESE, false, "sh"},
        {-1, "zh", "CN", LANGUAGE_SIMPLIFIED_CHINESE, false, "sh"},
        {-1, "zh", "MY", LANGUAGE_SIMPLIFIED_CHINESE, false, "sh"},
        {-1, "zh", "TW", LANGUAGE_TRADITIONAL_CHINESE, false, "zh"},
        {-1, "zh", "HK", LANGUAGE_TRADITIONAL_CHINESE, false, "zh"},
        {-1, "zh", "", LANGUAGE_TRADITIONAL_CHINESE, false, "zh"},
        {LANGUAGE_TRADITIONAL_CHINESE, "ja", "JP", LANGUAGE_TRADITIONAL_CHINESE, true, "zh"},
        {LANGUAGE_JAPANESE, "en", "US", LANGUAGE_JAPANESE, true, "ja"},
        {LANGUAGE_ENGLISH, "zh", "CN", LANGUAGE_ENGLISH, true, "en"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.language) + "_" + c.country + " saved " + std::to_string(c.saved));
        // Both managers are dropped before the store is replaced. The old store is destroyed on
        // the spot here, since nobody keeps what installShared returns.
        LocaleManager::resetInstance();
        DataManager::resetInstance();
        engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
        // Comes after the new store is installed, because saving creates the data manager over
        // whichever store is shared at that moment.
        if (c.saved != -1) saveLanguage(c.saved);
        setDevice(c.language, c.country);
        LocaleManager* locale = fresh();
        EXPECT_EQ(locale->getLanguage(), c.expected);
        EXPECT_EQ(locale->isSpecified(), c.specified);
        EXPECT_EQ(loadedFile(), c.file);
        // The device's language is only a guess until the player chooses: nothing is saved.
        EXPECT_EQ(savedLanguage(), c.saved);
    }
}

// The desktop's device side answers from the system locale, as the phone's answers from the
// device settings; the host's --lang sets the same two facts.
TEST_F(LocaleTest, TheDesktopTakesTheLanguageFromTheSystemLocale) {
    struct Case { const char* locale; int expected; };
    constexpr Case kCases[] = {{"ja_JP.UTF-8", LANGUAGE_JAPANESE}, {"zh_SG.UTF-8", LANGUAGE_SIMPLIFIED_CHINESE},
                               {"zh_CN", LANGUAGE_SIMPLIFIED_CHINESE}, {"zh_TW.UTF-8", LANGUAGE_TRADITIONAL_CHINESE},
                               {"zh_HK.UTF-8", LANGUAGE_TRADITIONAL_CHINESE}, {"ko_KR.UTF-8", LANGUAGE_ENGLISH},
                               {"en_GB.UTF-8", LANGUAGE_ENGLISH}, {"C", LANGUAGE_ENGLISH}};
    // `set` keeps a variable that was empty apart from one that did not exist, so each can be
    // restored as it was.
    struct Saved { const char* name; std::string value; bool set; };
    std::vector<Saved> saved;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // The value is copied into a string, because the text that getenv points to may change
        // once setenv or unsetenv is called.
        saved.push_back({name, v ? v : "", v != nullptr});
    }
    CommonFunction::install(nullptr);  // the desktop side
    for (const auto& c : kCases) {
        // By the POSIX rules LC_ALL and LC_MESSAGES take precedence over LANG, so a value from the
        // machine running the tests would hide the one under test.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", c.locale, 1);
        // The environment has to be read again before the manager is created, which takes its
        // language from the result.
        engine::Application::detectDeviceLocale();
        // An EXPECT and not an ASSERT: the test must go on to the loop below, which gives the
        // process its own locale back.
        EXPECT_EQ(fresh()->getLanguage(), c.expected) << c.locale;
    }
    // The environment belongs to the whole process, so variables left changed would reach later
    // tests.
    for (const auto& v : saved) {
        if (v.set) setenv(v.name, v.value.c_str(), 1);
        else unsetenv(v.name);
    }
}

TEST_F(LocaleTest, AKoreanDeviceGetsEnglishWithTheJapanesePicturesAndFont) {
    setDevice("ko", "KR");
    LocaleManager* locale = fresh();
    EXPECT_EQ(locale->getLanguage(), LANGUAGE_ENGLISH);
    EXPECT_EQ(locale->getString("TITLE"), "Quest");
    // English has no sheets of its own. Its code is "ja", so the texts and the pictures of one
    // device may come from different languages.
    EXPECT_EQ(LocaleManager::spriteSheetName(locale->getLanguage(), 1), "artworks/plist/lang_ja-1.plist");
    EXPECT_EQ(LocaleManager::spriteSheetName(locale->getLanguage(), 2), "artworks/plist/lang_ja-2.plist");
    EXPECT_EQ(Game::getTxtFontName(false), "fonts/mgenplus-1cp-medium.ttf");
    EXPECT_EQ(Game::getTxtFontName(true), "fonts/mgenplus-1cp-bold.ttf");
}

TEST_F(LocaleTest, AChineseDeviceInSingaporeGetsSimplifiedChineseInTheSimplifiedFontEvenForBold) {
    setDevice("zh", "SG");
    LocaleManager* locale = fresh();
    EXPECT_EQ(locale->getLanguage(), LANGUAGE_SIMPLIFIED_CHINESE);
    EXPECT_EQ(locale->getString("TITLE"), "任务");
    EXPECT_EQ(LocaleManager::spriteSheetName(locale->getLanguage(), 1), "artworks/plist/lang_sh-1.plist");
    EXPECT_EQ(Game::getTxtFontName(false), "fonts/SourceHanSansSC-Medium.otf");
    // Simplified Chinese uses a single font file, so asking for bold gives the same name as asking
    // for the regular weight.
    EXPECT_EQ(Game::getTxtFontName(true), "fonts/SourceHanSansSC-Medium.otf");
}

TEST_F(LocaleTest, TheFixedRulesOfEachLanguageValue) {
    struct Case { int language; bool supported; const char* file; const char* code; };
    // The supported values are 0, 1, 2 and 10, with gaps between them, so a range check would not
    // do. Any other value falls back to the English texts together with the Japanese pictures: 42
    // gives "localized_en.json" and "ja".
    constexpr Case kCases[] = {
        {-1, false, "locale/localized_en.json", "ja"},
        {0, true, "locale/localized_en.json", "ja"},
        {1, true, "locale/localized_zh.json", "zh"},
        {2, true, "locale/localized_sh.json", "sh"},
        {3, false, "locale/localized_en.json", "ja"},
        {5, false, "locale/localized_en.json", "ja"},
        {9, false, "locale/localized_en.json", "ja"},
        {10, true, "locale/localized_ja.json", "ja"},
        {11, false, "locale/localized_en.json", "ja"},
        {42, false, "locale/localized_en.json", "ja"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(LocaleManager::isSupported(c.language), c.supported) << c.language;
        EXPECT_EQ(LocaleManager::textFileName(c.language), c.file) << c.language;
        EXPECT_EQ(LocaleManager::spriteSheetCode(c.language), c.code) << c.language;
    }
}

// --- Text files ----------------------------------------------------------------------------------

TEST_F(LocaleTest, AMissingTextFileIsReplacedByTheJapaneseOne) {
    // Must happen before fresh(), since the text file is read when the manager is created.
    std::filesystem::remove(assets.file("locale/localized_zh.json"));
    saveLanguage(LANGUAGE_TRADITIONAL_CHINESE);
    LocaleManager* locale = fresh();
    EXPECT_EQ(locale->getLanguage(), LANGUAGE_TRADITIONAL_CHINESE);
    EXPECT_EQ(loadedFile(), "ja");
}

TEST_F(LocaleTest, ABrokenTextFileShowsKeysAndDefaults) {
    struct Case { const char* name; const char* text; };
    // A file that exists but cannot be used is not replaced by the Japanese one, in contrast to a
    // file that is absent. In the last row the bytes ff and fe can never occur in UTF-8; the
    // second escape ends before the 's', which is no hexadecimal digit.
    constexpr Case kCases[] = {
        {"cut short", R"({"TITLE": "Quest", "NAMES": ["Ro)"},
        {"not an object", R"(["TITLE", "Quest"])"},
        {"empty", ""},
        {"bad bytes", "{\"TITLE\": \"Qu\xff\xfest\"}"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The device is English, so this is the file that the fresh manager reads.
        write("locale/localized_en.json", c.text);
        LocaleManager* locale = fresh();
        EXPECT_EQ(locale->getString("TITLE"), "TITLE");
        EXPECT_EQ(locale->getString("TITLE", "Untitled"), "Untitled");
        EXPECT_EQ(locale->getString("NAMES", {0}, ""), "NAMES");
        EXPECT_EQ(locale->getStringArraySize("NAMES"), 0);
        // The picture's file name is itself one of the texts, so without texts there is no name
        // and the result is null.
        EXPECT_EQ(locale->getSprite("IMG_TITLE", true), nullptr);
    }
}

// --- Look-ups ------------------------------------------------------------------------------------

TEST_F(LocaleTest, PlainLookUpsFallBackToTheDefaultOrTheKey) {
    // An empty default text means that none is given, and the key is then returned instead.
    struct Case { const char* key; const char* defaultText; const char* expected; };
    constexpr Case kCases[] = {
        {"TITLE", "", "Quest"},
        {"TITLE", "Untitled", "Quest"},
        {"ABSENT", "", "ABSENT"},
        {"ABSENT", "Nothing", "Nothing"},
        {"NAMES", "", "NAMES"},     // an array is not a text
        {"NUMBER", "five", "five"}, // nor is a number
        {"FORMAT", "", "%02d:%02d left"},  // conversions are left for the caller to fill
    };
    LocaleManager* locale = fresh();
    for (const auto& c : kCases) {
        EXPECT_EQ(locale->getString(c.key, c.defaultText), c.expected) << c.key << "|" << c.defaultText;
        // The free function has to give the same answers as the manager, both for a found text and
        // for each fallback.
        EXPECT_EQ(LocalizedString(c.key, c.defaultText), c.expected) << c.key << "|" << c.defaultText;
    }
}

TEST_F(LocaleTest, IndexedLookUpsFollowThePathAndFallBackWhenItLeadsNowhere) {
    struct Case { const char* key; std::vector<int> indices; const char* defaultText; const char* expected; };
    // Each index picks an element of the current list, and the last one must land on a string: {1,
    // 0} in NESTED goes to ["b0", "b1"] and then to "b0". An index out of range, a step into
    // something that is no list, or an end on anything but a string gives the default text, or the
    // key when that is empty. A value that is a plain string is returned whatever the indices are.
    const Case kCases[] = {
        {"NAMES", {0}, "", "Rowan"},
        {"NAMES", {1}, "", "Mirelle"},
        {"NAMES", {2}, "", "NAMES"},  // past the end of two strings
        {"NAMES", {2}, "Nobody", "Nobody"},
        {"NAMES", {-1}, "", "NAMES"},
        {"NESTED", {1, 0}, "", "b0"},
        {"NESTED", {0, 1}, "", "a1"},
        {"NESTED", {1, 2}, "", "NESTED"},
        {"NESTED", {1, 0, 0}, "", "NESTED"},  // a string has no elements
        {"NESTED", {1}, "", "NESTED"},        // one index stops on a list, not a text
        {"MIXED", {0}, "", "text"},
        {"MIXED", {1}, "", "MIXED"},          // a number
        {"MIXED", {2}, "", "MIXED"},          // a list
        {"MIXED", {2, 0}, "", "x"},
        {"MIXED", {3}, "", "MIXED"},          // an object
        {"EMPTY", {0}, "", "EMPTY"},
        {"NAMES", {}, "", "NAMES"},           // no path at all
        {"NAMES", {}, "Nobody", "Nobody"},
        {"TITLE", {3}, "", "Quest"},          // a plain text ignores the indices
        {"TITLE", {}, "", "Quest"},
        {"NUMBER", {0}, "", "NUMBER"},
        {"ABSENT", {0}, "", "ABSENT"},
        {"ABSENT", {0}, "Nothing", "Nothing"},
    };
    LocaleManager* locale = fresh();
    for (const auto& c : kCases) {
        // Spells out the indices for the failure message, so that rows sharing a key can be told
        // apart.
        std::string path;
        for (int i : c.indices) path += std::to_string(i) + " ";
        EXPECT_EQ(locale->getString(c.key, c.indices, c.defaultText), c.expected) << c.key << " [" << path << "]";
    }
}

TEST_F(LocaleTest, ArraySizesCountOnlyArrays) {
    struct Case { const char* key; int size; };
    // MIXED counts 4 because elements of any kind count. A result of 0 does not tell an empty list
    // from a text, a number or an absent key.
    constexpr Case kCases[] = {{"NAMES", 2}, {"NESTED", 2}, {"MIXED", 4}, {"EMPTY", 0},
                               {"TITLE", 0}, {"NUMBER", 0}, {"ABSENT", 0}};
    LocaleManager* locale = fresh();
    for (const auto& c : kCases) EXPECT_EQ(locale->getStringArraySize(c.key), c.size) << c.key;
}

// --- Adopting a language -------------------------------------------------------------------------

TEST_F(LocaleTest, SetLanguageAdoptsOnlySupportedLanguagesAndSavesThem) {
    LocaleManager* locale = fresh();
    // A refused value must leave everything as it was: the language, the loaded texts and the
    // store, where still nothing is saved.
    for (int unsupported : {5, 3, 9, 11, -1}) {
        EXPECT_FALSE(locale->setLanguage(unsupported)) << unsupported;
        EXPECT_EQ(locale->getLanguage(), LANGUAGE_ENGLISH);
        EXPECT_EQ(loadedFile(), "en");
        EXPECT_EQ(savedLanguage(), -1);
    }
    EXPECT_TRUE(locale->setLanguage(LANGUAGE_JAPANESE));
    EXPECT_EQ(locale->getLanguage(), LANGUAGE_JAPANESE);
    EXPECT_EQ(loadedFile(), "ja");
    EXPECT_EQ(savedLanguage(), LANGUAGE_JAPANESE);
    // The language has just been saved, yet this stays false: it tells whether a choice was
    // already there when the manager started.
    EXPECT_FALSE(locale->isSpecified());
    // Without a choice saved before this run, choosing the same language again is accepted.
    EXPECT_TRUE(locale->setLanguage(LANGUAGE_JAPANESE));
    EXPECT_TRUE(locale->setLanguage(LANGUAGE_SIMPLIFIED_CHINESE));
    EXPECT_EQ(loadedFile(), "sh");
    EXPECT_EQ(savedLanguage(), LANGUAGE_SIMPLIFIED_CHINESE);
}

TEST_F(LocaleTest, ASavedChoiceIsNotAdoptedAgain) {
    saveLanguage(LANGUAGE_JAPANESE);
    LocaleManager* locale = fresh();
    // Japanese was saved before this manager started, so asking for it again is refused. In the
    // case above, where nothing had been saved before, the same repetition succeeds.
    EXPECT_FALSE(locale->setLanguage(LANGUAGE_JAPANESE));
    EXPECT_TRUE(locale->setLanguage(LANGUAGE_ENGLISH));
    // A different choice does not reset the flag; the player had chosen before this run either
    // way.
    EXPECT_TRUE(locale->isSpecified());
    EXPECT_EQ(savedLanguage(), LANGUAGE_ENGLISH);
    // The next start takes the new choice.
    EXPECT_EQ(fresh()->getLanguage(), LANGUAGE_ENGLISH);
}

// --- Regions and names ---------------------------------------------------------------------------

TEST_F(LocaleTest, RegionsComeFromTheCountryAndNamesFromTheTexts) {
    struct Case { const char* country; int region; const char* name; };
    // The region number is the position in TEXT_REGIONS: JP gives 1, CN gives 2 and every other
    // country in the table, TW and the empty one included, gives 0.
    constexpr Case kCases[] = {{"JP", 1, "Japan"}, {"CN", 2, "China"}, {"US", 0, "Other"},
                               {"TW", 0, "Other"}, {"", 0, "Other"}};
    for (const auto& c : kCases) {
        // The device language stays English throughout, so the region names come from the English
        // file whatever the country.
        setDevice("en", c.country);
        LocaleManager* locale = fresh();
        EXPECT_EQ(locale->getRegion(), c.region) << c.country;
        EXPECT_EQ(locale->getRegionString(), c.name) << c.country;
    }
    struct Name { int language; const char* name; };
    // Each name is expected as the language's own file spells it, because setLanguage has loaded
    // that file by the time the name is looked up. The Japanese file's "英語" for English must
    // therefore not show up here.
    constexpr Name kNames[] = {{LANGUAGE_ENGLISH, "English"}, {LANGUAGE_JAPANESE, "日本語"},
                               {LANGUAGE_TRADITIONAL_CHINESE, "繁體中文"}, {LANGUAGE_SIMPLIFIED_CHINESE, "简体中文"}};
    for (const auto& n : kNames) {
        LocaleManager* locale = fresh();
        // The choice is saved, so the next row's manager starts in this row's language. That does
        // no harm as long as no two neighbouring rows name the same language.
        locale->setLanguage(n.language);
        EXPECT_EQ(locale->getLanguageString(), n.name) << n.language;
    }
}

// --- Language pictures ---------------------------------------------------------------------------

TEST_F(LocaleTest, PicturesNamedByATextComeFromTheSheetsOrFromAFile) {
    // The cached frame measures 30 by 20 and the file written later 12 by 8, so under one and the
    // same name the size tells where the picture came from.
    addTestFrame("title_en.png", 30, 20);
    LocaleManager* locale = fresh();
    engine::Sprite* fromSheet = locale->getSprite("IMG_TITLE", true);
    ASSERT_NE(fromSheet, nullptr);
    // A sprite that is not null may still be a placeholder, so both are checked.
    EXPECT_FALSE(fromSheet->isPlaceholder());
    EXPECT_EQ(fromSheet->getContentSize(), engine::Size(30, 20));
    EXPECT_EQ(locale->getSpriteFrame("IMG_TITLE", true),
              engine::SpriteFrameCache::getInstance()->findSpriteFrame("title_en.png"));

    engine::Image* image = engine::Image::create();
    // Twelve by eight pixels of four bytes each, 384 bytes in all, every one set to 200.
    image->initWithRawData(12, 8, std::vector<uint8_t>(12 * 8 * 4, 200));
    ASSERT_TRUE(image->saveToPNG(assets.file("title_en.png")));
    engine::Sprite* fromFile = locale->getSprite("IMG_TITLE", false);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_FALSE(fromFile->isPlaceholder());
    EXPECT_EQ(fromFile->getContentSize(), engine::Size(12, 8));
    engine::SpriteFrame* frame = locale->getSpriteFrame("IMG_TITLE", false);
    ASSERT_NE(frame, nullptr);
    // A frame made from a file covers the whole picture, starting at its top-left corner.
    EXPECT_EQ(frame->getRect(), engine::Rect(0, 0, 12, 8));

    // No name under the key: no picture.
    for (const char* key : {"ABSENT", "IMG_LIST", "NUMBER"}) {
        EXPECT_EQ(locale->getSprite(key, true), nullptr) << key;
        EXPECT_EQ(locale->getSprite(key, false), nullptr) << key;
        EXPECT_EQ(locale->getSpriteFrame(key, true), nullptr) << key;
    }
}

// --- Changing the language while the game runs ---------------------------------------------------

class LanguageChangeTest : public LocaleTest {
protected:
    void SetUp() override {
        LocaleTest::SetUp();
        // The tens of the red value stand for the language and the units for the sheet: 10 and 11
        // are Japanese, 20 and 21 Traditional, 30 and 31 Simplified. One look at a pixel then
        // names the sheet it came from.
        writeSheet("ja", 1, 10);
        writeSheet("ja", 2, 11);
        writeSheet("zh", 1, 20);
        writeSheet("zh", 2, 21);
        writeSheet("sh", 1, 30);
        writeSheet("sh", 2, 31);
    }
};

TEST_F(LanguageChangeTest, SwapsTheWordPicturesTextsAndUnitWords) {
    LocaleManager* locale = fresh();
    // The unit words and the first sheets are not loaded by creating the manager, so the case does
    // both itself before any language is changed.
    TrillionNumber::init(locale->getLanguage());
    locale->addLanguageSpriteSheets();
    // The game is in English at this point, and the colour is that of the Japanese sheet.
    EXPECT_EQ(redOf("lang_word_1.png"), 10);
    EXPECT_EQ(redOf("lang_word_2.png"), 11);

    ASSERT_TRUE(locale->changeLanguage(LANGUAGE_SIMPLIFIED_CHINESE));
    EXPECT_EQ(redOf("lang_word_1.png"), 30);
    EXPECT_EQ(redOf("lang_word_2.png"), 31);
    EXPECT_FALSE(loaded("ja", 1) || loaded("ja", 2));
    EXPECT_EQ(redOf("only_ja_1.png"), -1);  // the old sheets are gone, not just shadowed
    EXPECT_EQ(loadedFile(), "sh");
    EXPECT_EQ(savedLanguage(), LANGUAGE_SIMPLIFIED_CHINESE);
    // Type 1 goes with both Chinese languages and with English, type 0 with Japanese.
    EXPECT_EQ(TrillionNumber::getType(), 1);

    ASSERT_TRUE(locale->changeLanguage(LANGUAGE_JAPANESE));
    EXPECT_EQ(redOf("lang_word_1.png"), 10);
    EXPECT_FALSE(loaded("sh", 1) || loaded("sh", 2));
    EXPECT_EQ(TrillionNumber::getType(), 0);
    // Type 0 groups the digits by ten thousand: 123456 is 12 times 10000 plus 3456, which gives
    // "12万3456".
    EXPECT_EQ(TrillionNumber(123456).toUnitString(2), "12万3456");

    // English and Japanese share their pictures: the sheets stay.
    ASSERT_TRUE(locale->changeLanguage(LANGUAGE_ENGLISH));
    EXPECT_TRUE(loaded("ja", 1) && loaded("ja", 2));
    EXPECT_EQ(redOf("lang_word_2.png"), 11);
    // The sheets stay, but the unit words and the texts still have to change between Japanese and
    // English.
    EXPECT_EQ(TrillionNumber::getType(), 1);
    EXPECT_EQ(loadedFile(), "en");
}

TEST_F(LanguageChangeTest, ALanguageThatCannotBeAdoptedChangesNothing) {
    // Saved before the manager starts, so Traditional Chinese is both the current language and the
    // player's earlier choice, which makes the last row a refusal too.
    saveLanguage(LANGUAGE_TRADITIONAL_CHINESE);
    LocaleManager* locale = fresh();
    TrillionNumber::init(locale->getLanguage());
    locale->addLanguageSpriteSheets();
    struct Case { const char* name; int language; };
    constexpr Case kCases[] = {{"French", 3}, {"Korean", 9}, {"past Japanese", 11},
                               {"negative", -1}, {"the saved choice", LANGUAGE_TRADITIONAL_CHINESE}};
    // The rows share one manager without a restart in between, so a change let through by one row
    // would also show up in the rows after it.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(locale->changeLanguage(c.language));
        EXPECT_EQ(locale->getLanguage(), LANGUAGE_TRADITIONAL_CHINESE);
        EXPECT_EQ(loadedFile(), "zh");
        // The refusal has to come before any sheet is dropped. Otherwise the word pictures would
        // be gone while the language stayed the same.
        EXPECT_TRUE(loaded("zh", 1) && loaded("zh", 2));
        EXPECT_FALSE(loaded("ja", 1) || loaded("ja", 2));
        EXPECT_EQ(redOf("lang_word_1.png"), 20);
        EXPECT_EQ(savedLanguage(), LANGUAGE_TRADITIONAL_CHINESE);
        EXPECT_EQ(TrillionNumber::getType(), 1);
    }
}

}  // namespace

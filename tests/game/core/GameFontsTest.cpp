// The fonts: which font file each language's texts use, the installed fonts the game's font
// names resolve to, that every character of every language file (and the unit words of big
// numbers) is drawn by its language's own font rather than by a fallback or as a box, and a
// screenshot of a panel of labels in each language.
//
// The screenshots are kept in the build tree, under screenshots/labels_<code>.png.
#include <gtest/gtest.h>

#include <SDL_ttf.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/FixedTexts.h"
#include "core/Game.h"
#include "core/GameFonts.h"
#include "core/SavedKeys.h"
#include "core/TrillionNumber.h"
#include "core/UnitWords.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/FontRegistry.h"
#include "engine/render/Image.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataManager.h"
#include "platform/LocaleManager.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "support/TestFrames.h"
#include "ui/SmartText.h"

namespace {

// `code` forms the names of the language file and the screenshot, while `value` is what gets saved
// as the chosen language.
struct Language {
    const char* code;
    int value;
};
// Drives both the glyph coverage test and the screenshots. The test of font names has its own
// table, so a new language needs a row there too.
constexpr Language kLanguages[] = {{"en", LANGUAGE_ENGLISH},
                                   {"ja", LANGUAGE_JAPANESE},
                                   {"zh", LANGUAGE_TRADITIONAL_CHINESE},
                                   {"sh", LANGUAGE_SIMPLIFIED_CHINESE}};

// Turns UTF-8 into code points without validating it, so the input must be well formed. The lead
// byte tells how many bytes follow and each of those adds six bits. For 円, bytes E5 86 86, the
// lead leaves 5, then 0x146, then 0x5186.
std::u32string decode(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        // The size check keeps a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Walks the whole document and gathers the characters of string values only. Object keys are not
// collected, since only the values are passed on, and numbers, booleans and nulls add nothing. The
// set removes duplicates, so each character is looked up once per font.
void collectCharacters(const rapidjson::Value& value, std::set<char32_t>& out) {
    if (value.IsString()) {
        // The stored length is passed along, so a string with an embedded null character is still
        // read to its end.
        for (char32_t c : decode({value.GetString(), value.GetStringLength()}))
            if (c >= 0x20) out.insert(c);  // line breaks are layout, not glyphs
    } else if (value.IsArray()) {
        for (const auto& element : value.GetArray()) collectCharacters(element, out);
    } else if (value.IsObject()) {
        for (const auto& m : value.GetObject()) collectCharacters(m.value, out);
    }
}

std::string hex(char32_t c) {
    char buffer[16];
    // Pads to at least four digits, so A becomes U+0041, while longer codes keep all their digits.
    // Even eight digits fit the buffer with the prefix and the terminator.
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

// Gives each test an in-memory settings store and fresh singletons, so a language saved by one
// test cannot reach another or the user's real settings.
class FontTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The store that was shared until now is kept here, and TearDown installs it again. The
        // managers are reset after the swap, so new ones start with the in-memory store in place.
        previousStore = engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
        engine::FileUtils::resetInstance();
        engine::FontRegistry::resetInstance();
        DataManager::resetInstance();
        LocaleManager::resetInstance();
        // TTF_Init is called only when the library is not yet running, and it returns 0 on
        // success.
        ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0) << TTF_GetError();
    }
    void TearDown() override {
        // Fonts have to be closed while SDL_ttf is still initialised, so this comes before the
        // rest of the teardown.
        for (TTF_Font* font : opened) TTF_CloseFont(font);
        LocaleManager::resetInstance();
        DataManager::resetInstance();
        engine::FontRegistry::resetInstance();
        engine::SpriteFrameCache::resetInstance();
        engine::SettingsStore::installShared(std::move(previousStore));
        // The panel test switches this static setting for each language, so it is put back to
        // English here.
        TrillionNumber::init(LANGUAGE_ENGLISH);
        EngineTest::TearDown();
    }
    // A fresh manager that starts in `language`.
    LocaleManager* startIn(int language) {
        LocaleManager::resetInstance();
        // The save has to fall between the reset and getInstance, so that the new manager finds
        // the language when it starts.
        DataManager::getInstance()->saveData(KEY_LANGUAGE, language, true);
        return LocaleManager::getInstance();
    }
    // Opens the face a name resolves to, or returns null when the name has no path or the file
    // cannot be opened, so callers check the result first. The fixture keeps each opened font and
    // closes it in TearDown; callers must not close it themselves.
    TTF_Font* open(const std::string& fontName) {
        engine::FontFace face = engine::FontRegistry::getInstance()->resolve(fontName);
        // The face index matters because one font collection file can hold several faces, such as
        // the regional variants of a CJK font.
        TTF_Font* font = face.path.empty() ? nullptr : TTF_OpenFontIndex(face.path.c_str(), 24, face.faceIndex);
        if (font) opened.push_back(font);
        return font;
    }
    // The characters of `text` the font does not provide, as "U+XXXX" codes.
    static std::vector<std::string> missing(TTF_Font* font, const std::set<char32_t>& characters) {
        std::vector<std::string> out;
        // The font must not be null. The set is sorted, so the codes come out in ascending order,
        // and an empty result means full coverage.
        for (char32_t c : characters)
            if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) out.push_back(hex(c));
        return out;
    }
    // Unlike collectCharacters, this keeps control characters, so it suits short texts without
    // line breaks.
    static std::set<char32_t> charactersOf(const std::string& text) {
        std::set<char32_t> out;
        for (char32_t c : decode(text)) out.insert(c);
        return out;
    }

    std::unique_ptr<engine::SettingsStore> previousStore;
    std::vector<TTF_Font*> opened;
};

TEST_F(FontTest, EachLanguageDrawsItsTextsInItsOwnFont) {
    struct Case { int language; const char* regular; const char* bold; };
    constexpr Case kCases[] = {
        {LANGUAGE_ENGLISH, "fonts/mgenplus-1cp-medium.ttf", "fonts/mgenplus-1cp-bold.ttf"},
        {LANGUAGE_JAPANESE, "fonts/mgenplus-1cp-medium.ttf", "fonts/mgenplus-1cp-bold.ttf"},
        {LANGUAGE_TRADITIONAL_CHINESE, "fonts/SourceHanSansTC-Medium.otf", "fonts/SourceHanSansTC-Medium.otf"},
        {LANGUAGE_SIMPLIFIED_CHINESE, "fonts/SourceHanSansSC-Medium.otf", "fonts/SourceHanSansSC-Medium.otf"},
    };
    for (const auto& c : kCases) {
        startIn(c.language);
        EXPECT_EQ(Game::getTxtFontName(false), c.regular) << c.language;
        EXPECT_EQ(Game::getTxtFontName(true), c.bold) << c.language;
    }
}

// Where the build made no font files, each name maps to an installed font that fits it.
TEST_F(FontTest, WithoutFontFilesTheNamesMapToInstalledFontsOfTheRightKind) {
    testsupport::TempDir empty;
    engine::FileUtils::getInstance()->setAssetRoots({empty.path()});
    struct Case { const char* name; const char* family; const char* style; };
    constexpr Case kCases[] = {
        {FONT_TEXT_REGULAR, "Noto Sans CJK JP", "Regular"},
        {FONT_TEXT_BOLD, "Noto Sans CJK JP", "Bold"},
        {FONT_TEXT_CHINESE, "Noto Sans CJK TC", "Regular"},
        {FONT_TEXT_SIMPLIFIED, "Noto Sans CJK SC", "Regular"},
        {FONT_FLOOR_NUMBER, "DejaVu Sans Mono", "Bold"},
        {FONT_SKILL_TIMER, "Noto Sans CJK JP", "Bold"},
    };
    registerGameFonts();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(engine::FontRegistry::getInstance()->hasAlias(c.name));
        TTF_Font* font = open(c.name);
        ASSERT_NE(font, nullptr);
        EXPECT_STREQ(TTF_FontFaceFamilyName(font), c.family);
        EXPECT_STREQ(TTF_FontFaceStyleName(font), c.style);
    }
}

// Whatever draws them in this build (font files made with the assets, or the installed fonts),
// the text fonts are the faces of their scripts and the digit fonts are bold faces of their own.
TEST_F(FontTest, TheFontsInUseAreOfTheRightKind) {
    struct Case { const char* name; const char* family; const char* style; };
    constexpr Case kCases[] = {
        {FONT_TEXT_REGULAR, "Noto Sans CJK JP", "Regular"},
        {FONT_TEXT_BOLD, "Noto Sans CJK JP", "Bold"},
        {FONT_TEXT_CHINESE, "Noto Sans CJK TC", "Regular"},
        {FONT_TEXT_SIMPLIFIED, "Noto Sans CJK SC", "Regular"},
        {FONT_FLOOR_NUMBER, nullptr, "Bold"},
        {FONT_SKILL_TIMER, nullptr, "Bold"},
    };
    registerGameFonts();
    auto* registry = engine::FontRegistry::getInstance();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(registry->isKnownFont(c.name));
        EXPECT_FALSE(registry->resolve(c.name) == registry->getFallback() && c.family == nullptr);
        TTF_Font* font = open(c.name);
        ASSERT_NE(font, nullptr);
        if (c.family) {
            EXPECT_STREQ(TTF_FontFaceFamilyName(font), c.family);
        }
        EXPECT_STREQ(TTF_FontFaceStyleName(font), c.style);
    }
}

TEST_F(FontTest, EveryCharacterOfEveryLanguageIsInItsOwnFont) {
    std::set<char32_t> unitWords;
    for (std::string_view word : TRILLION_UNIT_NAME_ARRAY)
        for (char32_t c : decode(std::string(word))) unitWords.insert(c);
    const std::string questText = testsupport::readFile(std::string(QM_SOURCE_DIR) + "/assets/quest_data.json");
    rapidjson::Document questData;
    questData.Parse(questText.c_str(), questText.size());
    ASSERT_FALSE(questData.HasParseError());
    int filesChecked = 0;
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        const std::string path = std::string(QM_SOURCE_DIR) + "/assets/locale/localized_" + language.code + ".json";
        if (!std::filesystem::exists(path)) continue;
        ++filesChecked;
        const std::string text = testsupport::readFile(path);
        rapidjson::Document doc;
        doc.Parse(text.c_str(), text.size());
        ASSERT_FALSE(doc.HasParseError());
        std::set<char32_t> characters = unitWords;
        collectCharacters(doc, characters);
        collectCharacters(questData, characters);
        // The code's own texts: those for every text face, and those meant for this language's.
        for (const FixedText& fixed : FIXED_TEXTS)
            if (!fixed.font) {
                for (char32_t c : decode(fixed.text)) characters.insert(c);
            }

        startIn(language.value);
        // The fonts in use in this build, then the installed fonts the names map to without
        // font files among the assets.
        testsupport::TempDir noAssets;
        for (bool installedOnly : {false, true}) {
            if (installedOnly) {
                engine::FileUtils::getInstance()->setAssetRoots({noAssets.path()});
                engine::FontRegistry::resetInstance();
                registerGameFonts();
            }
            for (bool bold : {false, true}) {
                const std::string name = Game::getTxtFontName(bold);
                TTF_Font* font = open(name);
                ASSERT_NE(font, nullptr) << name;
                const std::vector<std::string> absent = missing(font, characters);
                std::string list;
                for (size_t i = 0; i < absent.size() && i < 40; ++i) list += absent[i] + " ";
                EXPECT_TRUE(absent.empty()) << absent.size() << " characters not in " << name
                                            << (installedOnly ? " (installed font)" : "") << ": " << list;
            }
        }
        engine::FileUtils::resetInstance();
        engine::FontRegistry::resetInstance();
    }
    EXPECT_GT(filesChecked, 0);
}

TEST_F(FontTest, TheLanguagePromptsFloorNumbersAndTimersHaveTheirGlyphs) {
    registerGameFonts();
    struct Case { const char* font; const char* text; };
    std::vector<Case> cases = {
        {FONT_FLOOR_NUMBER, "0123456789"},
        {FONT_SKILL_TIMER, "0123456789:"},
        {FONT_TEXT_REGULAR, "円→を%→/s"},
        {FONT_TEXT_BOLD, "円→を%→/s"},
    };
    // The code's own texts, each in the face meant for it or in every text face.
    for (const FixedText& fixed : FIXED_TEXTS) {
        if (fixed.font) cases.push_back({fixed.font, fixed.text});
        else
            for (const char* font : {FONT_TEXT_REGULAR, FONT_TEXT_BOLD, FONT_TEXT_CHINESE, FONT_TEXT_SIMPLIFIED})
                cases.push_back({font, fixed.text});
    }
    for (const auto& c : cases) {
        TTF_Font* font = open(c.font);
        ASSERT_NE(font, nullptr) << c.font;
        EXPECT_TRUE(missing(font, charactersOf(c.text)).empty()) << c.font << ": " << c.text;
    }
}

// A settings-like panel in every language, captured headless. The picture is for people to
// look at; the test checks that each label drew ink.
TEST_F(FontTest, APanelOfLabelsInEachLanguageIsCaptured) {
    const std::filesystem::path folder = std::filesystem::path(QM_GENERATED_ASSET_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    // The ink check below repeats this colour, 40, 44, 70, so the two must be changed together.
    addTestFrame("panel.png", 600, 900, 40, 44, 70);
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        LocaleManager* locale = startIn(language.value);
        // The unit words have their own language setting, which is switched separately from the
        // locale manager.
        TrillionNumber::init(language.value);
        engine::Scene* panel = engine::Scene::create();
        director->replaceScene(panel);
        runFrames(1);

        engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("panel.png");
        background->setPosition(320, 512);
        panel->addChild(background);
        std::vector<engine::Label*> labels;
        float y = 930;
        // Stacks labels downwards. Each is anchored at its top left corner, so y is its top edge,
        // and y then drops by the label's height plus 18: a label 24 high at 930 puts the next one
        // at 888. The line width is set before the height is read, so that wrapped lines are
        // counted.
        auto add = [&](const std::string& text, const std::string& font, float size, engine::Color4B color) {
            engine::Label* label = engine::Label::createWithTTF(text, font, size);
            label->setTextColor(color);
            label->setAnchorPoint({0, 1});
            label->setPosition(50, y);
            label->setMaxLineWidth(540);
            panel->addChild(label, 10);
            labels.push_back(label);
            y -= label->getContentSize().height + 18;
        };
        const engine::Color4B title(165, 245, 22, 255), heading(25, 173, 233, 255), body(255, 255, 255, 255);
        add(locale->getString("CONFIG_TITLE"), Game::getTxtFontName(true), 30, title);
        add(locale->getString("LANGUAGE_TITLE") + ": " + locale->getLanguageString(), Game::getTxtFontName(true), 22,
            heading);
        add(locale->getString("LANGUAGE_DESC"), Game::getTxtFontName(false), 20, body);
        add(locale->getString("REST_TITLE"), Game::getTxtFontName(true), 24, title);
        add(locale->getString("TEXT_NOTIFICATION_DAY_1", {1}, ""), Game::getTxtFontName(false), 20, body);
        char buffer[256];
        // The translated text is itself the format, so in every language it must take exactly one
        // string here and two integers for MOVIE_REQ below. Results longer than 255 bytes are cut.
        std::snprintf(buffer, sizeof buffer, locale->getString("CLEAR_TITLE").c_str(),
                      locale->getString("CHAR_NAME", {0}, "").c_str());
        add(buffer, Game::getTxtFontName(false), 22, body);
        std::snprintf(buffer, sizeof buffer, locale->getString("MOVIE_REQ").c_str(), 29, 59);
        add(buffer, Game::getTxtFontName(false), 18, engine::Color4B(235, 52, 11, 255));
        add(TrillionNumber("123456789012345").toUnitString(3) + "円", Game::getTxtFontName(true), 32,
            engine::Color4B(168, 245, 27, 255));
        add("042", FONT_FLOOR_NUMBER, 34, body);
        add("12:34", FONT_SKILL_TIMER, 16, engine::Color4B(228, 66, 14, 255));

        // Takes the y left by the last label. It is not in `labels`, so the ink check passes over
        // it and its spans are checked instead.
        SmartText* trade = SmartText::create(locale->getString("TRADE_DESC_TEXT_1"), Game::getTxtFontName(true), 28);
        trade->setTextColor("blue", engine::Color3B(5, 166, 214));
        trade->setAnchorPoint({0, 1});
        trade->setPosition(50, y);
        panel->addChild(trade, 10);
        EXPECT_FALSE(trade->getSpans().empty());

        const std::string file = (folder / (std::string("labels_") + language.code + ".png")).string();
        ASSERT_TRUE(engine::captureToFile(file));
        engine::Image* shot = engine::Image::create();
        ASSERT_TRUE(shot->initWithImageFile(file));
        // The pixel index below uses 640 as the row length, so another width would read the wrong
        // pixels.
        ASSERT_EQ(shot->getWidth(), 640);
        // Each label's box holds pixels that are plainly not the panel behind it.
        for (engine::Label* label : labels) {
            const engine::Rect box = label->getBoundingBox();
            int ink = 0;
            // Scene y grows upwards while picture rows count down from the top, so rows are 1024
            // minus y. A label from y 930 down to 906 covers rows 94 to 117.
            for (int py = static_cast<int>(1024 - box.getMaxY()); py < static_cast<int>(1024 - box.getMinY()); ++py)
                for (int px = static_cast<int>(box.getMinX()); px < static_cast<int>(box.getMaxX()); ++px) {
                    // A box may reach past the picture, and this keeps the index inside the pixel
                    // data.
                    if (px < 0 || py < 0 || px >= 640 || py >= 1024) continue;
                    // Four bytes per pixel, row by row: row 94, column 50 starts at byte (94 * 640
                    // + 50) * 4 = 240840.
                    const uint8_t* p = &shot->getData()[(static_cast<size_t>(py) * 640 + px) * 4];
                    // Adds up the distance from the panel colour over the three channels. White
                    // scores 215 + 211 + 185 = 611, while faint edge pixels close to the panel
                    // colour stay under 90 and are not counted.
                    if (std::abs(p[0] - 40) + std::abs(p[1] - 44) + std::abs(p[2] - 70) > 90) ++ink;
                }
            // A label that drew nothing leaves the count at 0, and asking for more than 20 also
            // rules out a few stray pixels.
            EXPECT_GT(ink, 20) << label->getString();
        }
    }
}


// A text the language files do not hold (a name from the platform, a downloaded message) may
// use characters the shipped fonts were not cut for: they come from the installed face the font
// was cut from, logged once; with no face to draw them at all the label is still made.
TEST_F(FontTest, ACharacterACutFontLacksIsDrawnWithTheFaceItWasCutFrom) {
    registerGameFonts();
    if (!engine::FileUtils::getInstance()->isFileExist(FONT_TEXT_SIMPLIFIED)) GTEST_SKIP() << "no font files built";
    constexpr char32_t kRare = 0x9F98;  // 龘, in no language file
    const std::string rare = "\xE9\xBE\x98";
    TTF_Font* cut = open(FONT_TEXT_SIMPLIFIED);
    ASSERT_NE(cut, nullptr);
    EXPECT_FALSE(TTF_GlyphIsProvided32(cut, kRare));
    auto* registry = engine::FontRegistry::getInstance();
    const engine::FontFace full = registry->fullFaceFor(FONT_TEXT_SIMPLIFIED);
    TTF_Font* whole = TTF_OpenFontIndex(full.path.c_str(), 24, full.faceIndex);
    ASSERT_NE(whole, nullptr);
    opened.push_back(whole);
    EXPECT_STREQ(TTF_FontFaceFamilyName(whole), "Noto Sans CJK SC");

    std::vector<std::string> lines;
    engine::resetLogOnce();
    engine::setLogCapture(&lines);
    engine::Label* first = engine::Label::createWithTTF("骨" + rare, FONT_TEXT_SIMPLIFIED, 30);
    engine::Label* second = engine::Label::createWithTTF(rare + rare + "直", FONT_TEXT_SIMPLIFIED, 30);
    ASSERT_NE(first->getTexture(), nullptr);
    ASSERT_NE(second->getTexture(), nullptr);
    // Two full-width glyphs, the second one as wide as the first.
    EXPECT_GT(first->getContentSize().width, 50);
    int fallbackLines = 0;
    for (const std::string& line : lines) fallbackLines += line.find("lacks characters") != std::string::npos;
    EXPECT_EQ(fallbackLines, 1);

    // No installed face draws it: the label is made all the same, the glyph a font's box.
    engine::FontRegistry::resetInstance();
    registry = engine::FontRegistry::getInstance();
    registry->setFallback({});
    registry->registerFullFace(FONT_TEXT_SIMPLIFIED, "/nonexistent/font.ttc", "Noto Sans CJK SC");
    engine::Label* alone = engine::Label::createWithTTF(rare + "骨", FONT_TEXT_SIMPLIFIED, 30);
    EXPECT_NE(alone->getTexture(), nullptr);
    EXPECT_GT(alone->getContentSize().width, 0);
    engine::setLogCapture(nullptr);
}

// Simplified Chinese is drawn with the Simplified face: the same character takes its own form
// in each (骨, 角, 今), and each script has its own characters (写, 寫). The picture of the two
// side by side is kept in the build tree, screenshots/simplified_traditional.png.
TEST_F(FontTest, SimplifiedAndTraditionalChineseDrawTheirOwnGlyphForms) {
    registerGameFonts();
    for (const char* shared : {"骨", "角", "今"}) {
        engine::Label* simplified = engine::Label::createWithTTF(shared, FONT_TEXT_SIMPLIFIED, 64);
        engine::Label* traditional = engine::Label::createWithTTF(shared, FONT_TEXT_CHINESE, 64);
        ASSERT_NE(simplified->getTexture(), nullptr);
        ASSERT_NE(traditional->getTexture(), nullptr);
        EXPECT_NE(simplified->getTexture()->getPixels(), traditional->getTexture()->getPixels()) << shared;
    }

    engine::Scene* page = engine::Scene::create();
    director->replaceScene(page);
    runFrames(1);
    engine::LayerColor* paper = engine::LayerColor::create(engine::Color4B(246, 243, 234, 255));
    page->addChild(paper);
    struct Row { const char* caption; const char* text; const char* font; float y; };
    const Row rows[] = {
        {"简体 (SC)", "骨 角 今 直 写 过", FONT_TEXT_SIMPLIFIED, 700},
        {"繁體 (TC)", "骨 角 今 直 寫 過", FONT_TEXT_CHINESE, 450},
    };
    for (const Row& row : rows) {
        engine::Label* caption = engine::Label::createWithTTF(row.caption, row.font, 28);
        caption->setTextColor(engine::Color4B(60, 60, 60, 255));
        caption->setPosition(320, row.y + 110);
        page->addChild(caption, 1);
        engine::Label* text = engine::Label::createWithTTF(row.text, row.font, 80);
        text->setTextColor(engine::Color4B(27, 20, 33, 255));
        text->setPosition(320, row.y);
        page->addChild(text, 1);
    }
    const std::filesystem::path folder = std::filesystem::path(QM_GENERATED_ASSET_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(engine::captureToFile((folder / "simplified_traditional.png").string()));
}

}  // namespace

// Checks the four language files and the quest list against what the game reads from them.
//
// Sections: loading · text rules (conversions, markup, width) and their own cases ·
// each language file against the key table · the languages against each other · the quest list.
//
// While a translation is missing its tests fail on purpose. To look at one language alone:
//   quenmoor_tests --gtest_filter='*TextFile*/en:TextRules*:QuestList*'

#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "assets/TextKeyTable.h"

namespace {

using namespace texttable;

// ---------------------------------------------------------------------------------------------
// Loading

struct JsonFile {
    std::string error;  // empty when the document is usable
    // Read this only while `error` is empty. loadJson then guarantees that the root is an object,
    // which RapidJSON's HasMember and operator[] require.
    rapidjson::Document doc;
};

// Each path is read from disk once per run, and later calls get the stored result, including a
// stored error. The returned reference stays good for the whole run because std::map doesn't move
// its entries when others are added, so a test may hold the English file while it loads another
// language.
const JsonFile& loadJson(const std::string& relativePath) {
    static std::map<std::string, JsonFile> cache;
    // try_emplace builds the JsonFile in place, which suits a rapidjson::Document since it can't
    // be copied. `fresh` is false when the path was loaded before, whether that load succeeded or
    // failed.
    auto [it, fresh] = cache.try_emplace(relativePath);
    JsonFile& file = it->second;
    if (!fresh) return file;
    const std::string path = std::string(QM_SOURCE_DIR) + "/" + relativePath;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        file.error = "missing file " + path;
        return file;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    // RapidJSON doesn't check string encoding by default. With this flag a broken UTF-8 sequence
    // becomes a parse error, so the text rules further down can rely on well-formed characters in
    // whatever comes from a file.
    file.doc.Parse<rapidjson::kParseValidateEncodingFlag>(content.c_str(), content.size());
    if (file.doc.HasParseError()) {
        file.error = path + ": " + rapidjson::GetParseError_En(file.doc.GetParseError()) +
                     " at byte " + std::to_string(file.doc.GetErrorOffset());
    } else if (!file.doc.IsObject()) {
        file.error = path + ": the top level is not an object";
    }
    return file;
}

std::string languageFile(const std::string& code) { return "assets/locale/localized_" + code + ".json"; }

// Gives nullptr for a key outside the table, which HoldsExactlyTheKeysTheGameReads uses to spot
// entries in a language file that have no rule.
const TextKey* findKey(std::string_view key) {
    for (const TextKey& k : kTextKeys)
        if (key == k.key) return &k;
    return nullptr;
}

// Calls `visit(path, text, elementIndex)` for every string of a key's value, where elementIndex
// is the index within the outer array (or kEvery for a plain text).
template <typename Visit>
void forEachText(const std::string& key, const rapidjson::Value& value, Visit&& visit) {
    // The path is what failure messages show and what the language comparison matches on: a plain
    // text gives "KEY", an array element "KEY[3]", a nested line "KEY[3][1]".
    if (value.IsString()) {
        visit(key, std::string_view(value.GetString(), value.GetStringLength()), kEvery);
        return;
    }
    // Values of the wrong kind are passed over silently here and below.
    // EveryKeyHasItsKindAndElementCount reports those, so the visitors deal with strings alone.
    if (!value.IsArray()) return;
    for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
        const auto& e = value[i];
        const std::string path = key + "[" + std::to_string(i) + "]";
        if (e.IsString()) {
            visit(path, std::string_view(e.GetString(), e.GetStringLength()), static_cast<int>(i));
        } else if (e.IsArray()) {
            // Nested lines are visited with the outer index i, not j. A rule that the table limits
            // to one element therefore covers every line of that inner array.
            for (rapidjson::SizeType j = 0; j < e.Size(); ++j)
                if (e[j].IsString())
                    visit(path + "[" + std::to_string(j) + "]",
                          std::string_view(e[j].GetString(), e[j].GetStringLength()), static_cast<int>(i));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Text rules

// The printf conversions of a format text, in order, each written out ("%02d", "%s", "%.0f").
// "%%" is a literal percent sign. A '%' that starts no valid conversion comes back as "%?".
std::vector<std::string> conversionsOf(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            // Steps over the second '%' so that it isn't taken for the start of a conversion:
            // "100%% sure, %d left" yields just "%d".
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        // Moves j past any characters of `set`, possibly none. The calls below follow printf's
        // order of flags, width, precision and length, so swapping them would reject valid
        // conversions or accept invalid ones.
        auto skip = [&](std::string_view set) {
            while (j < text.size() && set.find(text[j]) != std::string_view::npos) ++j;
        };
        skip("-+ #0");
        skip("0123456789*");
        if (j < text.size() && text[j] == '.') {
            ++j;
            skip("0123456789*");
        }
        skip("hljztLq");
        // The letter n is left out of the accepted set because printf's %n writes to memory
        // instead of printing, so a text holding it comes back as "%?".
        if (j < text.size() && std::string_view("diouxXeEfFgGaAcsp").find(text[j]) != std::string_view::npos) {
            out.emplace_back(text.substr(i, j - i + 1));
            i = j;
        } else {
            out.emplace_back("%?");
            // Resumes at the first character that wasn't consumed, so a '%' found there is
            // examined in its own right. In "%5%d" the scan stops at the second '%' with j = 2, i
            // becomes 1, the loop moves it to 2, and the result is "%?" followed by "%d".
            i = j == i + 1 ? i : j - 1;
        }
    }
    return out;
}

// Puts the conversions into one space-separated string, the form in which the table's
// `conversions` are written. No conversions give an empty string.
std::string joined(const std::vector<std::string>& parts) {
    std::string s;
    for (const auto& p : parts) s += (s.empty() ? "" : " ") + p;
    return s;
}

// Coloured runs as Game::changeLabelColor reads them: a run opens with '{' or '[' and closes with
// the matching '}' or ']'. Returns an error, or nothing when the markup is sound; `runs` counts them.
std::optional<std::string> runsError(std::string_view text, int& runs) {
    // Reset here so the caller needn't clear it. After an error it holds only the runs closed
    // before the fault, so it means something only when nothing is returned.
    runs = 0;
    // Holds the bracket that opened the current run, or 0 outside a run. Scanning byte by byte is
    // enough, because in UTF-8 no byte of a multi-byte character equals an ASCII bracket.
    char open = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{' || c == '[') {
            if (open) return "a run opens inside another run";
            open = c;
            start = i;
        } else if (c == '}' || c == ']') {
            if (!open) return "a run closes that was never opened";
            if ((open == '{') != (c == '}')) return "a run opened with one bracket kind closes with the other";
            // `start` is the position of the opening bracket, so a closing one right after it
            // encloses nothing.
            if (i == start + 1) return "an empty run";
            open = 0;
            ++runs;
        }
    }
    if (open) return "a run is never closed";
    return std::nullopt;
}

// SmartText spans {tag="name"}...{/tag} with names from `allowed` (space separated).
std::optional<std::string> tagsError(std::string_view text, std::string_view allowed, int& spans) {
    // These must match character for character, so {tag='blue'} or an extra space in the tag isn't
    // seen as a span and its bracket is reported as stray.
    static constexpr std::string_view kOpen = "{tag=\"", kNameEnd = "\"}", kEnd = "{/tag}";
    spans = 0;
    std::size_t i = 0;
    auto strayBracket = [](std::string_view plain) {
        return plain.find_first_of("{}[]") != std::string_view::npos;
    };
    // Each pass checks the plain text before the next span, then the span itself, and moves i
    // behind it. In `Trade {tag="blue"}5 Diamonds{/tag} for` the span opens at 6, its name covers
    // 12 to 15, its body 18 to 27, and i becomes 34. The next pass finds no opening and checks
    // only " for".
    while (true) {
        const std::size_t open = text.find(kOpen, i);
        // Has to run before the return below. When no further span opens, this covers the whole
        // tail, and that is where a leftover {/tag} or brace after the last span gets caught.
        if (strayBracket(text.substr(i, open == std::string_view::npos ? std::string_view::npos : open - i)))
            return "a bracket outside a span";
        if (open == std::string_view::npos) return std::nullopt;
        const std::size_t nameStart = open + kOpen.size();
        const std::size_t nameEnd = text.find(kNameEnd, nameStart);
        if (nameEnd == std::string_view::npos) return "a span name is not closed";
        const std::string name(text.substr(nameStart, nameEnd - nameStart));
        // Compares whole words, not substrings: with "blue orange" allowed, a span named "blu" is
        // refused, and so is an empty name, since the stream yields no empty words.
        std::istringstream names{std::string(allowed)};
        bool known = false;
        for (std::string n; names >> n;) known = known || n == name;
        if (!known) return "a span named \"" + name + "\" that the label does not colour";
        const std::size_t bodyStart = nameEnd + kNameEnd.size();
        const std::size_t end = text.find(kEnd, bodyStart);
        if (end == std::string_view::npos) return "a span is never ended";
        const std::string_view body = text.substr(bodyStart, end - bodyStart);
        if (body.empty()) return "an empty span";
        // Spans can't nest. An inner opening tag has a brace in it and is caught here, while the
        // search for {/tag} above would simply have stopped at the inner span's end.
        if (strayBracket(body) || body.find('"') != std::string_view::npos) return "markup inside a span";
        ++spans;
        i = end + kEnd.size();
    }
}

// Display width in bubble columns: wide (CJK, full-width) characters count two.
int displayWidth(std::string_view utf8) {
    int width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence length, and the mask on the next line keeps its payload
        // bits: 5, 4 or 3 bits for 2, 3 or 4 bytes. For "ロ" (E3 83 AD) the value grows from 0x3 to
        // 0xC3 to 0x30ED, which falls in a wide range and counts two.
        const int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        std::uint32_t cp = len == 1 ? b : b & (0xFF >> (len + 1));
        // The second condition keeps a sequence that is cut off at the end of the text from being
        // read past its last byte.
        for (int k = 1; k < len && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        const bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF && cp != 0x303F) ||
                          (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                          (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                          (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
        width += wide ? 2 : 1;
        i += len;
    }
    return width;
}

bool blank(std::string_view s) {
    // True for an empty string as well, since all_of holds when there is nothing to test.
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; });
}

// Everything one text must satisfy under its key's rules; returns the problems found.
std::vector<std::string> problemsOf(const TextKey& k, std::string_view text, int element) {
    // Gathers every problem instead of stopping at the first, so a translator sees all that is
    // wrong with a text in one run. The path is added by the caller.
    std::vector<std::string> problems;
    if (blank(text)) problems.emplace_back("empty text");

    // A null `conversions` means the text isn't used as a format. An empty string is different:
    // the text is a format that takes no arguments, so "%%" is allowed in it but "%d" is not.
    const bool isFormat = k.conversions && (k.formatElement == kEvery || k.formatElement == element);
    if (isFormat) {
        const std::string got = joined(conversionsOf(text));
        // Order and exact spelling both count: "%d" in place of "%02d" fails, and so do two
        // conversions that a translation has swapped.
        if (got != k.conversions)
            problems.push_back("conversions \"" + got + "\", the caller passes \"" + k.conversions + "\"");
    } else if (text.find('%') != std::string_view::npos) {
        problems.emplace_back("a '%' in a text that is not used as a format");
    }

    // Like the format rule, markup may apply to a single element of an array. The other elements
    // then fall under the ban on brackets below.
    const bool marked = k.markup != Markup::None && (k.markupElement == kEvery || k.markupElement == element);
    int highlighted = 0;
    std::optional<std::string> markupError;
    if (!marked) {
        if (text.find_first_of("{}[]") != std::string_view::npos) markupError = "brackets in a text without markup";
    } else if (k.markup == Markup::Runs) {
        markupError = runsError(text, highlighted);
    } else {
        markupError = tagsError(text, k.tagNames, highlighted);
    }
    // The required highlight is looked at only when the markup is sound, because `highlighted` is
    // a partial count after an error.
    if (markupError) problems.push_back(*markupError);
    else if (marked && k.markupRequired && highlighted == 0) problems.emplace_back("no highlighted run");

    if (k.content == Content::Url && !text.starts_with("https://quenmoor.invalid/"))
        problems.emplace_back("not one of the project's pages");
    if (k.content == Content::FrameName && (!text.ends_with(".png") || text.find(' ') != std::string_view::npos))
        problems.emplace_back("not a sprite-frame name");
    // A text of exactly kBubbleWidth columns still fits.
    if (k.bubble && displayWidth(text) > kBubbleWidth)
        problems.push_back("too wide for the speech bubble (" + std::to_string(displayWidth(text)) + ")");
    return problems;
}

TEST(TextRules, ConversionsAreReadAsPrintfReadsThem) {
    struct Case { const char* text; const char* conversions; };
    constexpr Case kCases[] = {
        {"plain", ""},
        {"%s defeated!", "%s"},
        {"Ready in %02d:%02d", "%02d %02d"},
        {"Coins: %.0f%s of a video", "%.0f %s"},
        {"100%% sure, %d left", "%d"},
        {"%lld kills, %-5.2f%%", "%lld %-5.2f"},
        {"30% per level", "% p"},  // a space flag and a pointer: why plain texts hold no '%'
        {"ends with %", "%?"},
        {"%n", "%?"},
    };
    for (const auto& c : kCases) EXPECT_EQ(joined(conversionsOf(c.text)), c.conversions) << c.text;
}

TEST(TextRules, RunsMustOpenAndCloseInPairs) {
    struct Case { const char* text; bool ok; int runs; };
    constexpr Case kCases[] = {
        {"no runs", true, 0},
        {"get {3 Diamonds} and [more]", true, 2},
        {"{open", false, 0},
        {"close}", false, 0},
        {"{nested [run]}", false, 0},
        {"{mixed]", false, 0},
        {"{}", false, 0},
    };
    for (const auto& c : kCases) {
        // Starts at -1 so that a sound text with no runs passes only if runsError itself sets the
        // count to 0.
        int runs = -1;
        const auto error = runsError(c.text, runs);
        EXPECT_EQ(!error.has_value(), c.ok) << c.text;
        // The count is compared for sound texts only, as a failed check stops midway. The 0 in the
        // failing cases is a filler.
        if (c.ok) {
            EXPECT_EQ(runs, c.runs) << c.text;
        }
    }
}

TEST(TextRules, SpansUseKnownNamesAndAreEnded) {
    struct Case { const char* text; bool ok; int spans; };
    constexpr Case kCases[] = {
        {"Trade {tag=\"blue\"}5 Diamonds{/tag} for", true, 1},
        {"{tag=\"blue\"}a{/tag}{tag=\"orange\"}b{/tag}", true, 2},
        {"no spans", true, 0},
        {"{tag=\"red\"}x{/tag}", false, 0},
        {"{tag=\"blue\"}never ended", false, 0},
        {"{tag=\"blue\"}{/tag}", false, 0},
        {"{tag=\"blue}x{/tag}", false, 0},
        {"stray {brace}", false, 0},
    };
    for (const auto& c : kCases) {
        int spans = -1;
        const auto error = tagsError(c.text, "blue orange", spans);
        EXPECT_EQ(!error.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(spans, c.spans) << c.text;
        }
    }
}

TEST(TextRules, WideCharactersTakeTwoColumns) {
    EXPECT_EQ(displayWidth("Rowan"), 5);
    EXPECT_EQ(displayWidth("ロワン"), 6);
    // Two characters, the full-width comma and the full-width exclamation mark take two columns
    // each, and the five Latin letters one each: 8 + 5 = 13. In the next line é is two bytes but
    // one column.
    EXPECT_EQ(displayWidth("你好，Rowan！"), 13);
    EXPECT_EQ(displayWidth("Touché"), 6);
}

TEST(TextRules, TableNamesEveryKeyOnce) {
    std::set<std::string> seen;
    for (const TextKey& k : kTextKeys) EXPECT_TRUE(seen.insert(k.key).second) << k.key;
    // The keys the screens read, the reminders switch's title in the settings, and the seven
    // texts of the save's notice.
    EXPECT_EQ(kTextKeyCount, 149u);
    int storyLines = 0;
    for (int n : kStoryLines) storyLines += n;
    EXPECT_EQ(storyLines, 668);
}

// ---------------------------------------------------------------------------------------------
// Each language file against the key table

class TextFile : public ::testing::TestWithParam<const char*> {
protected:
    // Gives the parsed language file, or nullptr after recording the failure. GoogleTest's ASSERT
    // macros work only in functions that return void, so the tests have to check the pointer and
    // return by themselves.
    const rapidjson::Document* document() {
        const JsonFile& file = loadJson(languageFile(GetParam()));
        if (!file.error.empty()) {
            ADD_FAILURE() << file.error;
            return nullptr;
        }
        return &file.doc;
    }
};

TEST_P(TextFile, HoldsExactlyTheKeysTheGameReads) {
    const auto* doc = document();
    if (!doc) return;
    // Checks both directions: a key in the table must be in the file, and a key in the file must
    // be in the table. The second half catches misspelt and outdated keys.
    for (const TextKey& k : kTextKeys) EXPECT_TRUE(doc->HasMember(k.key)) << "missing " << k.key;
    for (auto m = doc->MemberBegin(); m != doc->MemberEnd(); ++m)
        EXPECT_NE(findKey(m->name.GetString()), nullptr) << "the game reads no key " << m->name.GetString();
}

TEST_P(TextFile, EveryKeyHasItsKindAndElementCount) {
    const auto* doc = document();
    if (!doc) return;
    for (const TextKey& k : kTextKeys) {
        // A missing key is already reported by HoldsExactlyTheKeysTheGameReads, and RapidJSON's
        // operator[] must not be called for a member that doesn't exist.
        if (!doc->HasMember(k.key)) continue;
        const rapidjson::Value& v = (*doc)[k.key];
        if (k.kind == Kind::Plain) {
            EXPECT_TRUE(v.IsString()) << k.key << " must be a text";
            continue;
        }
        // Fatal, because Size() below is valid only on an array. The first key of the wrong kind
        // therefore ends this test, and later keys are checked once it is corrected.
        ASSERT_TRUE(v.IsArray()) << k.key << " must be an array";
        const int size = static_cast<int>(v.Size());
        if (k.atLeast) {
            EXPECT_GE(size, k.count) << k.key;
        } else {
            EXPECT_EQ(size, k.count) << k.key;
        }
        for (int i = 0; i < size; ++i) {
            const rapidjson::Value& e = v[i];
            if (k.kind == Kind::Array) {
                EXPECT_TRUE(e.IsString()) << k.key << "[" << i << "] must be a text";
                continue;
            }
            if (!e.IsArray()) {
                ADD_FAILURE() << k.key << "[" << i << "] must be an array";
                continue;
            }
            for (const auto& line : e.GetArray()) EXPECT_TRUE(line.IsString()) << k.key << "[" << i << "]";
            // `innerCounts` is indexed only below k.count. An array that is longer than that, by
            // permission or by mistake, has its extra rows checked against innerMin instead.
            if (k.innerCounts && i < k.count)
                EXPECT_EQ(static_cast<int>(e.Size()), k.innerCounts[i]) << k.key << "[" << i << "] lines";
            else
                EXPECT_GE(static_cast<int>(e.Size()), k.innerMin) << k.key << "[" << i << "]";
        }
    }
}

TEST_P(TextFile, TextsFollowTheirCallersRules) {
    const auto* doc = document();
    if (!doc) return;
    for (const TextKey& k : kTextKeys) {
        if (!doc->HasMember(k.key)) continue;
        // Rules are looked up by key and applied by element, so one bad line is reported under its
        // own path and the remaining texts are still checked.
        forEachText(k.key, (*doc)[k.key], [&](const std::string& path, std::string_view text, int element) {
            for (const auto& p : problemsOf(k, text, element)) ADD_FAILURE() << path << ": " << p << "\n  \"" << text << "\"";
        });
    }
}

// Every label draws the coin in place of the coins' sign, so a text that wrote the character
// for itself would show a coin where its reader expects a word.
TEST_P(TextFile, NoTextWritesTheCoinsSign) {
    const auto* doc = document();
    if (!doc) return;
    for (const TextKey& k : kTextKeys) {
        if (!doc->HasMember(k.key)) continue;
        forEachText(k.key, (*doc)[k.key], [&](const std::string& path, std::string_view text, int) {
            // A plain byte search is reliable here, since in valid UTF-8 a character's bytes can't
            // turn up in the middle of another one.
            if (text.find("円") != std::string_view::npos) ADD_FAILURE() << path << ": \"" << text << "\"";
        });
    }
}

TEST_P(TextFile, EveryQuestHasItsTexts) {
    const auto* doc = document();
    const JsonFile& quests = loadJson("assets/quest_data.json");
    ASSERT_TRUE(quests.error.empty()) << quests.error;
    // Returns without a failure of its own, because a missing or misshapen QUEST_TEXT is reported
    // by the key and kind tests.
    if (!doc || !doc->HasMember("QUEST_TEXT") || !(*doc)["QUEST_TEXT"].IsArray()) return;
    const auto& texts = (*doc)["QUEST_TEXT"];
    const auto& list = quests.doc["QUEST_DATA"];
    for (rapidjson::SizeType i = 0; i < list.Size() && i < kQuestsRead; ++i) {
        // Malformed quest rows are left to the QuestList tests, so that a fault in the quest list
        // isn't reported again for each language.
        if (!list[i].IsArray() || list[i].Empty() || !list[i][0].IsString()) continue;
        // Quest numbers start at 1 and text rows at 0: quest 1 uses texts[0]. The range check must
        // come before the lookup, as atoi gives 0 for a non-number and the index would then be -1.
        const int number = std::atoi(list[i][0].GetString());
        ASSERT_TRUE(number >= 1 && number <= static_cast<int>(texts.Size())) << "quest " << number << " has no texts";
        const auto& row = texts[number - 1];
        ASSERT_TRUE(row.IsArray() && row.Size() >= 4) << "quest " << number;
        // Elements 1 to 3 must hold visible text. Element 0 has to exist but isn't checked here.
        for (rapidjson::SizeType j = 1; j < 4; ++j)
            EXPECT_TRUE(row[j].IsString() && !blank(row[j].GetString())) << "quest " << number << " text " << j;
    }
}

// The language code becomes the last part of the test name, as in ".../en", which is what a filter
// for one language matches. GoogleTest accepts only letters, digits and underscores there, so a
// code with a hyphen would need converting.
INSTANTIATE_TEST_SUITE_P(Languages, TextFile, ::testing::ValuesIn(kLanguageCodes),
                         [](const auto& info) { return std::string(info.param); });

// ---------------------------------------------------------------------------------------------
// The languages against each other: a translation indexes and formats exactly like English.

TEST(TextFiles, TranslationsMatchEnglishShapeAndConversions) {
    const JsonFile& english = loadJson(languageFile("en"));
    // Without English there is nothing to compare with, so this is fatal. A translation that can't
    // be loaded only records a failure below, and the other languages are still compared.
    ASSERT_TRUE(english.error.empty()) << english.error;
    for (const char* code : kLanguageCodes) {
        if (std::string_view(code) == "en") continue;
        const JsonFile& other = loadJson(languageFile(code));
        if (!other.error.empty()) {
            ADD_FAILURE() << other.error;
            continue;
        }
        for (const TextKey& k : kTextKeys) {
            if (!english.doc.HasMember(k.key) || !other.doc.HasMember(k.key)) continue;
            const auto& a = english.doc[k.key];
            const auto& b = other.doc[k.key];
            std::vector<std::pair<std::string, std::string>> shapeA, shapeB;  // path, conversions
            // Builds a visitor that appends to the given vector. It holds a reference, so the
            // vector has to outlive the forEachText call, as both do here.
            auto collect = [](auto& out) {
                return [&out](const std::string& path, std::string_view text, int) {
                    out.emplace_back(path, joined(conversionsOf(text)));
                };
            };
            forEachText(k.key, a, collect(shapeA));
            forEachText(k.key, b, collect(shapeB));
            EXPECT_EQ(shapeA.size(), shapeB.size()) << code << " " << k.key << ": element count differs from English";
            // The comparison goes up to the shorter list. If a translation lacks the third line of
            // element 0, "KEY[0][2]" is paired with "KEY[1][0]" and the pairs after it are shifted
            // as well, so the first mismatch reported is the one to look at.
            for (std::size_t i = 0; i < std::min(shapeA.size(), shapeB.size()); ++i) {
                EXPECT_EQ(shapeA[i].first, shapeB[i].first) << code << " " << k.key;
                EXPECT_EQ(shapeA[i].second, shapeB[i].second) << code << " " << shapeB[i].first;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The quest list

struct QuestRow {
    // `type` and `rewardType` are -1 when the file's text isn't a plain number.
    int number = 0, day = 0, type = 0, rewardType = 0, afterReset = 0;
    std::string tag, haveCounter, requirement, target, button, rewardValue, rewardCount;
    // A tag is two digits for the map, an underscore and the room: "03_2" gives map 3 and room 2.
    // room() needs a tag of at least three characters, since substr throws std::out_of_range
    // beyond the end.
    int map() const { return std::atoi(tag.substr(0, 2).c_str()); }
    int room() const { return std::atoi(tag.substr(3).c_str()); }
};

// Stricter than atoi, which turns "abc" or "" into 0 and accepts signs and leading spaces. All of
// these are refused here.
bool isDecimal(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Types whose condition the game can meet: their counters or levels are raised by play.
// 15 (exactly one tower) becomes impossible once the player is past it, 16, 18 and 21 read
// counters nothing raises, 20 and 22 never complete; any of them would block the quest reset.
bool completableType(int t) { return (t >= 0 && t <= 14) || t == 17 || t == 19; }

// Yields the first kQuestsRead quests, or nothing at all if one of them is malformed. A partial
// list would make the order and room checks report false gaps. Loops over an empty result check
// nothing, so FileHoldsTheQuestsTheGameReads is the test that reports it.
std::vector<QuestRow> questRows() {
    std::vector<QuestRow> rows;
    const JsonFile& file = loadJson("assets/quest_data.json");
    if (!file.error.empty() || !file.doc.HasMember("QUEST_DATA") || !file.doc["QUEST_DATA"].IsArray()) return rows;
    const auto& list = file.doc["QUEST_DATA"];
    for (rapidjson::SizeType i = 0; i < list.Size() && i < kQuestsRead; ++i) {
        const auto& e = list[i];
        if (!e.IsArray() || e.Size() != 12) return {};
        for (const auto& f : e.GetArray())
            if (!f.IsString()) return {};
        auto s = [&](int n) { return std::string(e[n].GetString()); };
        QuestRow q;
        q.number = std::atoi(s(0).c_str());
        q.day = std::atoi(s(1).c_str());
        q.tag = s(2);
        q.haveCounter = s(3);
        // Plain atoi would turn a garbled type into 0, which is a valid one. With -1 it fails
        // completableType, and a garbled reward type likewise ends in the default branch of
        // FieldsAreInRange.
        q.type = isDecimal(s(4)) ? std::atoi(s(4).c_str()) : -1;
        q.requirement = s(5);
        q.target = s(6);
        q.button = s(7);
        q.rewardType = isDecimal(s(8)) ? std::atoi(s(8).c_str()) : -1;
        q.rewardValue = s(9);
        q.rewardCount = s(10);
        q.afterReset = std::atoi(s(11).c_str());
        rows.push_back(q);
    }
    return rows;
}

TEST(QuestList, FileHoldsTheQuestsTheGameReads) {
    const JsonFile& file = loadJson("assets/quest_data.json");
    ASSERT_TRUE(file.error.empty()) << file.error;
    ASSERT_TRUE(file.doc.HasMember("QUEST_DATA") && file.doc["QUEST_DATA"].IsArray());
    // The file may hold more quests than the game reads. The extra ones are ignored by questRows
    // too.
    EXPECT_GE(file.doc["QUEST_DATA"].Size(), static_cast<rapidjson::SizeType>(kQuestsRead));
    const auto rows = questRows();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kQuestsRead)) << "each quest is an array of 12 texts";
    // Number and position must agree: the quest at index 0 is number 1. EveryQuestHasItsTexts
    // finds a quest's texts by this number.
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].number, static_cast<int>(i) + 1);
}

TEST(QuestList, FieldsAreInRange) {
    for (const QuestRow& q : questRows()) {
        // Adds the quest number to each failure in this pass of the loop, since most messages
        // below show just the bad value.
        SCOPED_TRACE("quest " + std::to_string(q.number));
        // The length test has to come first: && stops there for a short tag, before room() would
        // throw on it.
        EXPECT_TRUE(q.tag.size() == 4 && isDecimal(q.tag.substr(0, 2)) && q.tag[2] == '_' && q.room() >= 1 &&
                    q.room() <= 5)
            << "tag \"" << q.tag << "\" is not map_room";
        EXPECT_TRUE(completableType(q.type)) << "type " << q.type;
        EXPECT_TRUE(q.haveCounter == "0" || q.haveCounter == "1");
        EXPECT_TRUE(isDecimal(q.requirement)) << q.requirement;
        // The upper limit is exclusive: with 40, targets "0" to "39" pass.
        int targets = 0;  // index range of the target, 0 when the type takes none
        if (q.type == 4 || q.type == 12) targets = 40;
        if (q.type == 5) targets = 14;
        if (q.type == 10) targets = 22;
        if (targets) {
            ASSERT_TRUE(isDecimal(q.target)) << "target " << q.target;
            EXPECT_LT(std::atoi(q.target.c_str()), targets) << "target";
        } else {
            EXPECT_TRUE(q.target.empty()) << "type " << q.type << " takes no target";
        }
        EXPECT_FALSE(q.button.empty());
        // The count is optional, but one that is given must be at least 1.
        EXPECT_TRUE(q.rewardCount.empty() || (isDecimal(q.rewardCount) && std::atoi(q.rewardCount.c_str()) > 0));
        switch (q.rewardType) {
        // The value may be a fraction, so it is read with atof. Text that isn't a number becomes
        // 0.0 and fails the check.
        case 0:
            EXPECT_GT(std::atof(q.rewardValue.c_str()), 0.0) << "share of the video reward " << q.rewardValue;
            break;
        case 1: {
            ASSERT_TRUE(isDecimal(q.rewardValue)) << q.rewardValue;
            const int item = std::atoi(q.rewardValue.c_str());
            EXPECT_LT(item, 22) << "item";
            // The album item's level counts the pictures the machine has found; raising it
            // any other way would leave pictures the album can never unlock.
            EXPECT_NE(item, 12) << "the album item is only won at the Prize Machine";
            break;
        }
        case 2:
            EXPECT_TRUE(isDecimal(q.rewardValue) && std::atoi(q.rewardValue.c_str()) > 0) << q.rewardValue;
            break;
        default:
            ADD_FAILURE() << "reward type " << q.rewardType;
        }
    }
}

// Rooms are runs of one tag, maps runs of one map index; each room opens on its own day.
void expectSoundRooms(const std::vector<QuestRow>& rows, const std::string& which) {
    // Run on two lists, so each failure says which one it belongs to.
    SCOPED_TRACE(which);
    // Tags whose run has ended. Meeting one again means a room's quests are split by another
    // room's.
    std::set<std::string> closedTags;
    // The pointers refer to elements of `rows`, which outlives this map and isn't changed here.
    std::map<std::string, std::vector<const QuestRow*>> rooms;
    std::map<int, int> mapSize;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QuestRow& q = rows[i];
        if (i > 0 && rows[i - 1].tag != q.tag) {
            closedTags.insert(rows[i - 1].tag);
            const QuestRow& p = rows[i - 1];
            // From "00_2" the next room may be "00_3" or "01_1", but not "00_4", "01_2" or "02_1".
            // On the list after a reset this also means that a room can't be dropped whole while a
            // later room of its map stays.
            EXPECT_TRUE(q.map() == p.map() ? q.room() == p.room() + 1 : q.map() == p.map() + 1 && q.room() == 1)
                << "room " << q.tag << " after " << p.tag;
            EXPECT_GT(q.day, p.day) << "room " << q.tag << " opens on no later day than " << p.tag;
        } else if (i > 0) {
            EXPECT_EQ(q.day, rows[i - 1].day) << "quests of room " << q.tag << " open on different days";
        } else {
            EXPECT_EQ(q.tag, "00_1");
            EXPECT_EQ(q.day, 0) << "nothing opens on the first day";
        }
        EXPECT_FALSE(closedTags.count(q.tag)) << "room " << q.tag << " appears twice";
        rooms[q.tag].push_back(&q);
        ++mapSize[q.map()];
    }
    for (const auto& [tag, quests] : rooms) {
        int roomQuests = 0, mapQuests = 0;
        for (const QuestRow* q : quests) {
            // Adds 1 when the comparison is true. Type 2 is the room quest and type 3 the map
            // quest.
            roomQuests += q->type == 2;
            mapQuests += q->type == 3;
        }
        // A room or map quest waits for every other quest of its room or map, so two of them
        // in one room would wait for each other forever.
        EXPECT_LE(roomQuests + mapQuests, 1) << "room " << tag;
        if (roomQuests) {
            EXPECT_GE(quests.size(), 2u) << "room " << tag << " has nothing else to finish";
        }
        // mapSize counts quests, not rooms, so the other quest may be in any room of the map.
        if (mapQuests) {
            EXPECT_GE(mapSize[quests.front()->map()], 2) << "map of " << tag;
        }
    }
    // The check per room above can't see two map quests that sit in different rooms of one map,
    // yet they would wait for each other just the same.
    std::set<int> mapQuestMaps;
    for (const QuestRow& q : rows)
        if (q.type == 3) {
            EXPECT_TRUE(mapQuestMaps.insert(q.map()).second) << "two map quests in map " << q.map();
        }
}

TEST(QuestList, RoomsOpenOneBatchPerDay) {
    const auto rows = questRows();
    ASSERT_FALSE(rows.empty());
    expectSoundRooms(rows, "whole list");
    std::vector<QuestRow> kept;
    // Keeps the order of the list, so the day and room rules apply to the shortened list
    // unchanged. It must again start with "00_1" on day 0.
    for (const QuestRow& q : rows)
        if (q.afterReset) kept.push_back(q);
    ASSERT_FALSE(kept.empty()) << "no quest comes back after a quest reset";
    // At least one quest has to stay away after a reset.
    EXPECT_LT(kept.size(), rows.size());
    expectSoundRooms(kept, "list after a quest reset");
}

TEST(QuestList, RequirementsGrowAlongTheList) {
    // Quests are compared only within the same type and target, so "4/7" and "4/12" are separate
    // series that each grow on their own.
    std::map<std::string, long long> last;  // type and target -> last requirement
    for (const QuestRow& q : questRows()) {
        // Room and map quests depend on other quests being finished, so their requirement isn't
        // part of a growing series.
        if (q.type == 2 || q.type == 3) continue;
        const std::string what = std::to_string(q.type) + "/" + q.target;
        const long long need = std::atoll(q.requirement.c_str());
        EXPECT_GT(need, 0) << "quest " << q.number << " is done before it starts";
        // Looks before reading, because last[what] would insert a 0 for a series that hasn't
        // begun. Equal requirements fail too: 10 followed by 10 is no growth.
        if (last.count(what)) {
            EXPECT_GT(need, last[what]) << "quest " << q.number << " asks no more than before";
        }
        last[what] = need;
    }
}

TEST(QuestList, RewardsComeInAllThreeKinds) {
    std::set<int> kinds;
    std::set<int> types;
    for (const QuestRow& q : questRows()) {
        kinds.insert(q.rewardType);
        types.insert(q.type);
    }
    // An exact match, so an unknown reward type fails here just as a missing kind does. An empty
    // quest list fails as well.
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
    EXPECT_GE(types.size(), 10u) << "a varied quest line";
}

}  // namespace

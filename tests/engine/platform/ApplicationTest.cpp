/*
 * Checks how Application turns a device locale into the engine's language, first from a locale set
 * directly and then from the environment variables. The locale and the environment both belong to
 * the whole process, so the fixture saves them before each test and restores them afterwards. Both
 * tests walk a table of cases: they set the inputs, then read the result through the static
 * getters or through a small Application object. The second test must call detectDeviceLocale
 * after changing the variables, because the getters report what it found.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/Application.h"

using namespace engine;

namespace {

// The tests only ask this object for its language and don't run it, so the lifecycle callbacks are
// stubs.
class TestApplication final : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Puts the device locale and the locale variables back as they were.
class ApplicationLocaleTest : public testing::Test {
protected:
    void SetUp() override {
        language_ = Application::getDeviceLanguage();
        country_ = Application::getDeviceCountry();
        for (int i = 0; i < 3; ++i) {
            const char* v = std::getenv(kVariables[i]);
            // The text is copied because a later setenv or unsetenv may invalidate the pointer
            // getenv returned. An empty optional means the variable was unset, which differs from
            // being set to an empty string.
            saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
        }
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i) {
            // A variable that was unset before the test is removed again, not set to an empty
            // value.
            if (saved_[i]) setenv(kVariables[i], saved_[i]->c_str(), 1);
            else unsetenv(kVariables[i]);
        }
        Application::setDeviceLocale(language_, country_);
    }
    static constexpr const char* kVariables[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::string language_, country_;
    std::optional<std::string> saved_[3];
};

TEST_F(ApplicationLocaleTest, TheLanguageCarriesTheGamesNumbersAndTellsTheChineseScriptsApart) {
    // A number of 0 or more is also compared with the enum's integer value; -1 skips that check,
    // as in the Korean and Norwegian rows.
    struct Case { const char* language; const char* country; LanguageType expected; int number; };
    constexpr Case kCases[] = {
        {"en", "US", LanguageType::English, 0},
        {"ja", "JP", LanguageType::Japanese, 10},
        {"zh", "TW", LanguageType::ChineseTraditional, 1},
        {"zh", "HK", LanguageType::ChineseTraditional, 1},
        {"zh", "", LanguageType::ChineseTraditional, 1},
        {"zh", "CN", LanguageType::ChineseSimplified, 2},
        {"zh", "SG", LanguageType::ChineseSimplified, 2},
        {"zh", "MY", LanguageType::ChineseSimplified, 2},
        {"zh", "cn", LanguageType::ChineseSimplified, 2},
        {"ZH", "CN", LanguageType::ChineseSimplified, 2},
        {"JA", "", LanguageType::Japanese, 10},
        {"ko", "KR", LanguageType::Korean, -1},
        {"nb", "NO", LanguageType::Norwegian, -1},
        {"no", "NO", LanguageType::Norwegian, -1},
        {"fi", "FI", LanguageType::English, 0},  // not one the engine knows
        {"", "", LanguageType::English, 0},
    };
    TestApplication app;
    for (const auto& c : kCases) {
        Application::setDeviceLocale(c.language, c.country);
        const LanguageType got = app.getCurrentLanguage();
        EXPECT_EQ(got, c.expected) << c.language << "_" << c.country;
        // The free function must agree with the route through the stored device locale, so both
        // are checked on the same inputs.
        EXPECT_EQ(got, languageForLocale(c.language, c.country)) << c.language << "_" << c.country;
        if (c.number >= 0) {
            EXPECT_EQ(static_cast<int>(got), c.number) << c.language << "_" << c.country;
        }
        // The expected answer comes from the language alone, so each zh row must count as Chinese
        // whichever script its country selects.
        EXPECT_EQ(isChinese(got), std::string(c.language) == "zh" || std::string(c.language) == "ZH")
            << c.language << "_" << c.country;
    }
    // Chinese is an alias for the traditional script, so it shares the number 1 and not the
    // simplified script's 2.
    EXPECT_EQ(LanguageType::Chinese, LanguageType::ChineseTraditional);
    EXPECT_NE(LanguageType::ChineseSimplified, LanguageType::Japanese);
}

TEST_F(ApplicationLocaleTest, TheDeviceLocaleIsReadFromTheFirstMeaningfulVariable) {
    struct Case {
        // A null value leaves that variable unset, while "" sets it to an empty string; the table
        // has rows for both.
        const char* all; const char* messages; const char* lang;
        const char* language; const char* country; const char* code;
    };
    constexpr Case kCases[] = {
        {"ja_JP.UTF-8", nullptr, nullptr, "ja", "JP", "ja"},
        {nullptr, nullptr, "zh_TW.UTF-8", "zh", "TW", "zh"},
        {nullptr, "zh_CN.GB2312", "en_US.UTF-8", "zh", "CN", "zh"},  // messages before LANG
        {"", nullptr, "fr_FR", "fr", "FR", "fr"},                    // an empty one is passed over
        {"C", nullptr, "ja_JP.UTF-8", "ja", "JP", "ja"},             // so is the plain C locale
        {"POSIX", nullptr, nullptr, "en", "US", "en"},               // nothing meaningful: English
        {nullptr, nullptr, nullptr, "en", "US", "en"},
        {nullptr, nullptr, "pt-br", "pt", "BR", "pt"},               // any case, a dash as well
        {nullptr, nullptr, "de", "de", "", "de"},                    // no country
        {nullptr, nullptr, "zh_Hant_HK.UTF-8", "zh", "HK", "zh"},    // a script before the country
        {nullptr, nullptr, "zh-Hans", "zh", "CN", "zh"},             // a script alone
        {nullptr, nullptr, "zh-Hant", "zh", "TW", "zh"},
        {nullptr, nullptr, "sr_Latn_RS", "sr", "RS", "sr"},
        {nullptr, nullptr, "C.UTF-8", "en", "", "en"},               // no language at all
    };
    TestApplication app;
    for (const auto& c : kCases) {
        // The order must match kVariables, since the loop below pairs the two arrays by index.
        const char* values[3] = {c.all, c.messages, c.lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i]) setenv(kVariables[i], values[i], 1);
            else unsetenv(kVariables[i]);
        }
        Application::detectDeviceLocale();
        // Labels a failing row with its three inputs, for example "-/zh_CN.GB2312/en_US.UTF-8",
        // where a dash stands for an unset variable.
        const std::string where = std::string(c.all ? c.all : "-") + "/" + (c.messages ? c.messages : "-") +
                                  "/" + (c.lang ? c.lang : "-");
        EXPECT_EQ(Application::getDeviceLanguage(), c.language) << where;
        EXPECT_EQ(Application::getDeviceCountry(), c.country) << where;
        EXPECT_EQ(app.getCurrentLanguageCode(), c.code) << where;
    }
}

}  // namespace

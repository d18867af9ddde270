/*
 * Checks text lookup by key and language, first against the packaged tables and then against small
 * tables written to a temporary folder. A lookup tries the current language, then English, and
 * ends at the key itself, with warnings limited per language. Tests with their own tables redirect
 * the data path before they create the service and reset it at the end, because the path is shared
 * by the whole process. LogCapture objects count the errors and warnings raised while they exist,
 * so where one is created decides what it sees.
 */
#include "platform/localization/Localization.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "platform/localization/TextCase.h"
#include "tests/engine/io/TempDir.h"

using engine::LogCapture;
using engine::LogSeverity;
using platform::Localization;

namespace {

// Reads a table directly, without the service, so its fallback can't hide a missing key. A table
// that doesn't load gives an empty set.
std::set<std::string> Keys(const std::string& table) {
    std::set<std::string> keys;
    auto json = engine::Resources::LoadJson("Localization/" + table);
    if (json)
        for (auto it = json->begin(); it != json->end(); ++it) keys.insert(it.key());
    return keys;
}

}  // namespace

TEST(LocalizationTest, PackagedTablesHoldEveryInterfaceKeyInChineseAndEnglish) {
    Localization loc;
    EXPECT_EQ(loc.CurrentLanguage(), "zh-CHS");
    std::vector<std::string> codes;
    for (const platform::Culture& c : loc.SupportedLanguages()) codes.push_back(c.languageCode);
    EXPECT_EQ(codes, (std::vector<std::string>{"zh-CHS", "en", "de", "hu", "ru", "pt"}));
    EXPECT_EQ(loc.SupportedLanguages()[0], (platform::Culture{"zh-CHS", "Chinese (Simplified)", "简体中文"}));
    EXPECT_EQ(Keys("zh-CHS"), Keys("en")) << "both tables have the same keys";
    const std::set<std::string> english = Keys("en");
    // Starts after Chinese and English, which were compared above. The other tables may be
    // incomplete, but English has to hold each of their keys, as it is the text they fall back to.
    for (size_t i = 2; i < codes.size(); ++i) {
        const std::set<std::string> keys = Keys(codes[i]);
        EXPECT_FALSE(keys.empty()) << codes[i];
        for (const std::string& key : keys)
            EXPECT_EQ(english.count(key), 1u) << codes[i] << " has a key English lacks: " << key;
    }
    const char* keys[] = {"Loading.Loading",
                          "Popup.Generic.NotEnoughMoney",
                          "Popup.Generic.NotEnoughMoney.CoinDescription",
                          "Popup.Generic.NotEnoughMoney.DiamondDescription",
                          "Popup.Generic.YouHaveFailed",
                          "Popup.Generic.SureToQuit",
                          "Popup.Generic.SureToQuitDescription",
                          "ComingSoon",
                          "RareVideo",
                          "WatchAdLimit"};
    LogCapture log;
    for (const char* key : keys) {
        ASSERT_NE(loc.Find(key), nullptr) << key;
        // Get returns the key for a missing text, so a text equal to its key would look
        // untranslated.
        EXPECT_NE(*loc.Find(key), key);
    }
    EXPECT_EQ(loc.Get("Loading.Loading"), "加载中...");
    ASSERT_TRUE(loc.SetLanguage("en"));
    for (const char* key : keys) EXPECT_NE(loc.Find(key), nullptr) << key;
    EXPECT_EQ(loc.Get("Loading.Loading"), "Loading...");
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(LocalizationTest, LanguageChangesAreAnnouncedAndUnknownCodesRefused) {
    Localization loc;
    std::vector<std::string> seen;
    // The handler reads the language from the service, which shows that the change is complete
    // before it is announced. Of the calls below just two change anything, so two entries are
    // expected.
    loc.LanguageChanged().Add([&](const Localization& l) { seen.push_back(l.CurrentLanguage()); });
    EXPECT_TRUE(loc.SetLanguage("en"));
    EXPECT_TRUE(loc.SetLanguage("en")) << "already current: no event";
    LogCapture log;
    EXPECT_FALSE(loc.SetLanguage("fr"));
    EXPECT_FALSE(loc.SetLanguage("EN")) << "codes compare exactly";
    EXPECT_EQ(log.Count(LogSeverity::Error), 2u);
    EXPECT_EQ(loc.CurrentLanguage(), "en");
    EXPECT_TRUE(loc.SetLanguage("zh-CHS"));
    EXPECT_EQ(seen, (std::vector<std::string>{"en", "zh-CHS"}));

    // The plain functions the game's lookups take follow the service.
    auto lookup = loc.Lookup();
    auto code = loc.LanguageCodeSource();
    // The function was obtained while Chinese was current and gives English after the change
    // without being fetched again.
    EXPECT_EQ(lookup("ComingSoon"), "敬请期待！");
    loc.SetLanguage("en");
    EXPECT_EQ(lookup("ComingSoon"), "Coming soon!");
    EXPECT_EQ(code(), "en");
}

TEST(LocalizationTest, MissingKeysFallBackToTheKeyWithOneWarningPerLanguage) {
    Localization loc;
    LogCapture log;
    EXPECT_EQ(loc.Find("Menu.Nowhere"), nullptr);
    EXPECT_EQ(log.Entries().size(), 0u) << "Find never warns";
    // Asking twice for the same key warns once. The count runs on over the language change, so the
    // warning in English makes it 2.
    EXPECT_EQ(loc.Get("Menu.Nowhere"), "Menu.Nowhere");
    EXPECT_EQ(loc.Get("Menu.Nowhere"), "Menu.Nowhere");
    EXPECT_EQ(log.Count(LogSeverity::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "Menu.Nowhere"));
    loc.SetLanguage("en");
    loc.Get("Menu.Nowhere");
    EXPECT_EQ(log.Count(LogSeverity::Warning), 2u) << "again once in the new language";
}

TEST(LocalizationTest, AKeyALanguageLacksShowsTheEnglishTextWithAWarning) {
    testutil::TempDir dir;
    engine::Application::SetDataPath(dir.Path());
    std::filesystem::create_directories(dir / "Localization");
    std::ofstream(dir / "Localization/Languages.json")
        << R"({"languages": [{"languageCode": "zh-CHS"}, {"languageCode": "en"}, {"languageCode": "de"}]})";
    std::ofstream(dir / "Localization/zh-CHS.json") << R"({"Play": "开始"})";
    std::ofstream(dir / "Localization/en.json") << R"({"Play": "Play", "Back": "Back"})";
    std::ofstream(dir / "Localization/de.json") << R"({"Play": "Spielen"})";
    struct Case {
        const char* language;
        const char* key;
        std::string text;
        size_t warnings;
    };
    // German has no Back and takes the English text with one warning. Nowhere is missing from both
    // tables, yet in German it too gives one warning, not one per table tried.
    const Case cases[] = {
        {"de", "Play", "Spielen", 0}, {"de", "Back", "Back", 1},       {"zh-CHS", "Back", "Back", 1},
        {"en", "Back", "Back", 0},    {"en", "Nowhere", "Nowhere", 1}, {"de", "Nowhere", "Nowhere", 1},
    };
    Localization loc;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.key);
        ASSERT_TRUE(loc.SetLanguage(c.language));
        // Selecting the current language again does nothing, so the test has to go through another
        // one to renew the warnings. The capture starts after the switches and counts just what
        // Get logs.
        loc.SetLanguage(std::string(c.language) == "en" ? "de" : "en");  // a fresh set of warnings
        loc.SetLanguage(c.language);
        LogCapture log;
        EXPECT_EQ(loc.Get(c.key), c.text);
        EXPECT_EQ(log.Count(LogSeverity::Warning), c.warnings);
    }
    engine::Application::ResetPathsForTests();
}

TEST(LocalizationTest, AnUnsupportedSavedCodeFallsBackToTheDefaultLanguage) {
    Localization loc;
    LogCapture log;
    ASSERT_TRUE(loc.SetLanguageOrDefault("en"));
    // Unlike SetLanguage, which keeps the current language on a refusal, this moves from English
    // to the default and still returns false.
    EXPECT_FALSE(loc.SetLanguageOrDefault("xx-YY"));
    EXPECT_EQ(loc.CurrentLanguage(), "zh-CHS");
    EXPECT_EQ(log.Count(LogSeverity::Error), 1u);
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "xx-YY"));
}

TEST(LocalizationTest, FormatFillsNumberedPlaceholders) {
    testutil::TempDir dir;
    engine::Application::SetDataPath(dir.Path());
    std::filesystem::create_directories(dir / "Localization");
    std::ofstream(dir / "Localization/Languages.json") << R"({"languages": [{"languageCode": "zh-CHS"}]})";
    std::ofstream(dir / "Localization/zh-CHS.json")
        << R"({"Daily": "{0} / {1}", "Odd": "{x} {5} {} {1", "Again": "{0}{0}", "Broken": 7})";
    // Created before the service, because the error about the number is raised while the service
    // is being constructed.
    LogCapture log;
    Localization loc;
    EXPECT_EQ(log.Count(LogSeverity::Error), 1u) << "the number is not a text";
    EXPECT_EQ(loc.Format("Daily", {"3", "10"}), "3 / 10");
    // Each piece fails differently: x is no number, 5 is beyond the two arguments, the next is
    // empty and the last is not closed.
    EXPECT_EQ(loc.Format("Odd", {"a", "b"}), "{x} {5} {} {1") << "other braces stay";
    EXPECT_EQ(loc.Format("Again", {"ab"}), "abab");
    // The entry that isn't a text is left out, so it behaves like a missing key.
    EXPECT_EQ(loc.Get("Broken"), "Broken");
    engine::Application::ResetPathsForTests();
}

TEST(LocalizationTest, BrokenTablesGiveTheDefaultLanguageAndKeys) {
    testutil::TempDir dir;
    engine::Application::SetDataPath(dir.Path());
    std::filesystem::create_directories(dir / "Localization");
    std::ofstream(dir / "Localization/Languages.json") << "{ not json";
    {
        LogCapture log;
        Localization loc;
        // With an unreadable index the service still offers one language, so there is a current
        // one to ask for.
        ASSERT_EQ(loc.SupportedLanguages().size(), 1u);
        EXPECT_EQ(loc.CurrentLanguage(), "zh-CHS");
        EXPECT_EQ(loc.Get("Loading.Loading"), "Loading.Loading");
        EXPECT_GE(log.Count(LogSeverity::Error), 2u) << "the index and the missing table";
    }
    std::ofstream(dir / "Localization/Languages.json")
        << R"({"default": "en", "languages": [{"languageCode": "zh-CHS"}, {"languageCode": "../x"},
              {"languageCode": "en"}, {"languageCode": "en"}, {"englishName": "none"}]})";
    std::ofstream(dir / "Localization/en.json") << R"({"A": "a"})";
    LogCapture log;
    Localization loc;
    // Of the five entries, the path-like code, the second en and the one without a code are
    // dropped, leaving zh-CHS and en.
    ASSERT_EQ(loc.SupportedLanguages().size(), 2u) << "bad, repeated and missing codes are skipped";
    EXPECT_EQ(loc.CurrentLanguage(), "en") << "the index's default";
    EXPECT_EQ(loc.Get("A"), "a");
    engine::Application::ResetPathsForTests();
}

TEST(LocalizationTest, UpperCaseIsUnicodeAwareAndIgnoresTheGlobalLocale) {
    ASSERT_TRUE(platform::TextCase::HasUnicodeLocale());
    // Copied into a string because later setlocale calls may overwrite the returned buffer. The
    // locale belongs to the whole process and is restored after the loop.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    struct Case {
        const char* in;
        const char* out;
    };
    // Markup is raised like other text, and characters without case pass through. In the last row
    // the byte FF is not valid UTF-8 and becomes the replacement character, EF BF BD.
    const Case cases[] = {
        {"Not enough money", "NOT ENOUGH MONEY"},
        {"café ÿ ß", "CAFÉ Ÿ ß"},  // one-to-one mappings only: ß stays
        {"αβγ жук", "ΑΒΓ ЖУК"},
        {"余额不足！", "余额不足！"},
        {"<color=#ff00aa>x</color>", "<COLOR=#FF00AA>X</COLOR>"},
        {"a\xFF", "A\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) EXPECT_EQ(Localization::ToUpper(c.in), c.out) << c.in;
    std::setlocale(LC_ALL, before.c_str());
    Localization loc;
    loc.SetLanguage("en");
    EXPECT_EQ(loc.GetUpper("Popup.Generic.YouHaveFailed"), "YOU HAVE FAILED");
}

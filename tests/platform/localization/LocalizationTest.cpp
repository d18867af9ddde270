#include "platform/localization/Localization.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "platform/localization/TextCase.h"
#include "tests/engine/io/TempDir.h"

using engine::LogCapture;
using engine::LogSeverity;
using platform::Localization;

namespace {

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
    ASSERT_EQ(loc.SupportedLanguages().size(), 2u);
    EXPECT_EQ(loc.SupportedLanguages()[0], (platform::Culture{"zh-CHS", "Chinese (Simplified)", "简体中文"}));
    EXPECT_EQ(loc.SupportedLanguages()[1].languageCode, "en");
    EXPECT_EQ(Keys("zh-CHS"), Keys("en")) << "both tables have the same keys";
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
    EXPECT_EQ(loc.Get("Menu.Nowhere"), "Menu.Nowhere");
    EXPECT_EQ(loc.Get("Menu.Nowhere"), "Menu.Nowhere");
    EXPECT_EQ(log.Count(LogSeverity::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "Menu.Nowhere"));
    loc.SetLanguage("en");
    loc.Get("Menu.Nowhere");
    EXPECT_EQ(log.Count(LogSeverity::Warning), 2u) << "again once in the new language";
}

TEST(LocalizationTest, FormatFillsNumberedPlaceholders) {
    testutil::TempDir dir;
    engine::Application::SetDataPath(dir.Path());
    std::filesystem::create_directories(dir / "Localization");
    std::ofstream(dir / "Localization/Languages.json") << R"({"languages": [{"languageCode": "zh-CHS"}]})";
    std::ofstream(dir / "Localization/zh-CHS.json")
        << R"({"Daily": "{0} / {1}", "Odd": "{x} {5} {} {1", "Again": "{0}{0}", "Broken": 7})";
    LogCapture log;
    Localization loc;
    EXPECT_EQ(log.Count(LogSeverity::Error), 1u) << "the number is not a text";
    EXPECT_EQ(loc.Format("Daily", {"3", "10"}), "3 / 10");
    EXPECT_EQ(loc.Format("Odd", {"a", "b"}), "{x} {5} {} {1") << "other braces stay";
    EXPECT_EQ(loc.Format("Again", {"ab"}), "abab");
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
    ASSERT_EQ(loc.SupportedLanguages().size(), 2u) << "bad, repeated and missing codes are skipped";
    EXPECT_EQ(loc.CurrentLanguage(), "en") << "the index's default";
    EXPECT_EQ(loc.Get("A"), "a");
    engine::Application::ResetPathsForTests();
}

TEST(LocalizationTest, UpperCaseIsUnicodeAwareAndIgnoresTheGlobalLocale) {
    ASSERT_TRUE(platform::TextCase::HasUnicodeLocale());
    const std::string before = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    struct Case {
        const char* in;
        const char* out;
    };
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

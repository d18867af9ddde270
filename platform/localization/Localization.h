#pragma once
// Texts by key in the current language: a stand-in for a localisation package.
//
// Tables (resources under `folder`, "Localization" by default):
//   "<folder>/Languages.json"  {"default": "zh-CHS", "languages": [{"languageCode": "zh-CHS",
//                              "englishName": "Chinese (Simplified)", "nativeName": "简体中文"}, ...]}
//                              the supported languages in their order;
//   "<folder>/<code>.json"     {"<key>": "<text>", ...}, one flat table per language.
// A missing or broken index gives the single language "zh-CHS"; a missing or broken table, or
// a text that is not a string, logs an error and leaves those keys untranslated.
//
// Get(key) gives the English text (kFallbackLanguage) when the current language has none,
// with one warning per key and language, and the key itself only when English has none
// either; Find(key) is the lookup in the current language without fallback or warning.
// Upper-casing is culture-invariant (TextCase). Main thread only.
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace platform {

struct Culture {
    std::string languageCode;
    std::string englishName;
    std::string nativeName;
    bool operator==(const Culture&) const = default;
};

class Localization {
  public:
    static constexpr const char* kDefaultLanguage = "zh-CHS";
    static constexpr const char* kDefaultFolder = "Localization";
    static constexpr const char* kFallbackLanguage = "en";

    // Reads the tables at once; the current language is the index's default.
    explicit Localization(std::string folder = kDefaultFolder);
    // Reads the tables again (the current language stays when still supported).
    void Reload();

    // The one the game hands around (made on first use from the packaged tables).
    static Localization& Shared();

    const std::vector<Culture>& SupportedLanguages() const { return cultures_; }
    bool IsSupported(std::string_view code) const;
    const Culture& CurrentCulture() const { return cultures_[current_]; }
    const std::string& CurrentLanguage() const { return cultures_[current_].languageCode; }
    // Switches and raises LanguageChanged; an unsupported code logs an error and changes
    // nothing (false). The current language again: true, no event.
    bool SetLanguage(std::string_view code);
    // SetLanguage, and for an unsupported code (a stale or edited save) the default language
    // kDefaultLanguage (else the first supported one), with a logged error: false.
    bool SetLanguageOrDefault(std::string_view code);
    engine::Event<const Localization&>& LanguageChanged() { return languageChanged_; }

    const std::string* Find(std::string_view key) const;
    std::string Get(std::string_view key);
    // Get, then "{0}", "{1}", ... replaced by the arguments (other braces are kept).
    std::string Format(std::string_view key, std::initializer_list<std::string_view> args);
    // Upper case of a text / of a key's text.
    static std::string ToUpper(std::string_view text);
    std::string GetUpper(std::string_view key) { return ToUpper(Get(key)); }

    // For callers that take plain functions (a key lookup, the current language's code).
    // The service must outlive them.
    std::function<std::string(const std::string&)> Lookup();
    std::function<std::string()> LanguageCodeSource();

  private:
    void ReadIndex();
    void ReadTable(size_t language);

    std::string folder_;
    std::vector<Culture> cultures_;
    std::vector<std::map<std::string, std::string, std::less<>>> tables_;
    size_t current_ = 0;
    size_t fallback_ = 0;                        // index of kFallbackLanguage; cultures_.size() when not supported
    std::set<std::string, std::less<>> warned_;  // keys warned about in the current language
    engine::Event<const Localization&> languageChanged_;
};

}  // namespace platform

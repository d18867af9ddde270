/*
 * Loads a language index and one text table per language, then answers key lookups from memory.
 * The cultures and tables are parallel vectors, and the current and fallback languages are indices
 * into both, so they must be rebuilt together, as Reload does. Lookups go from Find through Get to
 * Format, each adding a layer: plain search, then fallback with a warning, then argument
 * substitution.
 */
#include "platform/localization/Localization.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "platform/localization/TextCase.h"

namespace platform {

Localization::Localization(std::string folder) : folder_(std::move(folder)) { Reload(); }

Localization& Localization::Shared() {
    static Localization shared;
    return shared;
}

void Localization::Reload() {
    // The code is copied because ReadIndex clears the vector that CurrentLanguage refers into. On
    // the first load there is no culture yet, so nothing is kept.
    const std::string keep = cultures_.empty() ? std::string() : CurrentLanguage();
    ReadIndex();
    tables_.assign(cultures_.size(), {});
    for (size_t i = 0; i < cultures_.size(); ++i) ReadTable(i);
    warned_.clear();
    // One past the last index marks that the fallback language is not supported; Get tests for it
    // before indexing.
    fallback_ = cultures_.size();
    for (size_t i = 0; i < cultures_.size(); ++i)
        if (cultures_[i].languageCode == kFallbackLanguage) fallback_ = i;
    // ReadIndex has already selected the default, which stands when the kept language is gone from
    // the index. LanguageChanged is not raised in either case.
    if (!keep.empty())
        for (size_t i = 0; i < cultures_.size(); ++i)
            if (cultures_[i].languageCode == keep) current_ = i;
}

void Localization::ReadIndex() {
    cultures_.clear();
    current_ = 0;
    const std::string path = folder_ + "/Languages";
    auto json = engine::Resources::LoadJson(path);
    std::string preferred = kDefaultLanguage;
    if (json && json->is_object() && json->contains("languages") && (*json)["languages"].is_array()) {
        for (const auto& entry : (*json)["languages"]) {
            // A missing or non-string field reads as empty. Only the code is essential; an entry
            // without names is still accepted.
            auto text = [&](const char* name) {
                return entry.is_object() && entry.contains(name) && entry[name].is_string()
                           ? entry[name].get<std::string>()
                           : std::string();
            };
            Culture c{text("languageCode"), text("englishName"), text("nativeName")};
            // The code becomes part of a resource path, so it has to pass the path check.
            // IsSupported sees the entries accepted so far, which means that the first of two
            // equal codes wins.
            if (c.languageCode.empty() || !engine::Resources::IsSafeResourcePath(c.languageCode) ||
                IsSupported(c.languageCode)) {
                engine::Log::Error("Localization: skipped a language entry of " + path + " without a usable code");
                continue;
            }
            cultures_.push_back(std::move(c));
        }
        if (json->contains("default") && (*json)["default"].is_string())
            preferred = (*json)["default"].get<std::string>();
    } else {
        engine::Log::Error("Localization: no usable language index " + path + ".json; only " +
                           std::string(kDefaultLanguage) + " without texts");
    }
    // At least one culture must exist, since CurrentCulture and CurrentLanguage index the vector
    // without a check.
    if (cultures_.empty()) cultures_.push_back({kDefaultLanguage, "Chinese (Simplified)", "简体中文"});
    // When the preferred code is not listed, the index stays 0 and the first language is current.
    for (size_t i = 0; i < cultures_.size(); ++i)
        if (cultures_[i].languageCode == preferred) current_ = i;
}

void Localization::ReadTable(size_t language) {
    const std::string path = folder_ + "/" + cultures_[language].languageCode;
    auto json = engine::Resources::LoadJson(path);
    if (!json || !json->is_object()) {
        engine::Log::Error("Localization: no text table " + path + ".json");
        // The table stays empty but keeps its place, so the indices of the other languages still
        // match.
        return;
    }
    auto& table = tables_[language];
    for (auto it = json->begin(); it != json->end(); ++it) {
        if (it->is_string())
            table[it.key()] = it->get<std::string>();
        else
            engine::Log::Error("Localization: the text of \"" + it.key() + "\" in " + path + ".json is not a string");
    }
}

bool Localization::IsSupported(std::string_view code) const {
    for (const Culture& c : cultures_)
        if (c.languageCode == code) return true;
    return false;
}

bool Localization::SetLanguage(std::string_view code) {
    for (size_t i = 0; i < cultures_.size(); ++i) {
        if (cultures_[i].languageCode != code) continue;
        // The index is updated and the warnings cleared before the event, so handlers that look up
        // texts already get the new language.
        if (i != current_) {
            current_ = i;
            warned_.clear();
            languageChanged_.Invoke(*this);
        }
        return true;
    }
    engine::Log::Error("Localization: unsupported language \"" + std::string(code) + "\"; staying with " +
                       CurrentLanguage());
    return false;
}

bool Localization::SetLanguageOrDefault(std::string_view code) {
    if (IsSupported(code)) return SetLanguage(code);
    // The list is never empty after loading, so front() is valid and the SetLanguage call below
    // finds its code. If that language is already current, no event is raised.
    const std::string fallback = IsSupported(kDefaultLanguage) ? kDefaultLanguage : cultures_.front().languageCode;
    engine::Log::Error("Localization: the language \"" + std::string(code) + "\" is not supported; using " + fallback);
    SetLanguage(fallback);
    return false;
}

// The pointer leads into the table itself and must not be kept across Reload, which replaces the
// tables.
const std::string* Localization::Find(std::string_view key) const {
    const auto& table = tables_[current_];
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

std::string Localization::Get(std::string_view key) {
    if (const std::string* text = Find(key)) return *text;
    const std::string* english = nullptr;
    // The fallback table is skipped when it is unsupported or is the current one, which Find has
    // just searched.
    if (fallback_ < tables_.size() && fallback_ != current_) {
        auto it = tables_[fallback_].find(key);
        if (it != tables_[fallback_].end()) english = &it->second;
    }
    // Remembering the key keeps a text that is requested over and over from flooding the log;
    // switching language or reloading makes it warn again.
    if (warned_.find(key) == warned_.end()) {
        warned_.emplace(key);
        engine::Log::Warning("Localization: no " + CurrentLanguage() + " text for \"" + std::string(key) + "\"" +
                             (english != nullptr ? "; showing the English one" : ""));
    }
    return english != nullptr ? *english : std::string(key);
}

// Makes a single pass over the text, so braces inside an argument are not expanded in turn.
// "{0}/{1}" with "3" and "10" gives "3/10"; with one argument, "{1}" stays as written.
std::string Localization::Format(std::string_view key, std::initializer_list<std::string_view> args) {
    const std::string text = Get(key);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            size_t close = text.find('}', i + 1);
            // Allows one to three characters between the braces: in "{999}" the closing brace is 4
            // past the opening one. This also keeps the index from overflowing.
            if (close != std::string::npos && close > i + 1 && close - i <= 4) {
                size_t n = 0;
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k) {
                    if (text[k] < '0' || text[k] > '9') digits = false;
                    // For a non-digit this value is meaningless, but the cleared flag keeps it
                    // from being used.
                    n = n * 10 + static_cast<size_t>(text[k] - '0');
                }
                if (digits && n < args.size()) {
                    out.append(*(args.begin() + n));
                    // Continuing from the closing brace lets the loop's increment step just past
                    // the placeholder.
                    i = close;
                    continue;
                }
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

std::string Localization::ToUpper(std::string_view text) { return TextCase::Upper(text); }

std::function<std::string(const std::string&)> Localization::Lookup() {
    // Captures this rather than a language, so a stored function follows later language switches.
    return [this](const std::string& key) { return Get(key); };
}

std::function<std::string()> Localization::LanguageCodeSource() {
    return [this] { return CurrentLanguage(); };
}

}  // namespace platform

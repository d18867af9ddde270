#pragma once
// The localisation service as the application core reads it: the text of a key and the code
// of the current language. The localisation manager's scene object implements it; readers
// take the first one in the loaded scenes (Find) and keep nothing, so a destroyed or replaced
// manager is never read.
#include <optional>
#include <string>

namespace tilehop {

class ILocalization {
  public:
    virtual ~ILocalization() = default;

    // The text of key in the current language.
    virtual std::string Localize(const std::string& key) const = 0;
    // The current language's code ("" when none is set).
    virtual std::string CurrentLanguageCode() const = 0;
    // The upper case of text in the current language's culture; nullopt (the default) when
    // this localisation has no rule of its own, and readers upper-case each code point.
    virtual std::optional<std::string> UpperCase(const std::string& /*text*/) const { return std::nullopt; }

    // The first localisation in the loaded scenes of the current world; null when there is
    // no world or none.
    static ILocalization* Find();
};

}  // namespace tilehop

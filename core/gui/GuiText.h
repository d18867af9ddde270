#pragma once
// Localised texts for the framework's popups.
#include <string>

namespace tilehop {

class GuiText {
  public:
    // The text of the key in the current language.
    static std::string Localized(const std::string& key);
    // The upper case of the current language's culture (the localisation service's when it
    // installed one; else towupper on every code point of the UTF-8 text).
    static std::string Upper(const std::string& text);
    static std::string UpperLocalized(const std::string& key) { return Upper(Localized(key)); }
};

}  // namespace tilehop

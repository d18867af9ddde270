#pragma once
// Localisation shortcut: the text of a key from the localisation service of the loaded scenes
// (ILocalization); without one a key is returned as its own text.
#include <string>

namespace tilehop {

class StringExtensions {
  public:
    // The text of key in the current language.
    static std::string Localize(const std::string& key);
};

}  // namespace tilehop

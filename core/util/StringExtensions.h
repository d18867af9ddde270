#pragma once
// Localisation shortcut. The localisation service installs its lookup at start; until then a
// key is returned as its own text.
#include <functional>
#include <string>

class StringExtensions {
  public:
    using Localizer = std::function<std::string(const std::string& key)>;

    // The text of key in the current language.
    static std::string Localize(const std::string& key);
    // Installs the lookup (an empty function removes it).
    static void SetLocalizer(Localizer localizer);
};

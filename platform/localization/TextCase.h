#pragma once
// Culture-invariant upper-casing of UTF-8 text: each code point through towupper_l under the
// "C.UTF-8" locale (Unicode simple case mapping: Latin, Greek, Cyrillic, ...; CJK and other
// caseless scripts unchanged), independent of the process's global locale. Where that locale
// is missing, ASCII letters only. Malformed bytes become U+FFFD.
#include <string>
#include <string_view>

namespace platform {

class TextCase {
  public:
    static std::string Upper(std::string_view utf8);
    // False when the UTF-8 locale was not available (only ASCII is upper-cased then).
    static bool HasUnicodeLocale();
};

}  // namespace platform

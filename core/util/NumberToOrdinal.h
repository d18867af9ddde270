#pragma once
// Ordinal forms of numbers ("1st", "5.", "5-й") by exact, case-sensitive language code.
#include <cstdint>
#include <string>
#include <string_view>

namespace tilehop {

class NumberToOrdinal {
  public:
    // "en": number + "st"/"nd"/"rd"/"th" (11..13 take "th"; negatives plain);
    // "hu", "de": "5."; "ru": "5-й"; "pt": "5ª"; any other code: the plain number.
    static std::string ToOrdinal(int64_t number, std::string_view languageCode = "en");
    static std::string ToOrdinal(int number, std::string_view languageCode = "en") {
        return ToOrdinal(static_cast<int64_t>(number), languageCode);
    }
};

}  // namespace tilehop

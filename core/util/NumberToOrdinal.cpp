/*
 * Picks the ordinal suffix by language code; only the English form depends on the number itself.
 */
#include "core/util/NumberToOrdinal.h"

namespace tilehop {

namespace {

std::string EnglishOrdinal(int64_t number) {
    std::string plain = std::to_string(number);
    // Remainders of negative numbers are zero or negative in C++, so the digit cases below could
    // not match them.
    if (number < 0) return plain;
    // The last two digits go first: 111 leaves 11 and gives "111th", where the last digit alone
    // would give "111st".
    switch (number % 100) {
        case 11:
        case 12:
        case 13: return plain + "th";
        default: break;
    }
    switch (number % 10) {
        case 1: return plain + "st";
        case 2: return plain + "nd";
        case 3: return plain + "rd";
        default: return plain + "th";
    }
}

}  // namespace

std::string NumberToOrdinal::ToOrdinal(int64_t number, std::string_view languageCode) {
    if (languageCode == "en") return EnglishOrdinal(number);
    std::string plain = std::to_string(number);
    if (languageCode == "hu" || languageCode == "de") return plain + ".";
    if (languageCode == "ru") return plain + "-\xD0\xB9";  // й
    if (languageCode == "pt") return plain + "\xC2\xAA";   // ª
    return plain;
}

}  // namespace tilehop

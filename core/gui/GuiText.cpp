/*
 * Gives texts their localised form and their upper case. Upper asks the localisation first and
 * otherwise walks the UTF-8 text itself, with Next decoding a code point and Append encoding the
 * result.
 */
#include "core/gui/GuiText.h"

#include <cctype>
#include <cwctype>
#include <optional>
#include <utility>

#include "core/util/ILocalization.h"
#include "core/util/StringExtensions.h"

namespace tilehop {

namespace {
// Decodes one UTF-8 sequence at i (a broken byte stands for itself).
char32_t Next(const std::string& s, size_t& i) {
    // The lead byte tells how many bytes follow; the shift then keeps only its payload bits. For
    // C3 A9, extra is 1, C3 & 1F gives 3, and 3 << 6 | 29 gives E9.
    const auto b = static_cast<unsigned char>(s[i]);
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return b;
    }
    char32_t c = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        // Only the lead byte is consumed, so decoding resumes at the very next byte.
        if ((cb & 0xC0) != 0x80) {
            ++i;
            return b;
        }
        c = (c << 6) | (cb & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return c;
}

// The inverse of Next: E9 becomes C3 A9 again.
void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
}  // namespace

std::string GuiText::Localized(const std::string& key) { return StringExtensions::Localize(key); }

std::string GuiText::Upper(const std::string& text) {
    if (const ILocalization* localization = ILocalization::Find()) {
        // An empty optional falls through to the conversion below.
        if (std::optional<std::string> upper = localization->UpperCase(text)) return std::move(*upper);
    }
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t c = Next(text, i);
        const auto b = static_cast<unsigned char>(c);
        if (c < 0x80) {
            out += static_cast<char>(std::toupper(b));
        } else {
            // towupper maps one code point to one, so no letter expands into two, and its result
            // depends on the C locale.
            Append(out, static_cast<char32_t>(std::towupper(static_cast<wint_t>(c))));
        }
    }
    return out;
}

}  // namespace tilehop

/*
 * Decodes UTF-8 one code point at a time, maps each to upper case and encodes it again. The
 * mapping is one to one, so a letter such as "ß", whose capital form takes two letters, does not
 * expand.
 */
#include "platform/localization/TextCase.h"

#include <locale.h>
#include <wctype.h>

#include "engine/text/Utf8.h"

namespace platform {

namespace {

// Takes the first locale name that the system accepts. The result, even a null one, is kept for
// the whole process and the handle is not freed.
locale_t UnicodeLocale() {
    static const locale_t locale = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
            if (locale_t l = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr))) return l;
        return static_cast<locale_t>(nullptr);
    }();
    return locale;
}

}  // namespace

bool TextCase::HasUnicodeLocale() { return UnicodeLocale() != nullptr; }

std::string TextCase::Upper(std::string_view utf8) {
    const locale_t locale = UnicodeLocale();
    std::string out;
    out.reserve(utf8.size());
    size_t at = 0;
    char32_t cp;
    while (engine::utf8::Next(utf8, at, cp)) {
        // ASCII is mapped by hand, so it works without any locale.
        if (cp < 0x80) {
            out.push_back(cp >= 'a' && cp <= 'z' ? static_cast<char>(cp - 'a' + 'A') : static_cast<char>(cp));
            continue;
        }
        if (locale) cp = static_cast<char32_t>(towupper_l(static_cast<wint_t>(cp), locale));
        engine::utf8::Append(out, cp);
    }
    return out;
}

}  // namespace platform

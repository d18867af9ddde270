/*
 * Converts between UTF-8 and code points and classifies wide characters. Decode is the strict
 * core: IsValid stops at its first failure, while Next substitutes the replacement character and
 * carries on, so loops over Next always reach the end of the text. Append is the reverse
 * direction.
 */
#include "engine/text/Utf8.h"

namespace engine::utf8 {

namespace {

// Needs at < text.size(), which both callers check. On failure length is left untouched and cp may
// hold a partial value, so neither is to be used.
bool Decode(std::string_view text, size_t at, char32_t& cp, size_t& length) {
    const auto b0 = static_cast<unsigned char>(text[at]);
    if (b0 < 0x80) {
        cp = b0;
        length = 1;
        return true;
    }
    size_t n;
    // The smallest value that needs this many bytes. It rejects overlong forms: C1 81 decodes to
    // 0x41, below 0x80.
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        n = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return false;
    }
    // Checked before the loop, so a sequence cut off by the end of the text is not read past it.
    if (at + n > text.size()) return false;
    for (size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(text[at + k]);
        if ((b & 0xC0) != 0x80) return false;
        // Each continuation byte adds six bits: E4 B8 AD goes from 0x4 to 0x138 to 0x4E2D.
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    length = n;
    return true;
}

}  // namespace

bool Next(std::string_view text, size_t& at, char32_t& cp) {
    if (at >= text.size()) return false;
    size_t length = 1;
    if (!Decode(text, at, cp, length)) {
        cp = kReplacement;
        // Only one byte is skipped, so a valid character right after a broken sequence is kept: E4
        // B8 followed by 'A' gives two replacements and then 'A'.
        length = 1;
    }
    at += length;
    return true;
}

void Append(std::string& out, char32_t cp) {
    // Surrogates and values beyond the Unicode range are replaced first, so what is appended is
    // always well formed. U+00E9, for example, becomes C3 A9.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool IsValid(std::string_view text) {
    size_t at = 0;
    while (at < text.size()) {
        char32_t cp;
        // Left unset because Decode fills it whenever it succeeds, and it is read only then. Empty
        // text is valid.
        size_t length;
        if (!Decode(text, at, cp, length)) return false;
        at += length;
    }
    return true;
}

// Counts code points, not bytes or visible characters; each byte that Next replaces counts as one.
size_t Length(std::string_view text) {
    size_t at = 0, n = 0;
    char32_t cp;
    while (Next(text, at, cp)) ++n;
    return n;
}

// Steers both the fixed advance and the line breaks beside such characters. Whole ranges are
// tested, so unassigned code points within them count as wide. Half-width forms from U+FF61 and
// emoji such as U+1F600 fall outside and count as narrow.
bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0x303E) || (cp >= 0x3041 && cp <= 0x33FF) ||
           (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xA000 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

}  // namespace engine::utf8

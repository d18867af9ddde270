#pragma once
// UTF-8 decoding and encoding, and the character class text layout breaks lines by. Malformed input (stray continuation
// bytes, truncated or overlong sequences, surrogates, values above U+10FFFF) decodes as U+FFFD, one byte at a time, so
// a decoder always moves forward.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at `at` and moves `at` past it; false at the end of the text.
bool Next(std::string_view text, size_t& at, char32_t& cp);
// Appends the UTF-8 form of cp (U+FFFD for a value that is no code point).
void Append(std::string& out, char32_t cp);
// True when the whole text is well-formed UTF-8.
bool IsValid(std::string_view text);
// Number of code points (malformed bytes count one each).
size_t Length(std::string_view text);
// East Asian wide characters (CJK ideographs and punctuation, kana, Hangul, full-width
// forms): a full em wide in fixed metrics, and a line may break before and after each.
bool IsWide(char32_t cp);

}  // namespace engine::utf8

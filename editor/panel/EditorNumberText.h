#pragma once
// Reads a typed whole number the way the editor's panels accept one: surrounding blanks are
// allowed, one leading sign, then decimal digits that fit a 32-bit integer; anything else is
// no number.
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tilehop {

inline std::optional<int32_t> ParseEditorInt(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || at != end) return std::nullopt;
    return value;
}

}  // namespace tilehop

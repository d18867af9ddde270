/*
 * Translates between key numbers and names through one list of pairs, searched from the front in
 * both directions. The list is built on the first lookup and is const from then on, so both
 * lookups read the same data.
 */
#include "engine/input/Key.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

const std::vector<std::pair<Key, std::string>>& Table() {
    static const std::vector<std::pair<Key, std::string>> table = [] {
        std::vector<std::pair<Key, std::string>> t = {
            {Key::Backspace, "Backspace"},
            {Key::Tab, "Tab"},
            {Key::Return, "Return"},
            {Key::Escape, "Escape"},
            {Key::Space, "Space"},
            {Key::Delete, "Delete"},
            {Key::UpArrow, "UpArrow"},
            {Key::DownArrow, "DownArrow"},
            {Key::RightArrow, "RightArrow"},
            {Key::LeftArrow, "LeftArrow"},
            {Key::Insert, "Insert"},
            {Key::Home, "Home"},
            {Key::End, "End"},
            {Key::PageUp, "PageUp"},
            {Key::PageDown, "PageDown"},
            {Key::RightShift, "RightShift"},
            {Key::LeftShift, "LeftShift"},
            {Key::RightControl, "RightControl"},
            {Key::LeftControl, "LeftControl"},
            {Key::RightAlt, "RightAlt"},
            {Key::LeftAlt, "LeftAlt"},
        };
        // These ranges are consecutive in Key, so their entries are computed: 48 + 3 is Alpha3, 97
        // + 25 is Z. The bases must match the enum.
        for (int i = 0; i <= 9; ++i) t.emplace_back(static_cast<Key>(48 + i), "Alpha" + std::to_string(i));
        for (int i = 0; i < 26; ++i)
            t.emplace_back(static_cast<Key>(97 + i), std::string(1, static_cast<char>('A' + i)));
        // The base is one below F1 because i starts at 1: 281 + 12 = 293 is F12.
        for (int i = 1; i <= 12; ++i) t.emplace_back(static_cast<Key>(281 + i), "F" + std::to_string(i));
        for (int i = 0; i <= 6; ++i) t.emplace_back(static_cast<Key>(323 + i), "Mouse" + std::to_string(i));
        return t;
    }();
    return table;
}

}  // namespace

std::string_view KeyName(Key key) {
    for (const auto& [k, n] : Table()) {
        // The view points into the static table, not into a temporary.
        if (k == key) return n;
    }
    return "None";
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (const auto& [k, n] : Table()) {
        // The match is exact and case-sensitive: "Z" is found, "z" is not.
        if (n == name) return k;
    }
    return std::nullopt;
}

}  // namespace engine

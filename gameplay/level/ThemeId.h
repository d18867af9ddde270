#pragma once
// The visual themes a level can be played in. Level files and templates name them by value
// name ("Laboratory", ...).
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/template/EnumNames.h"

enum class ThemeId : int32_t { Laboratory = 0, Jungle = 1, Computer = 2, Office = 3, Kidsroom = 4 };

inline constexpr std::array<std::string_view, 5> kThemeIdNames = {"Laboratory", "Jungle", "Computer", "Office",
                                                                  "Kidsroom"};

// The value's name; empty for a value without one.
inline std::string_view ThemeIdName(ThemeId value) {
    auto i = static_cast<int32_t>(value);
    return i >= 0 && i < static_cast<int32_t>(kThemeIdNames.size()) ? kThemeIdNames[i] : std::string_view{};
}

ENGINE_ENUM_NAMES(ThemeId, {"Laboratory", 0}, {"Jungle", 1}, {"Computer", 2}, {"Office", 3}, {"Kidsroom", 4})

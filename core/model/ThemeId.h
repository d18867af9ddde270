#pragma once
// The visual themes a level can be played in. Level files and templates name them by value
// name ("Laboratory", ...).
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/template/EnumNames.h"

namespace tilehop {

enum class ThemeId : int32_t { Laboratory = 0, Jungle = 1, Computer = 2, Office = 3, Kidsroom = 4 };

inline constexpr std::array<engine::EnumName<ThemeId>, 5> kThemeIdNames{{
    {ThemeId::Laboratory, "Laboratory"},
    {ThemeId::Jungle, "Jungle"},
    {ThemeId::Computer, "Computer"},
    {ThemeId::Office, "Office"},
    {ThemeId::Kidsroom, "Kidsroom"},
}};

ENGINE_ENUM_TABLE(ThemeId, kThemeIdNames)

// The value's name; empty for a value without one.
inline std::string_view ThemeIdName(ThemeId value) { return ToName(value); }

}  // namespace tilehop

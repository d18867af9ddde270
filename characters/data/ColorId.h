#pragma once
// ColorId: colour identifiers.
// Stored in save files by name, so names and numbers never change.
#include <array>
#include <cstdint>

#include "core/save/EnumNameTable.h"

enum class ColorId : int32_t {
    TileBase = 0,
    TileGreen = 1,
};

inline constexpr std::array<EnumName<ColorId>, 2> kColorIdNames{{
    {ColorId::TileBase, "TileBase"},
    {ColorId::TileGreen, "TileGreen"},
}};

TILEHOP_ENUM_NAME_FUNCTIONS(ColorId, kColorIdNames)

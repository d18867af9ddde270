#pragma once
// ColorId: colour identifiers.
// Stored in save files by name, so names and numbers never change.
#include <array>
#include <cstdint>

#include "engine/template/EnumNames.h"

namespace tilehop {

enum class ColorId : int32_t {
    TileBase = 0,
    TileGreen = 1,
};

inline constexpr std::array<engine::EnumName<ColorId>, 2> kColorIdNames{{
    {ColorId::TileBase, "TileBase"},
    {ColorId::TileGreen, "TileGreen"},
}};

ENGINE_ENUM_TABLE(ColorId, kColorIdNames)

}  // namespace tilehop

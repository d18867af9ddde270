#pragma once
// AccesoryType: the kinds of accessory.
// Stored in save files by name, so names and numbers never change.
#include <array>
#include <cstdint>

#include "core/save/EnumNameTable.h"

enum class AccesoryType : int32_t {
    Hat = 0,
    Face = 1,
    Hand = 2,
};

inline constexpr std::array<EnumName<AccesoryType>, 3> kAccesoryTypeNames{{
    {AccesoryType::Hat, "Hat"},
    {AccesoryType::Face, "Face"},
    {AccesoryType::Hand, "Hand"},
}};

TILEHOP_ENUM_NAME_FUNCTIONS(AccesoryType, kAccesoryTypeNames)

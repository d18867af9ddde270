#pragma once
// AccesoryType: the kinds of accessory.
// Stored in save files by name, so names and numbers never change.
#include <array>
#include <cstdint>

#include "engine/template/EnumNames.h"

namespace tilehop {

enum class AccesoryType : int32_t {
    Hat = 0,
    Face = 1,
    Hand = 2,
};

inline constexpr std::array<engine::EnumName<AccesoryType>, 3> kAccesoryTypeNames{{
    {AccesoryType::Hat, "Hat"},
    {AccesoryType::Face, "Face"},
    {AccesoryType::Hand, "Hand"},
}};

ENGINE_ENUM_TABLE(AccesoryType, kAccesoryTypeNames)

}  // namespace tilehop

#pragma once
// Rarity: how rare a character or an accessory is.
// Stored in save files by name, so names and numbers never change.
#include <array>
#include <cstdint>

#include "engine/template/EnumNames.h"

namespace tilehop {

enum class Rarity : int32_t {
    Common = 0,
    Rare = 1,
    Legendary = 2,
};

inline constexpr std::array<engine::EnumName<Rarity>, 3> kRarityNames{{
    {Rarity::Common, "Common"},
    {Rarity::Rare, "Rare"},
    {Rarity::Legendary, "Legendary"},
}};

ENGINE_ENUM_TABLE(Rarity, kRarityNames)

}  // namespace tilehop

#pragma once
// UnlockType: the ways a character, an accessory or a colour is unlocked.
// Stored in save files by name, so names and numbers never change.
#include <array>
#include <cstdint>

#include "engine/template/EnumNames.h"

namespace tilehop {

enum class UnlockType : int32_t {
    UnlockedByDefault = 0,
    Coin = 2,
    Diamond = 3,
    VideoAd = 5,
};

inline constexpr std::array<engine::EnumName<UnlockType>, 4> kUnlockTypeNames{{
    {UnlockType::UnlockedByDefault, "UnlockedByDefault"},
    {UnlockType::Coin, "Coin"},
    {UnlockType::Diamond, "Diamond"},
    {UnlockType::VideoAd, "VideoAd"},
}};

ENGINE_ENUM_TABLE(UnlockType, kUnlockTypeNames)

}  // namespace tilehop

/*
 * Gives hats their fixed numbers and the matching texts, with the enum as the source of the values
 * and the table as the list of names.
 */
#pragma once
// HatId: hat accessories; None means no hat.
// Stored in save files by name, so names and numbers never change.
#include <array>
#include <cstdint>

#include "engine/template/EnumNames.h"

namespace tilehop {

enum class HatId : int32_t {
    None = 0,
    // Hats start at 3; 1 and 2 are not used, so a number read from outside needs a check against
    // the table and not just against the range 0 to 29.
    BaseballHat1 = 3,
    BaseballHat2 = 4,
    BaseballHat3 = 5,
    Bunny = 6,
    Chef = 7,
    CowboyHat = 8,
    Cylinder = 9,
    GangsterHat = 10,
    HeadPhone = 11,
    Helmet = 12,
    HelmetBaseball = 13,
    HelmetFootball = 14,
    HelmetSafety = 15,
    Kitty = 16,
    NewYear = 17,
    // Warrior is 18 in HandId as well; the scoped enums keep the two apart, but once cast to an
    // integer they can't be told from each other.
    Warrior = 18,
    Wizard = 19,
    Crown = 20,
    Sombrero = 21,
    University = 22,
    Pirate = 23,
    Chinese = 24,
    Indian = 25,
    JesterHat = 26,
    ClownHat = 27,
    Y_Pirate = 28,
    Y_Bamboo = 29,
};

// The 28 rows are None plus the 27 hats from 3 to 29; a hat added to the enum alone would have no
// name here.
inline constexpr std::array<engine::EnumName<HatId>, 28> kHatIdNames{{
    {HatId::None, "None"},
    {HatId::BaseballHat1, "BaseballHat1"},
    {HatId::BaseballHat2, "BaseballHat2"},
    {HatId::BaseballHat3, "BaseballHat3"},
    {HatId::Bunny, "Bunny"},
    {HatId::Chef, "Chef"},
    {HatId::CowboyHat, "CowboyHat"},
    {HatId::Cylinder, "Cylinder"},
    {HatId::GangsterHat, "GangsterHat"},
    {HatId::HeadPhone, "HeadPhone"},
    {HatId::Helmet, "Helmet"},
    {HatId::HelmetBaseball, "HelmetBaseball"},
    {HatId::HelmetFootball, "HelmetFootball"},
    {HatId::HelmetSafety, "HelmetSafety"},
    {HatId::Kitty, "Kitty"},
    {HatId::NewYear, "NewYear"},
    {HatId::Warrior, "Warrior"},
    {HatId::Wizard, "Wizard"},
    {HatId::Crown, "Crown"},
    {HatId::Sombrero, "Sombrero"},
    {HatId::University, "University"},
    {HatId::Pirate, "Pirate"},
    {HatId::Chinese, "Chinese"},
    {HatId::Indian, "Indian"},
    {HatId::JesterHat, "JesterHat"},
    {HatId::ClownHat, "ClownHat"},
    {HatId::Y_Pirate, "Y_Pirate"},
    {HatId::Y_Bamboo, "Y_Bamboo"},
}};

ENGINE_ENUM_TABLE(HatId, kHatIdNames)

}  // namespace tilehop

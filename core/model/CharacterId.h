/*
 * Pairs the number of each character with its text, in an enum and a table that have to be edited
 * together.
 */
#pragma once
// CharacterId: the characters; Blob is the default character of a new save and the fallback of lookups.
// Stored in save files by name, so names and numbers never change.
#include <array>
#include <cstdint>

#include "engine/template/EnumNames.h"

namespace tilehop {

enum class CharacterId : int32_t {
    // The characters start at 10 and run without a gap to 33, so a value is not an index into the
    // name table: Blob is 10 but stands in row 1.
    None = 0,
    Blob = 10,
    Chloe = 11,
    Daddy = 12,
    LittleGirl = 13,
    Panda = 14,
    Peach = 15,
    Tito = 16,
    Cat = 17,
    KITT = 18,
    Star = 19,
    Mia = 20,
    Polip = 21,
    Octopus = 22,
    Minion = 23,
    Bat = 24,
    Devil = 25,
    ETT = 26,
    Owl = 27,
    Saturn = 28,
    Thunderbolt = 29,
    Y_Hei = 30,
    Y_Mouse = 31,
    Y_Pikachu = 32,
    // A new character takes 34 or higher; the compiler accepts two enumerators with the same
    // number, so a clash would go unnoticed here.
    Y_Tubbie = 33,
};

// The size is written by hand, None plus 24 characters, and has to grow with every row added.
inline constexpr std::array<engine::EnumName<CharacterId>, 25> kCharacterIdNames{{
    {CharacterId::None, "None"},
    {CharacterId::Blob, "Blob"},
    {CharacterId::Chloe, "Chloe"},
    {CharacterId::Daddy, "Daddy"},
    {CharacterId::LittleGirl, "LittleGirl"},
    {CharacterId::Panda, "Panda"},
    {CharacterId::Peach, "Peach"},
    {CharacterId::Tito, "Tito"},
    {CharacterId::Cat, "Cat"},
    {CharacterId::KITT, "KITT"},
    {CharacterId::Star, "Star"},
    {CharacterId::Mia, "Mia"},
    {CharacterId::Polip, "Polip"},
    {CharacterId::Octopus, "Octopus"},
    {CharacterId::Minion, "Minion"},
    {CharacterId::Bat, "Bat"},
    {CharacterId::Devil, "Devil"},
    {CharacterId::ETT, "ETT"},
    {CharacterId::Owl, "Owl"},
    {CharacterId::Saturn, "Saturn"},
    {CharacterId::Thunderbolt, "Thunderbolt"},
    {CharacterId::Y_Hei, "Y_Hei"},
    {CharacterId::Y_Mouse, "Y_Mouse"},
    {CharacterId::Y_Pikachu, "Y_Pikachu"},
    {CharacterId::Y_Tubbie, "Y_Tubbie"},
}};

ENGINE_ENUM_TABLE(CharacterId, kCharacterIdNames)

}  // namespace tilehop

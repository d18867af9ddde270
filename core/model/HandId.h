/*
 * Gives hand accessories their fixed numbers and the matching texts; an addition needs an
 * enumerator, a table row and a larger table size.
 */
#pragma once
// HandId: hand accessories; None means nothing in the hands.
// Stored in save files by name, so names and numbers never change.
#include <array>
#include <cstdint>

#include "engine/template/EnumNames.h"

namespace tilehop {

enum class HandId : int32_t {
    // The numbers 5, 9 and 12 are not used, so a loop over 0 to 27 would produce values without a
    // name.
    None = 0,
    FingerFur = 1,
    // Chef, Warrior and Y_Bamboo are also names in HatId, with 7, 18 and 29 there, so a stored
    // name identifies an item only together with its type.
    Chef = 2,
    Chem = 3,
    Finger = 4,
    Baseball = 6,
    Blades = 7,
    Boxing = 8,
    Cowboy = 10,
    Crab = 11,
    Glove = 13,
    GloveMetal = 14,
    Laser = 15,
    Plastic = 16,
    Tool = 17,
    Warrior = 18,
    Weight = 19,
    Zombie = 20,
    Terminator = 21,
    Stick = 22,
    HandshakeHands = 23,
    TennisRacket = 24,
    MugAndPrecel = 25,
    Y_Bamboo = 26,
    Y_Pirate_HookAndMug = 27,
};

// Rows follow the enum's order, but the gaps shift them: Baseball is 6 and stands in row 5, so
// look entries up by value, not by position.
inline constexpr std::array<engine::EnumName<HandId>, 25> kHandIdNames{{
    {HandId::None, "None"},
    {HandId::FingerFur, "FingerFur"},
    {HandId::Chef, "Chef"},
    {HandId::Chem, "Chem"},
    {HandId::Finger, "Finger"},
    {HandId::Baseball, "Baseball"},
    {HandId::Blades, "Blades"},
    {HandId::Boxing, "Boxing"},
    {HandId::Cowboy, "Cowboy"},
    {HandId::Crab, "Crab"},
    {HandId::Glove, "Glove"},
    {HandId::GloveMetal, "GloveMetal"},
    {HandId::Laser, "Laser"},
    {HandId::Plastic, "Plastic"},
    {HandId::Tool, "Tool"},
    {HandId::Warrior, "Warrior"},
    {HandId::Weight, "Weight"},
    {HandId::Zombie, "Zombie"},
    {HandId::Terminator, "Terminator"},
    {HandId::Stick, "Stick"},
    {HandId::HandshakeHands, "HandshakeHands"},
    {HandId::TennisRacket, "TennisRacket"},
    {HandId::MugAndPrecel, "MugAndPrecel"},
    {HandId::Y_Bamboo, "Y_Bamboo"},
    {HandId::Y_Pirate_HookAndMug, "Y_Pirate_HookAndMug"},
}};

ENGINE_ENUM_TABLE(HandId, kHandIdNames)

}  // namespace tilehop

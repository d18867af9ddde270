/*
 * Pairs the numeric ids of the game's music tracks with the names they are saved under. The enum
 * fixes the numbers, the table repeats each value beside its spelling, and the macro at the end
 * hands that table to the shared enum-name code. A new track therefore needs an entry in both the
 * enum and the table.
 */
#pragma once
// MusicType: music tracks; the Sample_ values are the short previews of the music selection.
// Stored in save files by name, so names and numbers never change.
#include <array>
#include <cstdint>

#include "engine/template/EnumNames.h"

namespace tilehop {

enum class MusicType : int32_t {
    Menu001 = 1,
    Menu002 = 2,
    Laboratory001 = 20,
    Laboratory002 = 21,
    Forest001 = 120,
    Forest002 = 121,
    Forest003 = 122,
    Computer001 = 220,
    Computer002 = 221,
    Office001 = 320,
    Office002 = 321,
    Playroom001 = 420,
    Playroom002 = 421,
    // Each sample is its full track's number plus 9894: Laboratory001 is 20 and its sample is
    // 9914. The menu tracks and Forest003 have no sample.
    Sample_Laboratory001 = 9914,
    Sample_Laboratory002 = 9915,
    Sample_Forest001 = 10014,
    Sample_Forest002 = 10015,
    Sample_Computer001 = 10114,
    Sample_Computer002 = 10115,
    Sample_Office001 = 10214,
    Sample_Office002 = 10215,
    Sample_Playroom001 = 10314,
    Sample_Playroom002 = 10315,
};

// The size is spelled out: one entry too many fails to compile, but one too few compiles and
// leaves a value-initialised entry at the end.
inline constexpr std::array<engine::EnumName<MusicType>, 23> kMusicTypeNames{{
    {MusicType::Menu001, "Menu001"},
    {MusicType::Menu002, "Menu002"},
    {MusicType::Laboratory001, "Laboratory001"},
    {MusicType::Laboratory002, "Laboratory002"},
    {MusicType::Forest001, "Forest001"},
    {MusicType::Forest002, "Forest002"},
    {MusicType::Forest003, "Forest003"},
    {MusicType::Computer001, "Computer001"},
    {MusicType::Computer002, "Computer002"},
    {MusicType::Office001, "Office001"},
    {MusicType::Office002, "Office002"},
    {MusicType::Playroom001, "Playroom001"},
    {MusicType::Playroom002, "Playroom002"},
    {MusicType::Sample_Laboratory001, "Sample_Laboratory001"},
    {MusicType::Sample_Laboratory002, "Sample_Laboratory002"},
    {MusicType::Sample_Forest001, "Sample_Forest001"},
    {MusicType::Sample_Forest002, "Sample_Forest002"},
    {MusicType::Sample_Computer001, "Sample_Computer001"},
    {MusicType::Sample_Computer002, "Sample_Computer002"},
    {MusicType::Sample_Office001, "Sample_Office001"},
    {MusicType::Sample_Office002, "Sample_Office002"},
    {MusicType::Sample_Playroom001, "Sample_Playroom001"},
    {MusicType::Sample_Playroom002, "Sample_Playroom002"},
}};

ENGINE_ENUM_TABLE(MusicType, kMusicTypeNames)

}  // namespace tilehop

#pragma once
// The kinds of tile a level cell can hold; level files and templates name them.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/template/EnumNames.h"

namespace tilehop {

enum class TileType : int32_t {
    Empty = 0,
    Basic = 1,
    Start = 2,
    End = 3,
    Spike = 4,
    CeilingSpike = 5,
    HorizontalMoving = 6,
    VerticalGrowing = 7,
    Checkpoint = 8,
};

inline constexpr std::array<engine::EnumName<TileType>, 9> kTileTypeNames{{
    {TileType::Empty, "Empty"},
    {TileType::Basic, "Basic"},
    {TileType::Start, "Start"},
    {TileType::End, "End"},
    {TileType::Spike, "Spike"},
    {TileType::CeilingSpike, "CeilingSpike"},
    {TileType::HorizontalMoving, "HorizontalMoving"},
    {TileType::VerticalGrowing, "VerticalGrowing"},
    {TileType::Checkpoint, "Checkpoint"},
}};

ENGINE_ENUM_TABLE(TileType, kTileTypeNames)

// The value's name; empty for a value without one.
inline std::string_view TileTypeName(TileType value) { return ToName(value); }

}  // namespace tilehop

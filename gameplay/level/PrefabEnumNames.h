#pragma once
// Template name tables of the enumerations that the registry and tile templates name by value
// name ("Blob", "Spike", "Coin", ...). Built from the enumerations' own name tables so the
// names in template files are the names used everywhere else.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "characters/data/CharacterId.h"
#include "characters/data/Rarity.h"
#include "characters/data/UnlockType.h"
#include "core/save/EnumNameTable.h"
#include "core/save/enums/MusicType.h"
#include "engine/template/EnumNames.h"
#include "gameplay/level/MovingTileState.h"
#include "gameplay/level/PickupType.h"
#include "gameplay/level/TileType.h"

namespace prefabnames {

// The engine's entries for a name table of EnumName records (names are string literals, so
// their data is NUL-terminated). One table per distinct source table.
template <const auto& Table>
std::span<const engine::EnumEntry> FromTable() {
    static const auto entries = [] {
        std::array<engine::EnumEntry, Table.size()> out{};
        for (std::size_t i = 0; i < Table.size(); ++i) {
            out[i] = {Table[i].name.data(), static_cast<int64_t>(Table[i].value)};
        }
        return out;
    }();
    return entries;
}

// The engine's entries for a dense name list (value = position).
template <const auto& Names>
std::span<const engine::EnumEntry> FromList() {
    static const auto entries = [] {
        std::array<engine::EnumEntry, Names.size()> out{};
        for (std::size_t i = 0; i < Names.size(); ++i) out[i] = {Names[i].data(), static_cast<int64_t>(i)};
        return out;
    }();
    return entries;
}

}  // namespace prefabnames

template <>
struct engine::EnumNames<CharacterId> {
    static std::span<const ::engine::EnumEntry> Entries() { return prefabnames::FromTable<kCharacterIdNames>(); }
};
template <>
struct engine::EnumNames<Rarity> {
    static std::span<const ::engine::EnumEntry> Entries() { return prefabnames::FromTable<kRarityNames>(); }
};
template <>
struct engine::EnumNames<UnlockType> {
    static std::span<const ::engine::EnumEntry> Entries() { return prefabnames::FromTable<kUnlockTypeNames>(); }
};
template <>
struct engine::EnumNames<MusicType> {
    static std::span<const ::engine::EnumEntry> Entries() { return prefabnames::FromTable<kMusicTypeNames>(); }
};
template <>
struct engine::EnumNames<TileType> {
    static std::span<const ::engine::EnumEntry> Entries() { return prefabnames::FromList<kTileTypeNames>(); }
};
template <>
struct engine::EnumNames<PickupType> {
    static std::span<const ::engine::EnumEntry> Entries() { return prefabnames::FromList<kPickupTypeNames>(); }
};
template <>
struct engine::EnumNames<MovingTileState> {
    static std::span<const ::engine::EnumEntry> Entries() { return prefabnames::FromList<kMovingTileStateNames>(); }
};

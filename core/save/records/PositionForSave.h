/*
 * Reduces a tile position to index and height, with equality and a hash so that it can serve as a
 * lookup key.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/model/Position.h"
#include "core/save/GameSaveData.h"
#include "core/save/SaveIdentity.h"

namespace tilehop {

// A tile position without its layer.
struct GameSaveData::PositionForSave {
    static constexpr bool kSaveRecord = true;

    int32_t index = 0;
    int32_t height = 0;

    constexpr PositionForSave() = default;
    constexpr PositionForSave(int32_t index_, int32_t height_) : index(index_), height(height_) {}
    // Keeps the index and the height; the layer is dropped.
    explicit constexpr PositionForSave(const Position& p) : index(p.index), height(p.height) {}
    // Layer 0.
    constexpr Position ToPosition() const { return Position(index, height, 0); }

    // Two tiles that differ only in layer compare equal once converted, so they count as one coin
    // in a level's set.
    constexpr bool operator==(const PositionForSave&) const = default;

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("index", s.index, SaveJson::kIdentity);
        v("height", s.height, SaveJson::kIdentity);
    }
};

}  // namespace tilehop

template <>
struct std::hash<tilehop::GameSaveData::PositionForSave> {
    size_t operator()(const tilehop::GameSaveData::PositionForSave& p) const noexcept {
        // Both halves are made unsigned before they are joined. Otherwise a height of -1, as in
        // the default death position (-1, -1), would sign-extend and overwrite the index bits.
        return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(p.index)) << 32) |
                                     static_cast<uint32_t>(p.height));
    }
};

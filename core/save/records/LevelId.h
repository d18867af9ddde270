/*
 * Supplies the level key with the equality and hash that a hashed container needs, both built from
 * the same two numbers.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/save/GameSaveData.h"
#include "core/save/SaveIdentity.h"

namespace tilehop {

// The key of a level: pack and level number, both counted from 0.
struct GameSaveData::LevelId {
    static constexpr bool kSaveRecord = true;

    int32_t levelPack = 0;
    int32_t levelNumber = 0;

    constexpr LevelId() = default;
    constexpr LevelId(int32_t pack, int32_t number) : levelPack(pack), levelNumber(number) {}

    constexpr bool operator==(const LevelId&) const = default;

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("levelPack", s.levelPack, SaveJson::kIdentity);
        v("levelNumber", s.levelNumber, SaveJson::kIdentity);
    }
};

}  // namespace tilehop

template <>
struct std::hash<tilehop::GameSaveData::LevelId> {
    size_t operator()(const tilehop::GameSaveData::LevelId& id) const noexcept {
        // The pack fills the upper 32 bits and the level the lower, so (1, 2) becomes 4294967298.
        // Going through uint32_t first keeps a negative level from sign-extending over the pack's
        // bits.
        return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(id.levelPack)) << 32) |
                                     static_cast<uint32_t>(id.levelNumber));
    }
};

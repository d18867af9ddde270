/*
 * Answers yes-or-no questions about the cells around a position by looking them up in the level
 * data.
 */
#include "gameplay/level/Obstacle.h"

namespace tilehop {

namespace {
// Adds as unsigned so that 2147483647 + 1 wraps to -2147483648; signed overflow would be undefined
// behaviour.
int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
}  // namespace

bool Obstacle::IsStair(const LevelData& data, const Position& p) {
    return !data.IsEmptyAt(Position(WrapAdd(p.index, 1), WrapAdd(p.height, 1), p.layer));
}

bool Obstacle::IsSpike(const LevelData& data, const Position& p) {
    const TileData* t = data.tiles ? data.tiles->Find(WrapAdd(p.index, 1), p.height, p.layer) : nullptr;
    return t != nullptr && t->type == TileType::Spike;
}

bool Obstacle::IsCeilingSpike(const LevelData& data, const Position& p) {
    return !data.IsEmptyAt(Position(p.index, WrapAdd(p.height, 2), p.layer));
}

}  // namespace tilehop

/*
 * Builds, copies and resets single tiles.
 */
#include "gameplay/level/TileData.h"

namespace tilehop {

TileData::TileData(int32_t index, int32_t height, int32_t layer, TileType type_)
    : type(type_), position(index, height, layer) {}

TileData::TileData(const Position& position_, TileType type_) : type(type_), position(position_) {}

// Members are listed by hand, so a newly added one must be added here too or copies and clones get
// its default.
TileData::TileData(const TileData& other)
    : type(other.type),
      position(other.position),
      pickupData(other.pickupData),
      checkpointData(other.checkpointData),
      movingTileData(other.movingTileData),
      growingTileData(other.growingTileData) {}

void TileData::Revert() {
    // Stores a value instead of clearing the override: after reverting a Basic tile, changing its
    // type to Empty still leaves IsEmpty() false.
    isEmpty = type == TileType::Empty;
    pickupData.isPickedUp = false;
    movingTileData.state = movingTileData.originalState;
}

std::shared_ptr<TileData> TileData::CreateClone() const { return std::make_shared<TileData>(*this); }

}  // namespace tilehop

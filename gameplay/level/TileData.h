#pragma once
// One tile of a level. Tiles are shared objects: the grid, the tile's scene object and any list
// that holds it see the same TileData, so they are handled through std::shared_ptr.
#include <cstdint>
#include <memory>
#include <optional>

#include "core/model/Position.h"
#include "core/util/ICloneableClass.h"
#include "gameplay/level/CheckpointData.h"
#include "gameplay/level/GrowingTileData.h"
#include "gameplay/level/MovingTileData.h"
#include "gameplay/level/PickupData.h"
#include "gameplay/level/TileType.h"

namespace tilehop {

class TileData : public ICloneableClass<TileData> {
  public:
    TileType type = TileType::Empty;
    Position position;
    PickupData pickupData;
    CheckpointData checkpointData;
    MovingTileData movingTileData;
    GrowingTileData growingTileData;

    TileData() = default;
    TileData(int32_t index, int32_t height, int32_t layer, TileType type_);
    TileData(const Position& position_, TileType type_);
    // Copies every saved field; the emptiness override is not copied.
    TileData(const TileData& other);
    TileData& operator=(const TileData& other) = delete;

    static std::shared_ptr<TileData> Make(const Position& position_, TileType type_) {
        return std::make_shared<TileData>(position_, type_);
    }

    // The override when one is set, else whether the type is Empty.
    bool IsEmpty() const { return isEmpty.has_value() ? *isEmpty : type == TileType::Empty; }
    void SetIsEmpty(bool value) { isEmpty = value; }
    void ClearIsEmpty() { isEmpty.reset(); }
    const std::optional<bool>& IsEmptyOverride() const { return isEmpty; }

    // Back to the state the level was loaded in: the override set from the type, pickup not taken,
    // moving tile at home.
    void Revert();

    // Tiles are equal when they stand on the same cell. Hash sets of tiles hold objects by
    // identity (pointer), so two objects of one cell are two entries.
    bool Equals(const TileData& other) const { return position == other.position; }

    // A new tile with the public fields copied; the clone has no emptiness override.
    std::shared_ptr<TileData> CreateClone() const;
    std::shared_ptr<TileData> Clone() const override { return CreateClone(); }

  private:
    std::optional<bool> isEmpty;
};

using TileDataPtr = std::shared_ptr<TileData>;

}  // namespace tilehop

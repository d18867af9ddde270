#pragma once
// Chooses the templates a level view makes its tiles and pickups from.
#include "gameplay/level/PickupType.h"
#include "gameplay/level/TileType.h"

namespace engine {
class GameObject;
}

namespace tilehop {

class ITilePrefabProvider {
  public:
    virtual ~ITilePrefabProvider() = default;
    // A template carrying a Tile, or nullptr when the type has none.
    virtual engine::GameObject* GetTilePrefab(TileType tileType) = 0;
    // A template carrying a Pickup, or nullptr when the type has none.
    virtual engine::GameObject* GetPickupPrefab(PickupType pickupType) = 0;
};

}  // namespace tilehop

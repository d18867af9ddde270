#pragma once
// The templates of the level editor's 2D grid: tiles and pickups by type from the editor
// scene's 2D template database (Prefab2DDatabase::Instance()). Without a database every
// template is none.
#include "gameplay/level/ITilePrefabProvider.h"
#include "gameplay/level/PickupType.h"
#include "gameplay/level/TileType.h"

namespace tilehop {

class Tile2DPrefabProvider : public ITilePrefabProvider {
  public:
    Tile2DPrefabProvider() = default;

    engine::GameObject* GetTilePrefab(TileType tileType) override;
    engine::GameObject* GetPickupPrefab(PickupType pickupType) override;
};

}  // namespace tilehop

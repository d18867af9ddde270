/*
 * Forwards each template lookup to the 2D database and caches nothing itself, so a provider made
 * before the database exists starts giving templates once Instance() returns one.
 */
#include "gameplay/level/Tile2DPrefabProvider.h"

#include "gameplay/level/Prefab2DDatabase.h"

namespace tilehop {

engine::GameObject* Tile2DPrefabProvider::GetTilePrefab(TileType tileType) {
    Prefab2DDatabase* database = Prefab2DDatabase::Instance();
    return database != nullptr ? database->GetTilePrefab(tileType) : nullptr;
}

engine::GameObject* Tile2DPrefabProvider::GetPickupPrefab(PickupType pickupType) {
    Prefab2DDatabase* database = Prefab2DDatabase::Instance();
    return database != nullptr ? database->GetPickupPrefab(pickupType) : nullptr;
}

}  // namespace tilehop

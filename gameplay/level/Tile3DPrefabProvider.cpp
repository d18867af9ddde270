/*
 * Tile lookups go through the registry's tilePrefabsData, which applies level of detail and
 * fallback, while pickup lookups ask the registry itself; a null registry yields nullptr.
 */
#include "gameplay/level/Tile3DPrefabProvider.h"

#include "gameplay/level/PrefabDatabase.h"

namespace tilehop {

engine::GameObject* Tile3DPrefabProvider::GetTilePrefab(TileType tileType) {
    PrefabDatabase* registry = PrefabDatabase::Instance();
    return registry != nullptr ? registry->tilePrefabsData.GetTilePrefab(tileType) : nullptr;
}

engine::GameObject* Tile3DPrefabProvider::GetPickupPrefab(PickupType pickupType) {
    PrefabDatabase* registry = PrefabDatabase::Instance();
    return registry != nullptr ? registry->GetPickupPrefab(pickupType) : nullptr;
}

}  // namespace tilehop

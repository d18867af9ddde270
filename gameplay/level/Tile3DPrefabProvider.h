#pragma once
// The templates of the game and of the editor's 3D preview: tiles by type and level of detail
// and pickups by type, from the template registry. The theme is kept but does not change the
// choice.
#include "core/model/ThemeId.h"
#include "gameplay/level/ITilePrefabProvider.h"

namespace tilehop {

class Tile3DPrefabProvider : public ITilePrefabProvider {
  public:
    explicit Tile3DPrefabProvider(ThemeId themeId_) : themeId(themeId_) {}

    engine::GameObject* GetTilePrefab(TileType tileType) override;
    engine::GameObject* GetPickupPrefab(PickupType pickupType) override;

    ThemeId Theme() const { return themeId; }

  private:
    ThemeId themeId;
};

}  // namespace tilehop

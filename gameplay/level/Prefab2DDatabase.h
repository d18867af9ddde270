#pragma once
// The level editor's 2D tile templates: one scene component of the editor scene. It holds the
// cell size of the 2D grid, the editor's tile palette (entriesForEditor) and the 2D templates
// of tiles and pickups by type, which the 2D grid's template provider (Tile2DPrefabProvider)
// hands to the level view.
//
// Instance: the stored instance while it lives, else the first one active in the loaded
// scenes; it is never created. Creating the component makes it the stored instance and
// builds its lookups.
//
// Lookups: the first entry of a type wins. A tile type without a template gives the first
// tile entry's template; a pickup type without one gives none.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"
#include "gameplay/level/CheckpointData.h"
#include "gameplay/level/GrowingTileData.h"
#include "gameplay/level/MovingTileData.h"
#include "gameplay/level/PickupData.h"
#include "gameplay/level/PickupType.h"
#include "gameplay/level/TileType.h"

namespace engine {
class GameObject;
}

namespace tilehop {

class Prefab2DDatabase : public engine::Component {
    ENGINE_COMPONENT(Prefab2DDatabase)

  public:
    // One button of the editor's tile palette: the tile a click places.
    struct TileDataEntry {
        TileType type = TileType::Empty;
        PickupData pickupData;
        CheckpointData checkpointData;
        MovingTileData movingTileData;
        GrowingTileData growingTileData;
        std::string editorOnlyText;
        void Reflect(engine::FieldVisitor& v);
    };

    // The 2D template of one tile type.
    struct TileEntry {
        std::string name;
        TileType type = TileType::Empty;
        engine::TemplateRef prefab;  // a template carrying a Tile
        void Reflect(engine::FieldVisitor& v);
    };

    // The 2D template of one pickup type.
    struct PickupEntry {
        PickupType type = PickupType::Empty;
        engine::TemplateRef prefab;  // a template carrying a Pickup
        void Reflect(engine::FieldVisitor& v);
    };

    // The cell size of the 2D grid, in interface units.
    float tileWidth = 100.0f;
    float tileHeight = 90.0f;
    float smallHeight = 45.0f;
    std::vector<TileDataEntry> entriesForEditor;
    std::vector<TileEntry> tilePrefabEntries;
    std::vector<PickupEntry> pickupPrefabEntries;

    static Prefab2DDatabase* Instance();

    // Builds the tile and pickup lookups from the entries (first entry per type wins).
    void PopulateDictionaries();
    // The template of the type; the first tile entry's template for a type without one.
    // nullptr (logged) when there are no tile entries.
    engine::GameObject* GetTilePrefab(TileType type) const;
    // The template of the type, or nullptr when the type has none.
    engine::GameObject* GetPickupPrefab(PickupType type) const;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::map<TileType, std::size_t> tilePrefabs;  // type -> entry index
    std::map<PickupType, std::size_t> pickupPrefabs;

    static inline engine::Handle<Prefab2DDatabase> instance;
};

}  // namespace tilehop

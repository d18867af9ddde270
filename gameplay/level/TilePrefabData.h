#pragma once
// The tile templates of the registry by tile type and level of detail. Each entry lists its
// templates from level of detail 0 up; a type takes the template of the current level of
// detail, or the entry's highest one when that level is missing.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"
#include "gameplay/level/TileType.h"

namespace engine {
class GameObject;
}

namespace tilehop {

class TilePrefabData {
  public:
    struct TileEntry {
        TileType type = TileType::Empty;
        std::vector<engine::TemplateRef> lodPrefabs;  // level of detail 0 first
        void Reflect(engine::FieldVisitor& v) {
            v.Field("type", type);
            v.Field("lodPrefabs", lodPrefabs);
        }
    };

    std::vector<TileEntry> tilePrefabEntries;

    // Maps each type to the template of the current level of detail; the first entry of a
    // type wins. An entry without templates is skipped (logged).
    void PopulateDictionaries();
    // Stores the level of detail only (negative values count as 0); PopulateDictionaries
    // applies it.
    void SetLodLevel(int32_t lodLevel) { lod = lodLevel < 0 ? 0 : lodLevel; }
    int32_t Lod() const { return lod; }

    // Empty gives the registry's empty-tile template; a mapped type its template; any other
    // type the first entry's template. nullptr when there is none or it cannot be loaded.
    engine::GameObject* GetTilePrefab(TileType type) const;
    // The template reference GetTilePrefab loads (nullptr when there is none).
    const engine::TemplateRef* GetTilePrefabRef(TileType type) const;

    void Reflect(engine::FieldVisitor& v) { v.Field("tilePrefabEntries", tilePrefabEntries); }

  private:
    // The template of an entry at the current level of detail, or nullptr for an empty list.
    const engine::TemplateRef* ForLod(const TileEntry& entry) const;

    std::map<TileType, std::size_t> tilePrefabs;  // type -> entry index
    int32_t lod = 0;
};

}  // namespace tilehop

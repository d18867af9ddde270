/*
 * Resolves a tile type to a template in two steps: PopulateDictionaries indexes the entries by
 * type, then lookups pick a template of the found entry by level of detail. Populate again after
 * changing tilePrefabEntries, because the map holds positions in that vector.
 */
#include "gameplay/level/TilePrefabData.h"

#include <algorithm>
#include <string>

#include "core/util/Logger.h"
#include "gameplay/level/PrefabDatabase.h"

namespace tilehop {

const engine::TemplateRef* TilePrefabData::ForLod(const TileEntry& entry) const {
    if (entry.lodPrefabs.empty()) return nullptr;
    const std::size_t last = entry.lodPrefabs.size() - 1;
    // With two templates, level 2 gives min(2, 1) = 1, the last one.
    return &entry.lodPrefabs[std::min(static_cast<std::size_t>(lod), last)];
}

void TilePrefabData::PopulateDictionaries() {
    tilePrefabs.clear();
    for (std::size_t i = 0; i < tilePrefabEntries.size(); ++i) {
        const TileEntry& entry = tilePrefabEntries[i];
        if (tilePrefabs.contains(entry.type)) continue;
        if (entry.lodPrefabs.empty()) {
            Logger::LogError("TilePrefabData: the entry of " + std::string(TileTypeName(entry.type)) +
                             " has no templates");
            continue;
        }
        tilePrefabs.emplace(entry.type, i);
    }
}

const engine::TemplateRef* TilePrefabData::GetTilePrefabRef(TileType type) const {
    if (type == TileType::Empty) {
        PrefabDatabase* registry = PrefabDatabase::CurrentInstance();
        return registry != nullptr ? &registry->emptyTile : nullptr;
    }
    // The level is read here, at lookup, not stored in the map.
    if (auto it = tilePrefabs.find(type); it != tilePrefabs.end()) return ForLod(tilePrefabEntries[it->second]);
    if (tilePrefabEntries.empty()) return nullptr;
    // Entry 0 may itself have no templates; ForLod then returns nullptr.
    return ForLod(tilePrefabEntries[0]);
}

engine::GameObject* TilePrefabData::GetTilePrefab(TileType type) const {
    const engine::TemplateRef* ref = GetTilePrefabRef(type);
    return ref != nullptr ? ref->Get() : nullptr;
}

}  // namespace tilehop

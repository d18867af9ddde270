/*
 * Serves the editor's 2D templates by tile and pickup type. Reflect fills the entry lists, Awake
 * registers the component and indexes those lists, and the getters go from type to index to entry.
 * The maps hold positions in the lists, so PopulateDictionaries must run again after entries are
 * added, removed or reordered.
 */
#include "gameplay/level/Prefab2DDatabase.h"

#include "core/util/Logger.h"
#include "engine/scene/World.h"

namespace tilehop {

void Prefab2DDatabase::TileDataEntry::Reflect(engine::FieldVisitor& v) {
    v.Field("type", type);
    // The nested data types have no Reflect of their own here, so their fields are visited inline;
    // EndRecord is called only when BeginRecord returned true.
    if (v.BeginRecord("pickupData")) {
        v.Field("type", pickupData.type);
        v.Field("isPickedUp", pickupData.isPickedUp);
        v.EndRecord();
    }
    if (v.BeginRecord("checkpointData")) {
        v.Field("checkpointValue", checkpointData.checkpointValue);
        v.EndRecord();
    }
    if (v.BeginRecord("movingTileData")) {
        v.Field("originalState", movingTileData.originalState);
        v.Field("state", movingTileData.state);
        v.EndRecord();
    }
    if (v.BeginRecord("growingTileData")) {
        v.Field("growHeight", growingTileData.growHeight);
        v.EndRecord();
    }
    v.Field("editorOnlyText", editorOnlyText);
}

void Prefab2DDatabase::TileEntry::Reflect(engine::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("type", type);
    v.Field("prefab", prefab);
}

void Prefab2DDatabase::PickupEntry::Reflect(engine::FieldVisitor& v) {
    v.Field("type", type);
    v.Field("prefab", prefab);
}

void Prefab2DDatabase::Reflect(engine::FieldVisitor& v) {
    v.Field("tileWidth", tileWidth);
    v.Field("tileHeight", tileHeight);
    v.Field("smallHeight", smallHeight);
    v.Field("entriesForEditor", entriesForEditor);
    v.Field("tilePrefabEntries", tilePrefabEntries);
    v.Field("pickupPrefabEntries", pickupPrefabEntries);
}

Prefab2DDatabase* Prefab2DDatabase::Instance() {
    if (Prefab2DDatabase* stored = instance.Get()) return stored;
    // The world is checked first because a search needs a current one; nothing is stored on this
    // path, so a later call searches again.
    if (!engine::World::HasCurrent()) return nullptr;
    Prefab2DDatabase* found = engine::World::Current().FindObjectOfType<Prefab2DDatabase>();
    instance = found;
    return found;
}

void Prefab2DDatabase::Awake() {
    instance = this;
    PopulateDictionaries();
}

void Prefab2DDatabase::OnDestroy() {
    // Another component may have registered itself since; clearing without this test would drop
    // that newer instance.
    if (instance.Get() == this) instance = nullptr;
}

void Prefab2DDatabase::PopulateDictionaries() {
    tilePrefabs.clear();
    pickupPrefabs.clear();
    // try_emplace keeps an existing key: with Spike at entries 1 and 4, the map holds 1.
    for (std::size_t i = 0; i < tilePrefabEntries.size(); ++i) tilePrefabs.try_emplace(tilePrefabEntries[i].type, i);
    for (std::size_t i = 0; i < pickupPrefabEntries.size(); ++i) {
        pickupPrefabs.try_emplace(pickupPrefabEntries[i].type, i);
    }
}

engine::GameObject* Prefab2DDatabase::GetTilePrefab(TileType type) const {
    // The fallback below is for a type without an entry; a found entry's template is returned as
    // it is, even when that is nullptr.
    if (auto it = tilePrefabs.find(type); it != tilePrefabs.end()) return tilePrefabEntries[it->second].prefab.Get();
    if (tilePrefabEntries.empty()) {
        Logger::LogError("Prefab2DDatabase: there are no tile entries");
        return nullptr;
    }
    return tilePrefabEntries[0].prefab.Get();
}

engine::GameObject* Prefab2DDatabase::GetPickupPrefab(PickupType type) const {
    auto it = pickupPrefabs.find(type);
    return it != pickupPrefabs.end() ? pickupPrefabEntries[it->second].prefab.Get() : nullptr;
}

}  // namespace tilehop

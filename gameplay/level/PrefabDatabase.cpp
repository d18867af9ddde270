/*
 * Holds the game's content registry and answers lookups for balls, pickups, themes, music and
 * level packs. Instance finds the registry in the world or creates it from its template; Awake
 * then indexes the entry lists, and the getters go from key to index to entry. Balls and themes
 * fall back to the first entry, while pickups, packs and stages report that there is none. The
 * index maps are only as current as the last PopulateDictionaries call, so changed lists need
 * another one.
 */
#include "gameplay/level/PrefabDatabase.h"

#include <string>

#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Templates.h"
#include "gameplay/level/Checkpoint.h"
#include "gameplay/level/Pickup.h"
#include "gameplay/level/Tile.h"

namespace tilehop {

namespace {

// The tile-side components are named only by template files; keep them in every program
// that uses the registry.
void EnsureTileComponents() {
    engine::ComponentRegistry::Ensure<PrefabDatabase>();
    engine::ComponentRegistry::Ensure<Tile>();
    engine::ComponentRegistry::Ensure<Pickup>();
    engine::ComponentRegistry::Ensure<Checkpoint>();
}

}  // namespace

PrefabDatabase* PrefabDatabase::Instance() {
    if (PrefabDatabase* cached = instance.Get()) return cached;
    if (!engine::World::HasCurrent()) {
        Logger::LogError("PrefabDatabase: there is no world to hold the registry");
        return nullptr;
    }
    // Done before the template is loaded, since the template refers to these components by name.
    EnsureTileComponents();
    engine::World& world = engine::World::Current();
    // A registry already in the world is preferred, so that a second one isn't created beside it.
    if (PrefabDatabase* found = world.FindObjectOfType<PrefabDatabase>()) {
        instance = found;
        return found;
    }
    engine::GameObject* source = engine::Templates::Load(kResource);
    if (source == nullptr) {
        Logger::LogError(std::string("PrefabDatabase: the resource \"") + kResource + "\" is missing");
        return nullptr;
    }
    engine::GameObject* copy = world.Instantiate(*source);
    PrefabDatabase* registry = copy != nullptr ? copy->GetComponent<PrefabDatabase>() : nullptr;
    if (registry == nullptr) {
        Logger::LogError(std::string("PrefabDatabase: the resource \"") + kResource + "\" holds no registry");
        // The useless copy is removed so that failed attempts don't pile up in the world; instance
        // stays unset and the next call tries again.
        if (copy != nullptr) world.Destroy(copy);
        return nullptr;
    }
    // Keeps the created registry across scene loads. One found in the world above is not marked
    // here.
    world.DontDestroyOnLoad(copy);
    instance = registry;  // Awake has set it already; an inactive template would not have
    return registry;
}

void PrefabDatabase::Awake() {
    instance = this;
    PopulateDictionaries();
    // Handed over last, when the lookups are already built and the registry can answer by key.
    SaveManager::SetContentHost(this);
}

void PrefabDatabase::OnDestroy() {
    // Only the registered instance clears the handle; a surplus registry being destroyed leaves
    // the current one in place.
    if (instance.Get() == this) instance.Reset();
}

void PrefabDatabase::PopulateDictionaries() {
    ballPrefabs.clear();
    pickupPrefabs.clear();
    themes.clear();
    // The first entry of an id wins, because try_emplace ignores a key that is already there.
    // Storing the index rather than a pointer survives a reallocation of the list.
    for (std::size_t i = 0; i < ballPrefabEntries.size(); ++i) ballPrefabs.try_emplace(ballPrefabEntries[i].id, i);
    for (std::size_t i = 0; i < pickupPrefabEntries.size(); ++i) {
        pickupPrefabs.try_emplace(pickupPrefabEntries[i].type, i);
    }
    for (std::size_t i = 0; i < themeEntries.size(); ++i) themes.try_emplace(themeEntries[i].theme, i);
    // Rebuilding also puts the tile data back to level 0, so a level chosen earlier through
    // SetLodLevel has to be set again afterwards.
    tilePrefabsData.SetLodLevel(0);
    tilePrefabsData.PopulateDictionaries();
}

engine::GameObject* PrefabDatabase::GetBallPrefab(CharacterId id) const {
    if (ballPrefabEntries.empty()) {
        Logger::LogError("PrefabDatabase: there are no ball entries");
        return nullptr;
    }
    if (auto it = ballPrefabs.find(id); it != ballPrefabs.end()) {
        const engine::TemplateRef& prefab = ballPrefabEntries[it->second].prefab;
        // An entry whose template is unset or doesn't load is treated like an unknown id and falls
        // through to the first ball.
        if (!prefab.Empty()) {
            if (engine::GameObject* go = prefab.Get()) return go;
        }
    }
    return ballPrefabEntries[0].prefab.Get();
}

std::vector<engine::GameObject*> PrefabDatabase::GetAllBallPrefab() const {
    std::vector<engine::GameObject*> result;
    for (const BallPrefabEntry& entry : ballPrefabEntries) {
        // Keeps the order of the entries and skips those not in use. Templates aren't checked, so
        // the list can hold nullptr for one that doesn't load.
        if (entry.ifUsing) result.push_back(entry.prefab.Get());
    }
    return result;
}

BallPrefabEntry PrefabDatabase::GetBallPrefabEntry(CharacterId id) const {
    // Unlike GetBallPrefab, a found entry is returned even when its template is missing, so the
    // two can describe different balls for the same id.
    if (auto it = ballPrefabs.find(id); it != ballPrefabs.end()) return ballPrefabEntries[it->second];
    if (ballPrefabEntries.empty()) {
        Logger::LogError("PrefabDatabase: there are no ball entries");
        return BallPrefabEntry{};
    }
    return ballPrefabEntries[0];
}

engine::GameObject* PrefabDatabase::GetPickupPrefab(PickupType type) const {
    auto it = pickupPrefabs.find(type);
    return it != pickupPrefabs.end() ? pickupPrefabEntries[it->second].prefab.Get() : nullptr;
}

const ThemeData* PrefabDatabase::GetThemeForId(ThemeId id) const {
    // The pointer leads into themeEntries and is valid only until that list changes.
    if (auto it = themes.find(id); it != themes.end()) return &themeEntries[it->second];
    if (themeEntries.empty()) {
        Logger::LogError("PrefabDatabase: there are no themes");
        return nullptr;
    }
    return &themeEntries[0];
}

const LevelPackData* PrefabDatabase::GetLevelPack(int32_t pack) const {
    // The range test comes before the cast, which would turn -1 into a huge index. An unknown pack
    // isn't logged here; callers choose how to report it.
    if (pack < 0 || pack >= LevelPackCount()) return nullptr;
    return &levelPacks[static_cast<std::size_t>(pack)];
}

int32_t PrefabDatabase::LevelPackSize(int32_t pack) const {
    const LevelPackData* data = GetLevelPack(pack);
    return data != nullptr ? static_cast<int32_t>(data->levelResources.size()) : 0;
}

bool PrefabDatabase::IsLastLevelOfPack(int32_t pack, int32_t level) const {
    const LevelPackData* data = GetLevelPack(pack);
    // With 10 levels only level 9 matches. The level >= 0 test matters for an empty pack: -1 cast
    // to size_t plus 1 wraps to 0 and would equal its size.
    return data != nullptr && level >= 0 && data->levelResources.size() == static_cast<std::size_t>(level) + 1;
}

std::optional<std::string> PrefabDatabase::GetLevelResource(int32_t pack, int32_t level) const {
    const LevelPackData* data = GetLevelPack(pack);
    // Levels count from 0, so a level equal to the pack's size is already out of range.
    if (data == nullptr || level < 0 || static_cast<std::size_t>(level) >= data->levelResources.size()) {
        Logger::LogError("PrefabDatabase: there is no stage (" + std::to_string(pack) + ", " + std::to_string(level) +
                         ")");
        return std::nullopt;
    }
    const std::string& name = data->levelResources[static_cast<std::size_t>(level)];
    // Names come from the registry's data, so each is checked to be a resource path before it is
    // handed out for loading.
    if (!engine::Resources::IsSafeResourcePath(name)) {
        Logger::LogError("PrefabDatabase: the level name \"" + name + "\" of stage (" + std::to_string(pack) + ", " +
                         std::to_string(level) + ") is not a resource name");
        return std::nullopt;
    }
    return name;
}

std::vector<MusicType> PrefabDatabase::GetPackCompletionMusic(int32_t pack) const {
    std::vector<MusicType> result;
    for (const MusicPrefabEntry& entry : musicList) {
        // The unlock kind must be tested too: unlockedByPack defaults to 0, so the pack number
        // alone would count always-available tracks as rewards of pack 0.
        if (entry.unlock == MusicUnlock::LevelPackCompleteion && entry.unlockedByPack == pack) {
            result.push_back(entry.musicType);
        }
    }
    return result;
}

void PrefabDatabase::SetLodLevel(int32_t lodLevel) {
    // The level is set before the lookups are rebuilt, the same order as in PopulateDictionaries;
    // the ball, pickup and theme maps are left alone.
    tilePrefabsData.SetLodLevel(lodLevel);
    tilePrefabsData.PopulateDictionaries();
}

void PrefabDatabase::Reflect(engine::FieldVisitor& v) {
    v.Field("ballPrefabEntries", ballPrefabEntries);
    v.Field("musicList", musicList);
    v.Field("pickupPrefabEntries", pickupPrefabEntries);
    v.Field("themeEntries", themeEntries);
    v.Field("tilePrefabsData", tilePrefabsData);
    v.Field("levelPacks", levelPacks);
    v.Field("emptyTile", emptyTile);
    v.Field("checkpointPrefab", checkpointPrefab);
    v.Field("spikeGlowPrefab", spikeGlowPrefab);
    v.Field("ceilingSpikeGlowPrefab", ceilingSpikeGlowPrefab);
}

}  // namespace tilehop

#pragma once
// The game-wide registry of content set up as template data: the ball template of every
// character, the music list, the pickup templates, the tile templates by type and level of
// detail, the themes, the adventure's level packs and a few single templates (empty tile,
// checkpoint marker, the two spike glows).
//
// Instance: the registry in use; else one active in a loaded scene; else one made from the
// resource "Prefab Database" and kept across scene changes. Null (logged) when that resource
// is missing. Creating the component makes it the registry in use and builds its lookups.
//
// Lookups fall back rather than fail: an unknown character gives the first ball entry, an
// unknown theme the first theme; an unknown pickup type gives none.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/model/CharacterId.h"
#include "core/model/MusicType.h"
#include "core/model/ThemeId.h"
#include "core/save/ISaveContentHost.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"
#include "gameplay/level/LevelPackData.h"
#include "gameplay/level/MusicPrefabEntry.h"
#include "gameplay/level/PickupType.h"
#include "gameplay/level/PrefabDatabaseEntries.h"
#include "gameplay/level/ThemeData.h"
#include "gameplay/level/TilePrefabData.h"

namespace engine {
class GameObject;
}

namespace tilehop {

class PrefabDatabase : public engine::Component, public ISaveContentHost {
    ENGINE_COMPONENT(PrefabDatabase)

  public:
    // The registry's records, also by their names inside the registry.
    using BallPrefabEntry = ::tilehop::BallPrefabEntry;
    using BallUnlokcedBy = ::tilehop::BallUnlokcedBy;
    using MusicPrefabEntry = ::tilehop::MusicPrefabEntry;

    static constexpr const char* kResource = "Prefab Database";

    std::vector<BallPrefabEntry> ballPrefabEntries;  // in menu order
    std::vector<MusicPrefabEntry> musicList;         // in display order
    std::vector<PickupEntry> pickupPrefabEntries;
    std::vector<ThemeData> themeEntries;
    TilePrefabData tilePrefabsData;
    std::vector<LevelPackData> levelPacks;  // pack index = position
    engine::TemplateRef emptyTile;          // template of Empty tiles
    engine::TemplateRef checkpointPrefab;   // marker placed on checkpoint tiles
    engine::TemplateRef spikeGlowPrefab;
    engine::TemplateRef ceilingSpikeGlowPrefab;

    static PrefabDatabase* Instance();
    // The registry in use, without looking for or creating one (null when none).
    static PrefabDatabase* CurrentInstance() { return instance.Get(); }

    // Builds the lookups (first entry per id wins) and sets the tiles' level of detail to 0.
    void PopulateDictionaries();

    // The template of the character; an id without entry, or with an empty template, gives
    // the first entry's template. nullptr (logged) when there are no entries.
    engine::GameObject* GetBallPrefab(CharacterId id) const;
    // The templates of the entries offered in the game (ifUsing), in entry order.
    std::vector<engine::GameObject*> GetAllBallPrefab() const;
    // A copy of the first entry of the id, else of the first entry (a default entry, logged,
    // when there are none).
    BallPrefabEntry GetBallPrefabEntry(CharacterId id) const;
    // The pickup template of the type; nullptr when the type has no entry.
    engine::GameObject* GetPickupPrefab(PickupType type) const;
    // The theme; a theme without entry gives the first entry. nullptr (logged) when there
    // are no themes.
    const ThemeData* GetThemeForId(ThemeId id) const;
    // Whether the pack has exactly level + 1 levels (false for a pack that does not exist).
    bool IsLastLevelOfPack(int32_t pack, int32_t level) const;
    // Sets the tile templates' level of detail and rebuilds their lookup.
    void SetLodLevel(int32_t lodLevel);

    // ---- level packs
    int32_t LevelPackCount() const { return static_cast<int32_t>(levelPacks.size()); }
    // The number of levels of the pack; 0 for a pack that does not exist.
    int32_t LevelPackSize(int32_t pack) const;
    // The pack, or nullptr when it does not exist.
    const LevelPackData* GetLevelPack(int32_t pack) const;
    // The level file name of the stage; none (logged) when the stage does not exist or the
    // name is not a safe resource name.
    std::optional<std::string> GetLevelResource(int32_t pack, int32_t level) const;
    // The tracks unlocked by finishing the pack, in music-list order.
    std::vector<MusicType> GetPackCompletionMusic(int32_t pack) const;

    // ---- ISaveContentHost (registered with the save manager when the registry loads)
    int SaveLevelPackSize(int levelPack) const override { return static_cast<int>(LevelPackSize(levelPack)); }
    std::vector<MusicType> SavePackCompletionMusic(int levelPack) const override {
        return GetPackCompletionMusic(levelPack);
    }

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::map<CharacterId, std::size_t> ballPrefabs;  // id -> entry index
    std::map<PickupType, std::size_t> pickupPrefabs;
    std::map<ThemeId, std::size_t> themes;

    static inline engine::Handle<PrefabDatabase> instance;
};

}  // namespace tilehop

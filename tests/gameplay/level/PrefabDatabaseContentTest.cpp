/*
 * Checks the registry supplied by the fixture against real templates, so it covers the content as
 * well as the lookup code. One test goes through the listed themes at levels of detail 0 and 1 and
 * builds a tile of each listed type; another gathers the remaining template references into one
 * list and instantiates them; the last looks up the levels named by the packs among the resources.
 * The first two judge the shared log only at the end, so a warning from an earlier step still
 * fails them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TileTestFixture.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "gameplay/level/Checkpoint.h"
#include "gameplay/level/Pickup.h"
#include "visuals/effects/SpikeGlow.h"
#include "visuals/environment/Background.h"

namespace tilehop {

namespace {

// The shipped registry: every template it names loads and instantiates without a warning,
// and every tile of every theme and level of detail initialises cleanly.
using PrefabDatabaseContentTest = TileFixture;

// TileType::Empty is left out because the registry serves it from emptyTile, which the second test
// covers. A new type has to be added by hand, as the loops visit only what is listed.
constexpr TileType kTileTypes[] = {TileType::Basic,           TileType::Start,        TileType::End,
                                   TileType::Spike,           TileType::CeilingSpike, TileType::HorizontalMoving,
                                   TileType::VerticalGrowing, TileType::Checkpoint};
constexpr ThemeId kThemes[] = {ThemeId::Laboratory, ThemeId::Jungle, ThemeId::Computer, ThemeId::Office,
                               ThemeId::Kidsroom};

TEST_F(PrefabDatabaseContentTest, EveryThemeTileTypeAndLevelOfDetailInitialises) {
    ASSERT_EQ(registry->themeEntries.size(), 5u);
    for (ThemeId theme : kThemes) {
        const ThemeData* data = registry->GetThemeForId(theme);
        ASSERT_NE(data, nullptr);
        // GetThemeForId falls back to the first entry for a theme it does not hold, so a non-null
        // result proves little. If Office had no entry, the Laboratory one would come back and
        // this comparison would fail.
        EXPECT_EQ(data->theme, theme) << "every theme has its own entry";
        EXPECT_TRUE(data->glow && data->platformGlow && data->belowPlatformMaterial) << ThemeIdName(theme);
        // Has to be set before the tiles are made, because the material checks below expect each
        // tile to carry the glow of this theme.
        level->levelData.themeId = theme;
        for (int lod : {0, 1}) {
            registry->SetLodLevel(lod);
            int index = 0;
            for (TileType type : kTileTypes) {
                SCOPED_TRACE(std::string(ThemeIdName(theme)) + " LOD" + std::to_string(lod) + " " +
                             std::string(TileTypeName(type)));
                const engine::TemplateRef* ref = registry->tilePrefabsData.GetTilePrefabRef(type);
                ASSERT_NE(ref, nullptr);
                // The path is compared because lookups substitute silently: a type without an
                // entry gets the Basic template, and a missing level gets the last one available.
                // For Spike at level 1 the path must contain "Spike LOD1", which neither
                // substitute would.
                EXPECT_NE(ref->Path().find(std::string(TileTypeName(type)) + " LOD" + std::to_string(lod)),
                          std::string::npos)
                    << ref->Path();
                PickupType pickup = type == TileType::Basic ? PickupType::Point : PickupType::Empty;
                Tile* tile = MakeTile(type, Position(index++, 1, 0), pickup);
                ASSERT_NE(tile, nullptr);
                ASSERT_TRUE(tile->glowMeshRenderer);
                ASSERT_TRUE(tile->cylinderToGrow);
                EXPECT_EQ(tile->glowMeshRenderer->SharedMaterial(), data->glow.shared());
                // Tested in both directions: the glow cylinder and the glow below the platform
                // must be there at level 0 and must be absent at level 1.
                EXPECT_EQ(tile->GlowCylinder() != nullptr, lod == 0);
                EXPECT_EQ(static_cast<bool>(tile->belowPlatformGlow), lod == 0);
                if (tile->belowPlatformGlow) {
                    EXPECT_EQ(tile->belowPlatformGlow->GlowRenderer()->SharedMaterial(),
                              data->belowPlatformMaterial.shared());
                }
                const bool separator =
                    type == TileType::Spike || type == TileType::CeilingSpike || type == TileType::HorizontalMoving;
                EXPECT_EQ(tile->beautifySeparator, separator);
            }
        }
    }
    // The loops leave the registry at level 1, and the level is kept in the registry, not in the
    // test.
    registry->SetLodLevel(0);
    for (const engine::LogEntry& e : log.Entries()) {
        EXPECT_TRUE(e.severity == engine::LogSeverity::Info) << e.message;
    }
}

TEST_F(PrefabDatabaseContentTest, SingleTemplatesAndEntriesInstantiateCleanly) {
    struct Named {
        std::string what;
        // Points into the registry itself. The loops below bind entries by reference for this
        // reason; a copied entry would leave the pointer dangling.
        const engine::TemplateRef* ref;
    };
    std::vector<Named> refs = {{"emptyTile", &registry->emptyTile},
                               {"checkpointPrefab", &registry->checkpointPrefab},
                               {"spikeGlowPrefab", &registry->spikeGlowPrefab},
                               {"ceilingSpikeGlowPrefab", &registry->ceilingSpikeGlowPrefab}};
    for (const auto& e : registry->ballPrefabEntries) refs.push_back({"ball", &e.prefab});
    for (const auto& e : registry->pickupPrefabEntries) refs.push_back({"pickup", &e.prefab});
    for (const auto& e : registry->musicList) refs.push_back({"music", &e.prefab});
    for (const auto& t : registry->themeEntries) refs.push_back({"camera", &t.gameCamera});
    for (const auto& t : registry->themeEntries) refs.push_back({"background", &t.background});
    for (const Named& n : refs) {
        SCOPED_TRACE(n.what + " " + n.ref->Path());
        engine::GameObject* templ = n.ref->Get();
        ASSERT_NE(templ, nullptr);
        engine::GameObject* copy = world.Instantiate(*templ);
        ASSERT_NE(copy, nullptr);
        if (n.what == "pickup") {
            EXPECT_NE(copy->GetComponent<Pickup>(), nullptr);
        }
        if (n.what == "camera") {
            EXPECT_NE(copy->GetComponent<engine::Camera>(), nullptr);
        }
        if (n.what == "checkpointPrefab") {
            EXPECT_NE(copy->GetComponent<Checkpoint>(), nullptr);
        }
        // Leaving off the first letter matches both "spikeGlowPrefab" and
        // "ceilingSpikeGlowPrefab", where the S differs in case.
        if (n.what.find("pikeGlow") != std::string::npos) {
            EXPECT_NE(copy->GetComponent<SpikeGlow>(), nullptr);
        }
        if (n.what == "background") {
            EXPECT_NE(copy->GetComponent<Background>(), nullptr);
        }
        if (n.what == "emptyTile") {
            EXPECT_NE(copy->GetComponent<Tile>(), nullptr);
        }
    }
    // Frames are run before the log is read, so that messages the copies log after instantiation
    // count too.
    run.RunFrames(2);
    for (const engine::LogEntry& e : log.Entries()) {
        EXPECT_TRUE(e.severity == engine::LogSeverity::Info) << e.message;
    }

    ASSERT_FALSE(registry->ballPrefabEntries.empty());
    // The first ball entry is also the fallback for unknown ids, so its position in the list
    // matters and not just its presence.
    EXPECT_EQ(registry->ballPrefabEntries[0].id, CharacterId::Blob);
    EXPECT_NE(registry->GetPickupPrefab(PickupType::Coin), nullptr);
    EXPECT_NE(registry->GetPickupPrefab(PickupType::Point), nullptr);
    EXPECT_EQ(registry->themeEntries[0].theme, ThemeId::Laboratory);
    // No theme has the number 99, so this takes the fallback path to the first entry.
    EXPECT_EQ(registry->GetThemeForId(static_cast<ThemeId>(99))->theme, ThemeId::Laboratory);
}

TEST_F(PrefabDatabaseContentTest, LevelPacksNameShippedLevels) {
    ASSERT_EQ(registry->LevelPackCount(), 2);
    EXPECT_EQ(registry->levelPacks[0].levelResources[0], "Tutorial");
    for (int pack = 0; pack < registry->LevelPackCount(); ++pack) {
        EXPECT_EQ(registry->LevelPackSize(pack), 3);
        for (int level = 0; level < registry->LevelPackSize(pack); ++level) {
            std::optional<std::string> name = registry->GetLevelResource(pack, level);
            ASSERT_TRUE(name.has_value());
            EXPECT_TRUE(engine::Resources::Exists("LevelSaveFiles/" + *name)) << *name;
        }
        // Levels count from 0, so in a pack of three the last one is 2.
        EXPECT_TRUE(registry->IsLastLevelOfPack(pack, 2));
    }
}

}  // namespace

}  // namespace tilehop

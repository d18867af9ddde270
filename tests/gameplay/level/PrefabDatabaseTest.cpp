/*
 * Pins down the lookup rules of the registry with small inline registries whose right answers are
 * known. Template puts named objects in the world's template cache, Make turns JSON fields into a
 * live registry whose "T/..." paths resolve to those objects, and the tests compare the returned
 * pointers with them. Templates must therefore exist before a lookup needs them. The later tests
 * cover the registry's role as the save manager's content host and how its single instance is
 * found, created and dropped.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/save/SaveManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/Templates.h"
#include "gameplay/level/PrefabDatabase.h"

namespace tilehop {

namespace {

using Json = nlohmann::ordered_json;

// A registry made from inline data, with in-memory templates named "T/<name>".
struct PrefabDatabaseTest : ::testing::Test {
    engine::World world;
    engine::LogCapture log;

    engine::GameObject* Template(const std::string& name) {
        engine::GameObject* go = world.CreateTemplateObject(name);
        // Filling the cache under the path lets a reference such as "T/Blob" resolve without a
        // resource file.
        world.TemplateCache()["T/" + name] = go;
        return go;
    }

    // Builds a template with a single PrefabDatabase component and returns the component of an
    // instantiated copy. The template is not counted as an object of the scene, so
    // FindObjectsOfType finds one registry after a call. The world owns the result.
    PrefabDatabase* Make(Json fields) {
        Json root = {{"name", "Registry"},
                     {"components", Json::array({{{"type", "PrefabDatabase"}, {"fields", fields}}})}};
        engine::GameObject* templ = engine::Templates::BuildFromJson(root, "test registry");
        engine::GameObject* copy = world.Instantiate(*templ);
        return copy->GetComponent<PrefabDatabase>();
    }
};

TEST_F(PrefabDatabaseTest, BallLookupsFallBackToTheFirstEntry) {
    engine::GameObject* blob = Template("Blob");
    engine::GameObject* chloe = Template("Chloe");
    engine::GameObject* second = Template("ChloeAgain");
    // Blob is first but has ifUsing false, which separates two rules: it still serves as the
    // fallback, yet it must be missing from the list of offered balls. Chloe appears twice to show
    // which entry wins, and Daddy has no template to show that an entry alone is not enough.
    PrefabDatabase* db =
        Make({{"ballPrefabEntries",
               Json::array({
                   {{"id", "Blob"}, {"prefab", "T/Blob"}, {"rarity", "Common"}, {"ifUsing", false}},
                   {{"id", "Chloe"},
                    {"prefab", "T/Chloe"},
                    {"rarity", "Rare"},
                    {"ifUsing", true},
                    {"unlockedBy", Json::array({{{"type", "Coin"}, {"coinValue", 500}}})}},
                   {{"id", "Chloe"}, {"prefab", "T/ChloeAgain"}, {"rarity", "Legendary"}, {"ifUsing", true}},
                   {{"id", "Daddy"}, {"prefab", ""}, {"ifUsing", true}},
               })}});
    ASSERT_NE(db, nullptr);

    struct Case {
        CharacterId id;
        // Lookups hand out the template itself and not a copy, so comparing pointers is enough.
        engine::GameObject* expected;
    } cases[] = {
        {CharacterId::Blob, blob},  {CharacterId::Chloe, chloe},  // the first of two entries wins
        {CharacterId::Daddy, blob},                               // entry with an empty template
        {CharacterId::Panda, blob},                               // no entry
        {CharacterId::None, blob},
    };
    for (const Case& c : cases) EXPECT_EQ(db->GetBallPrefab(c.id), c.expected) << static_cast<int>(c.id);

    BallPrefabEntry entry = db->GetBallPrefabEntry(CharacterId::Chloe);
    EXPECT_EQ(entry.rarity, Rarity::Rare);
    ASSERT_EQ(entry.unlockedBy.size(), 1u);
    EXPECT_EQ(entry.unlockedBy[0].type, UnlockType::Coin);
    EXPECT_EQ(entry.unlockedBy[0].coinValue, 500);
    // Entry lookup falls back like the template lookup does: Panda has no entry, so the first one,
    // Blob, is returned.
    EXPECT_EQ(db->GetBallPrefabEntry(CharacterId::Panda).id, CharacterId::Blob);
    // A copy: changing it leaves the registry's entry alone.
    entry.rarity = Rarity::Common;
    EXPECT_EQ(db->GetBallPrefabEntry(CharacterId::Chloe).rarity, Rarity::Rare);

    // Only entries offered in the game, the first one included in the rule.
    std::vector<engine::GameObject*> all = db->GetAllBallPrefab();
    // Four entries minus Blob leaves three. Unlike the lookup by id, the list keeps both Chloe
    // entries.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], chloe);
    EXPECT_EQ(all[1], second);
    EXPECT_EQ(all[2], nullptr);  // the entry without a template is listed as such
    EXPECT_EQ(log.Count(engine::LogSeverity::Error), 0u);
}

TEST_F(PrefabDatabaseTest, EmptyRegistryGivesNothingAndSaysSo) {
    PrefabDatabase* db = Make(Json::object());
    EXPECT_EQ(db->GetBallPrefab(CharacterId::Blob), nullptr);
    // The entry is returned by value, so with nothing to fall back on the caller gets a default
    // one, recognisable by the id None.
    EXPECT_EQ(db->GetBallPrefabEntry(CharacterId::Blob).id, CharacterId::None);
    EXPECT_EQ(db->GetThemeForId(ThemeId::Jungle), nullptr);
    EXPECT_EQ(db->GetPickupPrefab(PickupType::Coin), nullptr);
    EXPECT_EQ(db->tilePrefabsData.GetTilePrefab(TileType::Basic), nullptr);
    EXPECT_FALSE(db->IsLastLevelOfPack(0, 0));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "no ball entries"));
    // Both messages come from fallbacks that found an empty list. The tests need them because a
    // null result alone would not tell a broken registry from a missing entry.
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "no themes"));
}

TEST_F(PrefabDatabaseTest, ThemesAndPickups) {
    Template("Coin");
    engine::GameObject* point = Template("Point");
    engine::GameObject* camLab = Template("CamLab");
    engine::GameObject* camJungle = Template("CamJungle");
    Template("CamJungle2");
    PrefabDatabase* db = Make({
        {"pickupPrefabEntries",
         Json::array({{{"type", "Point"}, {"prefab", "T/Point"}}, {{"type", "Point"}, {"prefab", "T/Coin"}}})},
        {"themeEntries", Json::array({{{"theme", "Laboratory"}, {"gameCamera", "T/CamLab"}},
                                      {{"theme", "Jungle"}, {"gameCamera", "T/CamJungle"}},
                                      {{"theme", "Jungle"}, {"gameCamera", "T/CamJungle2"}}})},
    });
    EXPECT_EQ(db->GetPickupPrefab(PickupType::Point), point);
    // Pickups have no fallback, unlike balls and themes: a type without an entry gives null, even
    // though the list has other entries.
    EXPECT_EQ(db->GetPickupPrefab(PickupType::Coin), nullptr);
    EXPECT_EQ(db->GetPickupPrefab(PickupType::Empty), nullptr);

    EXPECT_EQ(db->GetThemeForId(ThemeId::Jungle)->gameCamera.Get(), camJungle);
    // Laboratory is found directly as the first entry; the other three have none and reach the
    // same camera through the fallback.
    for (ThemeId unnamed : {ThemeId::Laboratory, ThemeId::Office, ThemeId::Kidsroom, static_cast<ThemeId>(42)}) {
        EXPECT_EQ(db->GetThemeForId(unnamed)->gameCamera.Get(), camLab);
    }
}

TEST_F(PrefabDatabaseTest, LevelPacks) {
    Json ten = Json::array();
    // Gives L0 to L9. The copy below gets L10 added, so the two packs differ in length by one and
    // an answer based on a fixed pack size would fail for one of them.
    for (int i = 0; i < 10; ++i) ten.push_back("L" + std::to_string(i));
    Json eleven = ten;
    eleven.push_back("L10");
    PrefabDatabase* db =
        Make({{"levelPacks", Json::array({{{"theme", "Computer"}, {"levelResources", eleven}},
                                          {{"theme", "Office"}, {"levelResources", ten}},
                                          {{"theme", "Jungle"}, {"levelResources", {"Good", "../Outside", ""}}}})}});
    // Pack 1 holds ten levels, so index 9 is its last. In pack 0, with eleven, 9 is followed by
    // one more and 10 is the last.
    EXPECT_TRUE(db->IsLastLevelOfPack(1, 9));
    EXPECT_FALSE(db->IsLastLevelOfPack(0, 9));
    EXPECT_TRUE(db->IsLastLevelOfPack(0, 10));
    EXPECT_FALSE(db->IsLastLevelOfPack(1, 8));
    // There are packs 0 to 2. Indices beyond either end give false instead of reading outside the
    // list.
    EXPECT_FALSE(db->IsLastLevelOfPack(3, 0));
    EXPECT_FALSE(db->IsLastLevelOfPack(-1, 9));
    EXPECT_EQ(db->levelPacks[1].theme, ThemeId::Office);

    EXPECT_EQ(db->LevelPackSize(0), 11);
    EXPECT_EQ(db->LevelPackSize(5), 0);
    EXPECT_EQ(db->GetLevelResource(2, 0).value_or("-"), "Good");
    // Three different reasons for no name: a path that leads out of the level folder, an empty
    // name, and an index past the end. The first is also logged with the offending text.
    EXPECT_FALSE(db->GetLevelResource(2, 1).has_value());
    EXPECT_FALSE(db->GetLevelResource(2, 2).has_value());
    EXPECT_FALSE(db->GetLevelResource(2, 3).has_value());
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "\"../Outside\""));
}

TEST_F(PrefabDatabaseTest, TileTemplatesByTypeAndLevelOfDetail) {
    engine::GameObject* basic0 = Template("Basic0");
    engine::GameObject* basic1 = Template("Basic1");
    engine::GameObject* spike0 = Template("Spike0");
    engine::GameObject* empty = Template("Empty");
    Template("SpikeLater");
    PrefabDatabase* db = Make({
        {"emptyTile", "T/Empty"},
        {"tilePrefabsData",
         {{"tilePrefabEntries", Json::array({{{"type", "Basic"}, {"lodPrefabs", {"T/Basic0", "T/Basic1"}}},
                                             {{"type", "Spike"}, {"lodPrefabs", {"T/Spike0"}}},
                                             {{"type", "Spike"}, {"lodPrefabs", {"T/SpikeLater"}}},
                                             {{"type", "End"}, {"lodPrefabs", Json::array()}}})}}},
    });
    TilePrefabData& tiles = db->tilePrefabsData;
    EXPECT_EQ(tiles.Lod(), 0);
    struct Case {
        int lod;
        TileType type;
        // A level beyond the last template uses the last one and a negative level uses the first:
        // Basic gives Basic1 at level 2 and Basic0 at -3, while Spike has a single template and
        // keeps it. Types with no entry, or with an empty list like End, take the Basic template
        // of the current level, so Start at level 2 gives Basic1. Empty has its own template, and
        // of two Spike entries the first wins.
        engine::GameObject* expected;
    } cases[] = {
        {0, TileType::Basic, basic0},  {0, TileType::Spike, spike0}, {0, TileType::Checkpoint, basic0},
        {0, TileType::End, basic0},    {0, TileType::Empty, empty},  {1, TileType::Basic, basic1},
        {2, TileType::Basic, basic1},  {2, TileType::Spike, spike0}, {2, TileType::Start, basic1},
        {-3, TileType::Basic, basic0},
    };
    for (const Case& c : cases) {
        // Goes through the registry and not through tiles, because the registry's call also
        // rebuilds the lookup for the new level.
        db->SetLodLevel(c.lod);
        EXPECT_EQ(tiles.GetTilePrefab(c.type), c.expected) << "lod " << c.lod << " " << TileTypeName(c.type);
    }
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "End has no templates"));

    // Only SetLodLevel of the registry rebuilds the lookup.
    db->SetLodLevel(0);
    tiles.SetLodLevel(1);
    EXPECT_EQ(tiles.GetTilePrefab(TileType::Spike), spike0);
    EXPECT_EQ(tiles.GetTilePrefab(TileType::Basic), basic1);  // unmapped lookups read the level directly
}

TEST_F(PrefabDatabaseTest, MusicUnlockAndPackMusicForTheSaveManager) {
    PrefabDatabase* db = Make(
        {{"musicList", Json::array({
                           {{"musicType", "Laboratory001"}, {"unlock", "Default"}},
                           {{"musicType", "Forest001"}, {"unlock", "LevelPackCompleteion"}, {"unlockedByPack", 0}},
                           {{"musicType", "Computer001"}, {"unlock", "LevelPackCompleteion"}, {"unlockedByPack", 1}},
                           {{"musicType", "Forest002"}, {"unlock", "LevelPackCompleteion"}, {"unlockedByPack", 0}},
                       })},
         {"levelPacks", Json::array({{{"levelResources", {"A", "B", "C"}}}})}});
    EXPECT_TRUE(db->musicList[0].IsUnlocked());
    EXPECT_EQ(db->musicList[1].unlock, MusicUnlock::LevelPackCompleteion);

    // The registry is the save manager's content host.
    const ISaveContentHost* host = SaveManager::ContentHost();
    ASSERT_EQ(host, static_cast<const ISaveContentHost*>(db));
    EXPECT_EQ(host->SaveLevelPackSize(0), 3);
    // The music list refers to pack 1, but only pack 0 exists. The size of an unknown pack is 0
    // and not an error.
    EXPECT_EQ(host->SaveLevelPackSize(1), 0);
    // The result keeps the order of the music list and leaves out Computer001, which belongs to
    // pack 1. The extra parentheses are needed because the preprocessor would split the macro
    // argument at the comma inside the braces.
    EXPECT_EQ(host->SavePackCompletionMusic(0), (std::vector<MusicType>{MusicType::Forest001, MusicType::Forest002}));

    // Without a registry there is no content host, never a dangling one.
    world.DestroyImmediate(db->gameObject());
    // CurrentInstance only reports what exists. Instance would not do here, since it makes a
    // registry from the resource when there is none.
    EXPECT_EQ(PrefabDatabase::CurrentInstance(), nullptr);
    EXPECT_EQ(SaveManager::ContentHost(), nullptr);
}

TEST_F(PrefabDatabaseTest, InstanceIsMadeFromTheResourceOnceAndSurvivesSceneLoads) {
    // The scenes are empty, so a registry found after the second load can only be the one made in
    // the first.
    world.Scenes().Register(0, "A", [](engine::World&) {});
    world.Scenes().Register(1, "B", [](engine::World&) {});
    world.LoadScene(0);
    world.ApplyPendingSceneLoad();

    PrefabDatabase* db = PrefabDatabase::Instance();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(PrefabDatabase::Instance(), db);
    EXPECT_GE(db->themeEntries.size(), 1u);

    world.LoadScene(1);
    world.ApplyPendingSceneLoad();
    EXPECT_EQ(PrefabDatabase::Instance(), db);
    // Guards against a second registry being created by the repeated calls or the scene change.
    EXPECT_EQ(world.FindObjectsOfType<PrefabDatabase>().size(), 1u);
}

TEST_F(PrefabDatabaseTest, InstanceTakesARegistryOfTheScene) {
    PrefabDatabase* inScene = Make({{"levelPacks", Json::array({{{"levelResources", {"Only"}}}})}});
    // A registry already in the scene takes precedence over the resource; the count below shows
    // that no other was loaded beside it.
    EXPECT_EQ(PrefabDatabase::Instance(), inScene);
    EXPECT_EQ(world.FindObjectsOfType<PrefabDatabase>().size(), 1u);
}

}  // namespace

}  // namespace tilehop

// The level editor's 2D template database and the 2D grid's template provider.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "LevelViewTestFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/Templates.h"
#include "gameplay/level/Prefab2DDatabase.h"
#include "gameplay/level/Tile2DPrefabProvider.h"

namespace tilehop {

namespace {

using Json = nlohmann::ordered_json;

// A database made from template data, with in-memory templates named "T/<name>".
class Prefab2DDatabaseTest : public LevelViewTestBase {
  protected:
    // Makes a template and files it under the path that database entries use, so no asset file is
    // needed. With withTile it gets a Tile component, which the level view needs on what it
    // places. The pointer is returned so that lookups can be compared by identity.
    engine::GameObject* Template(const std::string& name, bool withTile = false) {
        engine::GameObject* go = nullptr;
        if (withTile) {
            Json root = {{"name", name}, {"components", Json::array({{{"type", "Tile"}, {"fields", Json::object()}}})}};
            go = engine::Templates::BuildFromJson(root, "test 2D tile");
        } else {
            go = world.CreateTemplateObject(name);
        }
        world.TemplateCache()["T/" + name] = go;
        return go;
    }

    // Wraps the fields in component data and instantiates the result, so they are read the way
    // template data is and not assigned by hand. An empty object leaves every field at its
    // default.
    Prefab2DDatabase* Make(Json fields) {
        Json root = {{"name", "2D Database"},
                     {"components", Json::array({{{"type", "Prefab2DDatabase"}, {"fields", fields}}})}};
        engine::GameObject* templ = engine::Templates::BuildFromJson(root, "test 2D database");
        return world.Instantiate(*templ)->GetComponent<Prefab2DDatabase>();
    }
};

TEST_F(Prefab2DDatabaseTest, TemplateDataAndLookupsWithTheirFallbacks) {
    engine::GameObject* basic = Template("Basic");
    engine::GameObject* spike = Template("Spike");
    Template("SpikeAgain");
    engine::GameObject* coin = Template("Coin");
    // Only the tile height is given of the three sizes. The editor entry fills each nested block,
    // and two entries share the type Spike.
    Prefab2DDatabase* db = Make(
        {{"tileHeight", 80.0},
         {"entriesForEditor", Json::array({{{"type", "HorizontalMoving"},
                                            {"pickupData", {{"type", "Coin"}}},
                                            {"checkpointData", {{"checkpointValue", 3}}},
                                            {"movingTileData", {{"originalState", "Right"}, {"state", "Right"}}},
                                            {"growingTileData", {{"growHeight", -2}}},
                                            {"editorOnlyText", "M"}}})},
         {"tilePrefabEntries", Json::array({{{"name", "basic"}, {"type", "Basic"}, {"prefab", "T/Basic"}},
                                            {{"name", "spike"}, {"type", "Spike"}, {"prefab", "T/Spike"}},
                                            {{"name", "spike 2"}, {"type", "Spike"}, {"prefab", "T/SpikeAgain"}}})},
         {"pickupPrefabEntries", Json::array({{{"type", "Coin"}, {"prefab", "T/Coin"}}})}});
    ASSERT_NE(db, nullptr);

    // Sizes not in the data keep their defaults.
    EXPECT_FLOAT_EQ(db->tileWidth, 100.0f);
    EXPECT_FLOAT_EQ(db->tileHeight, 80.0f);
    EXPECT_FLOAT_EQ(db->smallHeight, 45.0f);
    ASSERT_EQ(db->entriesForEditor.size(), 1u);
    const Prefab2DDatabase::TileDataEntry& entry = db->entriesForEditor[0];
    // Enum values are written by name in the data, here and in the nested pickup and moving
    // blocks.
    EXPECT_EQ(entry.type, TileType::HorizontalMoving);
    EXPECT_EQ(entry.pickupData.type, PickupType::Coin);
    EXPECT_EQ(entry.checkpointData.checkpointValue, 3);
    // Original and current state are separate fields, so both have to come through as Right.
    EXPECT_EQ(entry.movingTileData, MovingTileData(MovingTileState::Right, MovingTileState::Right));
    EXPECT_EQ(entry.growingTileData.growHeight, -2);
    EXPECT_EQ(entry.editorOnlyText, "M");

    struct Case {
        TileType type;
        engine::GameObject* expected;
    } cases[] = {
        {TileType::Basic, basic},
        {TileType::Spike, spike},       // the first of two entries wins
        {TileType::Checkpoint, basic},  // no entry: the first entry's template
        {TileType::Empty, basic},
    };
    for (const Case& c : cases) EXPECT_EQ(db->GetTilePrefab(c.type), c.expected) << TileTypeName(c.type);
    EXPECT_EQ(db->GetPickupPrefab(PickupType::Coin), coin);
    // Pickups have no fallback: a type without an entry gives null, while a tile type falls back
    // to the first entry.
    EXPECT_EQ(db->GetPickupPrefab(PickupType::Point), nullptr);

    // The provider answers the same through the scene's database.
    Tile2DPrefabProvider provider;
    // The provider was given no database. It finds the one in the scene, and the tile fallback
    // applies there too, as End shows.
    EXPECT_EQ(provider.GetTilePrefab(TileType::Spike), spike);
    EXPECT_EQ(provider.GetTilePrefab(TileType::End), basic);
    EXPECT_EQ(provider.GetPickupPrefab(PickupType::Coin), coin);
    EXPECT_EQ(provider.GetPickupPrefab(PickupType::Point), nullptr);

    // Entries changed after creation count once the lookups are built again.
    db->tilePrefabEntries.erase(db->tilePrefabEntries.begin() + 1);
    // The lookups are built apart from the list, so an edit needs this call. The first Spike
    // entry, at position 1, was just erased, which leaves the second one to answer.
    db->PopulateDictionaries();
    EXPECT_EQ(db->GetTilePrefab(TileType::Spike), world.TemplateCache()["T/SpikeAgain"].Get());
}

TEST_F(Prefab2DDatabaseTest, InstanceIsFoundInTheSceneAndNeverCreated) {
    // No database anywhere: none, and none is made.
    EXPECT_EQ(Prefab2DDatabase::Instance(), nullptr);
    // Searching the scene as well shows that asking for the instance did not quietly add one.
    EXPECT_EQ(world.FindObjectOfType<Prefab2DDatabase>(true), nullptr);
    Tile2DPrefabProvider provider;
    // Without a database the provider answers null for tiles too, as there is no first entry to
    // fall back on.
    EXPECT_EQ(provider.GetTilePrefab(TileType::Basic), nullptr);
    EXPECT_EQ(provider.GetPickupPrefab(PickupType::Coin), nullptr);

    Prefab2DDatabase* first = Make(Json::object());
    // Creating the object is enough to make it the instance; nothing registers it by hand.
    EXPECT_EQ(Prefab2DDatabase::Instance(), first);
    // Without tile entries there is no template at all (logged).
    EXPECT_EQ(first->GetTilePrefab(TileType::Basic), nullptr);
    EXPECT_TRUE(log.Contains("Prefab2DDatabase: there are no tile entries"));

    // The newest one created takes over; when it goes, the scene's remaining one is found.
    Prefab2DDatabase* second = Make(Json::object());
    EXPECT_EQ(Prefab2DDatabase::Instance(), second);
    // Destroyed at once, with no frame stepped, so the very next query must already pass over it
    // and find the first one again.
    world.DestroyImmediate(second->gameObject());
    EXPECT_EQ(Prefab2DDatabase::Instance(), first);
    world.DestroyImmediate(first->gameObject());
    // With the last one gone the answer is null again, not a pointer to a destroyed object.
    EXPECT_EQ(Prefab2DDatabase::Instance(), nullptr);
}

// Runs the whole chain: cell type, provider, scene database, template, and finally the pooled tile
// in the view.
TEST_F(Prefab2DDatabaseTest, AnEditorLevelViewBuildsItsTilesFromThe2DTemplates) {
    engine::GameObject* basic = Template("Tile2D Basic", true);
    engine::GameObject* spike = Template("Tile2D Spike", true);
    // The result is not kept, because the provider finds the database through the scene.
    Make({{"tilePrefabEntries", Json::array({{{"name", "basic"}, {"type", "Basic"}, {"prefab", "T/Tile2D Basic"}},
                                             {{"name", "spike"}, {"type", "Spike"}, {"prefab", "T/Tile2D Spike"}}})}});

    Level* level = MakeLevel();
    ASSERT_NE(level, nullptr);
    // MakeLevel has already initialised the level for 3D tiles. This second call replaces provider
    // and sizes, and comes before the data and the build that use them.
    level->Initialize(ThemeId::Laboratory, std::make_shared<Tile2DPrefabProvider>(), 100.0f, 90.0f, 45.0f, true);
    level->SetLevelData(
        MakeData({Cell(0, 0, 0, TileType::Basic), Cell(1, 0, 0, TileType::Spike), Cell(2, 0, 0, TileType::End)}));
    RunBuild(level, -1, false);

    ASSERT_EQ(level->TileCount(), 3);
    struct Case {
        int32_t index;
        engine::GameObject* from;
    } cases[] = {{0, basic}, {1, spike}, {2, basic}};  // End has no 2D template of its own
    // An instance is named after its template with "(Clone)" added, which tells which template
    // each tile came from. Index 2 must carry the basic one's name.
    for (const Case& c : cases) {
        Tile* tile = level->GetTile(Position(c.index, 0, 0));
        ASSERT_NE(tile, nullptr) << c.index;
        EXPECT_EQ(tile->gameObject()->Name(), c.from->Name() + "(Clone)") << c.index;
    }
    // The 2D grid's cells are the database's size apart.
    EXPECT_FLOAT_EQ(level->GetWorldCoordsForPosition(Position(1, 1, 0)).position.y, 90.0f);
}

}  // namespace

}  // namespace tilehop

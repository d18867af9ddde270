/*
 * Builds the scene that the tile tests share: a world stepped at 60 frames per second, a level
 * component that answers what tiles ask of it, and a root for dynamic objects. SetUp wires these
 * together. MakeTile then takes a template from the level's provider, places a copy at its cell
 * and initialises it against the level, so level settings must be changed before that call.
 */
#pragma once
// Tiles made from the shipped registry's templates, placed by a minimal level view: cell
// (i, h, l) lies at (i, h, 0) without rotation.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "gameplay/level/ILevelView.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/LevelViewTestRun.h"
#include "gameplay/level/PrefabDatabase.h"
#include "gameplay/level/Tile.h"
#include "gameplay/level/Tile3DPrefabProvider.h"

namespace tilehop {

class TileTestLevel : public engine::Component, public ILevelView {
    ENGINE_COMPONENT(TileTestLevel)

  public:
    LevelData levelData;
    // Fixed to one theme for the templates. The theme in levelData is separate, and tests change
    // it without replacing the provider.
    std::unique_ptr<Tile3DPrefabProvider> provider = std::make_unique<Tile3DPrefabProvider>(ThemeId::Laboratory);
    engine::Transform* dynamicRoot = nullptr;
    LevelViewTestRun* run = nullptr;  // the run the tiles are shown in

    engine::Component* LevelComponent() override { return this; }
    LevelWorldCoords GetWorldCoordsForPosition(const Position& p) override {
        return {engine::Vector3(static_cast<float>(p.index), static_cast<float>(p.height), 0.0f),
                engine::Quaternion::Identity()};
    }
    engine::Transform* GetDynamicTileRoot() override { return dynamicRoot; }
    const LevelData* GetLevelData() const override { return &levelData; }
    ITilePrefabProvider* GetTilePrefabProvider() override { return provider.get(); }
    const ILevelViewHost* GetRunHost() const override { return run; }
};

class TileFixture : public ::testing::Test {
  protected:
    // Declared first so that it is built before the world and destroyed after it, and can capture
    // messages from both ends. The runner holds on to the world and so comes after it.
    engine::LogCapture log;
    engine::World world;
    engine::HeadlessRunner run{world, 1.0 / 60.0};
    TileTestLevel* level = nullptr;
    PrefabDatabase* registry = nullptr;

    void SetUp() override {
        engine::GameObject* root = world.CreateGameObject("Level");
        level = root->AddComponent<TileTestLevel>();
        level->run = root->AddComponent<LevelViewTestRun>();
        engine::GameObject* dynamicRoot = world.CreateGameObject("Dynamic Tiles");
        dynamicRoot->transform()->SetParent(root->transform(), false);
        level->dynamicRoot = dynamicRoot->transform();
        registry = PrefabDatabase::Instance();
        // A fatal failure in SetUp makes the framework skip the test body, so tests can use the
        // registry without checking it.
        ASSERT_NE(registry, nullptr);
    }

    // A tile of the registry's template for the type, placed at its cell and initialised.
    Tile* MakeTile(TileType type, Position p, PickupType pickup = PickupType::Empty, bool inEditor = false) {
        auto data = TileData::Make(p, type);
        data->pickupData = PickupData(pickup);
        return MakeTile(data, inEditor);
    }
    Tile* MakeTile(const TileDataPtr& data, bool inEditor = false) {
        engine::GameObject* templ = level->provider->GetTilePrefab(data->type);
        // A fatal assertion needs a function that returns void, so a missing template is recorded
        // here and null is returned.
        EXPECT_NE(templ, nullptr) << TileTypeName(data->type);
        if (templ == nullptr) return nullptr;
        LevelWorldCoords c = level->GetWorldCoordsForPosition(data->position);
        engine::GameObject* go = world.Instantiate(*templ, c.position, c.rotation);
        Tile* tile = go->GetComponent<Tile>();
        // The data has to be in place before Initialize, which reads the type, the cell and the
        // pickup from it.
        tile->data = data;
        tile->Initialize(level, inEditor);
        return tile;
    }

    // Runs frames until game time has advanced by the seconds.
    void Wait(double seconds) { run.RunSeconds(seconds); }
};

}  // namespace tilehop

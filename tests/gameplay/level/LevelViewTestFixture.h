#pragma once
// A fresh world over the packaged assets (registry, tile and level templates, configuration),
// with an overlay folder for test splines, the game's log captured, and helpers to make level
// data, instantiate the level template and run a build to its end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save/FileManager.h"
#include "core/util/DebugMode.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "engine/io/TempDir.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateRef.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/Tile.h"
#include "gameplay/level/Tile3DPrefabProvider.h"

namespace tilehop {

class LevelViewTestBase : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        engine::Application::ResetPathsForTests();  // the packaged assets
        FileManager::SetResourcesRoot("");
        engine::Resources::SetOverlayRoots({overlay.Path()});
        ASSERT_TRUE(engine::FileSystem::WriteAllText(overlay / "logMode.txt", "4"));  // every severity
        Varel::DebugMode::ResetForTests();
    }
    void TearDown() override {
        engine::Resources::SetOverlayRoots({});
        engine::Application::ResetPathsForTests();
    }

    // A spline template "Splines/<name>" through the given points.
    void WriteSpline(const std::string& name, const std::vector<engine::Vector3>& points,
                     const std::string& interpolation = "Linear") {
        nlohmann::ordered_json cps = nlohmann::ordered_json::array();
        for (const auto& p : points) cps.push_back({{"position", {{"x", p.x}, {"y", p.y}, {"z", p.z}}}});
        nlohmann::ordered_json doc = {
            {"interpolation", interpolation}, {"updateMethod", "AfterFrame"}, {"controlPoints", cps}};
        const std::string path = overlay / ("Splines/" + name + ".json");
        ASSERT_TRUE(engine::FileSystem::CreateDirectories(engine::FileSystem::DirectoryName(path)));
        ASSERT_TRUE(engine::FileSystem::WriteAllText(path, doc.dump()));
    }

    static TileDataPtr Cell(int32_t index, int32_t height, int32_t layer, TileType type) {
        return TileData::Make(Position(index, height, layer), type);
    }
    static std::shared_ptr<LevelData> MakeData(const std::vector<TileDataPtr>& cells) {
        auto data = std::make_shared<LevelData>();
        for (const auto& c : cells) data->CreateTile(c);
        return data;
    }

    // The shipped level template, initialised for the game's 3D tiles.
    Level* MakeLevel(float tileWidth = 1.0f, float tileHeight = 1.0f, float smallHeight = 0.2f,
                     bool isInEditor = false) {
        engine::TemplateRef ref("Prefabs/Level/Level");
        engine::GameObject* templ = ref.Get();
        EXPECT_NE(templ, nullptr);
        if (templ == nullptr) return nullptr;
        engine::GameObject* go = world.Instantiate(*templ, engine::Vector3::Zero(), engine::Quaternion::Identity());
        Level* level = go->GetComponent<Level>();
        level->Initialize(ThemeId::Laboratory, std::make_shared<Tile3DPrefabProvider>(ThemeId::Laboratory), tileWidth,
                          tileHeight, smallHeight, isInEditor);
        return level;
    }

    // Runs the view's build routine to its end (a few frames at most).
    void RunBuild(Level* level, int32_t layer = -1, bool useSplines = true) {
        engine::RoutineHandle h = level->StartCoroutine(level->BuildLevel(layer, useSplines));
        for (int i = 0; i < 20 && world.Routines().IsRunning(h); ++i) world.Step(kFrame);
        ASSERT_FALSE(world.Routines().IsRunning(h)) << "the build did not end";
    }

    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }

    static float AngleTo(const engine::Quaternion& a, const engine::Quaternion& b) {
        return engine::Quaternion::Angle(a, b);
    }

    testutil::TempDir overlay;
    engine::LogCapture log;
    engine::World world;
};

}  // namespace tilehop

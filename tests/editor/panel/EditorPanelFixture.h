#pragma once
// The editor scene with its control panel and property panel. The scene's 2D editor and main GUI
// are the ones the panels talk to; the environment switches are made before the scene starts.
// Key strokes go through a headless runner on the same world.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../LevelEditorTestFixture.h"
#include "core/boot/BootComponents.h"
#include "editor/environment/LevelEditorEnvironmentConfig.h"
#include "editor/grid2d/Level2DEditorController.h"
#include "editor/gui/LevelEditorMainGuiController.h"
#include "editor/panel/LevelEditorGUI.h"
#include "editor/properties/PropertyWindow.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "gameplay/level/Tile.h"

namespace tilehop {

class EditorPanelTest : public LevelEditorTest {
  protected:
    void SetUp() override {
        LevelEditorTest::SetUp();
        // The developer log (level 4) is on, so the editors' messages reach the capture.
        ASSERT_TRUE(engine::FileSystem::WriteAllText(overlay / "logMode.txt", "4"));
        std::vector<std::string> roots = engine::Resources::OverlayRoots();
        roots.push_back(overlay.Path());
        engine::Resources::SetOverlayRoots(std::move(roots));
        Varel::DebugMode::ResetForTests();
        RegisterBootComponents();
        engine::Input::Reset();
        run.emplace(world, kFrame);
        editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        grid = Level2DEditorController::Instance();
        mainGui = LevelEditorMainGuiController::Instance();
        config = LevelEditorEnvironmentConfig::Instance();
        ASSERT_NE(config, nullptr);
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(mainGui, nullptr);
        panel = world.FindObjectOfType<LevelEditorGUI>();
        window = world.FindObjectOfType<PropertyWindow>();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        run.reset();
        engine::Input::Reset();
        engine::Resources::SetOverlayRoots({});
        LevelEditorTest::TearDown();
    }

    // Presses and releases the key over the next two frames.
    void Stroke(engine::Key key) {
        const int64_t frame = engine::Time::FrameCount() + 1;
        run->Script().KeyDownAtFrame(key, frame);
        run->Script().KeyUpAtFrame(key, frame + 1);
        run->RunFrames(2);
    }
    // Places tiles of these kinds in a row from index 1 at height 0 (one undo point).
    void PlaceRow(const std::vector<TileType>& kinds) {
        std::vector<TileDataPtr> cells;
        for (size_t i = 0; i < kinds.size(); ++i) cells.push_back(Cell(static_cast<int32_t>(i) + 1, 0, 0, kinds[i]));
        editor->CreateTiles(cells);
        Settle();
    }
    // Selects these cells (the last one is the anchor) and tells the listeners.
    Tile* Select(const std::vector<Position>& cells) {
        for (size_t i = 0; i < cells.size(); ++i) grid->Select(cells[i], i == 0);
        return editor->GetTileWithPosition(cells.back());
    }
    TileDataPtr Record(int32_t index, int32_t height = 0) const {
        return editor->GetTileDataWithPosition(Position(index, height, 0));
    }

    testutil::TempDir overlay;
    std::optional<engine::HeadlessRunner> run;
    Level2DEditorController* grid = nullptr;
    LevelEditorMainGuiController* mainGui = nullptr;
    LevelEditorEnvironmentConfig* config = nullptr;
    LevelEditorController* editor = nullptr;
    LevelEditorGUI* panel = nullptr;
    PropertyWindow* window = nullptr;
};

}  // namespace tilehop

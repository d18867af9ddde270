// The editor's 2D grid in the game's window on a private Xvfb display, fed by SDL mouse and
// key events: a click selects a cell, a Shift+click draws a rectangle from it, and the create
// key (Space in the default profile) puts tiles on every selected cell, in the 2D grid and in
// the 3D preview. TILEHOP_EDITOR_SHOTS=<folder> keeps a copy of the pictures. Skipped when Xvfb
// is not installed.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <string>
#include <vector>

#include "WindowedEditorFixture.h"
#include "editor/core/LevelEditorController.h"
#include "editor/grid2d/Level2DEditorController.h"
#include "editor/input/LevelEditorInputManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "gameplay/level/Level.h"

namespace tilehop {

namespace {

using windowedgame::Count;
using windowedgame::LoadPng;

constexpr int kW = 960, kH = 540;

class WindowedEditor2DTest : public windowedgame::WindowedEditorFixture {
  protected:
    static void SetUpTestSuite() { StartDisplay(1280, 1024); }

    // The window pixel (y from the top) of the middle of a grid cell.
    std::pair<int, int> PixelOfCell(int index, int height) const {
        const Level2DEditorController* grid = Level2DEditorController::Instance();
        const engine::Vector3 world = grid->LevelRoot()->TransformPoint(
            engine::Vector3(static_cast<float>(index), static_cast<float>(height - 1), 0.0f));
        const engine::Vector3 screen = grid->ViewCamera()->WorldToScreenPoint(world);
        return {static_cast<int>(screen.x), windowHeight - static_cast<int>(screen.y)};
    }
    void ClickCell(int index, int height) {
        const auto [x, y] = PixelOfCell(index, height);
        ClickAt(x, y);
        ASSERT_TRUE(StepFor(0.1));
    }
    void Keys(std::initializer_list<std::pair<SDL_Scancode, bool>> strokes) {
        for (const auto& [code, down] : strokes) {
            Push(Key(down, code));
            ASSERT_TRUE(StepOnce());
        }
        ASSERT_TRUE(StepFor(0.1));
    }
    static std::vector<Position> Selected() {
        std::vector<Position> out;
        for (const TileDataPtr& t : Level2DEditorController::Instance()->SelectedTiles()) out.push_back(t->position);
        return out;
    }
};

TEST_F(WindowedEditor2DTest, ClicksSelectCellsAndTheCreateKeyDrawsTilesInBothViews) {
    ASSERT_NO_FATAL_FAILURE(OpenEditorOn("", kW, kH));
    ASSERT_TRUE(StepFor(0.3));
    LevelEditorController* editor = LevelEditorController::Instance();
    Level2DEditorController* grid = Level2DEditorController::Instance();
    LevelEditorInputManager* input = LevelEditorInputManager::Instance();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(input, nullptr);
    ASSERT_EQ(editor->Level2D()->TileCount(), 0);

    // The main GUI's part: the create action takes the palette's tile (here Basic) and creates
    // it on the selection; the 2D view has the input focus.
    engine::Event<>* create = input->GetEventWithActionType(LevelEditorActionType::CreateTileToSelectedPositions);
    ASSERT_NE(create, nullptr);
    create->Add([grid] {
        grid->SetGhostTileType(TileData(Position(0, 0, 0), TileType::Basic));
        grid->CreateTileToSelectedPositions();
    });
    input->ChangeSelectedInputModule(SelectedModule::Editor2D);
    input->ChangeSelectedInputModule(SelectedModule::Editor2D);

    ClickCell(1, 1);
    EXPECT_EQ(Selected(), std::vector<Position>{Position(1, 1, 0)});
    Keys({{SDL_SCANCODE_SPACE, true}, {SDL_SCANCODE_SPACE, false}});
    EXPECT_EQ(editor->GetTileDataWithPosition(Position(1, 1, 0))->type, TileType::Basic);

    // Shift+click: the rectangle from the anchor (2, 2) to (6, 4), then the tiles.
    ClickCell(2, 2);
    Push(Key(true, SDL_SCANCODE_LSHIFT));
    ASSERT_TRUE(StepOnce());
    ClickCell(6, 4);
    Keys({{SDL_SCANCODE_LSHIFT, false}});
    EXPECT_EQ(Selected().size(), 15u);
    Keys({{SDL_SCANCODE_SPACE, true}, {SDL_SCANCODE_SPACE, false}});
    ASSERT_TRUE(StepFor(0.5));
    for (int i = 2; i <= 6; ++i)
        for (int h = 2; h <= 4; ++h)
            EXPECT_EQ(editor->GetTileDataWithPosition(Position(i, h, 0))->type, TileType::Basic) << i << ", " << h;
    EXPECT_EQ(editor->Level2D()->TileCount(), 16);
    EXPECT_EQ(editor->Level3D()->TileCount(), 16);

    const std::string path = Capture("editor2d.png", "TILEHOP_EDITOR_SHOTS");
    ASSERT_FALSE(path.empty());
    const testpng::Image shot = LoadPng(path);
    ASSERT_EQ(shot.width, kW);
    // The 2D grid (top half of the window): the selection's yellow outlines and the tiles.
    const int outline = Count(shot, 0, kW, kH / 2, kH,
                              [](const uint8_t* p) { return p[0] > 220 && p[1] > 180 && p[1] < 235 && p[2] < 90; });
    const int cells = Count(shot, 0, kW, kH / 2, kH, [](const uint8_t* p) {
        return p[0] > 180 && p[0] < 215 && p[2] > 205 && p[2] < 235 && p[2] > p[0];
    });
    EXPECT_GT(outline, 1500) << "no selection markers";
    EXPECT_GT(cells, 1500) << "no 2D tiles";
    // The 3D preview (bottom half): lit tiles.
    const int lit = Count(shot, 0, kW, 0, kH / 2, [](const uint8_t* p) { return p[0] + p[1] + p[2] > 240; });
    EXPECT_GT(lit, 1000) << "no 3D tiles";
}

}  // namespace

}  // namespace tilehop

#endif

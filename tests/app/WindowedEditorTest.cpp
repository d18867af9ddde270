// The level editor in the game's window on a private Xvfb display (--editor --level NAME): the
// 2D grid of the level's actual layer in the top half and its 3D preview in the bottom half;
// and the same start headless through the game binary. Skipped when Xvfb is not installed.
// TILEHOP_EDITOR_SHOTS=<folder> keeps a copy of the picture.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <cstdlib>
#include <filesystem>
#include <string>

#include "WindowedEditorFixture.h"
#include "editor/core/LevelEditorController.h"
#include "engine/scene/World.h"
#include "engine/sdl/Screenshot.h"

namespace tilehop {

namespace {

using windowedgame::Count;
using windowedgame::LoadPng;

constexpr int kW = 960, kH = 540;

class WindowedEditorTest : public windowedgame::WindowedEditorFixture {
  protected:
    static void SetUpTestSuite() { StartDisplay(1280, 1024); }
};

TEST_F(WindowedEditorTest, EditorShowsTheLevelsGridAndItsPreview) {
    ASSERT_NO_FATAL_FAILURE(OpenEditorOn("Level_0_1", kW, kH));
    StepUntil([] { return false; }, 0.5);
    const LevelEditorController* editor = LevelEditorController::Instance();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->LevelName(), "Level_0_1");
    ASSERT_GT(editor->Level2D()->TileCount(), 0);

    const std::string path = saves.Path() + "/editor.png";
    ASSERT_TRUE(engine::Screenshot::Capture(path));
    if (const char* keep = std::getenv("TILEHOP_EDITOR_SHOTS"))
        std::filesystem::copy_file(path, std::string(keep) + "/editor.png",
                                   std::filesystem::copy_options::overwrite_existing);
    const testpng::Image shot = LoadPng(path);
    ASSERT_EQ(shot.width, kW);
    // The 2D grid: light grey cells of Basic tiles and the grid's lines on its dark ground.
    const int cells = Count(shot, 0, kW, kH / 2, kH, [](const uint8_t* p) {
        return p[0] > 180 && p[0] < 215 && p[2] > 205 && p[2] < 235 && p[2] > p[0];
    });
    const int lines = Count(shot, 0, kW, kH / 2, kH,
                            [](const uint8_t* p) { return p[0] > 60 && p[0] < 90 && p[2] > 85 && p[2] < 110; });
    EXPECT_GT(cells, 2000) << "no 2D cells";
    EXPECT_GT(lines, 500) << "no grid lines";
    // The 3D preview: lit tiles, far from its background colour.
    const int lit = Count(shot, 0, kW, 0, kH / 2, [](const uint8_t* p) { return p[0] + p[1] + p[2] > 240; });
    EXPECT_GT(lit, 1000) << "no 3D tiles";
}

TEST_F(WindowedEditorTest, HeadlessEditorOpensTheLevel) {
    const BinaryRun opened = RunGameBinary("--headless --editor --level Level_0_1");
    EXPECT_EQ(opened.status, 0) << opened.text;
    EXPECT_NE(opened.text.find("editor: level Level_0_1 open: 214 tiles"), std::string::npos) << opened.text;
    const BinaryRun missing = RunGameBinary("--headless --editor --level NoSuchLevel");
    EXPECT_NE(missing.status, 0) << missing.text;
    EXPECT_NE(missing.text.find("editor: level NoSuchLevel open: 0 tiles"), std::string::npos) << missing.text;
}

}  // namespace

}  // namespace tilehop

#endif

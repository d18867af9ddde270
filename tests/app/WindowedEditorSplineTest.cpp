// The editor's spline view in the game's window on a private Xvfb display: a default spline
// made for the actual layer is drawn as a red line by the spline camera, in its own viewport
// only. Skipped when Xvfb is not installed. TILEHOP_EDITOR_SHOTS=<folder> keeps the picture.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <cstdlib>
#include <filesystem>
#include <string>

#include "WindowedGameFixture.h"
#include "editor/core/LevelEditorOpener.h"
#include "editor/curvy/LevelEditorCurvyController.h"
#include "engine/scene/World.h"
#include "engine/sdl/Screenshot.h"

namespace tilehop {

namespace {

using windowedgame::Count;
using windowedgame::LoadPng;

constexpr int kW = 960, kH = 540;

class WindowedEditorSplineTest : public windowedgame::WindowedGameFixture {
  protected:
    static void SetUpTestSuite() { StartDisplay(1280, 1024); }
};

bool Red(const uint8_t* p) { return p[0] > 170 && p[1] < 90 && p[2] < 90; }

TEST_F(WindowedEditorSplineTest, TheSplineCameraDrawsTheDefaultSplineInItsViewportOnly) {
    run.editor = true;
    run.runChosen = true;
    run.levelName = "Level_0_1";
    Open({}, kW, kH);
    ASSERT_TRUE(StepUntil(
        [] {
            const auto* opener = engine::World::Current().FindObjectOfType<LevelEditorOpener>();
            return opener != nullptr && opener->Opened();
        },
        10.0));
    LevelEditorCurvyController* curvy = LevelEditorCurvyController::Instance();
    ASSERT_NE(curvy, nullptr);
    ASSERT_NE(curvy->CreateDefaultCurvyToActualLayer(), nullptr);
    StepUntil([] { return false; }, 0.5);

    const std::string path = saves.Path() + "/editor_spline.png";
    ASSERT_TRUE(engine::Screenshot::Capture(path));
    if (const char* keep = std::getenv("TILEHOP_EDITOR_SHOTS"))
        std::filesystem::copy_file(path, std::string(keep) + "/editor_spline.png",
                                   std::filesystem::copy_options::overwrite_existing);
    const testpng::Image shot = LoadPng(path);
    ASSERT_EQ(shot.width, kW);
    // The spline camera's viewport: the lower right 40 % of the window (rows count from the
    // bottom). The line crosses it from side to side.
    const int x0 = kW * 6 / 10, y1 = kH * 4 / 10;
    const int inView = Count(shot, x0, kW, 0, y1, Red);
    EXPECT_GT(inView, (kW - x0) * 2) << "no spline line in the spline view";
    // The other views draw no line of it.
    EXPECT_LT(Count(shot, 0, x0 - 2, 0, kH, Red) + Count(shot, x0, kW, y1 + 2, kH, Red), 50);
}

}  // namespace

}  // namespace tilehop

#endif

// The editor's spline view in the game's window on a private Xvfb display: a default spline
// made for the actual layer is drawn as a red line by the spline camera, in its own viewport
// only. Skipped when Xvfb is not installed. TILEHOP_EDITOR_SHOTS=<folder> keeps the picture.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "WindowedEditorFixture.h"
#include "editor/curvy/LevelEditorCurvyController.h"
#include "editor/viewports/ViewPortController.h"
#include "engine/scene/World.h"
#include "engine/sdl/Screenshot.h"

namespace tilehop {

namespace {

using windowedgame::Count;
using windowedgame::LoadPng;

constexpr int kW = 960, kH = 540;

class WindowedEditorSplineTest : public windowedgame::WindowedEditorFixture {
  protected:
    static void SetUpTestSuite() { StartDisplay(1280, 1024); }
};

bool Red(const uint8_t* p) { return p[0] > 170 && p[1] < 90 && p[2] < 90; }

TEST_F(WindowedEditorSplineTest, TheSplineCameraDrawsTheDefaultSplineInItsViewportOnly) {
    ASSERT_NO_FATAL_FAILURE(OpenEditorOn("Level_0_1", kW, kH));
    LevelEditorCurvyController* curvy = LevelEditorCurvyController::Instance();
    ASSERT_NE(curvy, nullptr);
    ASSERT_NE(curvy->CreateDefaultCurvyToActualLayer(), nullptr);
    // The spline view's band is a thin strip until its layout is chosen.
    auto* viewports = engine::World::Current().FindObjectOfType<ViewPortController>();
    ASSERT_NE(viewports, nullptr);
    ASSERT_TRUE(viewports->OnAction(ViewPortController::LAYOUT_CURVY));
    StepUntil([] { return false; }, 0.5);
    const engine::Camera* camera = curvy->myCamera.Get();
    ASSERT_NE(camera, nullptr);

    const std::string path = saves.Path() + "/editor_spline.png";
    ASSERT_TRUE(engine::Screenshot::Capture(path));
    if (const char* keep = std::getenv("TILEHOP_EDITOR_SHOTS"))
        std::filesystem::copy_file(path, std::string(keep) + "/editor_spline.png",
                                   std::filesystem::copy_options::overwrite_existing);
    const testpng::Image shot = LoadPng(path);
    ASSERT_EQ(shot.width, kW);
    // The spline camera's viewport, where the chosen layout put it (rows count from the
    // bottom). The line crosses it from side to side.
    const auto px = [](float f, int size) { return static_cast<int>(f * static_cast<float>(size) + 0.5f); };
    const int x0 = px(camera->rect.x, kW), x1 = px(camera->rect.x + camera->rect.z, kW);
    const int y0 = px(camera->rect.y, kH), y1 = px(camera->rect.y + camera->rect.w, kH);
    ASSERT_GT(y1 - y0, kH / 4) << "the spline view's band is still thin";
    ASSERT_GT(x1 - x0, kW / 2);
    const int inView = Count(shot, x0, x1, y0, y1, Red);
    EXPECT_GT(inView, (x1 - x0) / 2) << "no spline line in the spline view";
    // The other views draw no line of it.
    EXPECT_LT(Count(shot, 0, kW, y1 + 2, kH, Red) + Count(shot, 0, kW, 0, std::max(0, y0 - 2), Red) +
                  Count(shot, x1 + 2, kW, y0, y1, Red),
              50);
}

}  // namespace

}  // namespace tilehop

#endif

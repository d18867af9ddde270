// Picking a control point of the spline view in the game's window on a private Xvfb display: a
// left click (SDL events) next to a point of the actual layer's spline selects it and a yellow
// square marks it in the spline view; a click away from the points clears it. Skipped when Xvfb
// is not installed. TILEHOP_EDITOR_SHOTS=<folder> keeps the picture.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <cmath>
#include <string>

#include "WindowedEditorFixture.h"
#include "editor/curvy/LevelEditorCurvyController.h"
#include "editor/curvy/LevelEditorCurvyPointPicker.h"
#include "editor/input/LevelEditorInputManager.h"
#include "editor/viewports/ViewPortController.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "gameplay/level/GameSpline.h"

namespace tilehop {

namespace {

using windowedgame::Count;
using windowedgame::LoadPng;

constexpr int kW = 960, kH = 540;

class WindowedEditorSplinePickTest : public windowedgame::WindowedEditorFixture {
  protected:
    static void SetUpTestSuite() { StartDisplay(1280, 1024); }
};

bool Yellow(const uint8_t* p) { return p[0] > 200 && p[1] > 170 && p[2] < 90; }

TEST_F(WindowedEditorSplinePickTest, AClickNextToAControlPointSelectsAndMarksIt) {
    ASSERT_NO_FATAL_FAILURE(OpenEditorOn("Level_0_1", kW, kH));
    LevelEditorCurvyController* curvy = LevelEditorCurvyController::Instance();
    ASSERT_NE(curvy, nullptr);
    GameSpline* spline = curvy->CreateDefaultCurvyToActualLayer();
    ASSERT_NE(spline, nullptr);
    auto* viewports = engine::World::Current().FindObjectOfType<ViewPortController>();
    ASSERT_NE(viewports, nullptr);
    ASSERT_TRUE(viewports->OnAction(ViewPortController::LAYOUT_CURVY));
    StepUntil([] { return false; }, 0.5);
    const engine::Camera* camera = curvy->myCamera.Get();
    ASSERT_NE(camera, nullptr);

    // The first control point the spline view shows, well inside its viewport.
    const engine::PixelRect view = camera->GetPixelRect();
    int slot = -1;
    engine::Vector3 at;
    for (int i = 0; i < spline->TrackSpline()->ControlPointCount() && slot < 0; ++i) {
        at = camera->WorldToScreenPoint(
            LevelEditorCurvyPointPicker::WorldPositionOf(*spline, spline->TrackSpline()->PointAt(i)));
        if (at.x > view.x + 30 && at.x < view.x + view.width - 30 && at.y > view.y + 30 &&
            at.y < view.y + view.height - 30)
            slot = i;
    }
    ASSERT_GE(slot, 0) << "no control point in the spline view";
    // Window pixels count from the top.
    const int x = static_cast<int>(std::lround(at.x)), y = kH - static_cast<int>(std::lround(at.y));

    ASSERT_NO_FATAL_FAILURE(ClickAt(x + 5, y - 4));
    StepFor(0.2);
    const LevelEditorInputManager* input = LevelEditorInputManager::Instance();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->GetSelectedModule(), SelectedModule::Curvy);
    ASSERT_EQ(spline->TrackSpline()->SlotOf(curvy->selectedSegment), slot);

    const std::string path = Capture("editor_spline_pick.png", "TILEHOP_EDITOR_SHOTS");
    ASSERT_FALSE(path.empty());
    const testpng::Image shot = LoadPng(path);
    ASSERT_EQ(shot.width, kW);
    // The marker: a square of about 14 pixels on the point (image rows count from the bottom),
    // and nothing of that colour elsewhere in the spline view.
    const int py = static_cast<int>(std::lround(at.y));
    const int onPoint = Count(shot, x - 9, x + 9, py - 9, py + 9, Yellow);
    EXPECT_GT(onPoint, 100) << "no marker on the selected point";
    const int vx0 = static_cast<int>(view.x), vx1 = static_cast<int>(view.x + view.width);
    const int vy0 = static_cast<int>(view.y), vy1 = static_cast<int>(view.y + view.height);
    EXPECT_LT(Count(shot, vx0, vx1, vy0, vy1, Yellow) - onPoint, 40) << "marker colour elsewhere in the spline view";

    // A click far from every point clears the selection and the marker.
    ASSERT_NO_FATAL_FAILURE(ClickAt(x + 40, y - 30));
    StepFor(0.2);
    EXPECT_FALSE(curvy->selectedSegment);
    const std::string cleared = Capture("editor_spline_pick_cleared.png", "TILEHOP_EDITOR_SHOTS");
    ASSERT_FALSE(cleared.empty());
    EXPECT_LT(Count(LoadPng(cleared), x - 9, x + 9, py - 9, py + 9, Yellow), 10);
}

}  // namespace

}  // namespace tilehop

#endif

// The editor's module cameras in the game's window on a private Xvfb display: with the 2D grid
// focused, the mouse wheel zooms its camera and a middle-button drag pans it so the grabbed
// point stays under the pointer; the focused view's frame is drawn in the active colour, the
// others' in the inactive one, each in the band the split viewports gave it. Skipped when Xvfb is not installed.
// TILEHOP_EDITOR_SHOTS=<folder> keeps a copy of the picture.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <string>

#include "WindowedEditorFixture.h"
#include "editor/input/LevelEditorInputManager.h"
#include "editor/modules/Level3DEditorController.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace tilehop {

namespace {

using windowedgame::Count;
using windowedgame::LoadPng;

constexpr int kW = 960, kH = 540;

class WindowedEditorCamerasTest : public windowedgame::WindowedEditorFixture {
  protected:
    static void SetUpTestSuite() { StartDisplay(1280, 1024); }

    void OpenEditor() {
        ASSERT_NO_FATAL_FAILURE(OpenEditorOn("Level_0_1", kW, kH));
        ASSERT_TRUE(StepFor(0.5));
        engine::GameObject* go = engine::World::Current().Find("Grid 2D Camera");
        ASSERT_NE(go, nullptr);
        grid = go->GetComponent<engine::Camera>();
        ASSERT_NE(grid, nullptr);
        hub = LevelEditorInputManager::Instance();
        ASSERT_NE(hub, nullptr);
        hub->ChangeSelectedInputModule(SelectedModule::Editor2D);
    }
    static SDL_Event Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    static SDL_Event Middle(bool down, int x, int y) {
        SDL_Event e = Click(down, x, y);
        e.button.button = SDL_BUTTON_MIDDLE;
        return e;
    }
    static SDL_Event Wheel(float y) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = static_cast<int>(y);
        e.wheel.preciseY = y;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        return e;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(StepOnce());
    }

    engine::Camera* grid = nullptr;
    LevelEditorInputManager* hub = nullptr;
};

TEST_F(WindowedEditorCamerasTest, WheelZoomsAndMiddleDragPansTheFocusedGrid) {
    OpenEditor();
    const float size = grid->orthographicSize;
    Push(Motion(480, 130));
    Push(Wheel(1.0f));
    Frames(2);
    EXPECT_FLOAT_EQ(grid->orthographicSize, size - 0.5f) << "one wheel step in";
    Push(Wheel(-1.0f));
    Frames(2);
    Push(Wheel(-1.0f));
    Frames(2);
    EXPECT_FLOAT_EQ(grid->orthographicSize, size + 0.5f) << "two steps out";

    // Drag 120 px right and 60 px down: the camera goes the other way by as many world units.
    const engine::Vector3 before = grid->transform()->Position();
    Push(Motion(400, 150));
    Push(Middle(true, 400, 150));
    Frames(3);
    Push(Motion(460, 180));
    Frames(3);
    Push(Motion(520, 210));
    Frames(3);
    Push(Middle(false, 520, 210));
    Frames(2);
    const engine::Vector3 after = grid->transform()->Position();
    const float unitsPerPixel = 2.0f * grid->orthographicSize / (kH * grid->rect.w);
    EXPECT_NEAR(after.x - before.x, -120.0f * unitsPerPixel, 0.05f);
    EXPECT_NEAR(after.y - before.y, 60.0f * unitsPerPixel, 0.05f);
    EXPECT_FLOAT_EQ(after.z, before.z);
    // Released: moving the pointer no longer pans.
    Push(Motion(100, 100));
    Frames(3);
    EXPECT_FLOAT_EQ(grid->transform()->Position().x, after.x);

    const std::string path = Capture("editor_cameras.png", "TILEHOP_EDITOR_SHOTS");
    ASSERT_FALSE(path.empty());
    const testpng::Image shot = LoadPng(path);
    ASSERT_EQ(shot.width, kW);
    // The focused grid's frame (its band) in the active yellow-orange, the 3D preview's (the
    // band below it) in dark grey. Rows count from the bottom, as the viewports do.
    const auto orange = [](const uint8_t* p) { return p[0] > 220 && p[1] > 130 && p[1] < 190 && p[2] < 40; };
    const auto grey = [](const uint8_t* p) {
        return p[0] > 45 && p[0] < 70 && std::abs(p[0] - p[1]) < 6 && std::abs(p[0] - p[2]) < 6;
    };
    const auto* preview = Level3DEditorController::Instance();
    ASSERT_NE(preview, nullptr);
    const engine::Camera* view3D = preview->ModuleCamera();
    ASSERT_NE(view3D, nullptr);
    const auto px = [](float f, int size) { return static_cast<int>(f * static_cast<float>(size) + 0.5f); };
    const int gridLeft = px(grid->rect.x, kW), gridRight = px(grid->rect.x + grid->rect.z, kW);
    const int gridBottom = px(grid->rect.y, kH), gridTop = px(grid->rect.y + grid->rect.w, kH);
    const int width3D = px(view3D->rect.x + view3D->rect.z, kW) - px(view3D->rect.x, kW);
    const int top3D = px(view3D->rect.y + view3D->rect.w, kH);
    ASSERT_GT(gridTop - gridBottom, 60) << "the grid's band is too thin to look at";
    ASSERT_LE(top3D, gridBottom) << "the 3D view reaches into the grid's band";
    const int gridWidth = gridRight - gridLeft;
    // The viewport line lies over the band's edge, so at least a row of the top frame shows.
    EXPECT_GT(Count(shot, gridLeft, gridRight, gridTop - 3, gridTop, orange), gridWidth * 9 / 10)
        << "no active frame along the grid's top";
    EXPECT_GT(Count(shot, gridLeft, gridLeft + 3, gridBottom + 5, gridTop - 5, orange), 2 * (gridTop - gridBottom - 10))
        << "no active frame along the grid's left side";
    // Only the 3D view's own frame (its 3-pixel border) is looked at: the preview shows the
    // level's decorations, and some of them are orange.
    const int left3D = px(view3D->rect.x, kW);
    const int right3D = left3D + width3D, bottom3D = px(view3D->rect.y, kH);
    EXPECT_EQ(Count(shot, left3D, right3D, top3D - 3, top3D, orange) +
                  Count(shot, left3D, left3D + 3, bottom3D + 5, top3D - 5, orange) +
                  Count(shot, right3D - 3, right3D, bottom3D + 5, top3D - 5, orange),
              0)
        << "the active colour in the 3D view's frame";
    EXPECT_GT(Count(shot, right3D - 3, right3D, bottom3D + 5, top3D - 5, grey), 2 * (top3D - bottom3D - 10))
        << "no inactive frame along the 3D view's right side";
}

}  // namespace

}  // namespace tilehop

#endif

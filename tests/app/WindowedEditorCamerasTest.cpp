// The editor's module cameras in the game's window on a private Xvfb display: with the 2D grid
// focused, the mouse wheel zooms its camera and a middle-button drag pans it so the grabbed
// point stays under the pointer; the focused view's frame is drawn in the active colour, the
// others' in the inactive one. Skipped when Xvfb is not installed.
// TILEHOP_EDITOR_SHOTS=<folder> keeps a copy of the picture.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <string>

#include "WindowedGameFixture.h"
#include "editor/core/LevelEditorOpener.h"
#include "editor/input/LevelEditorInputManager.h"
#include "editor/modules/Level3DEditorController.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace tilehop {

namespace {

using windowedgame::Count;
using windowedgame::LoadPng;

constexpr int kW = 960, kH = 540;

class WindowedEditorCamerasTest : public windowedgame::WindowedGameFixture {
  protected:
    static void SetUpTestSuite() { StartDisplay(1280, 1024); }

    void OpenEditor() {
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
    const float unitsPerPixel = 2.0f * grid->orthographicSize / (kH * 0.5f);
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
    // The focused grid's frame (top half) in the active yellow-orange, the 3D preview's (below
    // it) in dark grey.
    const auto orange = [](const uint8_t* p) { return p[0] > 220 && p[1] > 130 && p[1] < 190 && p[2] < 40; };
    const auto grey = [](const uint8_t* p) {
        return p[0] > 45 && p[0] < 70 && std::abs(p[0] - p[1]) < 6 && std::abs(p[0] - p[2]) < 6;
    };
    EXPECT_GT(Count(shot, 0, kW, kH - 3, kH, orange), 2 * kW) << "no active frame along the grid's top";
    EXPECT_GT(Count(shot, 0, 3, kH / 2 + 5, kH - 5, orange), 200) << "no active frame along the grid's left side";
    EXPECT_EQ(Count(shot, 0, kW, kH / 2 - 40, kH / 2 - 3, orange), 0) << "the active colour in the 3D view";
    EXPECT_GT(Count(shot, 0, kW, kH / 2 - 3, kH / 2, grey), 2 * kW) << "no inactive frame along the 3D view's top";
}

}  // namespace

}  // namespace tilehop

#endif

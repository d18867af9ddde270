// The editor's interface in the game's window on a private Xvfb display, driven by SDL mouse
// events: a click into the 2D view gives it the input focus, a viewport line dragged with the
// mouse moves its band, the toolbar's tabs switch the rows of command buttons, and a test of a
// level whose file exists asks first. Skipped when Xvfb is not installed.
// TILEHOP_EDITOR_SHOTS=<folder> keeps copies of the pictures.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <filesystem>
#include <string>

#include "WindowedEditorFixture.h"
#include "core/boot/SceneLoader.h"
#include "core/gui/GuiPanelManager.h"
#include "core/gui/files/SurePopup.h"
#include "editor/input/LevelEditorInputManager.h"
#include "editor/viewports/ViewPortController.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tilehop {

namespace {

using windowedgame::Count;
using windowedgame::LoadPng;

constexpr int kW = 960, kH = 540;

class WindowedEditorGuiTest : public windowedgame::WindowedEditorFixture {
  protected:
    static void SetUpTestSuite() { StartDisplay(1280, 1024); }

    void OpenEditor() {
        ASSERT_NO_FATAL_FAILURE(OpenEditorOn("Level_0_1", kW, kH));
        ASSERT_TRUE(StepFor(0.5));
    }
    static engine::GameObject* Gui(const std::string& path) {
        engine::GameObject* root = engine::World::Current().Find("Level Editor GUI");
        engine::Transform* t = root != nullptr ? root->transform()->Find(path) : nullptr;
        return t != nullptr ? t->gameObject() : nullptr;
    }
    void MoveTo(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = game->Backend().WindowId();
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
        Push(e);
        ASSERT_TRUE(game->Step());
    }
    // Drags band 2's line with the mouse, in steps of 20 pixels, up to `top` pixels from the top.
    void DragLine2To(int top) {
        engine::GameObject* line = Gui("Viewport Lines/Line 2");
        ASSERT_NE(line, nullptr);
        const auto [lx, ly] = PixelOf(line);
        Push(Click(true, lx, ly));
        ASSERT_TRUE(game->Step());
        for (int y = ly - 20; y > top; y -= 20) MoveTo(lx, y);
        MoveTo(lx, top);
        Push(Click(false, lx, top));
        ASSERT_TRUE(StepFor(0.3));
    }
    // Bluish-grey pixels of the viewport lines across the picture's rows near y (from the bottom).
    static int LinePixelsAround(const testpng::Image& shot, int y) {
        return Count(shot, 0, kW, y - 3, y + 3,
                     [](const uint8_t* p) { return p[0] > 120 && p[0] < 160 && p[2] > 160 && p[2] < 195; });
    }
};

TEST_F(WindowedEditorGuiTest, ClickFocusesThe2DViewADraggedLineMovesItsBandAndTabsSwitchRows) {
    OpenEditor();
    LevelEditorInputManager* input = LevelEditorInputManager::Instance();
    auto* viewports = engine::World::Current().FindObjectOfType<ViewPortController>();
    ASSERT_NE(input, nullptr);
    ASSERT_NE(viewports, nullptr);
    ASSERT_EQ(viewports->scrollbars.size(), 4u);
    const std::string first = Capture("editor_gui.png", "TILEHOP_EDITOR_SHOTS");
    ASSERT_FALSE(first.empty());

    // The 2D view fills band 2 (from the line of band 2 to the control panel).
    ClickAt(kW / 2, kH / 2);
    ASSERT_TRUE(StepFor(0.2));
    EXPECT_EQ(input->GetSelectedModule(), SelectedModule::Editor2D);

    // Drag band 2's line up to 200 pixels from the top.
    ASSERT_NO_FATAL_FAILURE(DragLine2To(200));
    const float factor = viewports->scrollbars[2]->factor;
    EXPECT_NEAR(factor, (kH - 200) / static_cast<float>(kH), 0.01f);
    const engine::Camera* grid = engine::World::Current().Find("Grid 2D Camera")->GetComponent<engine::Camera>();
    EXPECT_FLOAT_EQ(grid->rect.y, factor);
    EXPECT_EQ(input->GetSelectedModule(), SelectedModule::Editor2D) << "a press on a line is the interface's";

    // The Edit tab shows the edit row instead of the file row.
    ClickOn(Gui("Control Panel/Toolbar/Edit Tab"));
    ASSERT_TRUE(StepFor(0.3));
    EXPECT_TRUE(Gui("Control Panel/Toolbar/Edit Commands")->ActiveSelf());
    EXPECT_FALSE(Gui("Control Panel/Toolbar/File Commands")->ActiveSelf());

    EXPECT_FALSE(Capture("editor_gui_dragged.png", "TILEHOP_EDITOR_SHOTS").empty());
}

// The interface is drawn after the cameras, over the whole window: a dragged line shows where it
// was left. A packaged level's first save writes the player's own copy without asking; after
// that, a test from the start asks before overwriting that copy.
TEST_F(WindowedEditorGuiTest, TheDraggedLineIsDrawnWhereItWasLeftAndTestFromStartAsksFirst) {
    OpenEditor();
    LevelEditorInputManager* input = LevelEditorInputManager::Instance();
    ASSERT_NE(input, nullptr);
    ClickAt(kW / 2, kH / 2);
    ASSERT_TRUE(StepFor(0.2));
    ASSERT_NO_FATAL_FAILURE(DragLine2To(200));
    const std::string second = Capture("editor_gui_line.png", "TILEHOP_EDITOR_SHOTS");
    ASSERT_FALSE(second.empty());
    const testpng::Image shot = LoadPng(second);
    ASSERT_EQ(shot.width, kW);
    // The line's rows across the window (a view's own border row alone is far fewer pixels).
    EXPECT_GT(LinePixelsAround(shot, kH - 200), 2 * kW) << "the dragged line is drawn where it was left";

    // The first save of the packaged level makes the player's copy and asks nothing.
    const auto* manager = Varel::GuiManager::GuiPanelManager::Instance();
    ASSERT_NE(manager, nullptr);
    ClickOn(Gui("Control Panel/Toolbar/File Tab"));
    ASSERT_TRUE(StepFor(0.3));
    ClickOn(Gui("Control Panel/Toolbar/File Commands/Save"));
    ASSERT_TRUE(StepFor(0.5));
    EXPECT_EQ(manager->GetTopPopup(), "");
    bool copied = false;
    for (const auto& e :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(run.saveDir) / "Resources"))
        copied = copied || e.path().stem() == "Level_0_1";
    EXPECT_TRUE(copied) << "the copy goes to the player's folder";

    // Test from start of a level whose file now exists asks before overwriting it.
    ClickOn(Gui("Control Panel/Toolbar/Test Tab"));
    ASSERT_TRUE(StepFor(0.3));
    ClickOn(Gui("Control Panel/Toolbar/Test Commands/Test From Start"));
    ASSERT_TRUE(StepFor(0.8));
    EXPECT_EQ(manager->GetTopPopup(), SurePopup::kId);
    EXPECT_EQ(SceneLoader::Pending(), nullptr) << "no test before the answer";
    EXPECT_FALSE(Capture("editor_gui_overwrite.png", "TILEHOP_EDITOR_SHOTS").empty());
}

}  // namespace

}  // namespace tilehop

#endif

#pragma once
// The editor scene with its interface (main GUI, toolbar, viewport lines, popups) started on a
// 1920 x 1080 screen, over the editor's test fixture (temporary level files and player folder).
#include <gtest/gtest.h>

#include <string>

#include "../LevelEditorTestFixture.h"
#include "core/boot/BootComponents.h"
#include "core/gui/GuiComponents.h"
#include "core/gui/GuiPanelManager.h"
#include "editor/grid2d/Level2DEditorController.h"
#include "editor/gui/LevelEditorMainGuiController.h"
#include "editor/input/EditorInputComponents.h"
#include "editor/input/LevelEditorInputManager.h"
#include "editor/viewports/ViewPortController.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

class EditorGuiTest : public LevelEditorTest {
  protected:
    using Manager = Varel::GuiManager::GuiPanelManager;

    void SetUp() override {
        LevelEditorTest::SetUp();
        RegisterGuiComponents();
        RegisterBootComponents();
        RegisterEditorInputComponents();
        engine::Screen::SetSize(1920, 1080);
        engine::Input::Reset();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Screen::SetSize(1280, 720);
        LevelEditorTest::TearDown();
    }

    // Opens the editor and lets the main GUI and the viewports finish their start-up.
    void OpenEditorGui() {
        editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        if (world.FindObjectOfType<Level2DEditorController>() == nullptr)
            world.CreateGameObject("Level 2D Editor")->AddComponent<Level2DEditorController>();
        Step(6);
        gui = LevelEditorMainGuiController::Instance();
        viewports = world.FindObjectOfType<ViewPortController>();
        manager = Manager::Instance();
        input = LevelEditorInputManager::Instance();
        ASSERT_NE(gui, nullptr);
        ASSERT_NE(viewports, nullptr);
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(input, nullptr);
        ASSERT_TRUE(gui->initialized);
    }
    static void PointAt(float x, float y) { engine::Input::BeginFrame().pointer = {x, y}; }
    engine::GameObject* Object(const std::string& name) const { return world.Find(name); }
    // An object of the editor's interface by its path below "Level Editor GUI" (inactive too).
    engine::GameObject* GuiObject(const std::string& path) const {
        engine::GameObject* root = world.Find("Level Editor GUI");
        engine::Transform* t = root != nullptr ? root->transform()->Find(path) : nullptr;
        return t != nullptr ? t->gameObject() : nullptr;
    }
    static constexpr const char* kFileRow = "Control Panel/Toolbar/File Commands/";

    LevelEditorController* editor = nullptr;
    LevelEditorMainGuiController* gui = nullptr;
    ViewPortController* viewports = nullptr;
    Manager* manager = nullptr;
    LevelEditorInputManager* input = nullptr;
};

}  // namespace tilehop

/*
 * Opens the editor scene and checks how its module views are put together and how they react to
 * focus, zoom and theme changes. SetUp opens the editor, counts the preview's initialized events
 * and steps until the first one has arrived. The tests then change the focus or raise actions
 * through the input hub, change the theme through the editor controller, and step frames where
 * work is spread over time. The resulting cameras are compared with the master camera and the
 * scene's own settings.
 */
#include "editor/modules/Level3DEditorController.h"

#include <gtest/gtest.h>

#include <string>

#include "../LevelEditorTestFixture.h"
#include "editor/grid2d/Level2DEditorController.h"
#include "editor/input/LevelEditorInputManager.h"
#include "editor/modules/CameraWindow.h"
#include "editor/modules/FrameImageEffect.h"
#include "editor/modules/LevelEditorCameraMover.h"
#include "editor/modules/LevelEditorLoader.h"
#include "editor/viewports/ViewPortController.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

namespace {

// The editor scene with its modules: the loader's module objects, the 3D preview's theme
// camera made from the master camera, and the module cameras of the 2D grid and spline view.
class EditorModulesTest : public LevelEditorTest {
  protected:
    void SetUp() override {
        LevelEditorTest::SetUp();
        editor = OpenEditor();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use
        // editor, preview and hub without checking them again.
        ASSERT_NE(editor, nullptr);
        preview = Level3DEditorController::Instance();
        ASSERT_NE(preview, nullptr);
        // The counter is attached before the first Step, so the preview's first report is counted
        // too.
        preview->onInitialized.Add([this] { ++initialized; });
        hub = LevelEditorInputManager::Instance();
        ASSERT_NE(hub, nullptr);
        // Six frames are enough for the first report: the tests start with initialized at 1.
        Step(6);
    }
    // Gives null both when no object has this name and when the object has no camera.
    engine::Camera* SceneCamera(const std::string& name) const {
        engine::GameObject* go = world.Find(name);
        return go != nullptr ? go->GetComponent<engine::Camera>() : nullptr;
    }
    // The camera must carry a frame effect that already has its own material; neither is checked
    // here.
    static engine::Color FrameColor(const engine::Camera& camera) {
        const FrameImageEffect* effect = camera.gameObject()->GetComponent<FrameImageEffect>();
        return effect->FrameMaterial()->GetColor(FrameImageEffect::kFrameColorProperty);
    }

    LevelEditorController* editor = nullptr;
    Level3DEditorController* preview = nullptr;
    LevelEditorInputManager* hub = nullptr;
    int initialized = 0;
};

TEST_F(EditorModulesTest, TheLoaderRecordsEachModuleObjectUnderItsOwnName) {
    const LevelEditorLoader* loader = LevelEditorLoader::Instance();
    ASSERT_NE(loader, nullptr);
    ASSERT_EQ(loader->modules.size(), 2u);
    // These are fatal checks because at() below throws for a missing key.
    ASSERT_TRUE(loader->modules.count(SelectedModule::Editor3D));
    ASSERT_TRUE(loader->modules.count(SelectedModule::Curvy));
    EXPECT_EQ(loader->modules.at(SelectedModule::Editor3D).Get()->Name(), "Editor3D Module");
    EXPECT_EQ(loader->modules.at(SelectedModule::Curvy).Get()->Name(), "Curvy Module");
    // Every module field of the scene and its templates was read.
    for (const engine::LogEntry& e : log.Entries()) EXPECT_NE(e.severity, engine::LogSeverity::Error) << e.message;
}

TEST_F(EditorModulesTest, TheThemeCameraBecomesThe3DModuleCamera) {
    const engine::Camera* master = preview->masterCamera.Get();
    ASSERT_NE(master, nullptr);
    // The master is only a template and stays inactive; the preview shows a separate camera that
    // takes over its settings.
    EXPECT_FALSE(master->gameObject()->ActiveSelf());
    engine::Camera* camera = preview->ModuleCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera, master);

    const CameraWindow* window = camera->gameObject()->GetComponent<CameraWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->module, SelectedModule::Editor3D);
    EXPECT_EQ(window->layer, preview->masterCameraWindow.Get()->layer);
    const FrameImageEffect* effect = camera->gameObject()->GetComponent<FrameImageEffect>();
    const FrameImageEffect* masterEffect = preview->masterFrameImageEffect.Get();
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(masterEffect, nullptr);
    // Both effects name the same source material, but the new camera draws with its own copy, so
    // colouring its frame leaves the master's material alone.
    EXPECT_EQ(effect->material, masterEffect->material);
    ASSERT_NE(effect->FrameMaterial(), nullptr);
    EXPECT_NE(effect->FrameMaterial(), masterEffect->material.shared());
    // The effect must point to the window on its own object. A reference still leading to the
    // master's window would tie the frame to the wrong object.
    EXPECT_EQ(effect->cameraWindow.Get(), window);
    EXPECT_EQ(camera->cullingMask, master->cullingMask);
    EXPECT_EQ(camera->depth, master->depth);
    EXPECT_EQ(camera->clearFlags, master->clearFlags);
    // The split viewports then give it band 1 (between the lines of bands 1 and 2) at the preview's 16 : 9.
    const ViewPortController* viewports = world.FindObjectOfType<ViewPortController>();
    ASSERT_NE(viewports, nullptr);
    ASSERT_EQ(viewports->scrollbars.size(), 4u);
    EXPECT_FLOAT_EQ(camera->rect.y, viewports->scrollbars[1]->factor);
    EXPECT_FLOAT_EQ(camera->rect.w, viewports->scrollbars[2]->factor - viewports->scrollbars[1]->factor);
    // The rect holds fractions of the screen, so both sides are turned into pixels before the
    // ratio is taken. For example, on a 1280 by 720 screen a band height of 0.25 is 180 pixels,
    // and 16 : 9 then needs 320 pixels, a width of 0.25.
    EXPECT_NEAR(camera->rect.z * static_cast<float>(engine::Screen::Width()) /
                    (camera->rect.w * static_cast<float>(engine::Screen::Height())),
                16.0f / 9.0f, 1e-3f);
    EXPECT_EQ(initialized, 1);
    // The rig follows the 2D editor's anchor, the cell its opening selected.
    const Level2DEditorController* grid = Level2DEditorController::Instance();
    ASSERT_NE(grid, nullptr);
    const engine::Vector3 cell = editor->GetWorldCoordsForPosition(grid->lastSelectedTileData()).position;
    const engine::Vector3 rig = preview->cameraController.Get()->transform()->Position();
    // The rig stands at a fixed offset of (-4, 5, -4) from the selected cell: a cell at (2, 0, 3)
    // puts it at (-2, 5, -1).
    EXPECT_NEAR(rig.x, cell.x - 4.0f, 1e-3f);
    EXPECT_NEAR(rig.y, cell.y + 5.0f, 1e-3f);
    EXPECT_NEAR(rig.z, cell.z - 4.0f, 1e-3f);
}

TEST_F(EditorModulesTest, AThemeChangeGivesTheNewCameraItsFrameAndRaisesInitializedThreeFramesLater) {
    // A handle is used because the theme change destroys this camera. It then tests as false,
    // where a plain pointer would dangle.
    const engine::Handle<engine::Camera> old(preview->ModuleCamera());
    ASSERT_TRUE(old);
    editor->SetTheme(ThemeId::Jungle);
    // The rig's own routine takes a frame; three more, then the preview reports.
    for (int frame = 1; frame <= 4; ++frame) {
        Step(1);
        EXPECT_EQ(initialized, 1) << "frame " << frame;
    }
    // The fifth step is the first in which the report may arrive. Checking the four before it
    // separately catches a report that comes too early.
    Step(1);
    EXPECT_EQ(initialized, 2);
    EXPECT_FALSE(old);
    engine::Camera* camera = preview->ModuleCamera();
    ASSERT_NE(camera, nullptr);
    // The theme's name in the object's name shows that the camera was made for the new theme.
    EXPECT_NE(camera->gameObject()->Name().find("Jungle"), std::string::npos) << camera->gameObject()->Name();

    // The old camera's frame is gone with it; the new one follows the focus from the next change.
    const engine::Color own = FrameColor(*camera);
    hub->ChangeSelectedInputModule(SelectedModule::Editor3D);
    const engine::Color active = FrameColor(*camera);
    EXPECT_FLOAT_EQ(active.r, preview->masterFrameImageEffect.Get()->activeColor.r);
    EXPECT_FLOAT_EQ(active.g, preview->masterFrameImageEffect.Get()->activeColor.g);
    // The colour has to differ from the one read before the focus change, or the comparison with
    // the active colour could pass without the frame having reacted.
    EXPECT_NE(active.g, own.g);
    hub->ChangeSelectedInputModule(SelectedModule::Editor2D);
    EXPECT_FLOAT_EQ(FrameColor(*camera).g, preview->masterFrameImageEffect.Get()->inactiveColor.g);
}

TEST_F(EditorModulesTest, TheGridAndSplineViewsAreModuleCamerasWithMovers) {
    struct Case {
        const char* camera;
        SelectedModule module;
        int layer;
    };
    for (const Case& c :
         {Case{"Grid 2D Camera", SelectedModule::Editor2D, 2}, Case{"Curvy Camera", SelectedModule::Curvy, 0}}) {
        SCOPED_TRACE(c.camera);
        engine::Camera* camera = SceneCamera(c.camera);
        ASSERT_NE(camera, nullptr);
        EXPECT_TRUE(camera->orthographic);
        const CameraWindow* window = camera->gameObject()->GetComponent<CameraWindow>();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->module, c.module);
        EXPECT_EQ(window->layer, c.layer);
        const auto* mover = camera->gameObject()->GetComponent<LevelEditorCameraMover>();
        ASSERT_NE(mover, nullptr);
        // The list holds the camera's own module and nothing else, so the mover ignores actions
        // meant for another view.
        EXPECT_EQ(mover->publicData.enableSelectedModules, std::vector<SelectedModule>{c.module});
        ASSERT_NE(mover->publicData.root.Get(), nullptr);

        // Only the focused view zooms.
        hub->ChangeSelectedInputModule(c.module);
        const float size = camera->orthographicSize;
        hub->onEditorActionActivated.Invoke(LevelEditorActionType::ZoomIn);
        EXPECT_LT(camera->orthographicSize, size);
        hub->ChangeSelectedInputModule(SelectedModule::Editor3D);
        hub->onEditorActionActivated.Invoke(LevelEditorActionType::ZoomOut);
        // The size must still be below the starting value: with the focus on the 3D view, the
        // ZoomOut must not undo the earlier ZoomIn.
        EXPECT_LT(camera->orthographicSize, size);
    }
    EXPECT_NE(world.Find("Curvy Root"), nullptr);
    // The 3D view uses the theme camera, so the scene must not hold a separate preview camera
    // under this name.
    EXPECT_EQ(SceneCamera("Preview 3D Camera"), nullptr);
}

}  // namespace

}  // namespace tilehop

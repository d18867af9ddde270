// The editor's split viewports in the editor scene on a 1920 x 1080 screen (canvas scale 1):
// presets, line drags against the neighbouring lines, the 3D preview's aspect and the property
// panel stretched between the lines of bands 2 and 3.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "../gui/EditorGuiFixture.h"
#include "editor/modules/CameraWindow.h"
#include "editor/viewports/ViewPortScrollbar.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace tilehop {

namespace {

class ViewPortTest : public EditorGuiTest {
  protected:
    void SetUp() override {
        EditorGuiTest::SetUp();
        OpenEditorGui();
        // A fatal failure in SetUp skips the test body, so the helpers below can index bands 0 to
        // 3 without checking.
        ASSERT_EQ(viewports->scrollbars.size(), 4u);
    }
    float Factor(size_t band) const { return viewports->scrollbars[band]->factor; }
    ViewPortScrollbar* Line(size_t band) const { return viewports->scrollbars[band]->scroller.Get(); }
    float LineY(size_t band) const { return Line(band)->rect.Get()->AnchoredPosition().y; }
    // Sets the four factors (in order) by moving the lines from the top down.
    void SetFactors(const std::array<float, 4>& factors) {
        viewports->OnEditorActionActivated(LevelEditorActionType::ChangeLayout, "none");
        // The factors are assigned directly, without the check against the neighbours that a drag
        // goes through, so the order in between does not matter. Refresh then applies them, and
        // the overlap check confirms that the final four are in order.
        for (size_t i = 0; i < 4; ++i) viewports->scrollbars[i]->factor = factors[i];
        viewports->Refresh(true);
        ASSERT_FALSE(viewports->Overlap());
    }
    void Drag(size_t band, float pixelY) {
        engine::PointerEventData e;
        // The position is absolute, not a distance moved: a pixelY of 270 asks for the factor
        // 0.25.
        e.position = {900.0f, pixelY};
        Line(band)->OnDrag(e);
    }
    // The theme camera the 3D preview's rig made.
    engine::Camera* Preview() const {
        engine::Camera* camera = gui->CameraOf(SelectedModule::Editor3D);
        // Not fatal, since the function returns a value; callers still receive the null.
        EXPECT_NE(camera, nullptr);
        return camera;
    }
};

TEST_F(ViewPortTest, PresetsSetTheFourFactorsMoveTheLinesAndStretchThePropertyPanel) {
    engine::GameObject* panelObject = world.CreateGameObject("Property Panel");
    panelObject->transform()->SetParent(Object("Level Editor GUI")->transform(), false);
    engine::RectTransform* panel = engine::RectTransform::Of(panelObject);
    // Both vertical anchors are 0 and the pivot is at the bottom, so the anchored y is the panel's
    // lower edge and the y of its size delta is its full height.
    panel->SetAnchors({0.0f, 0.0f}, {0.3f, 0.0f});
    panel->SetPivot({0.0f, 0.0f});
    viewports->propertyPanel = panel;
    for (const char* name :
         {ViewPortController::LAYOUT_2D, ViewPortController::LAYOUT_3D, ViewPortController::LAYOUT_CURVY}) {
        // The expected factors come from the controller itself, so this loop checks that a preset
        // is applied, not which numbers it holds. The literals after the loop pin one factor of
        // each preset.
        const std::array<float, 4>* expected = ViewPortController::LayoutFactors(name);
        ASSERT_NE(expected, nullptr);
        viewports->OnEditorActionActivated(LevelEditorActionType::ChangeLayout, name);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(Factor(i), (*expected)[i]) << name << " band " << i;
            EXPECT_NEAR(LineY(i), (*expected)[i] * 1080.0f, 1e-3f) << name << " line " << i;
        }
        EXPECT_NEAR(panel->AnchoredPosition().y, (*expected)[2] * 1080.0f, 1e-3f) << name;
        EXPECT_NEAR(panel->SizeDelta().y, ((*expected)[3] - (*expected)[2]) * 1080.0f, 1e-3f) << name;
        const engine::Camera* grid = Object("Grid 2D Camera")->GetComponent<engine::Camera>();
        EXPECT_FLOAT_EQ(grid->rect.y, (*expected)[2]) << name;
        EXPECT_FLOAT_EQ(grid->rect.w, (*expected)[3] - (*expected)[2]) << name;
    }
    EXPECT_FLOAT_EQ(ViewPortController::LayoutFactors(ViewPortController::LAYOUT_2D)->at(1), 0.03397508f);
    EXPECT_FLOAT_EQ(ViewPortController::LayoutFactors(ViewPortController::LAYOUT_3D)->at(2), 0.6511891f);
    EXPECT_FLOAT_EQ(ViewPortController::LayoutFactors(ViewPortController::LAYOUT_CURVY)->at(1), 0.414496f);

    // Another name keeps the factors and only puts the lines back on them.
    const float before = Factor(2);
    // The line is pushed off its factor by hand, because otherwise nothing would show that the
    // unknown name puts it back.
    Line(2)->rect.Get()->SetAnchoredPosition({0.0f, 5.0f});
    viewports->OnEditorActionActivated(LevelEditorActionType::ChangeLayout, "LAYOUT_4D");
    EXPECT_FLOAT_EQ(Factor(2), before);
    EXPECT_NEAR(LineY(2), before * 1080.0f, 1e-3f);
    // Other actions do nothing.
    viewports->OnEditorActionActivated(LevelEditorActionType::Undo, ViewPortController::LAYOUT_3D);
    EXPECT_FLOAT_EQ(Factor(2), before);
}

TEST_F(ViewPortTest, ADragOntoANeighboursLineIsAcceptedAndOnePixelPastItRefused) {
    SetFactors({0.0f, 0.25f, 0.5f, 0.75f});
    struct Case {
        float pixelY;
        bool accepted;
    };
    // The drags follow one another without a reset. After 270 the line lies on its lower neighbour
    // and 269 must leave it there; 810 then takes it across the whole gap in one move, and the
    // final 540 shows that a refused drag does not block the next one.
    const Case cases[] = {{270.0f, true}, {269.0f, false}, {810.0f, true}, {811.0f, false}, {540.0f, true}};
    for (const Case& c : cases) {
        const float lineBefore = LineY(2);
        const float factorBefore = Factor(2);
        Drag(2, c.pixelY);
        if (c.accepted) {
            EXPECT_FLOAT_EQ(Factor(2), c.pixelY / 1080.0f) << c.pixelY;
            EXPECT_FLOAT_EQ(LineY(2), c.pixelY) << c.pixelY;
        } else {
            EXPECT_FLOAT_EQ(Factor(2), factorBefore) << c.pixelY;
            EXPECT_FLOAT_EQ(LineY(2), lineBefore) << c.pixelY << ": the line stays";
        }
    }
    // A line that may not be dragged never moves.
    ASSERT_FALSE(Line(0)->draggable);
    Drag(0, 100.0f);
    EXPECT_FLOAT_EQ(Factor(0), 0.0f);
}

TEST_F(ViewPortTest, FactorsOutOfOrderRefuseEveryMoveUntilAPresetRestoresThem) {
    viewports->scrollbars[1]->factor = 0.9f;
    ASSERT_TRUE(viewports->Overlap());
    EXPECT_FALSE(viewports->OnScroll(0.95f, 3));
    EXPECT_FALSE(viewports->OnScroll(0.05f, 1));
    viewports->OnEditorActionActivated(LevelEditorActionType::ChangeLayout, ViewPortController::LAYOUT_3D);
    EXPECT_FALSE(viewports->Overlap());
    EXPECT_TRUE(viewports->OnScroll(0.7f, 2));
}

TEST_F(ViewPortTest, ThePreviewKeepsItsAspectInItsBandButNeverWiderThanTheScreen) {
    struct Case {
        float viewWidth, viewHeight, bandHeight, expectedWidth;
    };
    // The width is the band's height in pixels, divided by the view height, times the view width,
    // as a fraction of 1920. The third row gives 756 / 9 x 21 = 1764 pixels, which is 0.91875. At
    // 16:9 width and height fractions are equal, because the screen has that shape too.
    const Case cases[] = {
        {16, 9, 0.5f, 0.5f},      // 0.5 x 1080 / 9 x 16 / 1920
        {4, 3, 0.5f, 0.375f},     // 0.5 x 1080 / 3 x 4 / 1920
        {21, 9, 0.7f, 0.91875f},  // still inside the screen
        {21, 9, 0.9f, 1.0f},      // 1.18 of the screen's width: clamped
    };
    for (const Case& c : cases) {
        // The aspect is set before the factors, because the refresh in SetFactors is what lays out
        // the preview camera.
        gui->view3Dwidth = c.viewWidth;
        gui->view3Dheight = c.viewHeight;
        SetFactors({0.0f, 0.05f, 0.05f + c.bandHeight, 0.98f});
        EXPECT_FLOAT_EQ(Preview()->rect.y, 0.05f);
        EXPECT_NEAR(Preview()->rect.w, c.bandHeight, 1e-6f);
        EXPECT_NEAR(Preview()->rect.z, c.expectedWidth, 1e-5f)
            << c.viewWidth << ":" << c.viewHeight << " band " << c.bandHeight;
    }
}

TEST_F(ViewPortTest, InitializeRegroupsTheCamerasAndKeepsTheFactors) {
    SetFactors({0.0f, 0.2f, 0.4f, 0.9f});
    // A new spline view replaces the scene's (switched off), as a reloaded module would.
    ASSERT_NE(gui->CameraOf(SelectedModule::Curvy), nullptr);
    gui->CameraOf(SelectedModule::Curvy)->gameObject()->SetActive(false);
    engine::GameObject* curvy = world.CreateGameObject("New Curvy Camera");
    engine::Camera* camera = curvy->AddComponent<engine::Camera>();
    auto* window = curvy->AddComponent<CameraWindow>();
    window->module = SelectedModule::Curvy;
    window->layer = 0;
    viewports->Initialize();
    // These are the values set at the start, so regrouping has not fallen back to a preset.
    EXPECT_FLOAT_EQ(Factor(1), 0.2f);
    EXPECT_FLOAT_EQ(Factor(3), 0.9f);
    EXPECT_FLOAT_EQ(camera->rect.y, 0.0f);
    EXPECT_FLOAT_EQ(camera->rect.w, 0.2f);
    EXPECT_EQ(gui->CameraOf(SelectedModule::Curvy), camera);
}

}  // namespace

}  // namespace tilehop

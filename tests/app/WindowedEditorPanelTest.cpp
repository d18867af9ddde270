// The editor's control panel and property panel in the game's window on a private Xvfb
// display: a click on a palette entry chooses it, and a selected growing tile shows its
// editors. Skipped when Xvfb is not installed. TILEHOP_EDITOR_SHOTS=<folder> keeps the pictures.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <algorithm>
#include <string>

#include "WindowedEditorFixture.h"
#include "core/gui/widgets/MyToggle.h"
#include "core/gui/widgets/MyToggleGroup.h"
#include "editor/core/LevelEditorController.h"
#include "editor/panel/LevelEditorGUI.h"
#include "editor/properties/PropertyWindow.h"
#include "editor/properties/PropertyWindowElement.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/level/Tile.h"

namespace tilehop {

namespace {

using windowedgame::Count;
using windowedgame::LoadPng;

constexpr int kW = 960, kH = 540;

class WindowedEditorPanelTest : public windowedgame::WindowedEditorFixture {
  protected:
    static void SetUpTestSuite() { StartDisplay(1280, 1024); }

    void OpenEditor() {
        ASSERT_NO_FATAL_FAILURE(OpenEditorOn("Level_0_1", kW, kH));
        StepUntil([] { return false; }, 1.0);  // the panel has finished opening
    }
    // An element's screen rectangle in pixels, rows from the bottom, clamped to the window.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int Area() const { return (x1 - x0) * (y1 - y0); }
    };
    static Box ScreenBox(engine::GameObject* element) {
        Box box;
        EXPECT_NE(element, nullptr);
        auto* rect = element == nullptr ? nullptr : element->GetComponent<engine::RectTransform>();
        EXPECT_NE(rect, nullptr);
        if (rect == nullptr) return box;
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        engine::Vector2 low, high;
        EXPECT_TRUE(engine::RectTransformUtility::WorldToScreenPoint(*rect, corners[0], low));
        EXPECT_TRUE(engine::RectTransformUtility::WorldToScreenPoint(*rect, corners[2], high));
        box.x0 = std::clamp(static_cast<int>(low.x), 0, kW);
        box.y0 = std::clamp(static_cast<int>(low.y), 0, kH);
        box.x1 = std::clamp(static_cast<int>(high.x), 0, kW);
        box.y1 = std::clamp(static_cast<int>(high.y), 0, kH);
        return box;
    }
};

TEST_F(WindowedEditorPanelTest, PaletteClickAndAGrowingTilesProperties) {
    OpenEditor();
    LevelEditorGUI* panel = LevelEditorGUI::Instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_GE(panel->platformButtons.size(), 7u);
    EXPECT_EQ(panel->SelectedPaletteIndex(), 0);
    // The seventh entry (VerticalGrowing) by a click in the window.
    ClickElement(panel->platformButtons[6]->gameObject());
    StepUntil([] { return false; }, 0.3);
    EXPECT_EQ(panel->SelectedPaletteIndex(), 6);
    EXPECT_NE(panel->infoText->text.find("Name: Level_0_1\n"), std::string::npos) << panel->infoText->text;

    LevelEditorController* editor = LevelEditorController::Instance();
    ASSERT_NE(editor, nullptr);
    TileDataPtr growing = TileData::Make(Position(3, 6, 0), TileType::VerticalGrowing);
    growing->growingTileData.growHeight = 2;
    editor->CreateTiles({growing});
    StepUntil([] { return false; }, 0.5);
    Tile* tile = editor->GetTileWithPosition(Position(3, 6, 0));
    ASSERT_NE(tile, nullptr);
    PropertyWindow* window = engine::World::Current().FindObjectOfType<PropertyWindow>();
    ASSERT_NE(window, nullptr);
    window->SelectionChange(tile);
    StepUntil([] { return false; }, 0.3);
    std::vector<std::string> shown;
    for (auto& element : window->activeGameObjectForType[TileType::VerticalGrowing])
        if (element->gameObject()->ActiveInHierarchy()) shown.push_back(element->gameObject()->Name());
    EXPECT_EQ(shown, (std::vector<std::string>{"Type", "Grow Size", "Pickup"}));

    const std::string path = Capture("editor_panel.png", "TILEHOP_EDITOR_SHOTS");
    ASSERT_FALSE(path.empty());
    const testpng::Image shot = LoadPng(path);
    ASSERT_EQ(shot.width, kW);
    // (Rows of the picture count from its bottom.)
    // The control panel across the top band: its dark blue ground, and the palette's chosen
    // entry in orange inside the palette.
    const Box panelBox = ScreenBox(panel->gameObject());
    ASSERT_GT(panelBox.y0, kH / 2) << "the control panel is not in the top band";
    EXPECT_GE(panelBox.y1, kH - 1) << "the control panel is cut off at the top";
    const int ground = Count(shot, panelBox.x0, panelBox.x1, panelBox.y0, panelBox.y1, [](const uint8_t* p) {
        return p[0] > 20 && p[0] < 45 && p[1] > 25 && p[1] < 50 && p[2] > 40 && p[2] < 65;
    });
    EXPECT_GT(ground, panelBox.Area() / 4) << "no control panel";
    const Box palette = ScreenBox(panel->parentForPlatforms->gameObject());
    const int chosen = Count(shot, palette.x0, palette.x1, palette.y0, palette.y1,
                             [](const uint8_t* p) { return p[0] > 220 && p[1] > 160 && p[1] < 210 && p[2] < 110; });
    EXPECT_GT(chosen, 100) << "no chosen palette entry";
    // The property panel at the right of the grid's band: the light blue rows of the type and
    // grow editors and the sand row of the pickup editor.
    const Box properties = ScreenBox(window->gameObject());
    EXPECT_LE(properties.y1, panelBox.y0 + 1) << "the property panel reaches into the control panel";
    EXPECT_GE(properties.x1, kW - 1);
    const int blue = Count(shot, properties.x0, properties.x1, properties.y0, properties.y1, [](const uint8_t* p) {
        return p[0] > 205 && p[0] < 230 && p[1] > 220 && p[1] < 240 && p[2] > 240;
    });
    const int sand = Count(shot, properties.x0, properties.x1, properties.y0, properties.y1, [](const uint8_t* p) {
        return p[0] > 240 && p[1] > 220 && p[1] < 240 && p[2] > 190 && p[2] < 215;
    });
    EXPECT_GT(blue, 1500) << "no type and grow rows";
    EXPECT_GT(sand, 500) << "no pickup row";
}

}  // namespace

}  // namespace tilehop

#endif

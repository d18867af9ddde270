// The costume developer scene in the game's window (--dev-scene "Costume UI"): a click opens
// the hat drop-down, a click on a row chooses that hat. Skipped when Xvfb is not installed.
// TILEHOP_COSTUME_SHOTS=<folder> keeps a picture of the open list.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <cstdlib>
#include <filesystem>
#include <string>

#include "WindowedGameFixture.h"
#include "app/WindowedOptions.h"
#include "characters/panels/CostumeChooser.h"
#include "characters/panels/CostumeUI.h"
#include "core/boot/GameScenes.h"
#include "engine/scene/World.h"
#include "engine/sdl/Screenshot.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace tilehop {

namespace {

constexpr int kW = 540, kH = 960;

class WindowedCostumeSceneTest : public windowedgame::WindowedGameFixture {
  protected:
    static void SetUpTestSuite() { StartDisplay(1280, 1024); }
    void ClickElement(engine::GameObject* element) {
        ASSERT_NE(element, nullptr);
        auto* rect = element->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        engine::Vector2 pixels;
        ASSERT_TRUE(engine::RectTransformUtility::WorldToScreenPoint(*rect, (corners[0] + corners[2]) * 0.5f, pixels));
        ClickAt(static_cast<int>(pixels.x), kH - static_cast<int>(pixels.y));
        ASSERT_TRUE(StepFor(0.1));
    }
};

TEST_F(WindowedCostumeSceneTest, AClickedRowOfTheHatListIsTheChosenHat) {
    std::vector<std::string> args = {"tilehop", "--dev-scene", GameScenes::kCostumeUIName};
    WindowedOptions options;
    std::string error;
    ASSERT_TRUE(WindowedOptions::Extract(args, options, error)) << error;
    Open(options, kW, kH);
    ASSERT_TRUE(StepUntil([] { return engine::World::Current().FindObjectOfType<CostumeUI>() != nullptr; }, 2.0));
    ASSERT_TRUE(StepFor(0.2));
    CostumeUI* ui = engine::World::Current().FindObjectOfType<CostumeUI>();
    CostumeChooser* chooser = CostumeChooser::Instance();
    ASSERT_NE(chooser, nullptr);
    engine::Dropdown* head = ui->head.Get();
    ASSERT_NE(head, nullptr);
    ASSERT_GE(head->options.size(), 3u);

    ClickElement(head->gameObject());
    ASSERT_TRUE(head->IsExpanded());
    ASSERT_EQ(head->Rows().size(), head->options.size());
    const std::string path = saves.Path() + "/costume-ui.png";
    EXPECT_TRUE(engine::Screenshot::Capture(path));
    if (const char* keep = std::getenv("TILEHOP_COSTUME_SHOTS")) {
        std::filesystem::copy_file(path, std::string(keep) + "/costume-ui.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    ClickElement(head->Rows()[2].Get());
    EXPECT_FALSE(head->IsExpanded());
    EXPECT_EQ(head->Value(), 2);
    EXPECT_EQ(chooser->head.Path(), chooser->headPrefabs[1].Path());
}

}  // namespace

}  // namespace tilehop

#endif

// The costume developer scene in the game's window (--dev-scene "Costume UI"): a click opens
// the hat drop-down, a click on a row chooses that hat. Skipped when Xvfb is not installed.
// TILEHOP_COSTUME_SHOTS=<folder> keeps a picture of the open list.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <string>

#include "WindowedGameFixture.h"
#include "app/WindowedOptions.h"
#include "characters/panels/CostumeChooser.h"
#include "characters/panels/CostumeUI.h"
#include "core/boot/GameScenes.h"
#include "engine/scene/World.h"
#include "engine/ui/Dropdown.h"

namespace tilehop {

namespace {

constexpr int kW = 540, kH = 960;

class WindowedCostumeSceneTest : public windowedgame::WindowedGameFixture {
  protected:
    static void SetUpTestSuite() { StartDisplay(1280, 1024); }
    void ClickElement(engine::GameObject* element) {
        WindowedGameFixture::ClickElement(element);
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
    EXPECT_FALSE(Capture("costume-ui.png", "TILEHOP_COSTUME_SHOTS").empty());
    ClickElement(head->Rows()[2].Get());
    EXPECT_FALSE(head->IsExpanded());
    EXPECT_EQ(head->Value(), 2);
    EXPECT_EQ(chooser->head.Path(), chooser->headPrefabs[1].Path());
}

}  // namespace

}  // namespace tilehop

#endif

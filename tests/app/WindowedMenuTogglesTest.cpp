// The main panel in the window: the adventure toggle lit with its laser when the menu opens, a
// click moving both to another mode, the daily indicator's texts and running countdown, and
// the menu backdrop hidden while the world map is up and back with the main panel.
#include "tests/app/MenuNavigation.h"

#if TILEHOP_HAS_WINDOW

#include <cstdlib>
#include <regex>

#include "core/gui/GuiPanelManager.h"
#include "engine/io/Preferences.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "meta/menu/AuthenticationPanel.h"
#include "meta/menu/MainMenuControllerPanel.h"
#include "meta/menu/MenuBackground.h"
#include "meta/menu/MenuToggle.h"
#include "meta/worldmap/WorldMapController.h"
#include "meta/worldmap/WorldMapPanel.h"

namespace tilehop {

namespace windowedgame {

namespace {

class WindowedMenuTogglesTest : public MenuWindowFixture {
  protected:
    // An interface object's rectangle in picture pixels (y from the bottom, as the pictures'
    // rows are counted).
    struct Box {
        int x0, y0, x1, y1;
        int CentreX() const { return (x0 + x1) / 2; }
        int CentreY() const { return (y0 + y1) / 2; }
    };
    static Box BoxOf(engine::GameObject* object) {
        engine::Vector3 corners[4];
        engine::RectTransform::Of(object)->GetWorldCorners(corners);
        const float scale = engine::Canvas::Of(object)->ScaleFactor();
        return {static_cast<int>(corners[0].x * scale), static_cast<int>(corners[0].y * scale),
                static_cast<int>(corners[2].x * scale), static_cast<int>(corners[2].y * scale)};
    }
    void ClickOn(engine::GameObject* object) {
        const Box b = BoxOf(object);
        ClickAt(b.CentreX(), kHeight - b.CentreY());
    }

    std::string Shot(const char* name) { return Capture(std::string(name) + ".png", "TILEHOP_MAP_SHOTS"); }

    // Pixels of a toggle's left end (clear of its label) in the selected orange, and pixels
    // of its laser strip just below it in cyan.
    static int Orange(const testpng::Image& img, const Box& b) {
        return Count(img, b.x0 + 2, b.x0 + 8, b.CentreY() - 3, b.CentreY() + 3,
                     [](const uint8_t* p) { return p[0] > 180 && p[1] > 90 && p[1] < 170 && p[2] < 90; });
    }
    static int Cyan(const testpng::Image& img, const Box& b) {
        return Count(img, b.x0 + 6, b.x1 - 6, b.y0 - 6, b.y0,
                     [](const uint8_t* p) { return p[0] < 150 && p[1] > 200 && p[2] > 200; });
    }
};

TEST_F(WindowedMenuTogglesTest, TheChosenModeIsLitWithItsLaserAndTheDailyIndicatorCountsDown) {
    engine::Preferences::SetInt(AuthenticationPanel::kVerifyKey, AuthenticationPanel::kVerified);
    Open();
    ASSERT_TRUE(game->StartsInMenu());
    ASSERT_TRUE(StepUntil([] { return engine::World::Current().ActiveScene().name == "AgreementScene"; }, 6.0));
    ASSERT_TRUE(StepFor(0.3));
    ClickOn(World().Find("Agreement")->transform()->Find("ContinueButton")->gameObject());
    ASSERT_TRUE(StepUntil([&] { return MainPanel() != nullptr; }, 6.0));
    // The cover and the white blanket have gone; the automatic sign-in panel is not up yet.
    ASSERT_TRUE(StepFor(1.3));
    MainMenuControllerPanel* panel = MainPanel();
    ASSERT_NE(panel, nullptr);

    const std::string opened = Shot("menu-toggles");
    ASSERT_FALSE(opened.empty());
    const testpng::Image openedImage = LoadPng(opened);
    const Box adventure = BoxOf(panel->adventureModeToggle->gameObject());
    const Box race = BoxOf(panel->raceModeToggle->gameObject());
    EXPECT_GT(Orange(openedImage, adventure), 20) << opened;
    EXPECT_GT(Cyan(openedImage, adventure), 20) << opened;
    EXPECT_EQ(Orange(openedImage, race), 0) << opened;
    EXPECT_EQ(Cyan(openedImage, race), 0) << opened;

    // The indicator: a fresh save has no difficulty chosen and no progress; the countdown runs.
    EXPECT_FALSE(panel->dailyChallengeDifficultyText->text.empty());
    EXPECT_EQ(panel->dailyChallengePercentText->text, "0%");
    const std::regex clock("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]");
    EXPECT_TRUE(std::regex_match(panel->dailyChallengeCountdownText->text, clock))
        << panel->dailyChallengeCountdownText->text;
    // The countdown is drawn on the daily button.
    const Box daily = BoxOf(panel->dailyChallengeCountdownText->gameObject());
    EXPECT_GT(Count(openedImage, daily.x0, daily.x1, daily.y0, daily.y1,
                    [](const uint8_t* p) { return p[0] + p[1] + p[2] > 450; }),
              0)
        << opened;

    // A click on race moves the light and the laser.
    ClickOn(panel->raceModeToggle->gameObject());
    ASSERT_TRUE(StepFor(0.3));
    EXPECT_TRUE(panel->raceModeToggle->isOn);
    const std::string clicked = Shot("menu-toggles-race");
    ASSERT_FALSE(clicked.empty());
    const testpng::Image clickedImage = LoadPng(clicked);
    EXPECT_GT(Orange(clickedImage, race), 20) << clicked;
    EXPECT_GT(Cyan(clickedImage, race), 20) << clicked;
    EXPECT_EQ(Orange(clickedImage, adventure), 0) << clicked;
    EXPECT_EQ(Cyan(clickedImage, adventure), 0) << clicked;

    // The sign-in panel opens by itself; back from it, race is chosen again.
    ASSERT_NO_FATAL_FAILURE(LeaveSignIn(4.0));
    auto* manager = Manager();
    EXPECT_TRUE(panel->raceModeToggle->isOn) << "the mode chosen before leaving is chosen again";
    EXPECT_FALSE(panel->adventureModeToggle->isOn);

    // The backdrop hides while the world map is up and returns with the main panel.
    MenuBackground* background = MenuBackground::Instance();
    ASSERT_NE(background, nullptr);
    ASSERT_FALSE(background->toggleList.empty());
    engine::GameObject* decor = background->toggleList.front().Get();
    ASSERT_NE(decor, nullptr);
    EXPECT_TRUE(decor->ActiveSelf());
    manager->OpenPanel(WorldMapPanel::kPanelId);
    ASSERT_TRUE(StepUntil(
        [&] {
            return manager->CurrentPanel() == WorldMapPanel::kPanelId && !manager->requestToOpenPanelId &&
                   WorldMapController::active;
        },
        3.0));
    EXPECT_FALSE(decor->ActiveSelf());
    ASSERT_TRUE(StepFor(1.0));
    manager->BackToPreviousPanel();
    ASSERT_TRUE(StepUntil([&] { return MainPanel() != nullptr && !WorldMapController::active; }, 3.0));
    EXPECT_TRUE(decor->ActiveSelf());
    engine::Preferences::DeleteKey(AuthenticationPanel::kVerifyKey);
}

}  // namespace

}  // namespace windowedgame

}  // namespace tilehop

#endif

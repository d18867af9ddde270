// The game started without a chosen run, in a window: the splash, the agreement scene, the
// initialisation cover and the main menu; Play on the main panel opens the world map, whose
// first stage is played, and Escape leads back to the menu's world map.
#include "tests/app/MenuNavigation.h"

#if TILEHOP_HAS_WINDOW

#include <sys/wait.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "characters/model/Preloader.h"
#include "core/boot/SplashScreenManager.h"
#include "core/gui/GuiPanelManager.h"
#include "core/save/SaveManager.h"
#include "engine/io/Preferences.h"
#include "engine/scene/World.h"
#include "engine/sdl/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "gameplay/level/StageData.h"
#include "meta/menu/AuthenticationPanel.h"
#include "meta/menu/MainMenuControllerPanel.h"
#include "meta/menu/MenuPlay.h"
#include "meta/worldmap/PlatformCoin.h"
#include "meta/worldmap/WorldMapController.h"
#include "meta/worldmap/WorldMapPanel.h"

namespace tilehop {

namespace windowedgame {

namespace {

class WindowedMenuTest : public MenuWindowFixture {
  protected:
    std::string SceneName() { return World().ActiveScene().name; }

    std::string Shot(const char* name) { return Capture(std::string(name) + ".png", "TILEHOP_MAP_SHOTS"); }

    static bool OnWorldMap() {
        auto* manager = Varel::GuiManager::GuiPanelManager::Instance();
        return manager != nullptr && manager->CurrentPanel() == WorldMapPanel::kPanelId &&
               !manager->requestToOpenPanelId && WorldMapController::active;
    }

    // Share of pixels in the picture that are not near black.
    static double LitShare(const testpng::Image& img) {
        const int lit =
            Count(img, 0, img.width, 0, img.height, [](const uint8_t* p) { return p[0] + p[1] + p[2] > 60; });
        return static_cast<double>(lit) / (img.width * img.height);
    }
};

TEST_F(WindowedMenuTest, StartsWithTheSplashThenTheMenuWhosePlayOpensTheWorldMapAndEscapeComesBackToIt) {
    engine::Preferences::SetInt(AuthenticationPanel::kVerifyKey, AuthenticationPanel::kVerified);
    Open();
    ASSERT_TRUE(game->StartsInMenu());

    // The splash fades in over black: half-way up its fade it lies in the middle, the
    // corners stay black.
    ASSERT_TRUE(StepFor(1.5));
    ASSERT_EQ(SceneName(), "Splash");
    const std::string splash = Shot("splash");
    ASSERT_FALSE(splash.empty());
    const testpng::Image splashImage = LoadPng(splash);
    const auto bright = [](const uint8_t* p) { return p[0] + p[1] + p[2] > 60; };
    EXPECT_GT(Count(splashImage, kWidth / 2 - 40, kWidth / 2 + 40, kHeight / 2 - 40, kHeight / 2 + 40, bright), 0);
    EXPECT_EQ(Count(splashImage, 0, 40, 0, 40, bright), 0);

    // The agreement scene takes over once the splash is nearly opaque; its button goes on.
    ASSERT_NO_FATAL_FAILURE(PassAgreement(5.0));

    // The initialisation scene opens the main menu on its main panel after a second.
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "MainMenu" && MainPanel() != nullptr; }, 5.0)) << SceneName();
    ASSERT_TRUE(StepFor(2.5));  // the cover has gone and the panel's opening has ended
    EXPECT_EQ(World().Find("Init Cover"), nullptr);
    const std::string menu = Shot("menu");
    ASSERT_FALSE(menu.empty());
    const testpng::Image menuImage = LoadPng(menu);
    EXPECT_GT(LitShare(menuImage), 0.5) << menu;
    // The chosen character stands between the mode label and the title, drawn by the preview
    // camera under the transparent panel; the display pool holds the offered characters' models.
    {
        engine::Transform* panel = MainPanel()->gameObject()->transform();
        const float scale = engine::Canvas::Of(panel->gameObject())->ScaleFactor();
        const int x = static_cast<int>(panel->Find("Character")->Position().x * scale);
        const int low = static_cast<int>(panel->Find("Mode")->Position().y * scale) + 12;
        const int high = static_cast<int>(panel->Find("Title")->Position().y * scale) - 15;
        ASSERT_LT(low, high);
        const auto notBackground = [](const uint8_t* p) {
            return std::abs(p[0] - 20) + std::abs(p[1] - 26) + std::abs(p[2] - 41) > 40;
        };
        EXPECT_GT(Count(menuImage, x - 30, x + 30, low, high, notBackground), 100) << menu;
        ASSERT_NE(Preloader::Instance(), nullptr);
        EXPECT_FALSE(Preloader::Instance()->characters.empty());
    }
    EXPECT_EQ(MainPanel()->signInDue, true);  // a new save's first claim is open

    // The sign-in panel opened by itself; its back button returns to the main panel.
    ASSERT_NO_FATAL_FAILURE(LeaveSignIn(3.0));
    auto* manager = Manager();

    // Play (adventure is selected): the world map panel, with the map drawn beneath it in the
    // menu scene; the first stage's platform and the panel's Play start its run.
    // A request made while the main panel still animates its opening is dropped: wait it out.
    ASSERT_TRUE(StepUntil([&] { return !MainPanel()->runningAnimation; }, 5.0));
    engine::GameObject* panelObject = MainPanel()->gameObject();
    ClickOn(panelObject->transform()->Find("PlayButton")->gameObject());
    ASSERT_TRUE(MenuPlay::WorldMapAvailable());
    ASSERT_TRUE(StepUntil([&] { return OnWorldMap(); }, 3.0)) << manager->CurrentPanel();
    ASSERT_TRUE(StepFor(1.5));
    WorldMapController* map = World().FindObjectOfType<WorldMapController>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->gameObject()->SceneHandle(), World().ActiveScene().handle);  // the menu scene's own
    const std::string mapShot = Shot("menu-world-map");
    ASSERT_FALSE(mapShot.empty());
    // The map's camera draws the platforms where the main panel's background was: well lit.
    EXPECT_GT(LitShare(LoadPng(mapShot)), 0.5) << mapShot;
    ASSERT_GE(map->platforms.size(), 2u);
    SaveManager::Instance()->GetLevelProgress(0, 0)->finished = true;  // the tutorial is done
    map->UpdateAllPlatforms();
    PlatformCoin* first = map->platforms[1].Get();
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->locked);
    const engine::Vector3 screen = map->camera->WorldToScreenPoint(first->transform()->Position());
    ASSERT_GT(screen.z, 0.0f);
    ClickAt(static_cast<int>(screen.x), kHeight - static_cast<int>(screen.y));
    ASSERT_TRUE(StepUntil([&] { return map->SelectedPlatform() == first; }, 1.0));
    WorldMapPanel* mapPanel = engine::FindObjectOfType<WorldMapPanel>();
    ASSERT_NE(mapPanel, nullptr);
    ClickOn(mapPanel->playButton->gameObject());
    ASSERT_TRUE(StepUntil([] { return GameController::Instance() != nullptr; }, 6.0)) << SceneName();
    ASSERT_TRUE(GameController::Instance()->stageData.has_value());
    const StageData& stage = *GameController::Instance()->stageData;
    EXPECT_EQ(stage.levelPackNumber, MenuPlay::kFirstStagePack);
    EXPECT_EQ(stage.levelNumber, MenuPlay::kFirstStageLevel);
    EXPECT_EQ(game->RunsLoaded(), 1);
    ASSERT_TRUE(StepFor(1.0));

    // Escape leaves the run for the menu, back on the world map it came from, and the window
    // keeps running.
    Push(Key(true, SDL_SCANCODE_ESCAPE));
    ASSERT_TRUE(game->Step());
    Push(Key(false, SDL_SCANCODE_ESCAPE));
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "MainMenu" && OnWorldMap(); }, 6.0)) << SceneName();
    EXPECT_EQ(GameController::Instance(), nullptr);
    ASSERT_TRUE(StepFor(0.5));

    // Closing the window ends the frame loop.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(StepFor(1.0));
    engine::Preferences::DeleteKey(AuthenticationPanel::kVerifyKey);
}

// The game binary without a run option opens its menu and exits with 0 when the window closes.
TEST_F(WindowedMenuTest, TheGameCommandOpensTheMenuAndExitsWithZeroWhenTheWindowCloses) {
    const BinaryRun game = RunGameBinary("--quit-after 2");
    ASSERT_TRUE(WIFEXITED(game.status)) << game.text;
    EXPECT_EQ(WEXITSTATUS(game.status), 0) << game.text;
    EXPECT_NE(game.text.find("click Play in the menu"), std::string::npos) << game.text;
    EXPECT_EQ(game.text.find("RESULT"), std::string::npos) << game.text;
}

}  // namespace

}  // namespace windowedgame

}  // namespace tilehop

#endif

// The world map in the game's window on a private Xvfb display: a click on a platform selects
// it and Play starts its level; the finished level ends on the results screen (its percent and
// time on screen), whose next button starts the following level, whose restart replays it and
// whose menu button returns to the menu's world map. Skipped when Xvfb is not
// installed. TILEHOP_MAP_SHOTS=<folder> keeps copies of the pictures.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <SDL2/SDL.h>

#include <string>

#include "WindowedGameFixture.h"
#include "app/WindowedGame.h"
#include "core/boot/SceneLoader.h"
#include "core/gui/GuiButton.h"
#include "core/gui/GuiPanelManager.h"
#include "core/save/SaveManager.h"
#include "engine/scene/World.h"
#include "gameplay/hud/IngameGuiManager.h"
#include "gameplay/run/GameController.h"
#include "meta/results/ResultsPanel.h"
#include "meta/worldmap/PlatformCoin.h"
#include "meta/worldmap/WorldMapController.h"
#include "meta/worldmap/WorldMapPanel.h"

namespace tilehop {

namespace {

using windowedgame::Count;
using windowedgame::LoadPng;

constexpr int kW = 540, kH = 960;

bool White(const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }

class WindowedWorldMapTest : public windowedgame::WindowedGameFixture {
  protected:
    static void SetUpTestSuite() { StartDisplay(1280, 1024); }
    void SetUp() override {
        WindowedGameFixture::SetUp();
        if (IsSkipped()) return;
        step = 1.0 / 30.0;
        WindowedOptions options;
        options.worldMap = true;
        options.demo = true;  // the oracle plays the level once it has started
        Open(options, kW, kH);
    }
    testpng::Image Shot(const std::string& name) {
        const std::string path = Capture(name, "TILEHOP_MAP_SHOTS");
        EXPECT_FALSE(path.empty());
        return LoadPng(path);
    }
    static WorldMapController* Map() { return engine::World::Current().FindObjectOfType<WorldMapController>(); }
    static const StageData* Stage() {
        GameController* game = GameController::Instance();
        return game != nullptr && game->stageData ? &*game->stageData : nullptr;
    }
    static ResultsPanel* Results() { return engine::World::Current().FindObjectOfType<ResultsPanel>(); }
    static bool OnWorldMap() {
        auto* manager = Varel::GuiManager::GuiPanelManager::Instance();
        return manager != nullptr && manager->CurrentPanel() == WorldMapPanel::kPanelId &&
               !manager->requestToOpenPanelId && Map() != nullptr && Map()->Enabled();
    }
    // Selects the first stage's platform on the map and presses Play; true once its run is on.
    void PlayFirstStage() {
        ASSERT_TRUE(StepUntil([] { return OnWorldMap(); }, 6.0));
        ASSERT_TRUE(StepFor(0.5));
        WorldMapController* map = Map();
        SaveManager::Instance()->GetLevelProgress(0, 0)->finished = true;
        map->UpdateAllPlatforms();
        PlatformCoin* first = map->platforms[1].Get();
        ASSERT_NE(first, nullptr);
        const engine::Vector3 screen = map->camera->WorldToScreenPoint(first->transform()->Position());
        ClickAt(static_cast<int>(screen.x), kH - static_cast<int>(screen.y));
        ASSERT_TRUE(StepUntil([&] { return map->SelectedPlatform() == first; }, 1.0));
        ClickElement(engine::World::Current().FindObjectOfType<WorldMapPanel>()->playButton->gameObject());
        ASSERT_TRUE(StepUntil([] { return Stage() != nullptr && Playing(); }, 10.0));
        EXPECT_EQ(Stage()->levelNumber, 1);
    }
    // Lets the demo player finish the run and waits for the results screen to settle.
    ResultsPanel* FinishedResults() {
        EXPECT_TRUE(StepUntil([] { return State() == GameState::FinishedSuccess; }, 240.0)) << out.str();
        EXPECT_TRUE(StepUntil(
            [] {
                ResultsPanel* results = Results();
                return results != nullptr && !results->runningAnimation && results->okayButton &&
                       results->okayButton->Interactable();
            },
            5.0));
        return Results();
    }
};

TEST_F(WindowedWorldMapTest, AClickedPlatformPlaysItsLevelWhichEndsOnTheResultsAndNextPlaysTheFollowingOne) {
    ASSERT_TRUE(StepUntil([] { return Map() != nullptr && Map()->Enabled(); }, 5.0));
    WorldMapController* map = Map();
    ASSERT_GE(map->platforms.size(), 3u);
    PlatformCoin* first = map->platforms[1].Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->locked);
    // A player who has done the tutorial: the first stage opens.
    SaveManager::Instance()->GetLevelProgress(0, 0)->finished = true;
    map->UpdateAllPlatforms();
    EXPECT_FALSE(first->locked);
    ASSERT_TRUE(StepFor(0.5));

    // The platform under the pointer, as the map's camera shows it.
    const engine::Vector3 screen = map->camera->WorldToScreenPoint(first->transform()->Position());
    ASSERT_GT(screen.z, 0.0f);
    ClickAt(static_cast<int>(screen.x), kH - static_cast<int>(screen.y));
    ASSERT_TRUE(StepUntil([&] { return map->SelectedPlatform() == first; }, 1.0));
    EXPECT_TRUE(first->selected);
    Shot("world-map.png");

    auto* panel = engine::World::Current().FindObjectOfType<WorldMapPanel>();
    ASSERT_NE(panel, nullptr);
    int clicks = 0;
    panel->playButton->onClick.Add([&] { ++clicks; });
    ClickElement(panel->playButton->gameObject());
    EXPECT_EQ(clicks, 1) << panel->playButton->Interactable();
    ASSERT_TRUE(StepUntil([] { return SceneLoader::Pending() != nullptr; }, 1.0)) << "Play did not start the level";
    ASSERT_TRUE(StepUntil([] { return Stage() != nullptr; }, 10.0));
    EXPECT_EQ(Stage()->levelPackNumber, 0);
    EXPECT_EQ(Stage()->levelNumber, 1);

    ASSERT_TRUE(StepUntil([] { return State() == GameState::FinishedSuccess; }, 240.0)) << out.str();
    ASSERT_TRUE(StepUntil(
        [] {
            ResultsPanel* results = Results();
            return results != nullptr && !results->runningAnimation && results->nextButton &&
                   results->nextButton->Interactable();
        },
        5.0));
    ResultsPanel* results = Results();
    EXPECT_EQ(results->percentText->text, "100%");
    const int32_t beats = GameController::Instance()->GetPlayStats().numOfBeats;
    EXPECT_EQ(results->timeText->text, ResultsPanel::TimeText(ResultsPanel::RunSeconds(beats)));
    EXPECT_EQ(results->PersonalBestTxt->text, results->timeText->text);
    const testpng::Image shot = Shot("results.png");
    ASSERT_TRUE(shot.ok()) << shot.error;
    // The big percent and the time are drawn in white in the upper half of the screen.
    EXPECT_GT(Count(shot, 0, kW, kH / 2, kH, [](const uint8_t* p) { return White(p); }), 500);

    ClickElement(results->nextButton->gameObject());
    ASSERT_TRUE(StepUntil([] { return Stage() != nullptr && Stage()->levelNumber == 2; }, 10.0));
    EXPECT_EQ(Stage()->levelPackNumber, 0);
}

// The results screen's menu button leads back to the menu scene on the world map (with the map
// beneath it), from where the stage plays again; restart replays the same stage.
TEST_F(WindowedWorldMapTest, TheResultsMenuButtonReturnsToTheMapAndRestartReplaysTheStage) {
    EXPECT_TRUE(game->StartsInMenu());
    ASSERT_NO_FATAL_FAILURE(PlayFirstStage());
    ResultsPanel* results = FinishedResults();
    ASSERT_NE(results, nullptr);
    ClickElement(results->okayButton->gameObject());
    ASSERT_TRUE(StepUntil([] { return GameController::Instance() == nullptr; }, 10.0));
    ASSERT_TRUE(StepUntil([] { return OnWorldMap(); }, 10.0));
    EXPECT_EQ(engine::World::Current().ActiveScene().name, "MainMenu");
    EXPECT_EQ(game->RunsEnded(), 1);

    ASSERT_NO_FATAL_FAILURE(PlayFirstStage());
    EXPECT_EQ(game->RunsLoaded(), 2);
    results = FinishedResults();
    ASSERT_NE(results, nullptr);
    ASSERT_FALSE(results->restartButton.empty());
    ClickElement(results->restartButton[0]->gameObject());
    ASSERT_TRUE(StepUntil([] { return Stage() != nullptr && Playing(); }, 10.0));
    EXPECT_EQ(Stage()->levelPackNumber, 0);
    EXPECT_EQ(Stage()->levelNumber, 1);
    EXPECT_EQ(game->RunsEnded(), 2);
    EXPECT_EQ(game->RunsLoaded(), 3);
}

}  // namespace

}  // namespace tilehop

#endif

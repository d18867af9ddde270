// Whole runs of the shipped adventure levels in the game scene, played by the autoplay players.
#include <cmath>
#include <tuple>
#include <vector>

#include "GameControllerTestFixture.h"
#include "ShownLatinTexts.h"
#include "core/gui/GuiPanelDataContainer.h"
#include "core/gui/GuiPanelManager.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/hud/IngameGuiManager.h"
#include "gameplay/level/Level.h"
#include "gameplay/stats/PlayStatsController.h"
#include "meta/results/DeadPanel.h"
#include "platform/localization/Localization.h"

namespace tilehop {

namespace {

struct StageCase {
    int pack;
    int level;
};
const StageCase kStages[] = {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};

}  // namespace

// The oracle finishes every level whatever its timing within the tap window and the frame
// rate, and the run lasts one beat per cell walked, one fewer per forward jump.
TEST_F(GameRunFixture, OracleFinishesEveryAdventureLevel) {
    const std::tuple<double, double> timings[] = {{60.0, -0.09}, {60.0, 0.0}, {60.0, 0.09}, {47.0, 0.0}};
    for (const StageCase& stage : kStages) {
        for (const auto& [fps, offset] : timings) {
            SCOPED_TRACE(testing::Message()
                         << "stage " << stage.pack << ":" << stage.level << " fps " << fps << " offset " << offset);
            StartStage(stage.pack, stage.level, fps);
            ASSERT_TRUE(RunUntilInitialized());
            int forwardJumps = 0;
            Controller().ballController->onBallAction.Add([&forwardJumps](BallAction a) {
                if (a.action == BallActionType::JumpForward) ++forwardJumps;
            });
            const LevelData& data = *Controller().CurrentLevelData();
            const int32_t cells = data.EndPosition().index - data.StartPosition().index;
            OraclePlayer oracle(offset);
            const RunResult result = Play(oracle);
            EXPECT_EQ(result.state, GameState::FinishedSuccess);
            EXPECT_FLOAT_EQ(result.progress, 1.0f);
            EXPECT_GT(forwardJumps, 0);
            EXPECT_EQ(result.beats, cells + 1 - forwardJumps);
            EXPECT_EQ(result.panel, "Results Panel");
        }
    }
}

// Outside the tap window a tap is no jump: the ball meets the first obstacle with a step and
// dies there, exactly as without taps: on a spike at s x L (the end of the step onto it), at a
// stair at (s - 0.5) x L (half-way into the blocked step).
TEST_F(GameRunFixture, MissedAndMissingTapsDieAtTheFirstObstacle) {
    for (const StageCase& stage : kStages) {
        for (double offset : {-0.12, 0.12, 99.0}) {  // 99: the idle player
            SCOPED_TRACE(testing::Message() << "stage " << stage.pack << ":" << stage.level << " offset " << offset);
            StartStage(stage.pack, stage.level);
            ASSERT_TRUE(RunUntilInitialized());
            const Obstacle1 first = FirstObstacle(*Controller().CurrentLevelData());
            ASSERT_GT(first.index, 0);
            OraclePlayer oracle(offset);
            IdlePlayer idle;
            AutoPlayer& player = offset == 99.0 ? static_cast<AutoPlayer&>(idle) : oracle;
            const RunResult result = Play(player);
            EXPECT_EQ(result.state, GameState::FinishedFailed);
            const float expected = (static_cast<float>(first.index) - (first.stair ? 0.5f : 0.0f)) * BeatLength();
            EXPECT_NEAR(result.endClockTime, expected, 1.0 / 60.0 + 1e-4);
            EXPECT_EQ(result.panel, "Results Panel");  // no checkpoint before the first obstacle
        }
    }
}

// Stage 0:1 played to its end by the oracle, up to the opened results panel.
class ResultsRunTest : public GameRunFixture {
  protected:
    // The results panel, or nullptr when the run did not end on it.
    Varel::GuiManager::GuiPanelData* FinishOnTheResults() {
        StartStage(0, 1);
        if (!RunUntilInitialized()) return nullptr;
        OraclePlayer oracle;
        if (Play(oracle).panel != "Results Panel") return nullptr;
        RunUntil([] { return false; }, 90);  // the panel has opened
        IngameGuiManager* manager = IngameGuiManager::Ingame();
        return manager != nullptr ? manager->GetLoadedPanelWithId("Results Panel") : nullptr;
    }
};

// In a wide window the results (laid out on a tall reference) fit: every button lies on the
// screen, where the player can press it.
TEST_F(ResultsRunTest, TheResultsFitAWideWindow) {
    engine::Screen::SetSize(1280, 720);
    Varel::GuiManager::GuiPanelData* data = FinishOnTheResults();
    ASSERT_NE(data, nullptr);
    engine::UiDrawList drawn;
    drawn.Collect(engine::World::Current());
    const std::vector<engine::Button*> buttons = data->gameObject()->GetComponentsInChildren<engine::Button>();
    ASSERT_FALSE(buttons.empty());
    for (const engine::Button* button : buttons) {
        SCOPED_TRACE(button->gameObject()->Name());
        const auto* graphic = button->gameObject()->GetComponent<engine::Graphic>();
        ASSERT_NE(graphic, nullptr);
        const engine::UiDrawRecord* record = drawn.Find(graphic->Id());
        ASSERT_NE(record, nullptr);
        const engine::Rect r = record->screenRect;  // pixels
        EXPECT_GE(r.xMin(), -0.5f);
        EXPECT_GE(r.yMin(), -0.5f);
        EXPECT_LE(r.xMax(), 1280.5f);
        EXPECT_LE(r.yMax(), 720.5f);
    }
    engine::Screen::Reset();
}

// The results speak the game's language: in Chinese no template text is left in English, and
// the fixed labels follow a change of language.
TEST_F(ResultsRunTest, TheResultsSpeakTheGamesLanguage) {
    ASSERT_EQ(platform::Localization::Shared().CurrentLanguage(), "zh-CHS");
    Varel::GuiManager::GuiPanelData* results = FinishOnTheResults();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(ShownLatinTexts(*results->gameObject()), std::vector<std::string>{});

    ASSERT_TRUE(platform::Localization::Shared().SetLanguage("en"));
    engine::Transform* restart = results->transform()->Find("RestartButton/Label");
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(restart->gameObject()->GetComponent<engine::Text>()->text, "RESTART");
    ASSERT_TRUE(platform::Localization::Shared().SetLanguage("zh-CHS"));
}

// Plays with the oracle until the first checkpoint is reached, then stops tapping.
class CheckpointRunTest : public GameRunFixture {
  protected:
    RunResult DieAfterFirstCheckpoint(int pack, int level) {
        StartStage(pack, level);
        EXPECT_TRUE(RunUntilInitialized());
        bool reached = false;
        Controller().onCheckpoint.Add([&reached](const TileData& tile) {
            reached = true;
            checkpointCell = tile.position;
        });
        OraclePlayer oracle;
        while (!reached && Controller().state != GameState::FinishedFailed &&
               Controller().state != GameState::FinishedSuccess && engine::Time::TimeAsDouble() < 200.0) {
            Play(oracle, 0.02);
        }
        EXPECT_TRUE(reached);
        beatsAtCheckpoint = Controller().GetPlayStats().numOfBeats;
        IdlePlayer idle;
        return Play(idle);
    }
    static inline Position checkpointCell;
    int32_t beatsAtCheckpoint = 0;
};

TEST_F(CheckpointRunTest, FailedStageAfterACheckpointOpensTheRevivePanel) {
    const RunResult result = DieAfterFirstCheckpoint(0, 1);
    EXPECT_EQ(result.state, GameState::FinishedFailed);
    EXPECT_EQ(result.panel, DeadPanel::kPanelId);
    tilehop::IngameGuiManager* gui = tilehop::IngameGuiManager::Ingame();
    ASSERT_NE(gui, nullptr);
    ASSERT_NE(gui->endOfRunMessages, nullptr);
    ASSERT_NE(gui->endOfRunMessages->Get<int32_t>(DeadPanel::CHECKPOINT_VALUE), nullptr);
    EXPECT_EQ(*gui->endOfRunMessages->Get<int32_t>(DeadPanel::CHECKPOINT_VALUE), 10);
    ASSERT_NE(gui->endOfRunMessages->Get<int32_t>(DeadPanel::COUNTDOWN_TIME), nullptr);
    EXPECT_EQ(*gui->endOfRunMessages->Get<int32_t>(DeadPanel::COUNTDOWN_TIME), 5);
    EXPECT_FALSE(Controller().inputController->inputEnaled);  // the HUD has closed
    RunUntil([] { return false; }, 90);                       // the panel has opened
    Varel::GuiManager::GuiPanelData* dead = gui->GetLoadedPanelWithId(DeadPanel::kPanelId);
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(ShownLatinTexts(*dead->gameObject()), std::vector<std::string>{});  // in the game's Chinese
}

// A revive continues on the checkpoint cell with the failed attempt's beats, in the same level
// object, and counts no try.
TEST_F(CheckpointRunTest, ReviveStartsOnTheCheckpointAndKeepsTheBeats) {
    const RunResult died = DieAfterFirstCheckpoint(0, 1);
    ASSERT_EQ(died.state, GameState::FinishedFailed);
    ASSERT_GT(died.beats, beatsAtCheckpoint);
    SaveManager* save = SaveManager::Instance();
    const int32_t tries = save->GetLevelProgress(0, 1)->tries;
    Level* level = Controller().CurrentLevel();
    const int32_t coinsAtCheckpoint = Controller().playStatsController->lastCheckpoint->NumberOfCoinsCollected();

    Controller().RestartGame(true);
    ASSERT_TRUE(RunUntilInitialized());
    EXPECT_EQ(Controller().CurrentLevel(), level);
    EXPECT_EQ(Controller().state, GameState::BallAppeared);  // shown at once after a restart
    EXPECT_EQ(Controller().BallCell(), checkpointCell);
    EXPECT_EQ(Controller().GetPlayStats().numOfBeats, died.beats);
    EXPECT_EQ(Controller().GetPlayStats().NumberOfCoinsCollected(), coinsAtCheckpoint);

    OraclePlayer oracle;
    const RunResult finished = Play(oracle);
    EXPECT_EQ(finished.state, GameState::FinishedSuccess);
    EXPECT_GT(finished.beats, died.beats);
    EXPECT_EQ(save->GetLevelProgress(0, 1)->tries, tries);
    // Passing the checkpoint again on the revive did not count as a new checkpoint.
    EXPECT_EQ(*Controller().GetPlayStats().lastCheckpointPosition, checkpointCell);
}

// A restart without checkpoint reuses the built level, shows the ball without its intro, takes
// one tap to start and counts one more try.
TEST_F(GameRunFixture, RestartInPlaceReusesTheLevelAndSkipsTheIntro) {
    StartStage(0, 1);
    IdlePlayer idle;
    ASSERT_EQ(Play(idle).state, GameState::FinishedFailed);
    SaveManager* save = SaveManager::Instance();
    const int32_t tries = save->GetLevelProgress(0, 1)->tries;
    EXPECT_EQ(tries, 1);
    Level* level = Controller().CurrentLevel();
    const int32_t tiles = level->TileCount();

    Controller().RestartGame(false);
    EXPECT_EQ(Controller().state, GameState::Uninitialized);
    EXPECT_EQ(tilehop::IngameGuiManager::Ingame()->ShownScreen(), tilehop::IngameGuiManager::kIngamePanel);
    ASSERT_TRUE(RunUntilInitialized());
    EXPECT_EQ(Controller().CurrentLevel(), level);
    EXPECT_EQ(level->TileCount(), tiles);
    EXPECT_EQ(Controller().state, GameState::BallAppeared);
    EXPECT_TRUE(Controller().ballController->ball->SkippedIntro());
    EXPECT_EQ(Controller().BallCell(), Controller().CurrentLevelData()->StartPosition());
    EXPECT_EQ(Controller().GetPlayStats().numOfBeats, 0);
    // After a restart the taps come back on the next frame after the HUD has opened again
    // (the results screen closes, then the HUD opens: 0.5 s each), not half a second later.
    tilehop::IngameGuiManager* gui = tilehop::IngameGuiManager::Ingame();
    ASSERT_TRUE(RunUntil([gui] { return gui->CurrentPanel() == tilehop::IngameGuiManager::kIngamePanel; }, 120));
    auto* hud = gui->GetLoadedPanelWithId(tilehop::IngameGuiManager::kIngamePanel)->panel.Get();
    ASSERT_TRUE(RunUntil([hud] { return !hud->runningAnimation; }, 120));
    ASSERT_TRUE(RunUntil([] { return Controller().inputController->inputEnaled; }, 3));

    const RunResult again = Play(idle);
    EXPECT_EQ(again.state, GameState::FinishedFailed);
    EXPECT_EQ(idle.TapsScheduled(), 2 + 1);  // show + start, then one start tap after the restart
    EXPECT_EQ(save->GetLevelProgress(0, 1)->tries, tries + 1);
}

// A finished stage is stored: read back from the files it is finished, the next stage is open,
// its coins were added to the balance and are not offered again.
TEST_F(GameRunFixture, FinishedStageIsSavedAndItsCoinsAreNotOfferedAgain) {
    StartStage(0, 1);
    ASSERT_TRUE(RunUntilInitialized());
    const std::list<TileDataPtr> coinTiles = Controller().CurrentLevelData()->ListPickups(PickupType::Coin);
    OraclePlayer oracle;
    const RunResult first = Play(oracle);
    ASSERT_EQ(first.state, GameState::FinishedSuccess);
    EXPECT_EQ(first.coins, static_cast<int32_t>(coinTiles.size()));

    NewWorld();  // the save manager loads the files again
    SaveManager* save = SaveManager::Instance();
    EXPECT_TRUE(save->GetLevelProgress(0, 1)->finished);
    EXPECT_TRUE(save->IsLevelUnlcokked(0, 2));
    EXPECT_FALSE(save->IsLevelUnlcokked(1, 0));
    EXPECT_EQ(save->GetTotalCollectedCoins(), first.coins);
    for (const TileDataPtr& tile : coinTiles) EXPECT_TRUE(save->IsCoinCollected(0, 1, tile->position));

    game->session.Load(StagePayload(0, 1));
    int pickups = 0;
    ASSERT_TRUE(RunUntilInitialized());
    Controller().onPickup.Add([&pickups](const TileData& tile) {
        if (tile.pickupData.type == PickupType::Coin) ++pickups;
    });
    const RunResult second = Play(oracle);
    EXPECT_EQ(second.state, GameState::FinishedSuccess);
    EXPECT_EQ(second.coins, 0);
    EXPECT_EQ(pickups, 0);
    EXPECT_EQ(SaveManager::Instance()->GetTotalCollectedCoins(), first.coins);
}

}  // namespace tilehop

// The second half of the game controller: the end of a run, pickups and checkpoints, the
// restart in place, the next level, the exits and the in-run music selection.
#include <charconv>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/boot/PayloadKeys.h"
#include "core/boot/SceneLoader.h"
#include "core/gui/GenericMessageData.h"
#include "core/gui/GuiPanelManager.h"
#include "core/gui/GuiText.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/beat/BeatController.h"
#include "gameplay/level/IRunEnvironment.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/PickupType.h"
#include "gameplay/level/PrefabDatabase.h"
#include "gameplay/run/GameController.h"
#include "gameplay/run/GameInputController.h"
#include "gameplay/run/IStamina.h"
#include "gameplay/run/LevelController.h"
#include "gameplay/run/RunSwitches.h"
#include "gameplay/stats/PlayStatsController.h"

namespace tilehop {

namespace {

// Scene numbers for SceneLoader::LoadLevel: the next level loads the in-run scene, the two exits
// load the menu or the editor scene.
constexpr int kMainMenuScene = 2;
constexpr int kIngameScene = 3;
constexpr int kLevelEditorScene = 5;
constexpr const char* kAdCoinMultipleKey = "adCoinMultiple";

}  // namespace

// ---- end of a run

void GameController::KillBall() {
    // Raised before EndGame changes the state, so these listeners run ahead of the onGameEnded
    // ones.
    onBallKilled.Invoke();
    EndGame(false);
}

void GameController::FinishGame() {
    onBallFinished.Invoke();
    EndGame(true);
}

// The common end of a run, reached from a killed ball, a finished ball and a tutorial checkpoint.
void GameController::EndGame(bool success) {
    if (state == GameState::FinishedSuccess || state == GameState::FinishedFailed) {
        // A run ends once: a second end would record the result twice.
        Logger::LogWarning("GameController: the run has already ended");
        return;
    }
    // The state is set before onGameEnded is raised. Listeners can read the result from it, and
    // one that calls EndGame again is turned away by the check above.
    state = success ? GameState::FinishedSuccess : GameState::FinishedFailed;
    onGameEnded.Invoke(success);
    if (BeatController* clock = beatController.Get()) clock->Stop();
}

// ---- pickups and checkpoints

void GameController::PickUp(const TileDataPtr& tileData) {
    if (!tileData) return;
    TileData& tile = *tileData;
    // A coin taken in an earlier run is only marked here, so the check below returns without
    // raising onPickup and it does not count again. Stage coins are looked up by pack, level and
    // position, daily coins by position alone. In the other modes only the tile's own flag
    // decides.
    if (tile.pickupData.type == PickupType::Coin) {
        SaveManager* save = SaveManager::Instance();
        if (save != nullptr) {
            if (stageData) {
                if (save->IsCoinCollected(stageData->levelPackNumber, stageData->levelNumber, tile.position)) {
                    tile.pickupData.isPickedUp = true;
                }
            } else if (dailyChallengeData) {
                if (save->IsDailyCoinCollected(tile.position)) tile.pickupData.isPickedUp = true;
            }
        }
    }
    if (tile.pickupData.isPickedUp) return;
    // Marked before the event, so a listener that leads back here with the same tile does not
    // raise a second pickup.
    tile.pickupData.isPickedUp = true;
    onPickup.Invoke(tile);
}

void GameController::SaveCheckpoint(const TileDataPtr& tileData) {
    if (!tileData) return;
    const PlayStats& stats = GetPlayStats();
    // Touching the checkpoint that was saved last does nothing; before the first checkpoint the
    // optional is empty and the save goes ahead.
    if (stats.lastCheckpointPosition && *stats.lastCheckpointPosition == tileData->position) return;
    if (PlayStatsController* controller = playStatsController.Get()) controller->SaveCheckpoint(*tileData);
    onCheckpoint.Invoke(*tileData);
    if (IsTutorial()) CheckpointIfTutorial();
}

// A checkpoint closes the tutorial section. Every section except 0 ends in success; section 0
// succeeds only when TutorialSectionPerfectDone() holds, and otherwise the run ends as failed.
void GameController::CheckpointIfTutorial() { EndGame(TutorialSection() != 0 || TutorialSectionPerfectDone()); }

// ---- restart in place

void GameController::RestartGame(bool fromCheckpoint) {
    // Stands in for the payload of a scene load: it is filled from the data of the current run,
    // and FastRestart passes it to OnLevelDataSet.
    engine::AnyTable table;
    PlayStatsController* stats = playStatsController.Get();
    if (fromCheckpoint && stats != nullptr && stats->IsCheckpointAvaible()) {
        // Works on a copy, so the stored checkpoint stays as it was. The beat count comes from the
        // attempt just played: with a checkpoint saved at 40 beats and a restart at 55, the new
        // attempt gets 55.
        PlayStats checkpoint(*stats->lastCheckpoint);
        checkpoint.numOfBeats = stats->playStats.numOfBeats;
        table.Set(CheckpointData, std::move(checkpoint));
    }

    // Stays true where the new attempt can take over the present level view. The endless branch
    // clears it, because it has just emptied the level's tiles.
    bool keepView = true;
    if (stageData) {
        table.Set(StageData_, *stageData);
    } else if (dailyChallengeData) {
        table.Set(DailyChallengeData_, *dailyChallengeData);
    } else if (tutorialData) {
        table.Set(TutorialData_, *tutorialData);
    } else if (endlessData) {
        if (LevelData* data = CurrentLevelData()) {
            // Positions are copied out first: removing tiles inside the loop could invalidate the
            // container being walked.
            std::vector<Position> cells;
            for (const auto& [key, tile] : data->tiles->data) {
                if (tile) cells.push_back(tile->position);
            }
            for (const Position& cell : cells) data->RemoveTileAtPosition(cell);
        }
        table.Set(EndlessData_, *endlessData);
        keepView = false;
    } else if (editorTestData) {
        // A test play restarts on the same level: without its data the scene's default
        // level would be built instead.
        table.Set(LevelEditorTestData_, *editorTestData);
    }
    table.Set(RestartedData, true);

    if (Level* view = CurrentLevel()) {
        view->transform()->SetParent(nullptr, true);
        if (keepView) {
            gameObject()->world().DontDestroyOnLoad(view->gameObject());
            table.Set(PersistentLevelData, engine::Handle<Level>(view));
        }
    }
    FastRestart(std::move(table));
}

// Restarts without loading a scene. The order matters: the old attempt's clock, input and ball are
// shut down before the new data is set, and the initialise routine starts last. Resetting the
// state first also lets EndGame accept the end of the new attempt.
void GameController::FastRestart(engine::AnyTable sceneData) {
    Logger::Log("FAST RESTART", engine::Color::Red());
    state = GameState::Uninitialized;
    onGameWillRestart.Invoke();
    if (BeatController* clock = beatController.Get()) {
        clock->ClearBeatListener();
        // A restart while the run plays (the pause menu's restart) would leave the clock running
        // on the old attempt's start time: the new attempt's listeners would get its beats
        // while they initialise. With the listeners gone, stopping tells no one.
        if (clock->Running()) clock->Stop();
    }
    if (BallController* balls = ballController.Get()) {
        // Unregistered before the ball goes, so no tap reaches the old attempt. The input
        // controller calls a listener once per registration, so one left behind would double each
        // tap if the ball controller registered again.
        if (GameInputController* input = inputController.Get()) input->RemoveInputListener(balls);
        balls->DestroyBall();
    }
    StagingReInitForRestart();
    OnLevelDataSet(sceneData);
    if (Level* view = CurrentLevel()) view->Revert();
    // A restart can come while the previous initialisation is still waiting; two of them running
    // together would both set up the run.
    if (initRoutine) StopCoroutine(initRoutine);
    initRoutine = StartCoroutine(Initialize(true));
}

// ---- next level

void GameController::NextLevel() {
    if (ExitPending()) {
        Logger::LogWarning("GameController: a scene change is already on its way; next level ignored");
        return;
    }
    IStamina* stamina = gameObject()->world().FindObjectOfType<IStamina>();
    // Without a stamina source or with no points left the whole call ends here, including the coin
    // counting at the bottom.
    if (stamina == nullptr || stamina->StaminaPoints() <= 0) return;

    if (stageData) {
        const int32_t p = stageData->levelPackNumber;
        const int32_t l = stageData->levelNumber;
        PrefabDatabase* registry = PrefabDatabase::Instance();
        const int32_t packSize = registry != nullptr ? registry->LevelPackSize(p) : 0;
        // Level numbers start at 0. In a pack of 10, level 8 leads to level 9 of the same pack,
        // and level 9 leads to level 0 of the next. Without a registry the size is 0, so this
        // always steps to the next pack, where no resource is found.
        const int32_t nextPack = l < packSize - 1 ? p : p + 1;
        const int32_t nextLevel = l < packSize - 1 ? l + 1 : 0;
        SaveManager* save = SaveManager::Instance();
        // A locked next level brings neither a scene change nor the popup. The popup is for a
        // level that is unlocked but has no resource.
        if (save != nullptr && save->IsLevelUnlcokked(nextPack, nextLevel)) {
            std::optional<std::string> resource =
                registry != nullptr ? registry->GetLevelResource(nextPack, nextLevel) : std::nullopt;
            if (resource) {
                // The stamina point is taken only once the next stage is known to be playable.
                if (p == 1 && l >= 2) {
                    // The cost depends on the stage being left, not on the next one: in pack 1,
                    // moving on from level 1 is free and from level 2 takes a point. Other packs
                    // cost nothing.
                    stamina->SpendStaminaPoint();
                }
                auto payload = std::make_shared<engine::AnyTable>();
                payload->Set(StageData_, StageData(*resource, nextPack, nextLevel));
                SceneLoader::LoadLevel(kIngameScene, true, payload);
            } else if (auto* gui = tilehop::Varel::GuiManager::GuiPanelManager::Instance()) {
                // The popup may outlive this controller, so its callback holds a handle and does
                // nothing once the controller is gone.
                engine::Handle<GameController> self(this);
                auto close = [self] {
                    if (GameController* game = self.Get()) game->ReturnToMainMenu();
                };
                gui->OpenPopup("GenericPopup",
                               tilehop::GenericMessageData::New()
                                   ->Header(tilehop::GuiText::UpperLocalized("Popup.Generic.OutOfLevels"))
                                   ->Message({tilehop::GuiText::Localized("Popup.Generic.MoreComing")})
                                   ->Okay(close)
                                   ->Closeable(close)
                                   ->ToDictionary());
            }
        }
    }

    // Reached whether or not a next level was loaded, and adds one per call, however many coins
    // the run collected.
    if (GetPlayStats().NumberOfCoinsCollected() > 0 && RunSwitches::countAdCoinMultiple) {
        if (SaveManager* save = SaveManager::Instance()) {
            const std::optional<std::string> stored = save->GetSignIn(kAdCoinMultipleKey);
            int32_t value = 0;
            if (stored && !stored->empty()) {
                const char* first = stored->data();
                const char* last = first + stored->size();
                // The whole text must be a number. "12" is stored back as "13"; a missing or empty
                // entry becomes "1".
                auto [end, ec] = std::from_chars(first, last, value);
                if (ec != std::errc() || end != last) {
                    Logger::LogError("GameController: unreadable \"adCoinMultiple\" \"" + *stored +
                                     "\"; counting from 0");
                    // With "12x" from_chars has already written 12 before stopping at the x, so
                    // the value must be cleared here; "1" is then stored.
                    value = 0;
                }
            }
            save->SetSignIn(kAdCoinMultipleKey, std::to_string(value + 1));
            save->Save(SaveDataType::SignIn, false);
        }
    }
}

// ---- exits

bool GameController::ExitPending() const { return SceneLoader::Pending() != nullptr; }

const char* GameController::FirstScreenOfMenu() const {
    if (IsNormalStage() || IsTutorial()) return kWorldMapPanel;
    if (IsDailyChallenge()) return kDailyChallengePanel;
    return kMainMenuPanel;
}

void GameController::DestroyEnvironmentManager() {
    if (IRunEnvironment* environment = environmentManager.Get()) {
        gameObject()->world().Destroy(environment->gameObject());
    }
    // Cleared at once, so a second call finds nothing to destroy.
    environmentManager = nullptr;
}

void GameController::ReturnToMainMenu() {
    // A test play goes back to the editor on every way out of the run (pause, the end and
    // fail screens, back), never to the menu.
    if (editorTestData) {
        ReturnToEditor();
        return;
    }
    if (ExitPending()) {
        Logger::LogWarning("GameController: a scene change is already on its way; exit ignored");
        return;
    }
    // Raised while the environment still exists, so listeners can use it one last time.
    onGameWillExit.Invoke();
    DestroyEnvironmentManager();
    // A paused run leaves with its time scale at 0; the menu must not stand still.
    engine::Time::SetTimeScale(1.0f);
    auto payload = std::make_shared<engine::AnyTable>();
    payload->Set(PayloadKeys::kFirstScreenOfMenu, std::string(FirstScreenOfMenu()));
    SceneLoader::LoadLevel(kMainMenuScene, true, payload);
}

void GameController::ReturnToEditor() {
    // The two exits hand over to each other on opposite conditions, this one without editor data
    // and ReturnToMainMenu with it, so they cannot call each other in a circle.
    if (!editorTestData) {
        ReturnToMainMenu();
        return;
    }
    if (ExitPending()) {
        Logger::LogWarning("GameController: a scene change is already on its way; exit ignored");
        return;
    }
    onGameWillExit.Invoke();
    DestroyEnvironmentManager();
    engine::Time::SetTimeScale(1.0f);
    // Set before the data is copied into the payload, so the editor's copy carries the mark.
    editorTestData->isGameData = true;
    auto payload = std::make_shared<engine::AnyTable>();
    payload->Set(LevelEditorTestData_, *editorTestData);
    SceneLoader::LoadLevel(kLevelEditorScene, true, payload);
}

// ---- music selection

bool GameController::BeginMusicSelect() {
    // Returns true only when this call opened the selection. It also refuses during the short wait
    // after a choice, as the state is still Selecting then.
    if (musicSelectState != MusicSelectState::Hidden) return false;
    SkipIntroAnim();
    musicSelectState = MusicSelectState::Selecting;
    onBeginMusicSelect.Invoke();
    return true;
}

void GameController::SelectMusic(MusicType music) {
    if (musicSelectState != MusicSelectState::Selecting) return;
    // Stored before the event, so the save manager is told of the choice ahead of the listeners.
    if (SaveManager* save = SaveManager::Instance()) save->SetSelectedMusic(music);
    onMusicSelected.Invoke(music);
    StartCoroutine(HideMusicSelectLater());
}

// Keeps the state at Selecting for 0.8 seconds after the choice. Taps do not start the run in that
// state, so the tap that picked the music does not also launch the ball.
engine::Routine GameController::HideMusicSelectLater() {
    co_await engine::WaitForSeconds(0.8);
    musicSelectState = MusicSelectState::Hidden;
}

}  // namespace tilehop

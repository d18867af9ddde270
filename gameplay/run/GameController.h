#pragma once
// The run's controlling component of the game scene. It takes the scene payload that says
// what to play, initialises the run over a few frames in a fixed order (tempo and music, level
// and environment, ball, camera, statistics, start machine), holds the run's state, raises the
// run's events and carries out the end of a run, the restart in place, the next level and the
// exits to the menu and to the level editor.
//
// Files: GameController.cpp (creation, payload, initialisation, start of a run, input),
// GameControllerEnd.cpp (end of a run, pickups, checkpoints, restarts, next level, exits,
// music selection), GameControllerStaging.cpp (the calls into the camera rig and the start
// machine, kept in one place).
//
// Time: startTimer and the input dead time use the engine's game time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/events/IAudioRunHost.h"
#include "core/boot/ILevelDataReceiver.h"
#include "core/boot/PayloadKeys.h"
#include "core/gui/IGuiRunHost.h"
#include "core/model/CharacterId.h"
#include "core/model/LevelEditorTestData.h"
#include "core/model/MusicType.h"
#include "core/model/PlayStats.h"
#include "core/model/Position.h"
#include "core/model/ThemeId.h"
#include "core/save/ISaveRunHost.h"
#include "engine/core/AnyTable.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/EnumNames.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"
#include "gameplay/ball/IBallRunHost.h"
#include "gameplay/beat/IBeatListener.h"
#include "gameplay/generation/IEndlessRunHost.h"
#include "gameplay/level/ILevelViewHost.h"
#include "gameplay/level/StageData.h"
#include "gameplay/level/TileData.h"
#include "gameplay/run/DailyChallengeData.h"
#include "gameplay/run/EndlessData.h"
#include "gameplay/run/GameState.h"
#include "gameplay/run/IInputListener.h"
#include "gameplay/run/ILevelRunHost.h"
#include "gameplay/run/ITutorialProgress.h"
#include "gameplay/run/TutorialData.h"
#include "gameplay/stats/IPlayStatsHost.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace tilehop {

class BallController;
class BeatController;
class CameraController;
class StartMachineController;
class EndlessController;
class IRunEnvironment;
class GameInputController;
class Level;
class LevelController;
class LevelData;
class PlayStatsController;

class GameController : public engine::Component,
                       public IInputListener,
                       public IBeatListener,
                       public IBallRunHost,
                       public IPlayStatsHost,
                       public ILevelRunHost,
                       public ILevelViewHost,
                       public IEndlessRunHost,
                       public IAudioRunHost,
                       public ILevelDataReceiver,
                       public ISaveRunHost,
                       public IGuiRunHost {
    ENGINE_COMPONENT(GameController)

  public:
    static constexpr float BPM = 177.0f;

    // Payload keys (the scene payload's one set, core/boot/PayloadKeys.h).
    static constexpr const char* StageData_ = PayloadKeys::kStageData;
    static constexpr const char* DailyChallengeData_ = PayloadKeys::kDailyChallenge;
    static constexpr const char* TutorialData_ = PayloadKeys::kTutorialData;
    static constexpr const char* LevelEditorTestData_ = PayloadKeys::kLevelEditorTestData;
    static constexpr const char* RestartedData = PayloadKeys::kRestarted;
    static constexpr const char* PersistentLevelData = PayloadKeys::kPersistentLevel;
    static constexpr const char* CheckpointData = PayloadKeys::kCheckpointData;
    static constexpr const char* EndlessData_ = PayloadKeys::kEndlessData;

    // Panels the main menu opens on after a run.
    static constexpr const char* kWorldMapPanel = "WorldMapPanel";
    static constexpr const char* kDailyChallengePanel = "Daily Challenge Controller Panel";
    static constexpr const char* kMainMenuPanel = "Main Menu Controller Panel";

    static constexpr const char* kEnvironmentManagerResource = "Environment Manager";

    // The environment around the track: created on first need, kept across restarts and
    // scene changes, destroyed when a run exits.
    static inline engine::Handle<IRunEnvironment> environmentManager;

    // The stored instance, else the first one found in the loaded scenes.
    static GameController* Instance();

    // ---- templates set on the component (each optional)
    engine::TemplateRef configDatabasePrefab;
    engine::TemplateRef accessoriesDatabasePrefab;
    engine::TemplateRef audioControllerPrefab;
    engine::TemplateRef qualityManagerPrefab;
    engine::TemplateRef dailyEventControllerPrefab;
    engine::TemplateRef endlessControllerPrefab;
    engine::TemplateRef tutorialControllerPrefab;

    // ---- scene components (found in the scene when not set)
    engine::Handle<BeatController> beatController;
    engine::Handle<LevelController> levelController;
    engine::Handle<BallController> ballController;
    engine::Handle<GameInputController> inputController;
    engine::Handle<PlayStatsController> playStatsController;
    engine::Handle<CameraController> cameraController;
    engine::Handle<StartMachineController> startMachine;

    // ---- instances made from the templates
    engine::Handle<engine::GameObject> configDatabase;
    engine::Handle<engine::GameObject> accessoriesDatabase;
    engine::Handle<engine::GameObject> audioController;
    // The pickups (true for a coin) and checkpoints as the audio director hears them.
    engine::Event<bool> audioPickup_;
    engine::Event<> audioCheckpoint_;
    engine::Handle<engine::GameObject> qualityManager;
    engine::Handle<engine::GameObject> dailyEventController;
    engine::Handle<engine::GameObject> endlessController;
    engine::Handle<engine::GameObject> tutorialController;
    // The tutorial controller's progress, found on tutorialController when it is made.
    engine::Handle<ITutorialProgress> tutorialProgress;

    // ---- run data from the payload
    std::optional<StageData> stageData;
    std::optional<DailyChallengeData> dailyChallengeData;
    std::optional<TutorialData> tutorialData;
    std::optional<LevelEditorTestData> editorTestData;
    std::optional<EndlessData> endlessData;
    bool isRestarted = false;
    std::optional<PlayStats> checkpointData;
    engine::Handle<Level> persistentLevel;

    // ---- fallback level for a scene started without payload
    std::string defaultLevelName = "Level_0_1";
    ThemeId overrideTheme = ThemeId::Laboratory;

    GameState state = GameState::Uninitialized;
    MusicSelectState musicSelectState = MusicSelectState::Hidden;
    float startDelay = 0.1f;
    float startTimer = 0.0f;

    // ---- events
    engine::Event<> onLevelDataSetEvent;
    engine::Event<> onInitialized;
    engine::Event<CharacterId> onBallAppeared;
    engine::Event<> onGameStarted;
    engine::Event<bool> onGameEnded;
    engine::Event<> onGameWillRestart;
    engine::Event<const TileData&> onPickup;
    engine::Event<const TileData&> onCheckpoint;
    engine::Event<> onBallKilled;
    engine::Event<> onBallFinished;
    engine::Event<> onGameWillExit;
    engine::Event<> onBeginMusicSelect;
    engine::Event<MusicType> onMusicSelected;

    // ---- read-only properties
    bool IsNormalStage() const { return stageData.has_value(); }
    bool IsDailyChallenge() const { return dailyChallengeData.has_value(); }
    bool IsTutorial() const { return tutorialData.has_value(); }
    bool IsEditorTest() const { return editorTestData.has_value(); }
    bool IsEndless() const { return endlessData.has_value(); }
    bool IsRestarted() const { return isRestarted; }
    const std::optional<PlayStats>& SavedCheckpointAfterRestart() const { return checkpointData; }
    // The run statistics' current record; a shared empty record when there are none.
    const PlayStats& GetPlayStats() const;
    // The level view of the run and its model (null before the level is built).
    Level* CurrentLevel() const;
    LevelData* CurrentLevelData() const;
    // The segment generator made from endlessControllerPrefab (its lastPlayerPos is the ball's
    // last cell of an endless run); null before it is made or when the template has none.
    EndlessController* GetEndlessController() const;
    // Whether the last initialisation has ended (set again by every restart).
    bool InitializationDone() const { return initializationDone; }
    // The tutorial controller's section (tutorialProgress), else the payload's; 0 outside a
    // tutorial.
    int32_t TutorialSection() const;
    // The tutorial controller's flag; false without one.
    bool TutorialSectionPerfectDone() const;
    // The endless payload's test segment, for the segment generator's test list.
    const std::string& PendingTestSegment() const { return pendingTestSegment; }

    // ---- lifecycle
    void OnLevelDataSet(engine::AnyTable& data) override;
    engine::Routine Initialize(bool restarted);

    // ---- start of a run
    void DropDownBall();
    void SkipIntroAnim();
    void StartGame();

    // ---- IInputListener
    void InputOccured(InputEventType type) override;

    // ---- IBeatListener: Beat counts the run's beats.
    void Play(float) override {}
    void Stop() override {}
    void Beat(int beatIndex, float beatTime) override;
    void EnteringBeat(int, float) override {}
    void LeavingBeat(int, float) override {}

    // ---- end of a run, restarts and exits (GameControllerEnd.cpp)
    void KillBall() override;
    void FinishGame() override;
    void EndGame(bool success);
    void PickUp(const TileDataPtr& tileData) override;
    void SaveCheckpoint(const TileDataPtr& tileData) override;
    // Also what the interface's popups ask of the run (IGuiRunHost).
    void RestartGame(bool fromCheckpoint) override;
    void FastRestart(engine::AnyTable sceneData);
    void NextLevel();
    // Back to the menu; a test play (a record from the editor) goes back to the editor instead.
    void ReturnToMainMenu() override;
    // Back to the editor with the record marked as game data; without a record, the menu.
    void ReturnToEditor();
    bool BeginMusicSelect();
    void SelectMusic(MusicType music);
    // The panel the main menu opens on after this run.
    const char* FirstScreenOfMenu() const;

    // ---- IBallRunHost
    engine::Object* RunHostObject() override;
    bool IsPlaying() const override { return state == GameState::Playing; }
    BeatController* GetBeatController() override;
    GameInputController* GetInputController() override;
    ILevelView* GetLevelView() override;
    engine::Event<>& OnBallKilledEvent() override { return onBallKilled; }
    engine::Event<>& OnBallFinishedEvent() override { return onBallFinished; }
    engine::Transform* GameCameraTransform() override;
    void CameraLerpPos(float speed) override;
    engine::Transform* EndMachineSpawnPoint() override;
    void EndMachineGoOutEmpty() override;

    // ---- IPlayStatsHost
    const StageData* StageRun() const override { return stageData ? &*stageData : nullptr; }
    const DailyChallengeData* DailyRun() const override { return dailyChallengeData ? &*dailyChallengeData : nullptr; }
    const TutorialData* TutorialRun() const override { return tutorialData ? &*tutorialData : nullptr; }
    Position BallCell() const override;
    int32_t ExitCellIndex() const override;
    engine::Event<>& OnGameStartedEvent() override { return onGameStarted; }
    engine::Event<const TileData&>& OnPickupEvent() override { return onPickup; }
    engine::Event<bool>& OnGameEndedEvent() override { return onGameEnded; }
    engine::Event<Tile*>* OnJumpedOnTileEvent() override;

    // ---- ILevelRunHost (handed to the level controller when the controller is created)
    engine::Event<const TileData&>& OnCheckpointEvent() override { return onCheckpoint; }
    engine::Event<>& OnInitializedEvent() override { return onInitialized; }
    engine::InterfaceHandle<ILevelViewHost> LevelViewHost() override { return this; }

    // ---- ILevelViewHost (what the level view and its tiles read of this run)
    bool IsDailyChallengeRun() const override { return IsDailyChallenge(); }
    TileRunKind TileRunKindOfRun() const override;
    std::pair<int32_t, int32_t> StageOfRun() const override;
    const PlayStats* CheckpointOfRun() const override { return checkpointData ? &*checkpointData : nullptr; }

    // ---- IEndlessRunHost (handed to the segment generator when it is made)
    std::optional<Position> EndlessBallCell() const override;

    // ---- IAudioRunHost (handed to the audio director when it is instantiated)
    engine::Event<>& AudioInitializedEvent() override { return onInitialized; }
    engine::Event<CharacterId>& AudioBallAppearedEvent() override { return onBallAppeared; }
    engine::Event<>& AudioGameStartedEvent() override { return onGameStarted; }
    engine::Event<bool>& AudioGameEndedEvent() override { return onGameEnded; }
    engine::Event<bool>& AudioPickupEvent() override { return audioPickup_; }
    engine::Event<>& AudioCheckpointEvent() override { return audioCheckpoint_; }
    engine::Event<MusicType>& AudioMusicSelectedEvent() override { return onMusicSelected; }
    engine::Event<>& AudioGameWillExitEvent() override { return onGameWillExit; }
    engine::Event<BallAction>* AudioBallActionEvent() override;
    bool AudioIsRestarted() const override { return isRestarted; }
    bool AudioIsTutorial() const override { return IsTutorial(); }

    // ---- ISaveRunHost (registered with the save manager when the controller is created)
    bool SaveIsTutorialRun() const override { return IsTutorial(); }
    int SaveTutorialSection() const override { return tutorialData ? TutorialSection() : 0; }
    std::optional<std::vector<Position>> SaveLevelCoinPositions() const override;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void FindSceneComponents();
    engine::GameObject* InstantiateChild(engine::TemplateRef& prefab);
    // Hands this run to the audio director and relays pickups and checkpoints to it.
    void LinkRunAudio();
    void InitMusic(bool restarted);
    engine::Routine InitLevel(bool restarted);
    engine::Routine BuildGeneratedTrack(bool restarted);
    void InitEnvironment();
    void RegisterBeatListeners();
    void InitBall(bool restarted);
    void CheckpointIfTutorial();
    void DestroyEnvironmentManager();
    engine::Routine HideMusicSelectLater();
    // True while a scene change asked for by an exit or the next level is on its way.
    bool ExitPending() const;

    // ---- calls into the camera rig and the start machine (GameControllerStaging.cpp)
    void StagingInitializeCamera();
    void StagingInitializeStartMachine(bool restarted);
    void StagingSkipIntroAnim();
    void StagingReInitForRestart();

    void UseTestSegment(const std::string& segmentPath);
    void EnsureSegmentDatabase();

    engine::RoutineHandle initRoutine;
    bool initializationDone = false;
    bool levelBuilt = false;
    std::string pendingTestSegment;

    static inline engine::Handle<GameController> instance;
};

}  // namespace tilehop

/*
 * Drives a run of the game scene from its payload up to the first beat. OnLevelDataSet copies the
 * payload into the optional run records, and those records decide which track, theme, start cell
 * and helper objects the later steps use. Awake creates the helpers and hands this object to its
 * collaborators as their host or listener; Start then launches Initialize, which builds music,
 * level, ball, camera and statistics in that order because later steps read what earlier ones
 * made. From there the state moves from Initialized through BallAppeared to Playing, driven by
 * jump input or, after a restart, partly by Initialize itself.
 */
#include "gameplay/run/GameController.h"

#include <limits>
#include <utility>

#include "audio/events/IGameAudioEvents.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/template/Templates.h"
#include "engine/time/Time.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/beat/BeatController.h"
#include "gameplay/beat/BeatTimeline.h"
#include "gameplay/generation/EndlessController.h"
#include "gameplay/generation/SegmentDatabase.h"
#include "gameplay/level/IRunEnvironment.h"
#include "gameplay/level/IRunQuality.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/LevelPackData.h"
#include "gameplay/level/PickupType.h"
#include "gameplay/level/PrefabDatabase.h"
#include "gameplay/level/Tile.h"
#include "gameplay/run/CameraController.h"
#include "gameplay/run/GameInputController.h"
#include "gameplay/run/LevelController.h"
#include "gameplay/run/RunSwitches.h"
#include "gameplay/run/StartMachineController.h"
#include "gameplay/stats/PlayStatsController.h"

namespace tilehop {

// The switch has no default case, and a value outside the enum falls through to "Unknown", so the
// result is never null and can go straight into a log line.
const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::Uninitialized: return "Uninitialized";
        case GameState::Initialized: return "Initialized";
        case GameState::BallAppeared: return "BallAppeared";
        case GameState::Playing: return "Playing";
        case GameState::FinishedSuccess: return "FinishedSuccess";
        case GameState::FinishedFailed: return "FinishedFailed";
        case GameState::Paused: return "Paused";
    }
    return "Unknown";
}

// The handle caches the result, so the scene search runs only while no live controller is stored.
// Returns null without a current world or when the search finds nothing, so callers have to check.
GameController* GameController::Instance() {
    if (GameController* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    GameController* found = engine::World::Current().FindObjectOfType<GameController>();
    instance = found;
    return found;
}

// Only the values set up on the component are visited: templates, scene references, fallback level
// and input delay. The payload records, the run state and the instances made at run time are left
// out.
void GameController::Reflect(engine::FieldVisitor& v) {
    v.Field("configDatabasePrefab", configDatabasePrefab);
    v.Field("accessoriesDatabasePrefab", accessoriesDatabasePrefab);
    v.Field("audioControllerPrefab", audioControllerPrefab);
    v.Field("qualityManagerPrefab", qualityManagerPrefab);
    v.Field("dailyEventControllerPrefab", dailyEventControllerPrefab);
    v.Field("endlessControllerPrefab", endlessControllerPrefab);
    v.Field("tutorialControllerPrefab", tutorialControllerPrefab);
    v.Field("beatController", beatController);
    v.Field("levelController", levelController);
    v.Field("ballController", ballController);
    v.Field("inputController", inputController);
    v.Field("playStatsController", playStatsController);
    v.Field("cameraController", cameraController);
    v.Field("startMachine", startMachine);
    v.Field("defaultLevelName", defaultLevelName);
    v.Field("overrideTheme", overrideTheme);
    v.Field("startDelay", startDelay);
}

// ---- queries

const PlayStats& GameController::GetPlayStats() const {
    // The method returns a reference, so it needs a record that outlives the call even when there
    // is no statistics component; the static one serves that case.
    static const PlayStats kNone;
    const PlayStatsController* stats = playStatsController.Get();
    return stats != nullptr ? stats->playStats : kNone;
}

// Looked up afresh through the level controller on each call, because a restart can replace the
// view. The methods here that need the level go through this or CurrentLevelData and handle null.
Level* GameController::CurrentLevel() const {
    const LevelController* levels = levelController.Get();
    return levels != nullptr ? levels->level.Get() : nullptr;
}

LevelData* GameController::CurrentLevelData() const {
    Level* view = CurrentLevel();
    return view != nullptr ? view->Data() : nullptr;
}

EndlessController* GameController::GetEndlessController() const {
    engine::GameObject* holder = endlessController.Get();
    return holder != nullptr ? holder->GetComponent<EndlessController>() : nullptr;
}

engine::Object* GameController::RunHostObject() { return gameObject(); }

ILevelView* GameController::GetLevelView() { return CurrentLevel(); }

BeatController* GameController::GetBeatController() { return beatController.Get(); }

GameInputController* GameController::GetInputController() { return inputController.Get(); }

// The ball's own cell wins. Before there is a ball the level's start cell stands in, and without a
// level a default Position, so a caller cannot tell from the result whether a ball exists.
Position GameController::BallCell() const {
    const BallController* balls = ballController.Get();
    const Ball* ball = balls != nullptr ? balls->ball.Get() : nullptr;
    if (ball != nullptr) return ball->GetPosition();
    const LevelData* data = CurrentLevelData();
    return data != nullptr ? data->StartPosition() : Position();
}

// Unlike BallCell there is no fallback to the start cell: no ball gives an empty optional, which
// lets the caller tell "no ball yet" from a real cell.
std::optional<Position> GameController::EndlessBallCell() const {
    const BallController* balls = ballController.Get();
    const Ball* ball = balls != nullptr ? balls->ball.Get() : nullptr;
    if (ball == nullptr) return std::nullopt;
    return ball->GetPosition();
}

// Without a level the result is 0, which looks the same as a real index 0.
int32_t GameController::ExitCellIndex() const {
    const LevelData* data = CurrentLevelData();
    return data != nullptr ? data->EndPosition().index : 0;
}

// Returned as a pointer because the event belongs to the level controller, which may be absent;
// the events owned by this class are handed out as references.
engine::Event<Tile*>* GameController::OnJumpedOnTileEvent() {
    LevelController* levels = levelController.Get();
    return levels != nullptr ? &levels->onJumpedOnTile : nullptr;
}

// ---- creation

void GameController::FindSceneComponents() {
    engine::World& world = gameObject()->world();
    // References already set on the component are kept; the search only fills the empty ones.
    if (!beatController) beatController = world.FindObjectOfType<BeatController>();
    if (!levelController) levelController = world.FindObjectOfType<LevelController>();
    if (!ballController) ballController = world.FindObjectOfType<BallController>();
    if (!inputController) inputController = world.FindObjectOfType<GameInputController>();
    if (!playStatsController) playStatsController = world.FindObjectOfType<PlayStatsController>();
    if (!cameraController) cameraController = world.FindObjectOfType<CameraController>();
    if (!startMachine) startMachine = world.FindObjectOfType<StartMachineController>();
    // The five components reported here are the ones whose absence is logged as an error; a scene
    // without a camera controller or start machine passes silently. Nothing stops at this point,
    // so later code still checks each handle.
    if (!beatController) Logger::LogError("GameController: the scene has no beat clock");
    if (!levelController) Logger::LogError("GameController: the scene has no level controller");
    if (!ballController) Logger::LogError("GameController: the scene has no ball controller");
    if (!inputController) Logger::LogError("GameController: the scene has no game input");
    if (!playStatsController) Logger::LogError("GameController: the scene has no run statistics");
}

// An empty reference means the template is not wanted and gives null quietly, while a reference
// that names a template that cannot be loaded is logged. The copy is placed under this object's
// transform. Both cases return null, so the handle assigned from it may be empty.
engine::GameObject* GameController::InstantiateChild(engine::TemplateRef& prefab) {
    if (prefab.Empty()) return nullptr;
    engine::GameObject* templ = prefab.Get();
    if (templ == nullptr) {
        Logger::LogError("GameController: template missing: \"" + prefab.Path() + "\"");
        return nullptr;
    }
    return gameObject()->world().Instantiate(*templ, transform());
}

void GameController::Awake() {
    gameObject()->world().SetTargetFrameRate(-1);
    instance = this;

    // The audio object has to exist before LinkRunAudio looks for its component, and the scene
    // components have to be found before this object is registered with them below.
    configDatabase = InstantiateChild(configDatabasePrefab);
    accessoriesDatabase = InstantiateChild(accessoriesDatabasePrefab);
    audioController = InstantiateChild(audioControllerPrefab);
    qualityManager = InstantiateChild(qualityManagerPrefab);

    FindSceneComponents();
    if (GameInputController* input = inputController.Get()) input->AddInputListener(this);
    if (BallController* balls = ballController.Get()) balls->SetRunHost(this);
    if (PlayStatsController* stats = playStatsController.Get()) stats->SetHost(this);
    if (CameraController* rig = cameraController.Get()) rig->scene = Scenes::Ingame;
    if (LevelController* levels = levelController.Get()) levels->SetRunHost(this);
    SaveManager::SetRunHost(this);
    LinkRunAudio();

    onInitialized.Add([] { Logger::Log("OnGameInitialized"); });
}

void GameController::OnDestroy() {
    // Clears the shared handle only if it still points here; another controller may have stored
    // itself in the meantime, and its entry must survive this one's destruction.
    if (instance.Get() == this) instance = nullptr;
}

// The optional always holds a value here: no level and a level without coins both give an empty
// list. Null entries in the pickup list are skipped.
std::optional<std::vector<Position>> GameController::SaveLevelCoinPositions() const {
    std::vector<Position> cells;
    const LevelData* data = CurrentLevelData();
    if (data == nullptr) return cells;
    for (const TileDataPtr& tile : data->ListPickups(PickupType::Coin)) {
        if (tile) cells.push_back(tile->position);
    }
    return cells;
}

// A stage record is tested first, so it wins if a daily record is present as well. Tutorial,
// editor test, endless and fallback runs all count as Other.
TileRunKind GameController::TileRunKindOfRun() const {
    if (IsNormalStage()) return TileRunKind::Stage;
    if (IsDailyChallenge()) return TileRunKind::Daily;
    return TileRunKind::Other;
}

std::pair<int32_t, int32_t> GameController::StageOfRun() const {
    if (!stageData) return {0, 0};
    return {stageData->levelPackNumber, stageData->levelNumber};
}

// Live progress from the tutorial controller takes precedence, since the payload only holds the
// section the run was started with.
int32_t GameController::TutorialSection() const {
    if (const ITutorialProgress* progress = tutorialProgress.Get()) return progress->TutorialSection();
    return tutorialData ? tutorialData->sectionNumber : 0;
}

bool GameController::TutorialSectionPerfectDone() const {
    const ITutorialProgress* progress = tutorialProgress.Get();
    return progress != nullptr && progress->IsTutorialSectionPerfectDone();
}

// ---- payload

void GameController::OnLevelDataSet(engine::AnyTable& data) {
    // Each record is cleared before its key is looked up, so a key absent from this payload leaves
    // no value from an earlier one. The Is... queries test just these optionals, which makes a
    // leftover record a wrong run kind.
    stageData.reset();
    if (const StageData* stage = data.Get<StageData>(StageData_)) {
        stageData = *stage;
        if (SaveManager* save = SaveManager::Instance())
            save->SetLastPlayedStage(stage->levelPackNumber, stage->levelNumber);
    }
    dailyChallengeData.reset();
    if (const DailyChallengeData* daily = data.Get<DailyChallengeData>(DailyChallengeData_))
        dailyChallengeData = *daily;
    tutorialData.reset();
    if (const TutorialData* tutorial = data.Get<TutorialData>(TutorialData_)) tutorialData = *tutorial;
    editorTestData.reset();
    if (const LevelEditorTestData* test = data.Get<LevelEditorTestData>(LevelEditorTestData_)) editorTestData = *test;
    // Only the presence of the key counts; its value is not read.
    isRestarted = data.Contains(RestartedData);
    persistentLevel = nullptr;
    if (const engine::Handle<Level>* kept = data.Get<engine::Handle<Level>>(PersistentLevelData))
        persistentLevel = *kept;
    checkpointData.reset();
    if (const PlayStats* checkpoint = data.Get<PlayStats>(CheckpointData)) checkpointData = PlayStats(*checkpoint);
    endlessData.reset();
    if (const EndlessData* endless = data.Get<EndlessData>(EndlessData_)) {
        endlessData = *endless;
        if (!endless->testSegment.empty()) UseTestSegment(endless->testSegment);
    }
    // Raised last, so that listeners see the complete set of run records and not a half-filled
    // one.
    onLevelDataSetEvent.Invoke();
}

// ---- initialisation

void GameController::Start() { initRoutine = StartCoroutine(Initialize(false)); }

// Builds the run as a routine. It first lets two frames pass, so nothing is ready when the call
// returns; callers wait for onInitialized or poll InitializationDone. With restarted true, the
// helper objects made by the first pass are reused.
engine::Routine GameController::Initialize(bool restarted) {
    initializationDone = false;
    co_await engine::NextFrame();
    co_await engine::NextFrame();

    if (!restarted) {
        // The detail level is set on the prefab registry before InitLevel runs, so it is in place
        // when the level is built.
        if (IRunQuality* quality = IRunQuality::Current()) {
            if (PrefabDatabase* registry = PrefabDatabase::Instance()) registry->SetLodLevel(quality->TileLod());
        }
        if (IsDailyChallenge() || IsEndless()) {
            dailyEventController = InstantiateChild(dailyEventControllerPrefab);
            // The segment database is put in the scene before the generator is created and long
            // before BuildTrack runs, so the generator has segments to draw from.
            EnsureSegmentDatabase();
            endlessController = InstantiateChild(endlessControllerPrefab);
            if (EndlessController* generator = GetEndlessController()) generator->SetRunHost(this);
        }
        if (IsTutorial()) {
            tutorialController = InstantiateChild(tutorialControllerPrefab);
            engine::GameObject* tutorial = tutorialController.Get();
            tutorialProgress = tutorial != nullptr ? tutorial->GetComponent<ITutorialProgress>() : nullptr;
        }
    }

    InitMusic(restarted);
    // InitLevel is a routine without a result, so this flag carries its outcome. It is cleared
    // here because a restart could otherwise inherit true from the previous build.
    levelBuilt = false;
    co_await InitLevel(restarted);
    // On failure the routine ends early: the state does not advance, onInitialized is not raised
    // and InitializationDone stays false.
    if (!levelBuilt) {
        Logger::LogError("GameController: the run has no level and cannot start");
        co_return;
    }
    // Needs the level in place, since the start cell and tile heights come from its data.
    InitBall(restarted);
    StagingInitializeCamera();
    if (PlayStatsController* stats = playStatsController.Get()) stats->Init(checkpointData, restarted);
    StagingInitializeStartMachine(restarted);

    // The state has to change before the event and before SkipIntroAnim: listeners may read it,
    // and DropDownBall refuses to act in any state other than Initialized. After a restart the run
    // therefore leaves this routine with the ball already dropped.
    state = GameState::Initialized;
    onInitialized.Invoke();
    if (restarted) SkipIntroAnim();
    // Taken at the end, so the input dead time counts from the moment the run is ready and not
    // from the start of loading.
    startTimer = engine::Time::GameTime();
    initializationDone = true;
}

void GameController::InitMusic(bool restarted) {
    // The clock gets a new timeline at the fixed tempo: 177 beats a minute is about 0.339 seconds
    // a beat. It does not run yet; StartGame calls Play on it.
    if (BeatController* clock = beatController.Get()) clock->Initialize(BeatTimeline(BPM));
    engine::GameObject* audio = audioController.Get();
    IGameAudioEvents* events = audio != nullptr ? audio->GetComponent<IGameAudioEvents>() : nullptr;
    if (events != nullptr) {
        SaveManager* save = SaveManager::Instance();
        // Without a save manager the music falls back to the default MusicType value.
        events->InitializeGameAudio(save != nullptr ? save->GetSelectedMusic() : MusicType{}, restarted);
    }
}

void GameController::LinkRunAudio() {
    engine::GameObject* audio = audioController.Get();
    IGameAudioEvents* director = audio != nullptr ? audio->GetComponent<IGameAudioEvents>() : nullptr;
    if (director == nullptr) return;
    director->SetRunHost(engine::InterfaceHandle<IAudioRunHost>(this));
    // The audio side only needs to know whether a pickup was a coin, so the tile is reduced to a
    // bool: a coin sends true, any other pickup type false. The lambdas capture this, which is
    // sound because the events they are added to are members of the same object.
    onPickup.Add([this](const TileData& tile) { audioPickup_.Invoke(tile.pickupData.type == PickupType::Coin); });
    onCheckpoint.Add([this](const TileData&) { audioCheckpoint_.Invoke(); });
}

engine::Event<BallAction>* GameController::AudioBallActionEvent() {
    BallController* balls = ballController.Get();
    return balls != nullptr ? &balls->onBallAction : nullptr;
}

// Sets levelBuilt only when a level with data exists at the end; each early exit leaves it false,
// except where a kept view has data. Initialize relies on that to decide whether to go on.
engine::Routine GameController::InitLevel(bool restarted) {
    LevelController* levels = levelController.Get();
    if (levels == nullptr) co_return;

    // A view carried over from the previous run is rebuilt in place with no wait, and its data is
    // prepared again. This path returns before the environment code, so the surroundings stay as
    // they are.
    if (Level* kept = persistentLevel.Get()) {
        levels->BuildLevel(kept, restarted);
        if (LevelData* data = kept->Data()) data->Prepare();
        RegisterBeatListeners();
        levelBuilt = kept->Data() != nullptr;
        co_return;
    }

    // The handle is static and the object is marked to survive scene loads, so it is created only
    // when none is alive. A failure is logged but does not stop the run; InitEnvironment does
    // nothing without it.
    if (!environmentManager) {
        engine::GameObject* templ = engine::Templates::Load(kEnvironmentManagerResource);
        if (templ != nullptr) {
            engine::World& world = gameObject()->world();
            engine::GameObject* go = world.Instantiate(*templ);
            world.DontDestroyOnLoad(go);
            go->transform()->SetPosition(engine::Vector3::Zero());
            environmentManager = go->GetComponent<IRunEnvironment>();
        }
        if (!environmentManager) Logger::LogError("GameController: no environment manager could be made");
    }

    if (IsEndless() || IsDailyChallenge()) {
        co_await BuildGeneratedTrack(restarted);
    } else {
        std::string name;
        ThemeId theme = ThemeId::Laboratory;
        // The source is chosen in the order stage, tutorial, editor test, fallback level. A stage
        // takes its theme from its pack: pack number 3 asks the registry for pack 3, and if there
        // is no registry or no such pack the theme stays Laboratory. Tutorials keep Laboratory
        // too.
        if (stageData) {
            name = stageData->levelResource;
            const PrefabDatabase* registry = PrefabDatabase::Instance();
            const LevelPackData* pack =
                registry != nullptr ? registry->GetLevelPack(stageData->levelPackNumber) : nullptr;
            if (pack != nullptr) theme = pack->theme;
        } else if (tutorialData) {
            name = tutorialData->levelResource;
        } else if (editorTestData) {
            name = editorTestData->levelName;
            theme = editorTestData->themeId;
        } else {
            name = defaultLevelName;
            theme = overrideTheme;
        }
        std::shared_ptr<LevelData> data = LevelData::CreateFromSave(name);
        if (!data) {
            Logger::LogError("GameController: the level \"" + name + "\" could not be read");
            co_return;
        }
        // The level data is moved into the call, so data is empty afterwards; the code below
        // fetches it again from the view.
        co_await levels->BuildLevel(std::move(data), theme, restarted);
    }

    // Common to generated and loaded tracks: whatever was built is judged by what the level
    // controller now holds.
    Level* view = levels->level.Get();
    LevelData* data = view != nullptr ? view->Data() : nullptr;
    if (data == nullptr) co_return;
    levelBuilt = true;

    InitEnvironment();
    RegisterBeatListeners();
}

void GameController::InitEnvironment() {
    Level* view = CurrentLevel();
    LevelData* data = view != nullptr ? view->Data() : nullptr;
    IRunEnvironment* environment = environmentManager.Get();
    if (data == nullptr || environment == nullptr) return;
    // Surroundings are replaced only if the name differs, so a restart of the same level keeps
    // what is loaded. A level with no name or an empty one has the old items removed and nothing
    // put in their place.
    if (environment->LoadedEnvironmentName() != data->environmentName) {
        environment->RemoveAllEnvironmentItem();
        if (data->environmentName && !data->environmentName->empty()) {
            environment->LoadEnvironment(*data->environmentName, data->themeId, data->minHeight);
        }
    }
    // A test play of a level shows it as its stage would be shown, ground included.
    const bool levelTestPlay = IsEditorTest() && !editorTestData->endless;
    // Ground is laid along the view's spline 0, and only for these run kinds; daily, endless and
    // fallback runs get none, nor does an endless test play.
    if (IsNormalStage() || IsTutorial() || levelTestPlay) {
        if (GameSpline* spline = view->GetSpline(0)) environment->CreateGround(spline);
    }
}

void GameController::RegisterBeatListeners() {
    BeatController* clock = beatController.Get();
    if (clock == nullptr) return;
    if (LevelController* levels = levelController.Get()) clock->AddBeatListener(levels);
    clock->AddBeatListener(this);
}

void GameController::InitBall(bool restarted) {
    BallController* balls = ballController.Get();
    const LevelData* data = CurrentLevelData();
    if (balls == nullptr || data == nullptr) return;
    Position start = data->StartPosition();
    // Start cell by priority: an editor override, then the last checkpoint, then the level's own
    // start. For the override only index and layer are taken from the payload; the height is asked
    // of the built level, so the ball fits the tile as it is now.
    if (editorTestData && editorTestData->overrideStartPosition) {
        const Position& p = editorTestData->startPosition;
        start = Position(p.index, data->GetTargetHeightForTile(p), p.layer);
    } else if (checkpointData && checkpointData->lastCheckpointPosition) {
        start = *checkpointData->lastCheckpointPosition;
    }
    balls->Initialize(start, restarted);
}

// ---- daily and endless tracks

void GameController::UseTestSegment(const std::string& segmentPath) {
    // The segment database's test list takes this one segment; the segment generator reads it.
    pendingTestSegment = segmentPath;
}

engine::Routine GameController::BuildGeneratedTrack(bool restarted) {
    if (IsDailyChallenge() && RunSwitches::ignoreDailySeed) {
        // The new seed overwrites the one in the payload record, so the copy handed to the
        // generator below carries it, and so does everything that reads the daily record later in
        // the run.
        dailyChallengeData->seed =
            engine::Random::Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    }
    EndlessController* generator = GetEndlessController();
    LevelController* levels = levelController.Get();
    if (generator == nullptr || levels == nullptr) {
        Logger::LogError(
            std::string("GameController: no segment generator to build the ") +
            (IsDailyChallenge() ? "daily track \"" + dailyChallengeData->GetDailyName() + "\"" : "endless track"));
        co_return;
    }
    generator->ballController = ballController;
    // Replaces the whole test list with the one requested segment. This has to happen before
    // BuildTrack starts drawing segments.
    if (IsEndless() && !pendingTestSegment.empty()) {
        if (SegmentDatabase* database = SegmentDatabase::Instance()) {
            database->test = {SegmentDatabase::SegmentPath(pendingTestSegment)};
        }
    }
    // A daily restart keeps its view and never comes here; an endless restart builds a new
    // warm-up view (the level controller destroys the emptied one first).
    // The payload copy and the routine are made before the co_await: a temporary with a
    // destructor inside a co_await expression is destroyed twice by this compiler.
    std::optional<DailyChallengeData> daily;
    if (IsDailyChallenge()) daily = dailyChallengeData;
    engine::Routine build = generator->BuildTrack(*levels, std::move(daily), restarted);
    co_await build;
}

void GameController::EnsureSegmentDatabase() {
    // The generator draws from the game scene's segment database. Its content is kept in one
    // template, so the scene makes its copy from there when it carries none of its own.
    engine::World& world = gameObject()->world();
    // A database already in the scene is left alone, so calling this again adds no second one.
    if (world.FindObjectOfType<SegmentDatabase>() != nullptr) return;
    engine::GameObject* templ = engine::Templates::Load(SegmentDatabase::kTemplateResource);
    if (templ == nullptr) {
        Logger::LogError(std::string("GameController: template missing: \"") + SegmentDatabase::kTemplateResource +
                         "\"");
        return;
    }
    world.Instantiate(*templ, transform());
}

// ---- start of a run

void GameController::DropDownBall() {
    // Acts only once per initialisation: the state moves on below, so a further call returns here.
    // The new state is set before the event, and listeners are told Blob when there is no save
    // manager to name the character.
    if (state != GameState::Initialized) return;
    BallController* balls = ballController.Get();
    if (Ball* ball = balls != nullptr ? balls->ball.Get() : nullptr) ball->Appear();
    state = GameState::BallAppeared;
    SaveManager* save = SaveManager::Instance();
    onBallAppeared.Invoke(save != nullptr ? save->GetUsedCharacter() : CharacterId::Blob);
}

void GameController::SkipIntroAnim() {
    // The staging call is made in any state. The state is read after it, so a drop carried out
    // during that call would not be repeated.
    StagingSkipIntroAnim();
    if (state != GameState::Initialized) return;
    DropDownBall();
}

// Refused while music selection is showing. It does not check that the ball has appeared;
// InputOccured makes that check before calling. The state and event come before the clock starts,
// so listeners are ready for the first beat.
void GameController::StartGame() {
    if (musicSelectState != MusicSelectState::Hidden) return;
    state = GameState::Playing;
    onGameStarted.Invoke();
    if (BeatController* clock = beatController.Get()) clock->Play();
}

void GameController::InputOccured(InputEventType type) {
    // Drops every input, Back included, during the dead time. With startTimer at 12.0 and the
    // default delay of 0.1, input counts from 12.1 on.
    if (engine::Time::GameTime() < startTimer + startDelay) return;
    switch (type) {
        case InputEventType::Jump:
            // The order of these two tests makes one jump do one step. From Initialized, the first
            // jump skips the intro and drops the ball, and the next one starts the run. The other
            // way round, a single jump would drop the ball and start at once.
            if (state == GameState::BallAppeared) StartGame();
            if (state == GameState::Initialized) SkipIntroAnim();
            break;
        case InputEventType::Back: ReturnToMainMenu(); break;
        default: break;
    }
}

void GameController::Beat(int /*beatIndex*/, float /*beatTime*/) {
    // Arrives from the beat clock, where RegisterBeatListeners enrolled this object. The count
    // goes straight into the live statistics record.
    if (PlayStatsController* stats = playStatsController.Get()) ++stats->playStats.numOfBeats;
}

}  // namespace tilehop

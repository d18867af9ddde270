/*
 * Prepares a game run from the options, steps it frame by frame with an automatic player and
 * reports how it went. PayloadFor builds the data the game scene starts from, Load requests that
 * scene and resets the session's bookkeeping, and then RunUntilEnd or RunTutorial drives the
 * runner. Both loops call AttachLog after a step, which hooks the log to the scene's
 * GameController once there is one. Results are read from the live scene by SceneResult, so they
 * must be taken before that scene is replaced.
 */
#include "app/RunSession.h"

#include <cstdio>
#include <sstream>
#include <utility>

#include "core/boot/SceneLoader.h"
#include "core/config/ConfigDatabase.h"
#include "core/gui/GenericMessagePopup.h"
#include "core/gui/GuiPanelDataContainer.h"
#include "core/model/LevelEditorTestData.h"
#include "core/save/SaveManager.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/scene/World.h"
#include "engine/template/Templates.h"
#include "engine/time/Time.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/ball/BallAction.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/beat/BeatController.h"
#include "gameplay/generation/DailyTrack.h"
#include "gameplay/generation/SegmentDatabase.h"
#include "gameplay/hud/IngameGuiManager.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/PrefabDatabase.h"
#include "gameplay/level/StageData.h"
#include "gameplay/run/EndlessData.h"
#include "gameplay/run/GameController.h"
#include "gameplay/run/GameInputController.h"
#include "gameplay/run/TutorialData.h"
#include "gameplay/run/autoplay/AutoPlayer.h"
#include "gameplay/stats/PlayStatsController.h"
#include "gameplay/tutorial/TutorialPopup.h"

namespace tilehop {

namespace {

constexpr int kIngameScene = 3;

// Gives the beat controller's time, or 0 while there is no game or no beat controller, so early
// log lines can still be stamped.
float ClockTime() {
    GameController* game = GameController::Instance();
    BeatController* clock = game != nullptr ? game->beatController.Get() : nullptr;
    return clock != nullptr ? clock->CurrentTime() : 0.0f;
}

std::string Stamp() {
    char text[32];
    // Pads to eight characters with three decimals so the log lines up in columns: 12.5 becomes
    // two spaces and "12.500".
    std::snprintf(text, sizeof text, "%8.3f", static_cast<double>(ClockTime()));
    return text;
}

const char* ActionName(BallActionType type) {
    switch (type) {
        case BallActionType::Step: return "Step";
        case BallActionType::JumpForward: return "JumpForward";
        case BallActionType::JumpUp: return "JumpUp";
        case BallActionType::SpringNext: return "SpringNext";
        case BallActionType::SpringNow: return "SpringNow";
        case BallActionType::Appear: return "Appear";
    }
    // Reached for a value outside the cases above, so the log line is still written.
    return "?";
}

std::string Cell(const Position& p) {
    return "(" + std::to_string(p.index) + "," + std::to_string(p.height) + "," + std::to_string(p.layer) + ")";
}

// The component of a template as it is stored (not instantiated: no scene object, no draws).
template <typename T>
const T* TemplateComponent(const char* resource) {
    engine::GameObject* templ = engine::Templates::Load(resource);
    return templ != nullptr ? templ->GetComponent<T>() : nullptr;
}

// Prefixes each line of the track's description with "track" and counts the lines; that count is
// the tile total in the closing line.
void WriteTrack(std::ostream& out, const LevelData& track) {
    std::istringstream lines(DailyTrack::Describe(track));
    int32_t tiles = 0;
    for (std::string line; std::getline(lines, line);) {
        out << "track " << line << "\n";
        ++tiles;
    }
    out << "track end tiles=" << tiles << " coins=" << DailyTrack::CountCoins(track) << "\n";
}

}  // namespace

std::string RunResult::ResultLine() const {
    char text[64];
    // Three decimals, so a progress of 0.4567 is printed as 0.457.
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(progress));
    return std::string("RESULT state=") + GameStateName(state) + " progress=" + text +
           " beats=" + std::to_string(beats) + " coins=" + std::to_string(coins) + " panel=\"" + panel + "\"";
}

RunSession::RunSession(engine::HeadlessRunner& runner_, std::ostream* log_) : runner(runner_), log(log_) {}

RunSession::~RunSession() = default;

// Clears what belongs to the previous run before the scene is requested. A session can therefore
// load again, and the next AttachLog call subscribes to the new controller even if it happens to
// have the old one's address.
void RunSession::Load(std::shared_ptr<engine::AnyTable> payload) {
    attachedTo = nullptr;
    printedBeats = 0;
    // Negative means that no end has been seen yet; a real end overwrites it with the clock time.
    endClockTime = -1.0f;
    trackPrinted = false;
    SceneLoader::LoadLevel(kIngameScene, false, std::move(payload));
}

// Cheap to call after every frame: it returns at once when there is no controller or when this one
// is already hooked. Without that test each frame would add another set of listeners and every
// event would be logged many times. The end listener keeps a pointer to this session, so the
// session has to live as long as the controller can still report an end.
void RunSession::AttachLog() {
    GameController* game = GameController::Instance();
    if (game == nullptr || attachedTo == game) return;
    attachedTo = game;
    printedBeats = 0;
    engine::Handle<GameController> handle(game);
    // The end time is taken in any case: tests read it.
    game->onGameEnded.Add([this](bool) { endClockTime = ClockTime(); });
    if (log == nullptr) return;
    // The listeners below hold this stream by reference, so it must stay valid while the
    // controller can send events.
    std::ostream& out = *log;
    game->onInitialized.Add([&out] { out << Stamp() << " initialized\n"; });
    game->onBallAppeared.Add([&out](CharacterId) { out << Stamp() << " ball appeared\n"; });
    game->onGameStarted.Add([&out] { out << Stamp() << " game started\n"; });
    game->onPickup.Add([&out](const TileData& tile) {
        // Coins and points are logged; other pickup types pass without a line.
        if (tile.pickupData.type == PickupType::Coin) out << Stamp() << " pickup Coin " << Cell(tile.position) << "\n";
        if (tile.pickupData.type == PickupType::Point)
            out << Stamp() << " pickup Point " << Cell(tile.position) << "\n";
    });
    game->onCheckpoint.Add([&out](const TileData& tile) {
        out << Stamp() << " checkpoint " << tile.checkpointData.checkpointValue << " " << Cell(tile.position) << "\n";
    });
    game->onBallKilled.Add([&out] { out << Stamp() << " ball killed\n"; });
    game->onBallFinished.Add([&out] { out << Stamp() << " ball finished\n"; });
    game->onGameEnded.Add(
        [&out](bool success) { out << Stamp() << " game ended " << (success ? "success" : "failure") << "\n"; });
    if (BallController* balls = game->ballController.Get()) {
        engine::Handle<BallController> ballHandle(balls);
        // The listener keeps a handle and resolves it at each action, so a missing controller or
        // ball gives a default position in the log instead of a bad access.
        balls->onBallAction.Add([&out, ballHandle](BallAction action) {
            const BallController* c = ballHandle.Get();
            const Position from = c != nullptr && c->ball ? c->ball->GetPosition() : Position();
            out << Stamp() << " action " << ActionName(action.action) << " beat " << action.beatIndex << " from "
                << Cell(from) << "\n";
        });
    }
}

// Adds the end time, which the session records itself, to what can be read from the scene.
RunResult RunSession::Snapshot() const {
    RunResult result = SceneResult();
    result.endClockTime = endClockTime;
    return result;
}

// Needs no session, so it leaves endClockTime at its default. Without a GameController the whole
// result keeps its defaults, and without the in-game GUI only the panel name does.
RunResult RunSession::SceneResult() {
    RunResult result;
    GameController* game = GameController::Instance();
    if (game == nullptr) return result;
    result.state = game->state;
    result.initialized = game->InitializationDone();
    const PlayStats& stats = game->GetPlayStats();
    result.progress = stats.progress;
    result.beats = stats.numOfBeats;
    result.coins = stats.NumberOfCoinsCollected();
    if (tilehop::IngameGuiManager* gui = tilehop::IngameGuiManager::Ingame()) result.panel = gui->ShownScreen();
    return result;
}

// Steps until the game has finished, the runner stops or the limit is used up. The limit counts
// engine time from the moment of the call, not from the start of play, so initialisation uses part
// of it. When time runs out the snapshot shows the state reached so far, such as Playing.
RunResult RunSession::RunUntilEnd(AutoPlayer& player, double maxSeconds) {
    const double until = engine::Time::TimeAsDouble() + maxSeconds;
    while (engine::Time::TimeAsDouble() < until) {
        if (!runner.Step()) break;
        AttachLog();
        if (GameController* game = GameController::Instance()) {
            if (trackOut != nullptr && !trackPrinted && game->InitializationDone()) {
                // Set before the track is fetched, so the output is tried once per load even if
                // the controller has no level data.
                trackPrinted = true;
                if (const LevelData* track = game->CurrentLevelData()) WriteTrack(*trackOut, *track);
            }
            const int32_t beats = game->GetPlayStats().numOfBeats;
            // Beats are logged during play only, while the counter below follows in every state. A
            // change made outside play is thus not reported late when play begins.
            if (log != nullptr && beats != printedBeats && game->state == GameState::Playing) {
                *log << Stamp() << " beat " << beats << "\n";
            }
            printedBeats = beats;
            // Leaves before the player is called, so a finished run gets no further input.
            if (game->state == GameState::FinishedSuccess || game->state == GameState::FinishedFailed) break;
        }
        player.AfterFrame(runner.Script());
    }
    return Snapshot();
}

// Plays like RunUntilEnd but also answers the popups that would otherwise hold the tutorial up. It
// ends when the generic popup shown after a success is confirmed, when a tutorial popup is on top
// of a failed game, or when the time is used up. A finished state alone does not end the loop,
// because the popup belonging to it may still have to appear.
RunResult RunSession::RunTutorial(AutoPlayer& player, double maxSeconds) {
    const double until = engine::Time::TimeAsDouble() + maxSeconds;
    while (engine::Time::TimeAsDouble() < until) {
        if (!runner.Step()) break;
        AttachLog();
        GameController* game = GameController::Instance();
        tilehop::IngameGuiManager* gui = tilehop::IngameGuiManager::Ingame();
        // Until both the game and its GUI exist there is nothing to press or play, so the loop
        // just steps on.
        if (game == nullptr || gui == nullptr) continue;
        const std::string top = gui->GetTopPopup();
        if (top == tilehop::IngameGuiManager::kTutorialPopup) {
            if (game->state == GameState::FinishedFailed) return Snapshot();
            auto* data = gui->GetLoadedPopupWithId(top);
            auto* popup = data != nullptr ? dynamic_cast<tilehop::TutorialPopup*>(data->panel.Get()) : nullptr;
            // Pressed every frame: a button does nothing until the popup has finished opening.
            if (popup != nullptr && popup->okButton && !popup->runningAnimation) popup->okButton->Press();
        } else if (top == tilehop::IngameGuiManager::kGenericPopup && game->state == GameState::FinishedSuccess) {
            // Taken before the button is pressed, since the press may leave the scene whose state
            // is being reported.
            const RunResult result = Snapshot();
            auto* data = gui->GetLoadedPopupWithId(top);
            auto* popup = data != nullptr ? dynamic_cast<tilehop::GenericMessagePopup*>(data->panel.Get()) : nullptr;
            // With no button to wait for, the result is returned straight away instead of running
            // into the time limit.
            if (popup == nullptr || !popup->okayButton) return result;
            // Tries again next frame until the popup has settled and its button accepts a press.
            if (popup->runningAnimation || !popup->okayButton->IsInteractable()) continue;
            popup->okayButton->Press();
            return result;
        }
        // Also reached in a frame in which a tutorial popup was handled. In other states, such as
        // before the ball has appeared, the player is not asked to act.
        if (game->state == GameState::Playing || game->state == GameState::BallAppeared)
            player.AfterFrame(runner.Script());
    }
    return Snapshot();
}

void RunSession::ApplyCharacterChoice(const GameRunOptions& options) {
    // Without one of these options the save data is not touched at all.
    if (!options.character && !options.hat && !options.hand) return;
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    if (options.character) {
        // A tried character is used for the run without changing the saved selection.
        save->AddTrialCharacter(*options.character);
        save->SetTrialCharacter(*options.character);
    }
    // Looked up after the trial character is set, so the hat and hand go to the character the save
    // then reports as used.
    auto entry = save->GetCharacter(save->GetUsedCharacter());
    if (options.hat) entry->hatAccesory = std::make_shared<SaveManager::Hat>(*options.hat);
    if (options.hand) entry->handAccesory = std::make_shared<SaveManager::Hand>(*options.hand);
}

// Returns a table with one entry, stored under the key of the chosen run kind, or null with the
// reason in error. The character choice is applied first, so it stays in the save manager even
// when the run itself cannot be built.
std::shared_ptr<engine::AnyTable> RunSession::PayloadFor(const GameRunOptions& options, std::string& error) {
    ApplyCharacterChoice(options);
    auto payload = std::make_shared<engine::AnyTable>();
    PrefabDatabase* registry = PrefabDatabase::Instance();
    switch (options.kind) {
        case GameRunOptions::RunKind::Stage: {
            std::optional<std::string> resource =
                registry != nullptr ? registry->GetLevelResource(options.pack, options.level) : std::nullopt;
            // Covers both a missing prefab database and a pack and level it has no resource for.
            if (!resource) {
                error = "there is no stage " + std::to_string(options.pack) + ":" + std::to_string(options.level);
                return nullptr;
            }
            payload->Set(GameController::StageData_, StageData(*resource, options.pack, options.level));
            break;
        }
        case GameRunOptions::RunKind::Tutorial: {
            std::optional<std::string> resource = registry != nullptr ? registry->GetLevelResource(0, 0) : std::nullopt;
            if (!resource) {
                error = "there is no tutorial level";
                return nullptr;
            }
            SaveManager* save = SaveManager::Instance();
            // Starts from the section the save holds, or from section 0 without a save manager.
            payload->Set(GameController::TutorialData_,
                         TutorialData(*resource, save != nullptr ? save->GetTutorialSection() : 0));
            break;
        }
        case GameRunOptions::RunKind::TestLevel: {
            // Reading the level here reports a bad file before the scene is loaded and supplies
            // its theme; the payload takes just the name and that theme.
            std::shared_ptr<LevelData> data = LevelData::CreateFromSave(options.levelName);
            if (!data) {
                error = "the level \"" + options.levelName + "\" could not be read";
                return nullptr;
            }
            payload->Set(GameController::LevelEditorTestData_, LevelEditorTestData(options.levelName, data->themeId));
            break;
        }
        case GameRunOptions::RunKind::Daily: {
            // As the daily screen makes it, from the shipped segment database and configuration.
            const platform::DateTime day =
                options.date ? platform::DateTime(options.date->year, options.date->month, options.date->day)
                             : platform::DateTime::Now();
            const auto* database = TemplateComponent<SegmentDatabase>(SegmentDatabase::kTemplateResource);
            const auto* config = TemplateComponent<ConfigDatabase>(ConfigDatabase::kTemplateResource);
            // Both templates are needed to make the track, so one missing is enough to refuse the
            // run.
            if (database == nullptr || config == nullptr) {
                error = "the segment database or the configuration could not be read";
                return nullptr;
            }
            payload->Set(GameController::DailyChallengeData_,
                         DailyTrack::MakeData(options.difficulty, day, database, config));
            break;
        }
        case GameRunOptions::RunKind::Endless: {
            // Read purely as a check: the loaded data is dropped and the payload carries the
            // segment's name.
            if (!LevelData::CreateFromSave(options.segmentName)) {
                error = "the segment \"" + options.segmentName + "\" could not be read";
                return nullptr;
            }
            payload->Set(GameController::EndlessData_, EndlessData(options.segmentName));
            break;
        }
    }
    return payload;
}

}  // namespace tilehop

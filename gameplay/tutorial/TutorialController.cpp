/*
 * Runs the tutorial from the game controller's events, to which Awake subscribes. Each
 * initialisation of a tutorial run clears the counters, picks the objective by the saved section
 * and starts a coroutine that opens the popup. While the input listener is attached, taps are
 * judged against the ball's timing and feed the perfect-jump count, the HUD text and the
 * indicators. Checkpoint events go to analytics and to the list of checkpoint tiles. The
 * objectives are built in Awake, so they exist before an initialisation event is handled.
 */
#include "gameplay/tutorial/TutorialController.h"

#include <cstdlib>

#include "core/gui/FindGuiHost.h"
#include "core/gui/GuiPanelManager.h"
#include "core/gui/GuiText.h"
#include "core/gui/IGuiAnalytics.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "core/util/TextFormat.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/hud/IngameGuiPanel.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/Tile.h"
#include "gameplay/run/GameController.h"
#include "gameplay/run/GameInputController.h"
#include "gameplay/tutorial/JumpIndicatorController.h"
#include "gameplay/tutorial/TutorialPopup.h"

namespace tilehop {

using Varel::GuiManager::GuiPanelManager;
using Varel::GuiManager::NewMessages;
using Varel::GuiManager::PanelMessages;

namespace {

void SendAnalytics(const char* eventId) {
    if (IGuiAnalytics* analytics = FindGuiHost<IGuiAnalytics>()) analytics->SendAnalyticsEvent(eventId);
}

}  // namespace

// The strings are the keys the visitor sees, odd capitals included, so renaming a member must not
// change its string by accident.
void TutorialController::Reflect(engine::FieldVisitor& v) {
    v.Field("isTutorialSectionPerfectDone", isTutorialSectionPerfectDone);
    v.Field("tutorialSection", tutorialSection);
    v.Field("numberOfPerfectJumps", numberOfPerfectJumps);
    v.Field("numberofPerfectJumpsNeeded", numberofPerfectJumpsNeeded);
}

// The goal is put into the localised pattern first and the finished sentence is upper-cased, so
// the placeholder reaches FormatText unaltered. With the default goal the argument is "2".
std::string TutorialController::ObjectiveOfFirstSection() const {
    return GuiText::Upper(
        FormatText(GuiText::Localized("Tutorial.Objective1"), {std::to_string(numberofPerfectJumpsNeeded)}));
}

void TutorialController::Awake() {
    // Every objective is localised and upper-cased alike.
    objectives = {ObjectiveOfFirstSection(), GuiText::UpperLocalized("Tutorial.Objective2"),
                  GuiText::UpperLocalized("Tutorial.Objective3"), GuiText::UpperLocalized("Tutorial.Objective4")};
    if (GameController* game = GameController::Instance()) {
        // The handlers hold a handle instead of a plain pointer: they are not removed in
        // OnDestroy, so an event may still arrive when this component is gone and must then do
        // nothing.
        engine::Handle<TutorialController> self(this);
        game->onInitialized.Add([self] {
            if (TutorialController* t = self.Get()) t->OnInitialized();
        });
        game->onCheckpoint.Add([self](const TileData& tile) {
            if (TutorialController* t = self.Get()) t->OnCheckpoint(tile);
        });
        game->onGameStarted.Add([self] {
            if (TutorialController* t = self.Get()) t->OnGameStarted();
        });
        game->onGameWillRestart.Add([self] {
            if (TutorialController* t = self.Get()) t->OnGameWillRestart();
        });
    }
    // OnInitialized reads this value back, so the reset has to be done before the first
    // initialisation event is handled.
    if (SaveManager* save = SaveManager::Instance()) save->SetTutorialSection(0);
}

// The input controller was given a plain pointer to this object, so it has to be withdrawn here.
void TutorialController::OnDestroy() { ListenToInput(false); }

// Removes the listener before adding it again, so repeated calls with true leave one registration,
// placed anew behind the listeners already there. Without an input controller nothing changes, the
// flag included.
void TutorialController::ListenToInput(bool listen) {
    GameController* game = GameController::Instance();
    GameInputController* input = game != nullptr ? game->inputController.Get() : GameInputController::Instance();
    if (input == nullptr) return;
    if (listeningToInput) input->RemoveInputListener(this);
    listeningToInput = false;
    if (!listen) return;
    // Added after the ball controller, which has recorded the tap's time when we see it.
    input->AddInputListener(this);
    listeningToInput = true;
}

// Resets what is counted per initialisation. With lastJumpIndex at -1 even index 0 counts as new,
// and checkpointNumber becomes 0 at the first counted checkpoint. isTutorialSectionPerfectDone is
// left alone, so a goal already met survives a restart.
void TutorialController::Init() {
    numberOfPerfectJumps = 0;
    lastJumpIndex = -1;
    checkpointNumber = -1;
    ListenToInput(false);
}

void TutorialController::OnInitialized() {
    GameController* game = GameController::Instance();
    if (game == nullptr || !game->IsTutorial()) return;
    Init();
    SaveManager* save = SaveManager::Instance();
    tutorialSection = save != nullptr ? save->GetTutorialSection() : 0;
    // Init has just detached the listener, so sections other than 0 run without judging taps.
    if (tutorialSection == 0) ListenToInput(true);
    IngameGuiPanel* panel = ingameGuiPanel.Get();
    if (panel == nullptr) {
        panel = gameObject()->world().FindObjectOfType<IngameGuiPanel>(true);
        ingameGuiPanel = panel;
    }
    // Without the HUD panel the popup is not scheduled either; tap judging, attached above, goes
    // on.
    if (panel == nullptr) return;
    // The sign is tested before the cast, as a negative section would turn into a huge index.
    // Sections 0 to 3 have an objective; section 4 would open the popup with an empty text.
    const std::string objective = tutorialSection >= 0 && static_cast<size_t>(tutorialSection) < objectives.size()
                                      ? objectives[static_cast<size_t>(tutorialSection)]
                                      : std::string();
    if (engine::Text* text = panel->tutorialText.Get()) text->SetText(objective);
    PanelMessages messages = NewMessages();
    // The popup asks for an int32_t and a std::string under these keys, so the types stored here
    // must stay the same as those it reads.
    messages->Set(TutorialPopup::TUTORIAL_POPUP_ANIM_INDEX, tutorialSection);
    messages->Set(TutorialPopup::TUTORIAL_POPUP_TEXT, objective);
    Logger::Log("===>>>" + std::to_string(tutorialSection) + "===>>>" + objective);
    StartCoroutine(DelayPopup(tutorialSection == 0 ? kFirstSectionPopupDelay : 0.0f, TutorialPopup::kPopupId,
                              std::move(messages)));
}

// The id and the messages are taken by value so that they live in the coroutine across the wait;
// references could dangle by then. Both branches suspend, so the popup does not open within the
// initialisation event, and the manager is looked up only after the wait.
engine::Routine TutorialController::DelayPopup(float seconds, std::string id, PanelMessages messages) {
    if (seconds > 0.0f) {
        co_await engine::WaitForSeconds(seconds);
    } else {
        co_await engine::NextFrame();
    }
    if (GuiPanelManager* manager = GuiPanelManager::Instance()) manager->OpenPopup(id, std::move(messages));
}

void TutorialController::OnGameStarted() {
    GameController* game = GameController::Instance();
    if (game == nullptr || !game->IsTutorial()) return;
    // Uses the panel OnInitialized found and does not search for one. It hides objectiveText;
    // tutorialText, which carries the section's objective, stays.
    if (IngameGuiPanel* panel = ingameGuiPanel.Get()) {
        if (engine::Text* objective = panel->objectiveText.Get()) objective->gameObject()->SetActive(false);
    }
}

void TutorialController::InputOccured(InputEventType type) {
    GameController* game = GameController::Instance();
    if (game == nullptr || !game->IsTutorial() || game->state != GameState::Playing || type != InputEventType::Jump)
        return;
    const BallController* balls = game->ballController.Get();
    const Ball* ball = balls != nullptr ? balls->ball.Get() : nullptr;
    // Taps made while the ball still rests at its start are not judged.
    if (balls == nullptr || ball == nullptr || balls->IsBallInStartPosition()) return;
    const Position cell = ball->GetPosition();
    engine::Vector3 point;
    if (Level* level = game->CurrentLevel()) {
        if (Tile* tile = level->GetTile(cell)) point = tile->transform()->Position();
    }
    JumpIndicatorController* indicators = JumpIndicatorController::Instance();
    // A distance equal to the window is already a miss. With a window of 0.1, a beat at 4.0 and a
    // jump at 4.05 are 0.05 apart and pass, while a jump at 4.2 misses. A miss leaves
    // lastJumpIndex alone, so a perfect tap on the same index can still count.
    if (std::abs(balls->BeatTime() - balls->JumpTime()) >= balls->Epsilon()) {
        if (indicators != nullptr) indicators->SpawnJumpIndicator(point, false);
        return;
    }
    // An index no further than the last counted one gives neither a count nor a text, so tapping
    // repeatedly on one tile cannot meet the goal.
    if (lastJumpIndex >= cell.index) return;
    const LevelData* data = game->CurrentLevelData();
    if (data != nullptr && data->GetTile(cell)->type == TileType::Spike) return;
    lastJumpIndex = cell.index;
    if (indicators != nullptr) indicators->SpawnJumpIndicator(point, true);
    ++numberOfPerfectJumps;
    // Refreshed before the flag is set, so the tap that meets the goal is still shown. With a goal
    // of 2 the HUD goes "1 / 2", "2 / 2" and a third perfect tap no longer changes it.
    if (!isTutorialSectionPerfectDone) RefreshTutorialMessage();
    if (numberOfPerfectJumps >= numberofPerfectJumpsNeeded) {
        isTutorialSectionPerfectDone = true;
        SendAnalytics("CompleteBootstrap1");
    }
}

void TutorialController::RefreshTutorialMessage() {
    const std::string count = std::to_string(numberOfPerfectJumps) + " / " + std::to_string(numberofPerfectJumpsNeeded);
    Logger::Log("perfect jump: " + count, "yellow");
    if (IngameGuiPanel* panel = ingameGuiPanel.Get()) {
        if (engine::Text* text = panel->tutorialText.Get()) text->SetText(ObjectiveOfFirstSection() + " \n" + count);
    }
}

void TutorialController::OnCheckpoint(const TileData& tile) {
    GameController* game = GameController::Instance();
    if (game == nullptr || !game->IsTutorial()) return;
    const std::string cell = tile.position.ToString();
    Logger::Log("On Checkpoint " + cell, "yellow");
    // Cells are matched by their text, so these strings must equal the output of
    // Position::ToString to the last space, and they must follow the tutorial level when its
    // checkpoints move.
    static constexpr struct {
        const char* cell;
        const char* eventId;
        const char* log;
    } kCheckpoints[] = {{"(10, 1, 0)", "ReachCheckpoint1", "到达检查点！1"},
                        {"(22, 1, 0)", "ReachCheckpoint2", "到达检查点！2"},
                        {"(34, 1, 0)", "ReachCheckpoint3", "到达检查点！3"}};
    for (const auto& checkpoint : kCheckpoints) {
        if (cell != checkpoint.cell) continue;
        SendAnalytics(checkpoint.eventId);
        Logger::Log(checkpoint.log);
    }
    // Only the checkpoint just before is compared. Starting from -1, the cells (10, 1, 0), (10, 1,
    // 0), (22, 1, 0) give the numbers 0, 0, 1. Until one is stored, a default tile's position
    // takes its place.
    const Position previous = prevCheckpointTileData ? prevCheckpointTileData->position : TileData().position;
    if (tile.position != previous) {
        prevCheckpointTileData.emplace(tile);
        tileDataList.push_back(tile);
        ++checkpointNumber;
    }
}

}  // namespace tilehop

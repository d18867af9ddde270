/*
 * Links the game controller's events to the panels, popups, blanket and tap input of the game
 * scene. Awake and Start add the listeners, with flags that keep a panel or event from being
 * hooked twice. When a run ends, OnGameEnded picks the screen or the next tutorial step; when one
 * restarts, OnGameWillRestart asks for the HUD and a coroutine keeps asking until it is open. Tap
 * input follows the opening and closing of the hooked panels, with a delay before it returns.
 */
#include "gameplay/hud/IngameGuiManager.h"

#include <functional>

#include "core/gui/FindGuiHost.h"
#include "core/gui/GenericMessageData.h"
#include "core/gui/GiuPanel.h"
#include "core/gui/GuiText.h"
#include "core/gui/IGuiAnalytics.h"
#include "core/save/SaveDataType.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "core/util/TextFormat.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "gameplay/run/GameController.h"
#include "gameplay/run/GameInputController.h"
#include "gameplay/stats/PlayStatsController.h"
#include "gameplay/tutorial/TutorialController.h"
#include "gameplay/tutorial/TutorialPopup.h"

namespace tilehop {

using Varel::GuiManager::GuiAnimatorControlledByPanel;
using Varel::GuiManager::GuiPanelManager;
using Varel::GuiManager::NewMessages;
using Varel::GuiManager::PanelMessages;

namespace {

// Uses the container's own panel handle first and falls back to the GuiPanel on its object. A
// missing container, a missing panel and a panel of another type all come back as null, so callers
// need a single test.
GuiAnimatorControlledByPanel* AnimatedPanelOf(Varel::GuiManager::GuiPanelDataContainer* data) {
    if (data == nullptr) return nullptr;
    Varel::GuiManager::GuiPanel* panel = data->panel.Get();
    if (panel == nullptr && data->gameObject() != nullptr)
        panel = data->gameObject()->GetComponent<Varel::GuiManager::GuiPanel>();
    return dynamic_cast<GuiAnimatorControlledByPanel*>(panel);
}

// The section-0 failure text, formatted with the section's real goal of perfect jumps.
std::string FirstSectionFailureText(const GameController& game) {
    engine::GameObject* tutorial = game.tutorialController.Get();
    const TutorialController* controller = tutorial != nullptr ? tutorial->GetComponent<TutorialController>() : nullptr;
    // Without a tutorial controller the text names 2 jumps.
    const int32_t goal = controller != nullptr ? controller->NumberOfPerfectJumpsNeeded() : 2;
    return FormatText(GuiText::Localized("Popup.Tutorial.YouDidn'tJumped5Times"), {std::to_string(goal)});
}

}  // namespace

// Null both when there is no manager and when the current one is of another type.
IngameGuiManager* IngameGuiManager::Ingame() { return dynamic_cast<IngameGuiManager*>(GuiPanelManager::Instance()); }

void IngameGuiManager::Reflect(engine::FieldVisitor& v) {
    GuiPanelManager::Reflect(v);
    v.Field("blanketAnimator", blanketAnimator);
    v.Field("needBlanketForMoar", needBlanketForMoar);
}

void IngameGuiManager::Awake() {
    GuiPanelManager::Awake();
    if (GameController* game = GameController::Instance()) {
        engine::Handle<IngameGuiManager> self(this);
        game->onLevelDataSetEvent.Add([self] {
            if (IngameGuiManager* m = self.Get()) m->OnLevelDataSet();
        });
    }
    // Hooked here for every mode; the HUD and the generic popup wait until the mode is known not
    // to be the tutorial.
    AddGameInputControllerPopup(kTutorialPopup);
    if (engine::Animator* blanket = blanketAnimator.Get()) blanket->gameObject()->SetActive(true);
    gameObject()->world().SetTargetFrameRate(kTargetFrameRate);
}

void IngameGuiManager::OnLevelDataSet() {
    GameController* game = GameController::Instance();
    if (game == nullptr) return;
    if (!game->IsTutorial()) {
        AddGameInputControllerPanel(kIngamePanel);
        AddGameInputControllerPopup(kGenericPopup);
    }
    // Start reads this flag to choose what uncovers the scene, so it has to be set before Start
    // runs.
    if (game->IsDailyChallenge()) needBlanketForMoar = true;
}

void IngameGuiManager::Start() {
    GameController* game = GameController::Instance();
    // A scene started without a payload never raised the payload event: hook the HUD now.
    if (game != nullptr && !game->IsTutorial()) {
        // Harmless after OnLevelDataSet has done the same: a hooked panel is skipped, and one that
        // was not loaded then gets a second try.
        AddGameInputControllerPanel(kIngamePanel);
        AddGameInputControllerPopup(kGenericPopup);
    }
    GuiPanelManager::Start();
    if (game == nullptr || gameHooked) return;
    gameHooked = true;
    engine::Handle<IngameGuiManager> self(this);
    // The blanket is told once of a ready game: either by the game's own initialisation, or by the
    // first panel starting to open. If the flag is unset and that panel is not an animated one, no
    // listener is added for it.
    if (needBlanketForMoar) {
        game->onInitialized.Add([self] {
            if (IngameGuiManager* m = self.Get()) m->BlanketGameInitialized();
        });
    } else if (GuiAnimatorControlledByPanel* first = AnimatedPanelOf(GetLoadedPanelWithId(initiallyOpen.id))) {
        first->onPreOpenedAction.AddListener([self] {
            if (IngameGuiManager* m = self.Get()) m->BlanketGameInitialized();
        });
    }
    game->onGameEnded.Add([self](bool success) {
        if (IngameGuiManager* m = self.Get()) m->OnGameEnded(success);
    });
    game->onGameWillRestart.Add([self] {
        if (IngameGuiManager* m = self.Get()) m->OnGameWillRestart();
    });
}

// Taps go off when the HUD starts to open and again when it starts to close, and come back only
// after it has opened. The flag is set once the panel is found, so a call made too early can be
// repeated.
void IngameGuiManager::AddGameInputControllerPanel(const std::string& id) {
    if (hudHooked) return;
    GuiAnimatorControlledByPanel* panel = AnimatedPanelOf(GetLoadedPanelWithId(id));
    if (panel == nullptr) return;
    hudHooked = true;
    engine::Handle<IngameGuiManager> self(this);
    auto off = [self] {
        if (IngameGuiManager* m = self.Get()) m->SetDisableGameInput();
    };
    panel->onPreOpenedAction.AddListener(off);
    panel->onPreWillClosedAction.AddListener(off);
    panel->onPostOpenedAction.AddListener([self] {
        if (IngameGuiManager* m = self.Get()) m->SetEnableGameInput();
    });
}

// The reverse of the HUD's rule: taps go off as the popup starts to open and return after it has
// closed. Any id other than the tutorial popup's shares the generic flag, so a third popup would
// need a flag of its own.
void IngameGuiManager::AddGameInputControllerPopup(const std::string& id) {
    bool& hooked = id == kTutorialPopup ? tutorialHooked : genericHooked;
    if (hooked) return;
    GuiAnimatorControlledByPanel* popup = AnimatedPanelOf(GetLoadedPopupWithId(id));
    if (popup == nullptr) return;
    hooked = true;
    engine::Handle<IngameGuiManager> self(this);
    popup->onPreOpenedAction.AddListener([self] {
        if (IngameGuiManager* m = self.Get()) m->SetDisableGameInput();
    });
    popup->onPostWillClosedAction.AddListener([self] {
        if (IngameGuiManager* m = self.Get()) m->SetEnableGameInput();
    });
}

// Popups lie over panels, so they are asked first. A waiting panel comes before the current one,
// because it is about to replace it.
std::string IngameGuiManager::ShownScreen() const {
    std::string popup = GetTopPopup();
    if (!popup.empty()) return popup;
    if (!requestToOpenPopups.empty()) return requestToOpenPopups.front().id;
    if (requestToOpenPanelId) return *requestToOpenPanelId;
    return currentPanel;
}

void IngameGuiManager::BlanketGameInitialized() {
    if (engine::Animator* blanket = blanketAnimator.Get()) blanket->SetTrigger(kBlanketInitialized);
}

void IngameGuiManager::BlanketGameEnded() {
    engine::Animator* blanket = blanketAnimator.Get();
    if (blanket == nullptr) return;
    blanket->gameObject()->SetActive(true);
    blanket->SetTrigger(kBlanketEnded);
}

void IngameGuiManager::SetDisableGameInput() {
    GameController* game = GameController::Instance();
    GameInputController* input = game != nullptr ? game->inputController.Get() : nullptr;
    if (input != nullptr) input->inputEnaled = false;
}

void IngameGuiManager::SetEnableGameInput() {
    GameController* game = GameController::Instance();
    // The restarted state is read now and handed over, so a change during the wait does not alter
    // the delay.
    StartCoroutine(EnableGameInput(game != nullptr && game->isRestarted));
}

engine::Routine IngameGuiManager::EnableGameInput(bool restarted) {
    if (restarted) {
        co_await engine::NextFrame();
    } else {
        co_await engine::WaitForSeconds(kInputEnableDelay);
    }
    // Looked up after the wait, since the controller may have gone or changed in the meantime.
    GameController* game = GameController::Instance();
    GameInputController* input = game != nullptr ? game->inputController.Get() : nullptr;
    if (input != nullptr) input->inputEnaled = true;
}

void IngameGuiManager::OnGameWillRestart() {
    OpenPanel(kIngamePanel, nullptr);
    // The request above may be dropped, hence the routine; the flag keeps a second restart from
    // starting another one beside it.
    if (!reopeningHud) StartCoroutine(ReopenHud());
}

engine::Routine IngameGuiManager::ReopenHud() {
    // A restart soon after the end of a run comes while the end's screen waits for the HUD's
    // closing or is still opening; the base manager drops a request then, or keeps the end's
    // screen as the one waiting. The HUD is asked for until it is the panel open.
    reopeningHud = true;
    // The limit ends the attempts if the HUD never opens: 600 frames are about 10 s at the target
    // of 60 frames a second.
    for (int frame = 0; frame < kReopenFrames; ++frame) {
        // Both tests are needed: with the HUD open but another screen still waiting, that screen
        // would soon replace it.
        if (currentPanel == kIngamePanel && !requestToOpenPanelId) break;
        Varel::GuiManager::GuiPanelData* shown = currentPanel.empty() ? nullptr : GetLoadedPanelWithId(currentPanel);
        Varel::GuiManager::GuiPanel* open = shown != nullptr ? shown->panel.Get() : nullptr;
        if (requestToOpenPanelId && (open == nullptr || !open->gameObject()->ActiveInHierarchy())) {
            // The screen waited on is not shown, so its closing never comes: open the HUD now.
            requestToOpenPanelId.reset();
            requestToOpenPanelMessages = nullptr;
            StartCoroutine(OpenPanelNow(kIngamePanel, nullptr));
        } else if (requestToOpenPanelId && *requestToOpenPanelId != kIngamePanel) {
            // Some other screen is waiting for a closing under way. Swapping the id lets that same
            // closing bring up the HUD, and the messages go because they were meant for the other
            // screen.
            requestToOpenPanelId = kIngamePanel;
            requestToOpenPanelMessages = nullptr;
        } else if (!requestToOpenPanelId) {
            // Nothing is waiting, so the earlier request was dropped or has been used up; ask
            // again. If the HUD itself is already waiting, no branch runs and the loop just looks
            // again next frame.
            OpenPanel(kIngamePanel, nullptr);
        }
        co_await engine::NextFrame();
    }
    reopeningHud = false;
}

// A tutorial run is handled first and returns in each of its branches, so the dead and results
// panels below are for the other modes only.
void IngameGuiManager::OnGameEnded(bool success) {
    GameController* game = GameController::Instance();
    if (game == nullptr) return;
    if (game->IsTutorial()) {
        const int32_t section = game->TutorialSection();
        if (!success) {
            TutorialSectionFailedAtCheckpoint(section == 0 ? FirstSectionFailureText(*game)
                                                           : GuiText::UpperLocalized("Popup.Tutorial.TryAgain"));
            return;
        }
        SaveManager* save = SaveManager::Instance();
        // Sections 0 to 2 lead on to the next: finishing section 1 stores 2 and restarts. Section
        // 3 is the last and falls through to the completion popup.
        if (section < 3) {
            if (save != nullptr) save->SetTutorialSection(section + 1);
            // Restarting a frame later lets the game finish raising its end event before the run
            // is rebuilt.
            StartCoroutine(RestartNextFrame());
            return;
        }
        GenericMessageData::Ptr data = GenericMessageData::New()
                                           ->Header(GuiText::UpperLocalized("Popup.Tutorial.TutorialCompleted"))
                                           ->Message({GuiText::Localized("Popup.Tutorial.NowYouAreReady")})
                                           ->Okay([] {
                                               // The managers are fetched when the button is
                                               // pressed, not captured when the popup opens.
                                               // Completion is registered and saved before the
                                               // scene is left.
                                               if (SaveManager* s = SaveManager::Instance()) {
                                                   s->RegisterTutorialCompleted();
                                                   s->Save(SaveDataType::InGameSaveData, false);
                                               }
                                               if (GameController* g = GameController::Instance())
                                                   g->ReturnToMainMenu();
                                           });
        OpenPopup(kGenericPopup, data->ToDictionary());
        if (IGuiAnalytics* analytics = FindGuiHost<IGuiAnalytics>()) analytics->SendAnalyticsEvent("ReachTheBootEnd");
        return;
    }
    const PlayStatsController* stats = game->playStatsController.Get();
    // All the conditions must hold for the dead panel; a success, a daily challenge or a run
    // without a checkpoint goes to the results.
    if (game->IsNormalStage() && !success && stats != nullptr && stats->IsCheckpointAvaible()) {
        PanelMessages messages = NewMessages();
        messages->Set(kCheckpointValueKey, kCheckpointValue);
        messages->Set(kCountdownTimeKey, kCountdownTime);
        endOfRunMessages = messages;
        OpenPanel(kDeadPanel, messages);
    } else {
        // Cleared so that the messages of an earlier dead panel are not taken for this run's.
        endOfRunMessages = nullptr;
        OpenPanel(kResultsPanel, nullptr);
    }
}

engine::Routine IngameGuiManager::RestartNextFrame() {
    co_await engine::NextFrame();
    if (GameController* game = GameController::Instance()) game->RestartGame(true);
}

void IngameGuiManager::TutorialSectionFailedAtCheckpoint(const std::string& text) {
    Logger::Log("Save Checkpoint, istutorial, nem sikerült!", "yellow");
    GameController* game = GameController::Instance();
    // Taken at the moment of failure and captured by the OK action. Failing section 0 restarts
    // with false, failing section 2 with true.
    const bool fromCheckpoint = game != nullptr && game->TutorialSection() != 0;
    PanelMessages messages = NewMessages();
    messages->Set(TutorialPopup::TUTORIAL_POPUP_TEXT, text);
    messages->Set(TutorialPopup::TUTORIAL_POPUP_ONCANCEL, TutorialPopup::Action([] {
                      if (GameController* g = GameController::Instance()) g->ReturnToMainMenu();
                  }));
    messages->Set(TutorialPopup::TUTORIAL_POPUP_ONOK, TutorialPopup::Action([fromCheckpoint] {
                      if (GameController* g = GameController::Instance()) g->RestartGame(fromCheckpoint);
                  }));
    messages->Set(TutorialPopup::TUTORIAL_POPUP_SUCCESS, false);
    OpenPopup(kTutorialPopup, messages);
}

}  // namespace tilehop

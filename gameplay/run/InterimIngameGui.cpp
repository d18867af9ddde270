/*
 * Keeps track of the panel or popup a run shows and turns the game's tap input off and on around
 * the HUD. Start opens the HUD and subscribes to the game controller's end and restart events,
 * whose handlers then choose what is shown next. Each opening stores its state first and raises
 * onOpened afterwards, so listeners can already read the new fields. Taps go off at once but come
 * back through a routine, after a delay or a frame.
 */
#include "gameplay/run/InterimIngameGui.h"

#include <utility>

#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "gameplay/run/GameController.h"
#include "gameplay/run/GameInputController.h"
#include "gameplay/stats/PlayStatsController.h"

namespace tilehop {

InterimIngameGui* InterimIngameGui::Instance() {
    // The scene is searched only when no live instance is stored, which covers callers that come
    // before Awake.
    if (InterimIngameGui* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    InterimIngameGui* found = engine::World::Current().FindObjectOfType<InterimIngameGui>();
    instance = found;
    return found;
}

void InterimIngameGui::Awake() {
    instance = this;
    gameObject()->world().SetTargetFrameRate(60);
}

void InterimIngameGui::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void InterimIngameGui::Start() {
    OpenPanel(kIngamePanel);
    GameController* game = GameController::Instance();
    if (game == nullptr || attached) return;
    attached = true;
    // The events belong to the game controller and may outlive this component, so the handlers
    // keep a handle and do nothing once it is empty.
    engine::Handle<InterimIngameGui> self(this);
    game->onGameEnded.Add([self](bool success) {
        if (InterimIngameGui* gui = self.Get()) gui->OnGameEnded(success);
    });
    game->onGameWillRestart.Add([self] {
        if (InterimIngameGui* gui = self.Get()) gui->OnGameWillRestart();
    });
}

void InterimIngameGui::OpenPanel(const std::string& id, engine::AnyTable messages) {
    const bool hud = id == kIngamePanel;
    // The HUD closes (taps off) when another panel replaces it, and switches taps off while it
    // opens and on once it has opened.
    if (openPanel == kIngamePanel || hud) SetDisableGameInput();
    openPanel = id;
    panelMessages = std::move(messages);
    Logger::Log("Open panel: " + id);
    onOpened.Invoke(id);
    if (hud) SetEnableGameInput();
}

void InterimIngameGui::OpenPopup(const std::string& id, std::string headerKey, std::string messageKey,
                                 std::function<void()> onClose) {
    openPopup = id;
    popupHeaderKey = std::move(headerKey);
    popupMessageKey = std::move(messageKey);
    popupOnClose = std::move(onClose);
    Logger::Log("Open popup: " + id);
    onOpened.Invoke(id);
}

void InterimIngameGui::ClosePopup() {
    if (openPopup.empty()) return;
    openPopup.clear();
    // The popup is cleared and its action moved out before the call, so an action that opens
    // another popup does not have the new one wiped afterwards.
    std::function<void()> action = std::move(popupOnClose);
    popupOnClose = nullptr;
    if (action) action();
}

void InterimIngameGui::SetDisableGameInput() {
    GameController* game = GameController::Instance();
    GameInputController* input = game != nullptr ? game->inputController.Get() : nullptr;
    if (input != nullptr) input->inputEnaled = false;
}

void InterimIngameGui::SetEnableGameInput() {
    GameController* game = GameController::Instance();
    StartCoroutine(EnableGameInput(game != nullptr && game->isRestarted));
}

engine::Routine InterimIngameGui::EnableGameInput(bool restarted) {
    if (restarted) {
        co_await engine::NextFrame();
    } else {
        co_await engine::WaitForSeconds(inputEnableDelay);
    }
    // Looked up again after the wait, since the controller may have gone or changed meanwhile.
    GameController* game = GameController::Instance();
    GameInputController* input = game != nullptr ? game->inputController.Get() : nullptr;
    if (input != nullptr) input->inputEnaled = true;
}

// A popup still open is dropped without running its close action. For a restart in frame 100 with
// isRestarted set, the HUD counts as opened in frame 101 and taps return in frame 102.
void InterimIngameGui::OnGameWillRestart() {
    openPopup.clear();
    popupOnClose = nullptr;
    // The HUD has finished opening one frame later, once the restart has set the run's data.
    SetDisableGameInput();
    openPanel = kIngamePanel;
    panelMessages.Clear();
    Logger::Log(std::string("Open panel: ") + kIngamePanel);
    onOpened.Invoke(openPanel);
    StartCoroutine(HudOpenedNextFrame());
}

engine::Routine InterimIngameGui::HudOpenedNextFrame() {
    co_await engine::NextFrame();
    SetEnableGameInput();
}

void InterimIngameGui::OnGameEnded(bool success) {
    GameController* game = GameController::Instance();
    if (game == nullptr) return;
    if (game->IsTutorial()) {
        if (!success) {
            SetDisableGameInput();
            OpenPopup(kTutorialPopup, "", "", nullptr);
        }
        return;
    }
    const PlayStatsController* stats = game->playStatsController.Get();
    // The revive panel needs all of these conditions; a success, another kind of stage or missing
    // stats leads to the results panel.
    if (game->IsNormalStage() && !success && stats != nullptr && stats->IsCheckpointAvaible()) {
        engine::AnyTable messages;
        messages.Set(kCheckpointValueKey, kCheckpointValue);
        messages.Set(kCountdownTimeKey, kCountdownTime);
        OpenPanel(kDeadPanel, std::move(messages));
    } else {
        OpenPanel(kResultsPanel);
    }
}

}  // namespace tilehop

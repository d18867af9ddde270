/*
 * Turns the polled button state into input events and keeps the tap counts. Update is the one
 * source of events and sends them through a single dispatch function; Awake loads the counts, and
 * the handler that Start connects to the end of the run writes them back. Listeners are held as
 * plain pointers, with an object id beside those that are engine objects.
 */
#include "gameplay/run/GameInputController.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/save/SaveManager.h"
#include "core/util/PlatformChecker.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/UiSelection.h"
#include "engine/io/Preferences.h"
#include "engine/math/Saturating.h"
#include "gameplay/run/GameController.h"
#include "platform/vibration/Vibration.h"

namespace tilehop {

void GameInputController::Awake() {
    instance = this;
    leftTaps = engine::Preferences::GetInt(LeftTapsKey, 0);
    rightTaps = engine::Preferences::GetInt(RightTapsKey, 0);
    inputListeners.reserve(8);
    dispatching.reserve(8);
}

void GameInputController::Start() {
    GameController* game = GameController::Instance();
    if (game == nullptr) return;
    // The event belongs to the game controller and may outlive this component, hence a handle
    // instead of a bare this.
    engine::Handle<GameInputController> self(this);
    game->onGameEnded.Add([self](bool success) {
        if (GameInputController* input = self.Get()) input->OnGameEnded(success);
    });
}

void GameInputController::AddInputListener(IInputListener* listener) {
    if (listener == nullptr) return;
    Entry e;
    e.listener = listener;
    // A listener that is not an engine object stays untracked: nothing notices its destruction, so
    // it must be removed before it dies.
    if (auto* object = dynamic_cast<engine::Object*>(listener)) {
        e.object = object->Id();
        e.tracked = true;
    }
    inputListeners.push_back(e);
}

void GameInputController::RemoveInputListener(IInputListener* listener) {
    auto it = std::find_if(inputListeners.begin(), inputListeners.end(),
                           [listener](const Entry& e) { return e.listener == listener; });
    if (it != inputListeners.end()) inputListeners.erase(it);
}

void GameInputController::ClearInitialization_TEST() { inputListeners.clear(); }

void GameInputController::Update() {
    if (engine::Input::GetButtonDown(BackButton)) InputOccured(InputEventType::Back);
    if (!inputEnaled) return;

    // A tap aimed at a selected interface element belongs to the interface.
    const bool takenByUi = engine::Input::PointerOverUi() && engine::UiSelection::HasSelection();
    if (engine::Input::GetButtonDown(JumpButton) && !takenByUi) {
        // Counted before the dispatch: if a listener ends the run on this Jump, the counts saved
        // by OnGameEnded already include the tap.
        CountTap();
        InputOccured(InputEventType::Jump);
        if (VibrationEnabled()) platform::Vibration::Impact(platform::Vibration::ImpactStyle::Medium);
    }

    // A press held for two frames gives HoldDown in the first, nothing in the second and HoldUp on
    // release. A tap taken by the interface still produces both. While input is disabled the old
    // value stays, so a release made meanwhile is reported once input is enabled again.
    const bool held = engine::Input::GetButton(JumpButton);
    if (held && !previouslyHeldDown) {
        InputOccured(InputEventType::HoldDown);
    } else if (!held && previouslyHeldDown) {
        InputOccured(InputEventType::HoldUp);
    }
    previouslyHeldDown = held;
}

void GameInputController::CountTap() {
    // Integer division: at a width of 1081 the border is 540, and a tap at exactly 540 counts as
    // right.
    if (engine::Input::PointerPosition().x < static_cast<float>(engine::Screen::Width() / 2)) {
        leftTaps = engine::SaturatingAdd(leftTaps, 1);
    } else {
        rightTaps = engine::SaturatingAdd(rightTaps, 1);
    }
}

bool GameInputController::VibrationEnabled() {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return false;
    const std::optional<std::string> value = save->GetSignIn("Vibration");
    return value && *value == "true";
}

void GameInputController::InputOccured(InputEventType type) {
    // A listener removed during the dispatch still gets this event, and one added gets the next.
    dispatching = inputListeners;
    for (const Entry& e : dispatching) {
        // Checked right before each call, because an earlier listener may have destroyed this one.
        if (e.tracked && engine::Object::Resolve(e.object) == nullptr) continue;
        e.listener->InputOccured(type);
    }
}

void GameInputController::OnGameEnded(bool /*success*/) {
    if (PlatformChecker::ValidPlatform(PlatformTypes::ANDROID_TV)) return;
    engine::Preferences::SetInt(LeftTapsKey, leftTaps);
    engine::Preferences::SetInt(RightTapsKey, rightTaps);
    engine::Preferences::Save();
}

}  // namespace tilehop

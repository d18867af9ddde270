/*
 * Runs one key capture per opening of the popup. OnOpened takes the action and the callback from
 * the messages, subscribes to the input manager and starts the capture; each new key then
 * refreshes the label, and the finished combination goes to the callback before the popup closes.
 * StopListening is the common end of every path, so the stored tokens and the manager handle are
 * set just while a capture belongs to this popup.
 */
#include "editor/input/PressKeyPopup.h"

#include "core/gui/GuiPanelManager.h"
#include "core/util/Logger.h"
#include "editor/input/LevelEditorInputManager.h"

namespace tilehop {

void PressKeyPopup::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("keyText", keyText);
}

void PressKeyPopup::OnOpened(Varel::GuiManager::PanelMessages messages) {
    GiuPanel::OnOpened(messages);
    if (messages) {
        if (const auto* a = messages->Get<LevelEditorActionType>(ACTION_TO_MODIFY)) {
            action = *a;
            Logger::Log("Action: " + std::string(ToName(action)), "00ff00");
        }
        const auto* callback = messages->Get<AcceptDelegate>(ACCEPT_DELEGATE);
        // Without a callback in the messages an empty one replaces that of an earlier opening;
        // OnKeyAssigned tests for this before calling.
        accept_delegate = callback != nullptr ? *callback : AcceptDelegate{};
    }
    if (engine::Text* label = keyText.Get()) label->text.clear();
    // Drops subscriptions left from an earlier opening, whose tokens would be overwritten below
    // and could then no longer be removed.
    StopListening();
    LevelEditorInputManager* manager = LevelEditorInputManager::Instance();
    if (manager == nullptr) {
        Logger::LogError("PressKeyPopup: no editor input manager to capture keys with");
        return;
    }
    manager_ = manager;
    changedToken_ = manager->OnKeyChanged.Add([this](const KeyCodeCombination& k) { OnKeyChanged(k); });
    assignedToken_ = manager->OnKeyAssigned.Add([this](const KeyCodeCombination& k) { OnKeyAssigned(k); });
    manager->StartKeyAssignment();
}

void PressKeyPopup::OnKeyChanged(const KeyCodeCombination& keys) {
    if (engine::Text* label = keyText.Get()) label->text = keys.ToString();
}

void PressKeyPopup::OnKeyAssigned(const KeyCodeCombination& keys) {
    KeyCodeCombination combination = keys;
    // Only Escape alone becomes the empty combination; Escape held together with another key is
    // passed on unchanged.
    if (combination.keyCodes == std::vector<engine::Key>{engine::Key::Escape}) combination.keyCodes.clear();
    StopListening();
    if (accept_delegate) accept_delegate(action, combination);
    if (auto* gui = Varel::GuiManager::GuiPanelManager::Instance()) gui->ClosePopup(kId);
}

bool PressKeyPopup::KeepsBackKey() const {
    const LevelEditorInputManager* manager = manager_.Get();
    return manager != nullptr && changedToken_ && manager->IsAssigningKeys();
}

void PressKeyPopup::OnWillClosed(const std::string& id) {
    GiuPanel::OnWillClosed(id);
    StopListening();
}

void PressKeyPopup::OnDestroy() { StopListening(); }

// May run repeatedly: once manager_ is reset, a further call just clears the tokens again.
void PressKeyPopup::StopListening() {
    if (LevelEditorInputManager* manager = manager_.Get()) {
        manager->OnKeyChanged.Remove(changedToken_);
        manager->OnKeyAssigned.Remove(assignedToken_);
        manager->StopKeyAssignment();
    }
    changedToken_ = assignedToken_ = {};
    manager_.Reset();
}

}  // namespace tilehop

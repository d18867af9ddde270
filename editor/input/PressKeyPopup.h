#pragma once
// The key capture popup: shows the keys as they are pressed and, when one of them is
// released, hands the combination to the callback of "ACCEPT_DELEGATE" for the action of
// "ACTION_TO_MODIFY" and closes itself. Escape alone stands for no keys (it removes the
// action's key binding); while capturing, the popup keeps the back key, so Escape does not
// close it first.
#include <functional>
#include <string>

#include "core/gui/GiuPanel.h"
#include "editor/input/EditorBindings.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Text.h"

namespace tilehop {

class LevelEditorInputManager;

class PressKeyPopup : public GiuPanel {
    ENGINE_COMPONENT(PressKeyPopup)
  public:
    using AcceptDelegate = std::function<void(LevelEditorActionType, const KeyCodeCombination&)>;
    static constexpr const char* kId = "LevelEditor/Press Button Popup";
    static constexpr const char* ACTION_TO_MODIFY = "ACTION_TO_MODIFY";
    static constexpr const char* ACCEPT_DELEGATE = "ACCEPT_DELEGATE";

    engine::Handle<engine::Text> keyText;
    LevelEditorActionType action = LevelEditorActionType::None;
    AcceptDelegate accept_delegate = [](LevelEditorActionType, const KeyCodeCombination&) {};

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void OnWillClosed(const std::string& id) override;
    bool KeepsBackKey() const override;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void OnDestroy() override;

  private:
    void OnKeyChanged(const KeyCodeCombination& keys);
    void OnKeyAssigned(const KeyCodeCombination& keys);
    void StopListening();

    engine::Handle<LevelEditorInputManager> manager_;
    engine::EventToken changedToken_{}, assignedToken_{};
};

}  // namespace tilehop

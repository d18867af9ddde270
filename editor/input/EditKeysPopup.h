#pragma once
// The shortcut list: one row per editor action (ascending value order, None excepted) with
// its first key binding, its first engine-input binding and its other data. Editing a row's
// other data stores it on both bindings of the action; choosing an engine input in the
// dropdown rebinds (or, with "empty", removes) its first input binding; a double click on a
// row opens the key capture popup, whose result rebinds the action's first key binding
// (keeping its other data) and rebuilds the list. Every change goes through the profile.
#include <string>
#include <string_view>
#include <vector>

#include "core/gui/GiuPanel.h"
#include "editor/input/EditorBindings.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"
#include "engine/ui/ActionCall.h"

namespace tilehop {

class ShortcutListElement;

class EditKeysPopup : public GiuPanel, public engine::IActionReceiver {
    ENGINE_COMPONENT(EditKeysPopup)
  public:
    static constexpr const char* kId = "LevelEditor/EditKeysPopup";

    engine::TemplateRef listElementPrefab;
    engine::Handle<engine::Transform> parentOfListelements;
    std::vector<UserActionWithEngineInput> engineInputs;
    std::vector<UserActionWithKey> keys;

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void OnWillClosed(const std::string& id) override;
    void Refresh();
    void ResetToDefault();
    void OnDoubleClick(ShortcutListElement* row);
    void OnKeyPopupClosed(LevelEditorActionType action, const KeyCodeCombination& combination);
    // The reset button's template call: "ResetToDefault".
    bool OnAction(std::string_view method) override;
    // The rows now in the list, in order (rows being destroyed left out).
    std::vector<ShortcutListElement*> Rows() const;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void OnDestroy() override;

  private:
    void StopListening();
    engine::EventToken doubleClickToken_{};
};

}  // namespace tilehop

/*
 * Shows the profile's shortcuts as rows and writes edits back to the profile. Refresh copies the
 * bindings, makes a row for each action and attaches listeners that call ProfileManager directly.
 * A double click leads from the row's index to the key capture popup, whose accept callback
 * reaches OnKeyPopupClosed; that stores the key and rebuilds the rows. The double click event is
 * shared by all rows, so the popup subscribes on opening and unsubscribes on closing or
 * destruction.
 */
#include "editor/input/EditKeysPopup.h"

#include <algorithm>

#include "core/gui/GuiPanelManager.h"
#include "core/util/Logger.h"
#include "editor/input/PressKeyPopup.h"
#include "editor/input/ProfileManager.h"
#include "editor/input/ShortcutListElement.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tilehop {

namespace {

// Points into the list, so the result holds only until the list changes. Null means the action has
// no key; further bindings of the same action are ignored.
const UserActionWithKey* FirstKey(const std::vector<UserActionWithKey>& list, LevelEditorActionType action) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& k) { return k.actionType == action; });
    return it != list.end() ? &*it : nullptr;
}

const UserActionWithEngineInput* FirstInput(const std::vector<UserActionWithEngineInput>& list,
                                            LevelEditorActionType action) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& k) { return k.actionType == action; });
    return it != list.end() ? &*it : nullptr;
}

}  // namespace

void EditKeysPopup::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("listElementPrefab", listElementPrefab);
    v.Field("parentOfListelements", parentOfListelements);
}

void EditKeysPopup::OnOpened(Varel::GuiManager::PanelMessages messages) {
    GiuPanel::OnOpened(messages);
    // Drops an earlier subscription, so that opening twice without a close between does not handle
    // each double click twice.
    StopListening();
    doubleClickToken_ = ShortcutListElement::OnDoubleClick().Add([this](ShortcutListElement* r) { OnDoubleClick(r); });
    Refresh();
}

void EditKeysPopup::OnWillClosed(const std::string& id) {
    GiuPanel::OnWillClosed(id);
    StopListening();
}

// The double click listener captures a raw this, so a subscription must not outlive the popup.
void EditKeysPopup::OnDestroy() { StopListening(); }

void EditKeysPopup::StopListening() {
    if (doubleClickToken_) ShortcutListElement::OnDoubleClick().Remove(doubleClickToken_);
    // With the token cleared, a second call does nothing, as when destruction follows closing.
    doubleClickToken_ = {};
}

std::vector<ShortcutListElement*> EditKeysPopup::Rows() const {
    std::vector<ShortcutListElement*> out;
    const engine::Transform* parent = parentOfListelements.Get();
    if (parent == nullptr) return out;
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        engine::GameObject* go = parent->GetChild(i)->gameObject();
        // Refresh deactivates old rows before destroying them, and this test leaves them out until
        // they are gone.
        if (!go->ActiveSelf()) continue;
        if (auto* row = go->GetComponent<ShortcutListElement>()) out.push_back(row);
    }
    return out;
}

// Old rows are removed before the template is checked, so a missing template leaves an empty list,
// while a missing parent leaves everything as it was.
void EditKeysPopup::Refresh() {
    engine::Transform* parent = parentOfListelements.Get();
    if (parent == nullptr) {
        Logger::LogError("EditKeysPopup: no parent for the rows");
        return;
    }
    // The old rows go at the end of the frame; hidden at once, so they take no clicks.
    for (size_t i = parent->ChildCount(); i-- > 0;) {
        engine::GameObject* old = parent->GetChild(i)->gameObject();
        old->SetActive(false);
        engine::Destroy(old);
    }
    ProfileManager& profile = ProfileManager::Instance();
    if (!profile.Loaded()) profile.LoadProfile();
    keys = profile.GetProfile().userActionsWithKeys;
    engineInputs = profile.GetProfile().userActionsWithEngineInputs;
    std::vector<std::string> options;
    // Options follow the table, where entry i has value i, so a dropdown index can be cast
    // straight to EditorInputType.
    for (const auto& entry : kEditorInputTypeNames) options.emplace_back(entry.name);

    engine::GameObject* prefab = listElementPrefab.Get();
    if (prefab == nullptr) {
        Logger::LogError("EditKeysPopup: no row template");
        return;
    }
    int rowNumber = 0;
    for (const LevelEditorActionType action : kEditorActionsInOrder) {
        engine::GameObject* go = gameObject()->world().Instantiate(*prefab, parent);
        ShortcutListElement* row = go->GetComponent<ShortcutListElement>();
        if (row == nullptr) {
            Logger::LogError("EditKeysPopup: the row template has no ShortcutListElement");
            engine::Destroy(go);
            return;
        }
        const UserActionWithKey* key = FirstKey(keys, action);
        const UserActionWithEngineInput* input = FirstInput(engineInputs, action);
        engine::InputField* field = row->otherData.Get();
        if (field != nullptr) {
            field->SetTextWithoutNotify("");
            field->onEndEdit.Add([action](const std::string& text) {
                ProfileManager& p = ProfileManager::Instance();
                // Looked up again: the bindings may have changed since the list was built.
                const UserActionWithKey* k = FirstKey(p.GetProfile().userActionsWithKeys, action);
                const UserActionWithEngineInput* in = FirstInput(p.GetProfile().userActionsWithEngineInputs, action);
                // Both combinations are copied before the first write, because k and in point into
                // profile lists that a setter may change.
                const std::optional<KeyCodeCombination> keyCombo =
                    k != nullptr ? std::optional(k->keyCodeCombination) : std::nullopt;
                const std::optional<InputCombination> inputCombo =
                    in != nullptr ? std::optional(in->inputCombination) : std::nullopt;
                if (keyCombo) p.SetKeyForAction(action, *keyCombo, text);
                if (inputCombo) p.SetEngineInputForAction(action, *inputCombo, text);
            });
        }
        if (engine::Text* name = row->text.Get()) name->text = std::string(ToName(action));
        engine::Dropdown* dropdown = row->engineInputDropdown.Get();
        if (dropdown != nullptr) {
            dropdown->ClearOptions();
            dropdown->AddOptions(options);
            dropdown->SetValueWithoutNotify(0);
        }
        if (input != nullptr) {
            if (field != nullptr) field->SetTextWithoutNotify(input->otherData);
            if (dropdown != nullptr) {
                // The dropdown can show one type only, so a longer combination appears as its
                // first; an empty one appears as option 0.
                const auto& types = input->inputCombination.inputTypes;
                dropdown->SetValueWithoutNotify(types.empty() ? 0 : static_cast<int>(types.front()));
            }
        }
        if (dropdown != nullptr) {
            dropdown->onValueChanged.Add([action](int n) {
                // The new combination holds just the chosen type: option 3 gives a list with
                // mouseRightClick alone.
                ProfileManager::Instance().SetEngineInputForAction(
                    action, InputCombination{{static_cast<EditorInputType>(n)}}, ProfileManager::kDontChange);
            });
        }
        // Comes after the input binding, so when both bindings carry other data the key's text is
        // the one shown.
        if (key != nullptr) {
            if (field != nullptr) field->SetTextWithoutNotify(key->otherData);
            if (engine::Text* label = row->keyText.Get()) label->text = key->keyCodeCombination.ToString();
        } else if (engine::Text* label = row->keyText.Get()) {
            label->text = "None";
        }
        // The position in kEditorActionsInOrder, from which OnDoubleClick recovers the action: row
        // 0 is CreateTileToSelectedPositions.
        row->index = rowNumber++;
    }
}

void EditKeysPopup::ResetToDefault() { ProfileManager::Instance().ResetProfile(); }

void EditKeysPopup::OnDoubleClick(ShortcutListElement* row) {
    const engine::Transform* parent = parentOfListelements.Get();
    // The event is static and reports rows of any list, so those outside this popup's parent are
    // ignored.
    if (row == nullptr || parent == nullptr || row->transform()->Parent() != parent) return;
    if (row->index < 0 || static_cast<size_t>(row->index) >= kEditorActionsInOrder.size()) return;
    auto* gui = Varel::GuiManager::GuiPanelManager::Instance();
    if (gui == nullptr) return;
    auto messages = Varel::GuiManager::NewMessages();
    messages->Set(PressKeyPopup::ACTION_TO_MODIFY, kEditorActionsInOrder[static_cast<size_t>(row->index)]);
    // The capture popup may outlast this one; the handle then yields null and the captured key is
    // dropped.
    engine::Handle<EditKeysPopup> self = this;
    messages->Set(PressKeyPopup::ACCEPT_DELEGATE,
                  PressKeyPopup::AcceptDelegate([self](LevelEditorActionType action, const KeyCodeCombination& combo) {
                      if (EditKeysPopup* popup = self.Get()) popup->OnKeyPopupClosed(action, combo);
                  }));
    gui->OpenPopup(PressKeyPopup::kId, messages);
}

void EditKeysPopup::OnKeyPopupClosed(LevelEditorActionType action, const KeyCodeCombination& combination) {
    ProfileManager::Instance().SetKeyForAction(action, combination, ProfileManager::kDontChange);
    // Key labels are set only while rows are built, so the new key appears only after a rebuild.
    Refresh();
}

// Accepts one exact name; any other returns false and changes nothing.
bool EditKeysPopup::OnAction(std::string_view method) {
    if (method == "ResetToDefault") {
        ResetToDefault();
        return true;
    }
    return false;
}

}  // namespace tilehop

#pragma once
// The editor scene's input hub. Every frame it polls the keys and named engine inputs that
// occur in a binding, keeps the keys (and inputs) held in the order they went down, and when
// that ordered list equals a bound combination it activates the bound action: the activation
// and deactivation events reach the editor's components, an action with a definition also
// calls the operations added to it, and a held action with a repeat period fires again after
// each period. An action listed with views is delivered only while one of them has the input
// focus (`SelectedModule`).
//
// Rules beyond the matching:
// - Releasing a key deactivates the first active action that has a binding holding that key,
//   else the last activated action with a definition; when more than 3 keys stay held after a
//   release, the held list is emptied (stale keys of lost releases cannot block for long).
// - The other data of the key binding that fired is raised right after its activation, not
//   filtered by view; a listener's error is logged and the key press still completes.
// - While a text field has the keyboard (engine::TextInput), bindings are not polled and the
//   held state is dropped; a key capture goes on. Mouse-button presses made over the
//   interface or while a popup is open do not reach the bindings (nor do their releases).
// - Key capture (StartKeyAssignment) reads the frame's keyboard events in order: each new key
//   pressed is appended (OnKeyChanged), the release of a captured key finishes
//   (OnKeyAssigned). Mouse buttons are never captured. Bindings keep working meanwhile.
// - Regaining the application focus clears the held state.
// The bindings come from the key-binding profile (ProfileManager), which hands them over
// through PopulateDictionaries whenever it is loaded or changed; the manager's own lists hold
// the defaults (read from `defaultsResource`) until then.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "editor/input/EditorBindings.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace tilehop {

class LevelEditorInputManager : public engine::Component {
    ENGINE_COMPONENT(LevelEditorInputManager)
  public:
    static constexpr const char* kDefaultsResource = "Config/LevelEditorInput";

    engine::Event<LevelEditorActionType> onEditorActionActivated;
    engine::Event<LevelEditorActionType> onEditorActionDeactivated;
    engine::Event<SelectedModule, SelectedModule> onChangedSelectedInputModule;  // previous, current
    engine::Event<engine::Key> onButtonPressed;
    engine::Event<engine::Key> onButtonReleased;
    engine::Event<EditorInputType> onInputeActivated;
    engine::Event<EditorInputType> onInputeDeactivated;
    // Capture: the keys so far after each new one, and the finished combination (a listener
    // that keeps it copies it: the capture list is emptied right after).
    engine::Event<const KeyCodeCombination&> OnKeyChanged;
    engine::Event<const KeyCodeCombination&> OnKeyAssigned;

    // The resource with the default bindings, definitions, views, repeats and input
    // definitions ("" = keep what the lists hold).
    std::string defaultsResource = kDefaultsResource;
    std::vector<UserActionWithKey> userActionsWithKeys;
    std::vector<UserActionWithEngineInput> userActionsWithEngineInputs;
    std::vector<LevelEditorActionType> actionDefinitionList;  // actions that call operations
    std::vector<ActionEnableModules> actionEnableModules;
    std::vector<AutomaticallyPressedAction> automaticallyPressedActionList;
    std::vector<EditorInputDefinition> inputDefinitionList;

    // The manager of the loaded scene (kept once found); null without one.
    static LevelEditorInputManager* Instance();

    // The other-data event: (action, otherData) of the key binding that fired.
    using OtherDataListener = std::function<void(LevelEditorActionType, const std::string&)>;
    engine::EventToken AddOtherDataListener(OtherDataListener listener);
    void RemoveOtherDataListener(engine::EventToken token);

    // Rebuilds every table from the profile's two lists (copies); held state is dropped.
    void PopulateDictionaries(const std::vector<UserActionWithKey>& keys,
                              const std::vector<UserActionWithEngineInput>& inputs);
    // Reads the defaults resource into the six lists. False (logged) when it is missing or
    // not a defaults document; the lists are then unchanged.
    bool LoadDefaults(const std::string& resource);

    void ChangeSelectedInputModule(SelectedModule module);
    SelectedModule GetSelectedModule() const { return selectedModule_; }
    SelectedModule LastSelectedModule() const { return lastSelectedModule_; }
    void ClearInputs();
    bool ActiveAction(LevelEditorActionType action) const;
    // The operations an action with a definition calls; null for an action without one.
    engine::Event<>* GetEventWithActionType(LevelEditorActionType action);
    bool EnambleActionTypeInSelectedModule(LevelEditorActionType action) const;
    void onEditorActionActivatedEvent(LevelEditorActionType action);
    void onEditorActionDeactivatedEvent(LevelEditorActionType action);
    // The texts of the key combinations bound to the action (in binding order), then those of
    // its input combinations.
    std::vector<std::string> Tooltip(LevelEditorActionType action) const;
    // The pointer in world space at the depth of `root` seen from the camera.
    static engine::Vector3 GetPointerPositionInScreen(const engine::Transform& root, const engine::Camera& camera);

    void StartKeyAssignment();
    // Ends a capture without a result (its popup was closed otherwise).
    void StopKeyAssignment();
    bool IsAssigningKeys() const { return listenEveryKeyAndAssign_; }

    // The tables, read-only.
    const std::vector<UserActionWithKey>& KeyBindings() const { return keyBindings_; }
    const std::vector<UserActionWithEngineInput>& InputBindings() const { return inputBindings_; }
    const std::vector<engine::Key>& ListenedKeyCodes() const { return listenedKeyCodes_; }
    const std::vector<engine::Key>& PressedButtons() const { return pressedButtons_.keyCodes; }
    const std::vector<EditorInputType>& ActiveInputs() const { return activeInputs_.inputTypes; }
    const std::vector<LevelEditorActionType>& ActiveActionList() const { return activeActionList_; }
    // The binding under exactly this combination, or null.
    const UserActionWithKey* FindKeyBinding(const KeyCodeCombination& combination) const;

    void Reflect(engine::FieldVisitor& v) override;
    int UpdateOrder() const override { return -200; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

  private:
    void PollKeys();
    void PollInputs();
    void Repeat();
    void Capture();
    void OnKeyPressed(engine::Key key);
    void OnKeyReleased(engine::Key key);
    void OnInputActivated(EditorInputType type);
    void OnInputDeactivated(EditorInputType type);
    void OnOwnActivated(LevelEditorActionType action);
    void OnOwnDeactivated(LevelEditorActionType action);
    bool MousePressBlocked() const;

    engine::Event<LevelEditorActionType, const std::string&> onOtherData_;
    std::vector<UserActionWithKey> keyBindings_;  // the key dictionary, in order
    std::unordered_map<KeyCodeCombination, size_t, KeyCodeCombination::Hasher> keyIndex_;
    std::vector<UserActionWithEngineInput> inputBindings_;  // the input dictionary, in order
    std::unordered_map<InputCombination, size_t, InputCombination::Hasher> inputIndex_;
    std::unordered_map<LevelEditorActionType, ActionDefinition> definitions_;
    std::unordered_map<LevelEditorActionType, std::vector<SelectedModule>> enableModules_;
    std::unordered_map<EditorInputType, EditorInputDefinition> inputDefinitions_;
    std::unordered_map<LevelEditorActionType, float> repeatPeriods_;
    std::unordered_map<LevelEditorActionType, float> activatedTimes_;
    std::vector<LevelEditorActionType> repeatDue_;

    std::vector<LevelEditorActionType> activeActionList_;
    std::vector<engine::Key> listenedKeyCodes_;
    std::vector<EditorInputType> listenedInputTypes_;
    KeyCodeCombination pressedButtons_;
    InputCombination activeInputs_;
    std::vector<engine::Key> blockedMouseKeys_;  // pressed over the interface: release ignored
    LevelEditorActionType lastActionDefinition_ = LevelEditorActionType::None;

    SelectedModule lastSelectedModule_ = SelectedModule::None;
    SelectedModule selectedModule_ = SelectedModule::ControlPanel;
    bool listenEveryKeyAndAssign_ = false;
    KeyCodeCombination assigningKeys_;
    bool typing_ = false;
    engine::EventToken profileToken_{};

    static inline engine::Handle<LevelEditorInputManager> instance_;
};

}  // namespace tilehop

/*
 * Turns raw key, button and axis states into editor actions. Update polls the listened inputs and
 * raises press and release events; the manager's own handlers, added in Awake, keep ordered lists
 * of what is held and look each list up as a whole combination. A match passes the selected
 * module's filter, then runs the action's operations and may start a repeat timer.
 * PopulateDictionaries builds the lookup tables this relies on and can run again at any profile
 * change, even from inside a listener. A separate capture mode records a new key combination from
 * the key strokes.
 */
#include "editor/input/LevelEditorInputManager.h"

#include <algorithm>
#include <exception>

#include "core/gui/GuiPanelManager.h"
#include "core/util/Logger.h"
#include "editor/input/InputBindingDefaults.h"
#include "editor/input/ProfileManager.h"
#include "engine/input/Input.h"
#include "engine/input/TextInput.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace tilehop {

namespace {

// Relies on Mouse0 to Mouse6 being consecutive enum values.
bool IsMouseKey(engine::Key key) { return key >= engine::Key::Mouse0 && key <= engine::Key::Mouse6; }

template <typename T>
void AppendOnce(std::vector<T>& list, T value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

// The result is cached in a handle. A failed search stores null, so the next call searches the
// world again.
LevelEditorInputManager* LevelEditorInputManager::Instance() {
    if (LevelEditorInputManager* m = instance_.Get()) return m;
    if (!engine::World::HasCurrent()) return nullptr;
    LevelEditorInputManager* found = engine::World::Current().FindObjectOfType<LevelEditorInputManager>();
    instance_ = found;
    return found;
}

void LevelEditorInputManager::Reflect(engine::FieldVisitor& v) { v.Field("defaultsResource", defaultsResource); }

void LevelEditorInputManager::Awake() {
    instance_ = this;
    // Defaults go in before the profile is loaded: PopulateDictionaries takes the bindings as
    // arguments but reads the definitions, modules, periods and input kinds from the member lists
    // filled here.
    if (!defaultsResource.empty()) LoadDefaults(defaultsResource);
    ProfileManager& profile = ProfileManager::Instance();
    // Added before LoadProfile so that a change raised during the load already reaches the tables.
    profileToken_ = profile.OnProfileChanged.Add(
        [this](const std::vector<UserActionWithKey>& keys, const std::vector<UserActionWithEngineInput>& inputs) {
            PopulateDictionaries(keys, inputs);
        });
    profile.LoadProfile();
    // The manager listens to its own public events, so an event raised by other code takes the
    // same path as a polled one.
    onButtonPressed.Add([this](engine::Key key) { OnKeyPressed(key); });
    onButtonReleased.Add([this](engine::Key key) { OnKeyReleased(key); });
    onInputeActivated.Add([this](EditorInputType type) { OnInputActivated(type); });
    onInputeDeactivated.Add([this](EditorInputType type) { OnInputDeactivated(type); });
    onEditorActionActivated.Add([this](LevelEditorActionType action) { OnOwnActivated(action); });
    onEditorActionDeactivated.Add([this](LevelEditorActionType action) { OnOwnDeactivated(action); });
}

void LevelEditorInputManager::OnDestroy() {
    // The callback captures this, so it must be gone before the manager is.
    ProfileManager::Instance().OnProfileChanged.Remove(profileToken_);
    profileToken_ = {};
    // Another manager may have taken the slot in its own Awake; that one must stay.
    if (instance_.Get() == this) instance_.Reset();
}

// On failure the current lists are left as they were. On success only the source lists change, and
// lookups see them after the next PopulateDictionaries.
bool LevelEditorInputManager::LoadDefaults(const std::string& resource) {
    std::optional<InputBindingDefaults> d = InputBindingDefaults::Load(resource);
    if (!d) return false;
    userActionsWithKeys = std::move(d->userActionsWithKeys);
    userActionsWithEngineInputs = std::move(d->userActionsWithEngineInputs);
    actionDefinitionList = std::move(d->actionDefinitionList);
    actionEnableModules = std::move(d->actionEnableModules);
    automaticallyPressedActionList = std::move(d->automaticallyPressedActionList);
    inputDefinitionList = std::move(d->inputDefinitionList);
    return true;
}

// Wraps the listener so that whatever it throws is logged here and can't unwind through
// OnKeyPressed into the frame's polling. The returned token is what RemoveOtherDataListener takes.
engine::EventToken LevelEditorInputManager::AddOtherDataListener(OtherDataListener listener) {
    return onOtherData_.Add([fn = std::move(listener)](LevelEditorActionType action, const std::string& data) {
        try {
            fn(action, data);
        } catch (const std::exception& e) {
            Logger::LogException(e);
        } catch (...) {
            Logger::LogException(std::string_view("an unknown error in an editor action's listener"));
        }
    });
}

void LevelEditorInputManager::RemoveOtherDataListener(engine::EventToken token) { onOtherData_.Remove(token); }

// Rebuilds every lookup table from the given bindings and the member lists. All held state is
// dropped too, since active actions and pressed keys were matched against the old bindings.
// Pointers from FindKeyBinding and GetEventWithActionType must not be kept across this call.
void LevelEditorInputManager::PopulateDictionaries(const std::vector<UserActionWithKey>& keys,
                                                   const std::vector<UserActionWithEngineInput>& inputs) {
    userActionsWithKeys = keys;
    userActionsWithEngineInputs = inputs;
    keyBindings_.clear();
    keyIndex_.clear();
    inputBindings_.clear();
    inputIndex_.clear();
    // The operations added to a definition stay with it across rebuilds.
    std::unordered_map<LevelEditorActionType, ActionDefinition> previous = std::move(definitions_);
    // A moved-from map has an unspecified content, so it is cleared before it is filled again.
    definitions_.clear();
    enableModules_.clear();
    inputDefinitions_.clear();
    repeatPeriods_.clear();
    activatedTimes_.clear();
    activeActionList_.clear();
    listenedKeyCodes_.clear();
    listenedInputTypes_.clear();
    pressedButtons_.keyCodes.clear();
    activeInputs_.inputTypes.clear();
    blockedMouseKeys_.clear();

    for (const UserActionWithKey& k : userActionsWithKeys) {
        // The index stores the position the binding is about to take, so emplace and push_back
        // must stay paired. With bindings A, B, A the index holds A at 0 and B at 1; the third is
        // refused and logged, and the first A stays in force.
        if (keyIndex_.emplace(k.keyCodeCombination, keyBindings_.size()).second) {
            keyBindings_.push_back(k);
        } else {
            Logger::LogError("Ugyanazt a billentyű kombinációt használtad két helyen! (" +
                             k.keyCodeCombination.ToString() + ")");
        }
        // First appearance sets the polling order, and so the order in which keys going down in
        // the same frame are recorded. If LeftControl+Z comes first, LeftControl is polled before
        // Z and the combination still matches.
        for (engine::Key key : k.keyCodeCombination.keyCodes) AppendOnce(listenedKeyCodes_, key);
    }
    for (const UserActionWithEngineInput& k : userActionsWithEngineInputs) {
        if (inputIndex_.emplace(k.inputCombination, inputBindings_.size()).second) {
            inputBindings_.push_back(k);
        } else {
            Logger::LogError("Ugyanazt az input kombinációt használtad két helyen!");
        }
        for (EditorInputType type : k.inputCombination.inputTypes) AppendOnce(listenedInputTypes_, type);
    }
    for (LevelEditorActionType action : actionDefinitionList) {
        // An action dropped from the list is not carried over, and its operations go with the old
        // map.
        auto kept = previous.find(action);
        ActionDefinition d = kept != previous.end() ? std::move(kept->second) : ActionDefinition{};
        d.actionType = action;
        definitions_.emplace(action, std::move(d));
    }
    // These emplace calls keep the first entry when an action or input kind is listed twice.
    for (const ActionEnableModules& m : actionEnableModules) enableModules_.emplace(m.actionType, m.modules);
    for (const EditorInputDefinition& d : inputDefinitionList) inputDefinitions_.emplace(d.inputType, d);
    for (const AutomaticallyPressedAction& a : automaticallyPressedActionList)
        repeatPeriods_.emplace(a.actionType, a.updateTime);
    // Only actions with a period are ever timed, each at most once, so this capacity is enough for
    // Repeat to fill the list without allocating.
    repeatDue_.reserve(repeatPeriods_.size());
}

void LevelEditorInputManager::ChangeSelectedInputModule(SelectedModule module) {
    const SelectedModule previous = selectedModule_;
    // Stored even when the module doesn't change, so selecting the current module again makes the
    // last and the selected module equal.
    lastSelectedModule_ = previous;
    if (module == previous) return;
    // Held input is cleared before the switch, so an action begun in the old module can't go on
    // repeating in the new one. Listeners are called last and already see the new module.
    ClearInputs();
    selectedModule_ = module;
    onChangedSelectedInputModule.Invoke(previous, module);
}

// Forgets everything held without raising any release or deactivation event; code that tracks an
// action through those events gets no end signal from here.
void LevelEditorInputManager::ClearInputs() {
    pressedButtons_.keyCodes.clear();
    activeInputs_.inputTypes.clear();
    activeActionList_.clear();
    activatedTimes_.clear();
    blockedMouseKeys_.clear();
}

bool LevelEditorInputManager::ActiveAction(LevelEditorActionType action) const {
    return std::find(activeActionList_.begin(), activeActionList_.end(), action) != activeActionList_.end();
}

// Gives null for an action that is not in the definition list. The pointer leads into the table,
// so use it at once and look it up again later.
engine::Event<>* LevelEditorInputManager::GetEventWithActionType(LevelEditorActionType action) {
    auto it = definitions_.find(action);
    return it != definitions_.end() ? &it->second.method : nullptr;
}

// An action without an entry is allowed in every module, while an entry with an empty module list
// is allowed in none.
bool LevelEditorInputManager::EnambleActionTypeInSelectedModule(LevelEditorActionType action) const {
    auto it = enableModules_.find(action);
    if (it == enableModules_.end()) return true;
    return std::find(it->second.begin(), it->second.end(), selectedModule_) != it->second.end();
}

void LevelEditorInputManager::onEditorActionActivatedEvent(LevelEditorActionType action) {
    if (EnambleActionTypeInSelectedModule(action)) onEditorActionActivated.Invoke(action);
}

void LevelEditorInputManager::onEditorActionDeactivatedEvent(LevelEditorActionType action) {
    if (EnambleActionTypeInSelectedModule(action)) onEditorActionDeactivated.Invoke(action);
}

// Lists key combinations first, then engine inputs, each in binding order. It reads the accepted
// bindings, so a refused duplicate doesn't show up.
std::vector<std::string> LevelEditorInputManager::Tooltip(LevelEditorActionType action) const {
    std::vector<std::string> out;
    for (const UserActionWithKey& k : keyBindings_)
        if (k.actionType == action) out.push_back(k.keyCodeCombination.ToString());
    for (const UserActionWithEngineInput& k : inputBindings_)
        if (k.actionType == action) out.push_back(k.inputCombination.ToString());
    return out;
}

engine::Vector3 LevelEditorInputManager::GetPointerPositionInScreen(const engine::Transform& root,
                                                                    const engine::Camera& camera) {
    const engine::Vector2 pointer = engine::Input::PointerPosition();
    // ScreenToWorldPoint takes the distance from the camera as z. With the root at z 0 and the
    // camera at z -10 the depth is 10, which puts the result on the root's plane for a camera
    // looking along +z. The result is a world position.
    const float depth = root.Position().z - camera.transform()->Position().z;
    return camera.ScreenToWorldPoint({pointer.x, pointer.y, depth});
}

void LevelEditorInputManager::StartKeyAssignment() {
    assigningKeys_.keyCodes.clear();
    listenEveryKeyAndAssign_ = true;
}

void LevelEditorInputManager::StopKeyAssignment() {
    assigningKeys_.keyCodes.clear();
    listenEveryKeyAndAssign_ = false;
}

// The order of keys counts, as in the combination's equality. The pointer is valid until the
// tables are rebuilt.
const UserActionWithKey* LevelEditorInputManager::FindKeyBinding(const KeyCodeCombination& combination) const {
    auto it = keyIndex_.find(combination);
    return it != keyIndex_.end() ? &keyBindings_[it->second] : nullptr;
}

void LevelEditorInputManager::OnApplicationFocus(bool focused) {
    // A key let go while another window had the focus may never report its release, so held state
    // starts afresh on return.
    if (focused) ClearInputs();
}

void LevelEditorInputManager::Update() {
    const bool typing = engine::TextInput::HasKeyboardFocus();
    if (typing && !typing_) ClearInputs();  // keys held into the field would never be released here
    typing_ = typing;
    if (!typing) {
        PollKeys();
        PollInputs();
    }
    // Repeat and Capture run even while a text field has the focus. Entering the field has emptied
    // the timers, so nothing repeats on account of keys held before.
    Repeat();
    if (listenEveryKeyAndAssign_) Capture();
}

// A press is blocked over UI or while a popup is open. Without a panel manager only the UI test
// applies.
bool LevelEditorInputManager::MousePressBlocked() const {
    if (engine::Input::PointerOverUi()) return true;
    const Varel::GuiManager::GuiPanelManager* gui = Varel::GuiManager::GuiPanelManager::Instance();
    return gui != nullptr && !gui->GetTopPopup().empty();
}

void LevelEditorInputManager::PollKeys() {
    // Indexing, with the size read again each round, is needed because a listener may rebuild this
    // list during the loop; iterators would be invalidated.
    for (size_t i = 0; i < listenedKeyCodes_.size(); ++i) {
        const engine::Key key = listenedKeyCodes_[i];
        if (engine::Input::GetKeyDown(key)) {
            if (IsMouseKey(key) && MousePressBlocked()) {
                // Remembered so that the matching release is swallowed as well; otherwise
                // listeners would get a release for a press they never saw.
                AppendOnce(blockedMouseKeys_, key);
                continue;
            }
            onButtonPressed.Invoke(key);
        } else if (engine::Input::GetKeyUp(key)) {
            auto blocked = std::find(blockedMouseKeys_.begin(), blockedMouseKeys_.end(), key);
            if (blocked != blockedMouseKeys_.end()) {
                blockedMouseKeys_.erase(blocked);
                continue;
            }
            onButtonReleased.Invoke(key);
        }
    }
}

void LevelEditorInputManager::PollInputs() {
    for (size_t i = 0; i < listenedInputTypes_.size(); ++i) {
        // Copied because the events below can rebuild the tables. For the same reason, the
        // definition reference must not be read after an Invoke.
        const EditorInputType type = listenedInputTypes_[i];
        auto it = inputDefinitions_.find(type);
        // A bound kind with no definition has no engine input to read and is skipped.
        if (it == inputDefinitions_.end()) continue;
        const EditorInputDefinition& d = it->second;
        switch (d.inputMode) {
            case EditorInputMode::Button:
                if (engine::Input::GetButtonDown(d.id)) {
                    onInputeActivated.Invoke(type);
                } else if (engine::Input::GetButtonUp(d.id)) {
                    onInputeDeactivated.Invoke(type);
                }
                break;
            case EditorInputMode::AxisIsGreaterThanZero:
            case EditorInputMode::AxisIsLessThanZero: {
                const float axis = engine::Input::GetAxis(d.id);
                const bool on = d.inputMode == EditorInputMode::AxisIsGreaterThanZero ? axis > 0.0f : axis < 0.0f;
                // An axis step has no release of its own, so it is switched on and off within the
                // frame. The action therefore runs once for each frame in which the axis is past
                // zero, and the kind doesn't linger in the active list.
                if (on) {
                    onInputeActivated.Invoke(type);
                    onInputeDeactivated.Invoke(type);
                }
                break;
            }
        }
    }
}

void LevelEditorInputManager::Repeat() {
    if (activatedTimes_.empty()) return;
    const float now = engine::Time::GameTime();
    repeatDue_.clear();
    // Due actions are collected first, because listeners called in the second loop may add or
    // erase timers. With a start at 10.0 and a period of 0.05, an action is due once the time
    // exceeds 10.05.
    for (const auto& [action, time] : activatedTimes_) {
        auto period = repeatPeriods_.find(action);
        if (period != repeatPeriods_.end() && time + period->second < now) repeatDue_.push_back(action);
    }
    for (LevelEditorActionType action : repeatDue_) {
        auto it = activatedTimes_.find(action);
        if (it == activatedTimes_.end()) continue;  // released by an earlier repeat's listener
        // Set before the event, which may invalidate the iterator. Counting from now means that a
        // long frame yields one repeat, with no catching up.
        it->second = now;
        onEditorActionActivatedEvent(action);
    }
}

void LevelEditorInputManager::Capture() {
    for (const engine::KeyStroke& e : engine::Input::KeyStrokes()) {
        // Tested for each stroke, because a listener may stop the capture, or a release may finish
        // it, partway through the frame's strokes.
        if (!listenEveryKeyAndAssign_) return;
        if (e.key == engine::Key::None || IsMouseKey(e.key)) continue;
        Logger::Log(assigningKeys_.ToString(), "00ffff");
        if (e.down) {
            // A key already recorded is not added twice, for instance when a held key sends
            // further down strokes.
            if (assigningKeys_.Contains(e.key)) continue;
            assigningKeys_.keyCodes.push_back(e.key);
            OnKeyChanged.Invoke(assigningKeys_);
        } else if (assigningKeys_.Contains(e.key)) {
            // Cleared before the event, so a listener that starts another assignment isn't
            // switched off again afterwards.
            listenEveryKeyAndAssign_ = false;
            OnKeyAssigned.Invoke(assigningKeys_);
            assigningKeys_.keyCodes.clear();
        }
    }
}

void LevelEditorInputManager::OnKeyPressed(engine::Key key) {
    pressedButtons_.keyCodes.push_back(key);
    // The whole held list must equal a binding. LeftControl then Z finds LeftControl+Z, but with A
    // already held the list is A, LeftControl, Z and finds nothing.
    auto it = keyIndex_.find(pressedButtons_);
    if (it == keyIndex_.end()) return;
    // Copies: a listener may rebind and so rebuild the tables.
    const LevelEditorActionType action = keyBindings_[it->second].actionType;
    const std::string otherData = keyBindings_[it->second].otherData;
    onEditorActionActivatedEvent(action);
    onOtherData_.Invoke(action, otherData);
}

void LevelEditorInputManager::OnKeyReleased(engine::Key key) {
    std::erase(pressedButtons_.keyCodes, key);
    // Keeps stale entries from piling up. If five keys are recorded and one is released, the four
    // left are forgotten, even those still held.
    if (pressedButtons_.keyCodes.size() > 3) pressedButtons_.keyCodes.clear();
    for (size_t i = 0; i < activeActionList_.size(); ++i) {
        const LevelEditorActionType action = activeActionList_[i];
        for (const UserActionWithKey& k : keyBindings_) {
            // Releasing any key of the combination is enough to end the action. The loops stop
            // right after the event, since its listeners may change both lists.
            if (k.actionType == action && k.keyCodeCombination.Contains(key)) {
                onEditorActionDeactivatedEvent(action);
                return;
            }
        }
    }
    // With no active action bound to this key, the event goes out for the defined action that was
    // activated last.
    onEditorActionDeactivatedEvent(lastActionDefinition_);
}

void LevelEditorInputManager::OnInputActivated(EditorInputType type) {
    // Same matching as for keys: the full ordered list of active kinds must equal a binding.
    activeInputs_.inputTypes.push_back(type);
    auto it = inputIndex_.find(activeInputs_);
    if (it == inputIndex_.end()) return;
    onEditorActionActivatedEvent(inputBindings_[it->second].actionType);
}

void LevelEditorInputManager::OnInputDeactivated(EditorInputType type) {
    // Mirrors OnKeyReleased, with the same limit on leftover entries and the same fallback to the
    // last defined action.
    std::erase(activeInputs_.inputTypes, type);
    if (activeInputs_.inputTypes.size() > 3) activeInputs_.inputTypes.clear();
    for (size_t i = 0; i < activeActionList_.size(); ++i) {
        const LevelEditorActionType action = activeActionList_[i];
        for (const UserActionWithEngineInput& k : inputBindings_) {
            if (k.actionType == action && k.inputCombination.Contains(type)) {
                onEditorActionDeactivatedEvent(action);
                return;
            }
        }
    }
    onEditorActionDeactivatedEvent(lastActionDefinition_);
}

void LevelEditorInputManager::OnOwnActivated(LevelEditorActionType action) {
    auto def = definitions_.find(action);
    if (def != definitions_.end()) lastActionDefinition_ = action;
    // Marked active before the operations run, so they already see ActiveAction return true. A
    // repeat arrives here again and must not add a second entry.
    AppendOnce(activeActionList_, action);
    if (def != definitions_.end()) {
        engine::Event<> method = def->second.method;  // an operation may rebuild the tables
        method.Invoke();
    }
    // An existing timer is left alone, because Repeat has just set it before calling back into
    // this method.
    if (repeatPeriods_.count(action) != 0 && activatedTimes_.count(action) == 0)
        activatedTimes_.emplace(action, engine::Time::GameTime());
}

// Erasing the timer is what stops the repeats; an action that isn't active passes through without
// effect.
void LevelEditorInputManager::OnOwnDeactivated(LevelEditorActionType action) {
    std::erase(activeActionList_, action);
    activatedTimes_.erase(action);
}

}  // namespace tilehop

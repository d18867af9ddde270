#pragma once
// The plain records of the editor's bindings: what a key or engine-input combination
// triggers, which actions call operations, in which views an action may arrive, how held
// actions repeat, and which named engine input each input kind reads. Copies are deep.
#include <string>
#include <vector>

#include "editor/input/EditorInputTypes.h"
#include "editor/input/InputCombination.h"
#include "editor/input/KeyCodeCombination.h"
#include "engine/core/Event.h"

namespace tilehop {

struct UserActionWithKey {
    LevelEditorActionType actionType = LevelEditorActionType::None;
    KeyCodeCombination keyCodeCombination;
    std::string otherData;
    bool operator==(const UserActionWithKey&) const = default;
};

struct UserActionWithEngineInput {
    LevelEditorActionType actionType = LevelEditorActionType::None;
    InputCombination inputCombination;
    std::string otherData;
    bool operator==(const UserActionWithEngineInput&) const = default;
};

// An action whose activation calls the operations added to `method` (the editor's commands).
struct ActionDefinition {
    LevelEditorActionType actionType = LevelEditorActionType::None;
    engine::Event<> method;
};

struct ActionEnableModules {
    LevelEditorActionType actionType = LevelEditorActionType::None;
    std::vector<SelectedModule> modules;
};

struct EditorInputDefinition {
    EditorInputType inputType = EditorInputType::empty;
    EditorInputMode inputMode = EditorInputMode::Button;
    std::string id;  // the engine's virtual button or axis ("RightClick", "MouseWheel")
};

struct AutomaticallyPressedAction {
    LevelEditorActionType actionType = LevelEditorActionType::None;
    float updateTime = 0.0f;  // seconds between repeats while held
};

}  // namespace tilehop

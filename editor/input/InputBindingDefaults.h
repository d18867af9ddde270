#pragma once
// The editor's default input set-up as data: the key and engine-input bindings, the actions
// that call operations, the views each action may arrive in, the repeat periods of held
// actions and the named engine input each input kind reads. Written by name:
//   {"userActionsWithKeys": [{"actionType": "Undo", "keyCodes": ["LeftControl", "Z"], "otherData": ""}],
//    "userActionsWithEngineInputs": [{"actionType": "ZoomIn", "inputTypes":
//    ["mouseScrollWheelAxisIsGreaterThanZero"]}], "actionDefinitionList": ["Undo"], "actionEnableModules":
//    [{"actionType": "Select", "modules": ["Editor2D"]}], "automaticallyPressedActionList": [{"actionType":
//    "CameraMoveUp", "updateTime": 0.05}], "inputDefinitionList": [{"inputType": "mouseRightClick", "inputMode":
//    "Button", "id": "RightClick"}]}
// An entry with an unknown name is logged and left out; the rest is kept.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "editor/input/EditorBindings.h"

namespace tilehop {

struct InputBindingDefaults {
    std::vector<UserActionWithKey> userActionsWithKeys;
    std::vector<UserActionWithEngineInput> userActionsWithEngineInputs;
    std::vector<LevelEditorActionType> actionDefinitionList;
    std::vector<ActionEnableModules> actionEnableModules;
    std::vector<AutomaticallyPressedAction> automaticallyPressedActionList;
    std::vector<EditorInputDefinition> inputDefinitionList;

    // None (logged) when the resource is missing or not an object.
    static std::optional<InputBindingDefaults> Load(const std::string& resource);
    static std::optional<InputBindingDefaults> FromJson(const nlohmann::ordered_json& doc, const std::string& source);
};

}  // namespace tilehop

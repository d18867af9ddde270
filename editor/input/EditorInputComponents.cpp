/*
 * Makes sure the component registry knows the five editor input components; call it before loading
 * a template that names one of them, since a template refers to its components by name.
 */
#include "editor/input/EditorInputComponents.h"

#include "editor/input/EditKeysPopup.h"
#include "editor/input/EditorKeyCommands.h"
#include "editor/input/LevelEditorInputManager.h"
#include "editor/input/PressKeyPopup.h"
#include "editor/input/ShortcutListElement.h"
#include "engine/template/ComponentRegistry.h"

namespace tilehop {

void RegisterEditorInputComponents() {
    engine::ComponentRegistry::Ensure<LevelEditorInputManager>();
    engine::ComponentRegistry::Ensure<EditKeysPopup>();
    engine::ComponentRegistry::Ensure<EditorKeyCommands>();
    engine::ComponentRegistry::Ensure<ShortcutListElement>();
    engine::ComponentRegistry::Ensure<PressKeyPopup>();
}

}  // namespace tilehop

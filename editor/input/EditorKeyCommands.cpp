/*
 * Ties undo and redo to the input manager's action events for as long as the component lives. Each
 * callback looks the controller up when it fires, so a press with no editor present does nothing.
 */
#include "editor/input/EditorKeyCommands.h"

#include "core/util/Logger.h"
#include "editor/core/LevelEditorController.h"
#include "editor/input/LevelEditorInputManager.h"

namespace tilehop {

void EditorKeyCommands::Start() {
    LevelEditorInputManager* manager = LevelEditorInputManager::Instance();
    if (manager == nullptr) {
        Logger::LogError("EditorKeyCommands: no editor input manager");
        return;
    }
    manager_ = manager;
    if (engine::Event<>* undo = manager->GetEventWithActionType(LevelEditorActionType::Undo)) {
        undo_ = undo->Add([] {
            if (LevelEditorController* editor = LevelEditorController::Instance()) editor->Undo();
        });
    }
    if (engine::Event<>* redo = manager->GetEventWithActionType(LevelEditorActionType::Redo)) {
        redo_ = redo->Add([] {
            if (LevelEditorController* editor = LevelEditorController::Instance()) editor->Redo();
        });
    }
}

void EditorKeyCommands::OnDestroy() {
    if (LevelEditorInputManager* manager = manager_.Get()) {
        // The events are looked up again, not remembered from Start, because a rebuild of the
        // manager's tables moves the definitions. An action that is no longer defined yields null
        // and needs no removal.
        if (engine::Event<>* undo = manager->GetEventWithActionType(LevelEditorActionType::Undo)) undo->Remove(undo_);
        if (engine::Event<>* redo = manager->GetEventWithActionType(LevelEditorActionType::Redo)) redo->Remove(redo_);
    }
    manager_.Reset();
}

}  // namespace tilehop

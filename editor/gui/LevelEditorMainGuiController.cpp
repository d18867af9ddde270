// STAND-IN: replaced by the owner's class at merge
#include "editor/gui/LevelEditorMainGuiController.h"

#include "engine/scene/World.h"

namespace tilehop {

LevelEditorMainGuiController* LevelEditorMainGuiController::Instance() {
    if (LevelEditorMainGuiController* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    LevelEditorMainGuiController* found = engine::World::Current().FindObjectOfType<LevelEditorMainGuiController>();
    instance = found;
    return found;
}

void LevelEditorMainGuiController::Awake() { instance = this; }

void LevelEditorMainGuiController::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

}  // namespace tilehop

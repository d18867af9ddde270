// STAND-IN: replaced by the owner's class at merge
#include "editor/gui/LevelEditorMainGuiController.h"

#include "core/util/Logger.h"
#include "engine/scene/World.h"

namespace tilehop {

LevelEditorMainGuiController* LevelEditorMainGuiController::Instance() {
    if (LevelEditorMainGuiController* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    LevelEditorMainGuiController* found = engine::World::Current().FindObjectOfType<LevelEditorMainGuiController>();
    instance = found;
    return found;
}

void LevelEditorMainGuiController::ShowWarning(const std::string& message) {
    lastWarning = message;
    Logger::Log(message);
}

}  // namespace tilehop

// STAND-IN: replaced by the owner's class at merge
#include "editor/gui/LevelEditorMainGuiController.h"

#include "core/util/Logger.h"
#include "engine/scene/World.h"

namespace tilehop {

LevelEditorMainGuiController* LevelEditorMainGuiController::Instance() {
    if (LevelEditorMainGuiController* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    instance = engine::World::Current().FindObjectOfType<LevelEditorMainGuiController>();
    return instance.Get();
}

void LevelEditorMainGuiController::ShowWarning(const std::string& message) { Logger::Log(message); }

}  // namespace tilehop

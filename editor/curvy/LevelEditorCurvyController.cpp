// STAND-IN: replaced by the owner's class at merge
#include "editor/curvy/LevelEditorCurvyController.h"

#include "engine/scene/World.h"

namespace tilehop {

LevelEditorCurvyController* LevelEditorCurvyController::Instance() {
    if (LevelEditorCurvyController* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    LevelEditorCurvyController* found = engine::World::Current().FindObjectOfType<LevelEditorCurvyController>();
    instance = found;
    return found;
}

GameSpline* LevelEditorCurvyController::LoadGameSplinePrefab(const std::optional<std::string>&, SplineType) {
    return nullptr;
}

GameSpline* LevelEditorCurvyController::CreateAssistantGameSpline(bool, float, float, float, engine::Vector3,
                                                                  GameSpline*) {
    return nullptr;
}

}  // namespace tilehop

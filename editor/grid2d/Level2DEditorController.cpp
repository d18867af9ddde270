// STAND-IN: replaced by the owner's class at merge
#include "editor/grid2d/Level2DEditorController.h"

#include "engine/scene/World.h"

namespace tilehop {

Level2DEditorController* Level2DEditorController::Instance() {
    if (Level2DEditorController* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    Level2DEditorController* found = engine::World::Current().FindObjectOfType<Level2DEditorController>();
    instance = found;
    return found;
}

void Level2DEditorController::Awake() { instance = this; }

void Level2DEditorController::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

}  // namespace tilehop

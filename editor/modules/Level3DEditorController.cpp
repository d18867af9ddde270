// STAND-IN: replaced by the owner's class at merge
#include "editor/modules/Level3DEditorController.h"

#include "engine/scene/World.h"

namespace tilehop {

Level3DEditorController* Level3DEditorController::Instance() {
    if (Level3DEditorController* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    instance = engine::World::Current().FindObjectOfType<Level3DEditorController>();
    return instance.Get();
}

}  // namespace tilehop

#include "editor/EditorComponents.h"

#include "editor/core/LevelEditorController.h"
#include "editor/core/LevelEditorOpener.h"
#include "editor/environment/LevelEditorEnvironmentConfig.h"
#include "editor/environment/LevelEditorEnvironmentController.h"
#include "engine/template/ComponentRegistry.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/Prefab2DDatabase.h"

namespace tilehop {

void RegisterEditorComponents() {
    engine::ComponentRegistry::Ensure<LevelEditorController>();
    engine::ComponentRegistry::Ensure<LevelEditorOpener>();
    engine::ComponentRegistry::Ensure<Prefab2DDatabase>();
    engine::ComponentRegistry::Ensure<Level>();
    engine::ComponentRegistry::Ensure<LevelEditorEnvironmentConfig>();
    engine::ComponentRegistry::Ensure<LevelEditorEnvironmentController>();
}

}  // namespace tilehop

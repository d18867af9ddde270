#include "editor/EditorComponents.h"

#include "editor/core/LevelEditorController.h"
#include "editor/core/LevelEditorOpener.h"
#include "editor/grid2d/Level2DEditorController.h"
#include "editor/grid2d/Level2DEditorGUI.h"
#include "engine/template/ComponentRegistry.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/Prefab2DDatabase.h"

namespace tilehop {

void RegisterEditorComponents() {
    engine::ComponentRegistry::Ensure<LevelEditorController>();
    engine::ComponentRegistry::Ensure<LevelEditorOpener>();
    engine::ComponentRegistry::Ensure<Level2DEditorController>();
    engine::ComponentRegistry::Ensure<Level2DEditorGUI>();
    engine::ComponentRegistry::Ensure<Prefab2DDatabase>();
    engine::ComponentRegistry::Ensure<Level>();
}

}  // namespace tilehop

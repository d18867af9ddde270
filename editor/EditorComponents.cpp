#include "editor/EditorComponents.h"

#include "editor/core/LevelEditorController.h"
#include "editor/core/LevelEditorOpener.h"
#include "editor/curvy/LevelEditorCurvyController.h"
#include "editor/curvy/LevelEditorSpline.h"
#include "editor/curvy/LevelEditorSplinePoint.h"
#include "engine/template/ComponentRegistry.h"
#include "gameplay/level/GameSpline.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/Prefab2DDatabase.h"
#include "platform/spline/SplineLineDrawer.h"

namespace tilehop {

void RegisterEditorComponents() {
    engine::ComponentRegistry::Ensure<LevelEditorController>();
    engine::ComponentRegistry::Ensure<LevelEditorOpener>();
    engine::ComponentRegistry::Ensure<Prefab2DDatabase>();
    engine::ComponentRegistry::Ensure<Level>();
    engine::ComponentRegistry::Ensure<LevelEditorCurvyController>();
    engine::ComponentRegistry::Ensure<LevelEditorSpline>();
    engine::ComponentRegistry::Ensure<LevelEditorSplinePoint>();
    engine::ComponentRegistry::Ensure<platform::SplineLineDrawer>();
    engine::ComponentRegistry::Ensure<GameSpline>();
    engine::ComponentRegistry::Ensure<platform::SplineComponent>();
}

}  // namespace tilehop

#include "editor/EditorComponents.h"

#include "editor/core/LevelEditorController.h"
#include "editor/core/LevelEditorOpener.h"
#include "editor/curvy/LevelEditorCurvyController.h"
#include "editor/environment/LevelEditorEnvironmentController.h"
#include "editor/grid2d/Level2DEditorController.h"
#include "editor/gui/LevelEditorButton.h"
#include "editor/gui/LevelEditorMainGuiController.h"
#include "editor/gui/ToolbarController.h"
#include "editor/gui/ToolbarItem.h"
#include "editor/modules/CameraWindow.h"
#include "editor/modules/Level3DEditorController.h"
#include "editor/panel/LevelEditorGUI.h"
#include "editor/viewports/ViewPortController.h"
#include "editor/viewports/ViewPortScrollbar.h"
#include "engine/template/ComponentRegistry.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/Prefab2DDatabase.h"

namespace tilehop {

void RegisterEditorComponents() {
    engine::ComponentRegistry::Ensure<LevelEditorController>();
    engine::ComponentRegistry::Ensure<LevelEditorOpener>();
    engine::ComponentRegistry::Ensure<Prefab2DDatabase>();
    engine::ComponentRegistry::Ensure<Level>();
    engine::ComponentRegistry::Ensure<LevelEditorMainGuiController>();
    engine::ComponentRegistry::Ensure<LevelEditorButton>();
    engine::ComponentRegistry::Ensure<ToolbarController>();
    engine::ComponentRegistry::Ensure<ToolbarItem>();
    engine::ComponentRegistry::Ensure<ViewPortController>();
    engine::ComponentRegistry::Ensure<ViewPortScrollbar>();
    engine::ComponentRegistry::Ensure<CameraWindow>();
    engine::ComponentRegistry::Ensure<Level3DEditorController>();
    engine::ComponentRegistry::Ensure<Level2DEditorController>();
    engine::ComponentRegistry::Ensure<LevelEditorGUI>();
    engine::ComponentRegistry::Ensure<LevelEditorCurvyController>();
    engine::ComponentRegistry::Ensure<LevelEditorEnvironmentController>();
}

}  // namespace tilehop

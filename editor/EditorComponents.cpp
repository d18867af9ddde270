/*
 * Passes the level editor's component types to the engine's component registry, one Ensure call
 * per type. The list holds the editor's own controllers, windows, properties and viewports as well
 * as gameplay and spline components. The calls take no arguments and keep no result, so the
 * function's whole effect lies in the registry. Each type is named here in code, which ties its
 * class to a program that calls this function even when nothing else in that program names it.
 */
#include "editor/EditorComponents.h"

#include "editor/core/LevelEditorController.h"
#include "editor/core/LevelEditorOpener.h"
#include "editor/curvy/LevelEditorCurvyController.h"
#include "editor/curvy/LevelEditorCurvyPointPicker.h"
#include "editor/curvy/LevelEditorSpline.h"
#include "editor/curvy/LevelEditorSplinePoint.h"
#include "editor/environment/LevelEditorEnvironmentConfig.h"
#include "editor/environment/LevelEditorEnvironmentController.h"
#include "editor/grid2d/Level2DEditorController.h"
#include "editor/grid2d/Level2DEditorGUI.h"
#include "editor/gui/LevelEditorButton.h"
#include "editor/gui/LevelEditorMainGuiController.h"
#include "editor/gui/ToolbarController.h"
#include "editor/gui/ToolbarItem.h"
#include "editor/modules/CameraFrustumGizmo.h"
#include "editor/modules/CameraWindow.h"
#include "editor/modules/FrameImageEffect.h"
#include "editor/modules/Level3DEditorController.h"
#include "editor/modules/Level3DEditorGUI.h"
#include "editor/modules/LevelEditorCameraMover.h"
#include "editor/modules/LevelEditorLoader.h"
#include "editor/panel/LevelEditorGUI.h"
#include "editor/properties/CheckPointValueProperty.h"
#include "editor/properties/GrowSizeProperty.h"
#include "editor/properties/HorizontalMoveProperty.h"
#include "editor/properties/PickupValueProperty.h"
#include "editor/properties/PropertyWindow.h"
#include "editor/properties/ProprtyScroll.h"
#include "editor/properties/TypeProperty.h"
#include "editor/viewports/ViewPortController.h"
#include "editor/viewports/ViewPortScrollbar.h"
#include "engine/template/ComponentRegistry.h"
#include "gameplay/level/GameSpline.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/Prefab2DDatabase.h"
#include "platform/spline/SplineLineDrawer.h"

namespace tilehop {

// A component that is named in a template but nowhere in code needs its header above and a line
// here. The type is a template argument, so a class that is renamed or removed stops the build at
// its line instead of going unnoticed until a template is loaded.
void RegisterEditorComponents() {
    engine::ComponentRegistry::Ensure<LevelEditorController>();
    engine::ComponentRegistry::Ensure<LevelEditorOpener>();
    engine::ComponentRegistry::Ensure<Level2DEditorController>();
    engine::ComponentRegistry::Ensure<Level2DEditorGUI>();
    engine::ComponentRegistry::Ensure<Prefab2DDatabase>();
    // LevelEditorController::MakeView also ensures Level just before it instantiates its level
    // template, so that path does not depend on this function having run first.
    engine::ComponentRegistry::Ensure<Level>();
    engine::ComponentRegistry::Ensure<CameraWindow>();
    engine::ComponentRegistry::Ensure<CameraFrustumGizmo>();
    engine::ComponentRegistry::Ensure<Level3DEditorGUI>();
    engine::ComponentRegistry::Ensure<LevelEditorLoader>();
    engine::ComponentRegistry::Ensure<FrameImageEffect>();
    engine::ComponentRegistry::Ensure<Level3DEditorController>();
    engine::ComponentRegistry::Ensure<LevelEditorCameraMover>();
    engine::ComponentRegistry::Ensure<LevelEditorGUI>();
    engine::ComponentRegistry::Ensure<PropertyWindow>();
    engine::ComponentRegistry::Ensure<ProprtyScroll>();
    engine::ComponentRegistry::Ensure<TypeProperty>();
    engine::ComponentRegistry::Ensure<GrowSizeProperty>();
    engine::ComponentRegistry::Ensure<HorizontalMoveProperty>();
    engine::ComponentRegistry::Ensure<PickupValueProperty>();
    engine::ComponentRegistry::Ensure<CheckPointValueProperty>();
    engine::ComponentRegistry::Ensure<LevelEditorMainGuiController>();
    engine::ComponentRegistry::Ensure<LevelEditorEnvironmentConfig>();
    engine::ComponentRegistry::Ensure<LevelEditorButton>();
    engine::ComponentRegistry::Ensure<ToolbarController>();
    engine::ComponentRegistry::Ensure<ToolbarItem>();
    engine::ComponentRegistry::Ensure<ViewPortController>();
    engine::ComponentRegistry::Ensure<ViewPortScrollbar>();
    engine::ComponentRegistry::Ensure<LevelEditorCurvyController>();
    engine::ComponentRegistry::Ensure<LevelEditorCurvyPointPicker>();
    engine::ComponentRegistry::Ensure<LevelEditorEnvironmentController>();
    engine::ComponentRegistry::Ensure<LevelEditorSpline>();
    engine::ComponentRegistry::Ensure<LevelEditorSplinePoint>();
    // The spline types of the platform namespace need their qualifier here, as the enclosing
    // namespace is tilehop; GameSpline between them is a gameplay type and needs none.
    engine::ComponentRegistry::Ensure<platform::SplineLineDrawer>();
    engine::ComponentRegistry::Ensure<GameSpline>();
    engine::ComponentRegistry::Ensure<platform::SplineComponent>();
}

}  // namespace tilehop

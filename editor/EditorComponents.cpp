#include "editor/EditorComponents.h"

#include "editor/core/LevelEditorController.h"
#include "editor/core/LevelEditorOpener.h"
#include "editor/modules/CameraFrustumGizmo.h"
#include "editor/modules/CameraWindow.h"
#include "editor/modules/FrameImageEffect.h"
#include "editor/modules/Level3DEditorController.h"
#include "editor/modules/Level3DEditorGUI.h"
#include "editor/modules/LevelEditorCameraMover.h"
#include "editor/modules/LevelEditorLoader.h"
#include "engine/template/ComponentRegistry.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/Prefab2DDatabase.h"

namespace tilehop {

void RegisterEditorComponents() {
    engine::ComponentRegistry::Ensure<LevelEditorController>();
    engine::ComponentRegistry::Ensure<LevelEditorOpener>();
    engine::ComponentRegistry::Ensure<Prefab2DDatabase>();
    engine::ComponentRegistry::Ensure<Level>();
    engine::ComponentRegistry::Ensure<CameraWindow>();
    engine::ComponentRegistry::Ensure<CameraFrustumGizmo>();
    engine::ComponentRegistry::Ensure<Level3DEditorGUI>();
    engine::ComponentRegistry::Ensure<LevelEditorLoader>();
    engine::ComponentRegistry::Ensure<FrameImageEffect>();
    engine::ComponentRegistry::Ensure<Level3DEditorController>();
    engine::ComponentRegistry::Ensure<LevelEditorCameraMover>();
}

}  // namespace tilehop

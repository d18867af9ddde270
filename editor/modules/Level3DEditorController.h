#pragma once
// The 3D preview module: sets up the game's camera rig (CameraController) for the editor and
// turns every theme camera the rig makes into the 3D module's camera.
//
// Created: the rig is switched to the editor scene and given this controller as its editor
// host; the master camera (a pattern with a CameraWindow and a FrameImageEffect, set in the
// scene) hands over those two components and is switched off; Initialize starts on the
// editor's opening and on every theme change. Destroyed: both handlers are removed.
//
// Initialize(): runs the rig's Initialize (which makes the theme camera and hands it to
// AddEditorGameObjectsAndInitializeCamera), waits three frames, then raises onInitialized
// (the split viewports lay the cameras out again). A new Initialize stops one still running.
//
// AddEditorGameObjectsAndInitializeCamera(camera): adds a CameraWindow (layer and module of the
// master's) and a FrameImageEffect (material and colours of the master's, then Initialize) to
// the camera's object, and gives the camera the master camera's culling mask, depth, clear
// flags and viewport rect (the rect until the split viewports lay it out).
//
// As the rig's editor host: the theme is the document's; the followed point is the world
// position of the 2D editor's last selected cell (the start cell of the actual layer while
// there is no 2D editor).
#include <optional>

#include "core/model/ThemeId.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"
#include "gameplay/run/CameraController.h"
#include "gameplay/run/ICameraEditorHost.h"

namespace tilehop {

class CameraWindow;
class FrameImageEffect;
class LevelEditorController;

class Level3DEditorController : public engine::Component, public ICameraEditorHost {
    ENGINE_COMPONENT(Level3DEditorController)
  public:
    engine::Event<> onInitialized;
    engine::Handle<engine::Transform> levelRoot;  // unset: the document's 3D root
    engine::Handle<CameraController> cameraController;
    engine::Handle<engine::Camera> masterCamera;
    engine::Handle<CameraWindow> masterCameraWindow;
    engine::Handle<FrameImageEffect> masterFrameImageEffect;

    Level3DEditorController();

    // The registered controller, else the first one in the loaded scenes (then registered).
    static Level3DEditorController* Instance();

    engine::Routine Initialize();
    void OnLevelEditorOpenedEvent();
    void OnLevel3DEditorInitialized(ThemeId id);
    void AddEditorGameObjectsAndInitializeCamera(engine::Camera* gCamera);

    engine::Transform* LevelRoot() const;
    // The theme camera in use (null before the first one).
    engine::Camera* ModuleCamera() const;

    // ---- ICameraEditorHost
    std::optional<ThemeId> EditorTheme() const override;
    std::optional<engine::Vector3> EditorFollowedPoint() const override;
    void EditorCameraMade(engine::Camera* camera) override { AddEditorGameObjectsAndInitializeCamera(camera); }

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Listen();
    void StartInitialize();

    engine::Handle<LevelEditorController> document;
    engine::EventToken openedToken, themeToken;
    engine::RoutineHandle initializing;

    static inline engine::Handle<Level3DEditorController> instance;
};

}  // namespace tilehop

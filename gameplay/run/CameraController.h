#pragma once
// The camera rig of the game scene and of the level editor's 3D view. It makes the camera of
// the level's theme under its first child (`cameraRoot`), keeps the rig at an offset from
// the followed point and turns it smoothly towards a look point near that point.
//
// Followed point: in the game the ball's follow point (Ball::lineX/lineY/lineZ) of the
// current run host (IRunStageHost::Current(), the game controller); in the editor the point
// the editor host gives.
//
// Per frame (LateUpdate, so after every component's Update and the routines, and so with the
// ball's position of that frame):
//   game scene: nothing without a run host, before its first initialisation or after the
//   ball died (the camera stays where it died); else the rig is placed;
//   editor scene: placed every frame.
// Placing: mover = P + offset in use; the rig goes to Lerp(previous mover, mover,
// clamp01(cameraRotLerpSpeed)) (straight to mover on the very first placement); its rotation
// is the normalised lerp from its rotation towards the look rotation at P + look offset in
// use, by frame time × 5.
//
// Glide (CameraLerpPos): moves the two offsets in use towards new values over `time`
// seconds of game time; each step blends from the current offsets, so they approach faster
// than linearly and arrive exactly after `time` at the latest. A new glide replaces the
// running one and starts from the offsets reached so far. A time of 0 or less sets the
// offsets at once.
//
// Spike glows find the game scene's camera through GameSceneCamera(), the camera of the rig
// created last in the game scene.
//
// Connecting the level editor (its 3D controller owns the rig of the editor scene): set
// `scene` = Scenes::LevelEditor right after creating the rig, hand in the editor host
// (SetEditorHost, an ICameraEditorHost kept by a weak handle) and run Initialize():
//   EditorTheme          LevelEditorController.ThemeID, the editor's current theme;
//   EditorFollowedPoint  the world position of the editor's last selected cell
//                        (LevelEditorController.GetWorldCoordsForPosition of
//                        Level2DEditorController.lastSelectedTileData);
//   EditorCameraMade     Level3DEditorController.AddEditorGameObjectsAndInitializeCamera,
//                        called with every theme camera the rig makes (no far-clip multiply
//                        in the editor).
// Without a host the editor rig makes no camera and does not move.
// The rig does not listen to the editor's level-loaded event; a theme change is applied by
// running Initialize() again (the previous camera is destroyed).
#include <optional>

#include "core/boot/GameScenes.h"
#include "core/model/ThemeId.h"
#include "engine/core/Handle.h"
#include "engine/core/InterfaceHandle.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"
#include "gameplay/run/ICameraEditorHost.h"

namespace tilehop {

class CameraController : public engine::Component {
    ENGINE_COMPONENT(CameraController)

  public:
    // ---- fields set on the component
    engine::Vector3 cameraOffset{-4.0f, 5.0f, -4.0f};       // rig offset during play
    engine::Vector3 cameraIntroOffset{-7.0f, 5.0f, -7.0f};  // offset at the start of a game run
    engine::Vector3 ballPosOffset{0.0f, 0.0f, 0.0f};        // look offset during play
    float cameraRotLerpSpeed = 5.0f;                        // position blend, clamped to 0..1
    // Kept with the rig's settings; nothing reads them.
    float musicSelectOffsetX = -567.0f;
    float musicSelectTime = 1.5f;
    float laneSwitchDuration = 0.5f;
    float fallStartDelayTime = 0.15f;
    // Which scene the rig serves; the game controller sets Ingame, the editor LevelEditor.
    Scenes scene = Scenes::Ingame;

    // The theme camera once made.
    engine::Handle<engine::Camera> gameCamera;

    // The editor the rig serves in the editor scene (see the top of this file).
    void SetEditorHost(engine::InterfaceHandle<ICameraEditorHost> host) { editorHost = host; }

    // Every initialisation of a run (after the ball exists): remembers the root's position,
    // makes the theme camera, places the rig once and waits one frame.
    engine::Routine Initialize();

    // Stops the running glide and starts one towards the two offsets, kept as camCoroutine.
    void CameraLerpPos(engine::Vector3 newPos, engine::Vector3 newBallPos, float time);
    // The glide itself.
    engine::Routine ICameraLerpPos(engine::Vector3 newPos, engine::Vector3 newBallPos, float time);

    // ---- read-only state
    engine::Camera* GameCamera() const { return gameCamera.Get(); }
    engine::Transform* CameraRoot() const { return cameraRoot.Get(); }
    const engine::Vector3& CurrentCameraOffset() const { return _cameraOffset; }
    const engine::Vector3& CurrentBallPosOffset() const { return _ballPosOffset; }
    bool IsGliding() const;

    // The game camera of the game scene's rig (what spike glows use), or null.
    static engine::Camera* GameSceneCamera();

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

  private:
    void SpawnCamera();
    std::optional<ThemeId> GetTheme() const;
    void PositionCamera();
    std::optional<engine::Vector3> GetBallPosition() const;

    engine::Vector3 _cameraOffset;
    engine::Vector3 _ballPosOffset;
    engine::Vector3 moverPosition;
    engine::Vector3 previousPosition;
    bool firstFrame = true;
    engine::Handle<engine::Transform> cameraRoot;
    engine::RoutineHandle camCoroutine;
    engine::InterfaceHandle<ICameraEditorHost> editorHost;

    static inline engine::Handle<CameraController> gameSceneRig;
};

}  // namespace tilehop

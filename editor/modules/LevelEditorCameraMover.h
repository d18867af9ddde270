#pragma once
// Moves and zooms the camera of one editor module view. It answers the input hub's camera
// actions only while the focused module is one of `publicData.enableSelectedModules` (the
// module of a CameraWindow on its object is added when it is created):
//   ZoomIn / ZoomOut       orthographic: size -/+ the orthographic step, raised to the
//                          orthographic minimum (no upper bound); perspective: field of view
//                          -/+ the perspective step, clamped to [minimum, maximum];
//   CameraMoveUp/Down/Left/Right  the camera's world position by `movingSpeed` along world
//                          up, down, left or right;
//   CameraDefaultPosition  back to the position the camera had when the mover was created;
//   CameraMove (held)      a drag: the first step grabs the pointer's world point at the depth
//                          of `root`, every later step moves the camera by (grabbed point -
//                          the pointer's point now), so the grabbed point stays under the
//                          pointer (with `isLockYAxis` only in x and z). Its release ends it,
//                          and so does a change of the focused module (the hub then forgets
//                          the held button without a release, and the next press must grab
//                          afresh instead of jumping by the distance to the old grab).
// A Camera3D mover always zooms its orthographic size in steps of 0.5 down to 1.
#include <cstdint>
#include <span>
#include <vector>

#include "editor/input/EditorInputTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/template/EnumNames.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class Level;
class LevelEditorController;
class LevelEditorInputManager;

enum class LevelEditorMovingType : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
ENGINE_ENUM_NAMES(LevelEditorMovingType, {"Up", 0}, {"Down", 1}, {"Left", 2}, {"Right", 3})

class LevelEditorCameraMover : public engine::Component {
    ENGINE_COMPONENT(LevelEditorCameraMover)
  public:
    enum class CameraType : int32_t { Camera2D = 0, Camera3D = 1 };
    // Names for templates (found by argument-dependent lookup through the class).
    friend std::span<const engine::EnumEntry> EngineEnumEntries(const CameraType*) {
        static const engine::EnumEntry entries[] = {{"Camera2D", 0}, {"Camera3D", 1}};
        return entries;
    }

    struct PublicLevelEditorCameraMoverData {
        engine::Handle<engine::GameObject> root;  // its depth is the plane a drag grabs
        CameraType type = CameraType::Camera2D;
        std::vector<SelectedModule> enableSelectedModules;
        bool isLockYAxis = false;
        float movingSpeed = 100.0f;
        float cameraZoomOrthographicValue = 30.0f;
        float cameraOrthographicMinValue = 50.0f;
        float cameraZoomPerspectiveValue = 2.0f;
        float cameraPerspectiveMinValue = 10.0f;
        float cameraPerspectiveMaxValue = 90.0f;
        void Reflect(engine::FieldVisitor& v);
    };
    struct LevelEditorCameraMoverData {
        engine::Vector3 defaultCameraPosition;
        engine::Vector3 moveStartScreenPosition;
        engine::Vector3 moveStartCameraPosition;
        bool movingCamera = false;
    };

    engine::Handle<engine::Camera> myCamera;  // unset: the camera on the mover's own object
    PublicLevelEditorCameraMoverData publicData;
    LevelEditorCameraMoverData data;

    // The mover created last (null once it is destroyed).
    static LevelEditorCameraMover* Instance();

    float Speed() const { return publicData.movingSpeed; }
    void SetSpeed(float speed) { publicData.movingSpeed = speed; }
    engine::Camera* MovedCamera() const { return myCamera.Get(); }

    virtual void Zoom(bool zoomIn);
    virtual void MovingCamera(LevelEditorMovingType type);
    virtual void MoveToDefaultPosition();
    virtual void OnEditorActionActivated(LevelEditorActionType actionType);
    void OnEditorActionDeactivated(LevelEditorActionType actionType);
    void OnLevelLoadedEvent(Level*) {}

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    // The creation step.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Listen();
    void Drag();

    engine::Handle<LevelEditorInputManager> hub;
    engine::EventToken activatedToken, deactivatedToken, moduleToken;
    engine::Handle<LevelEditorController> document;
    engine::EventToken loadedToken;

    static inline engine::Handle<LevelEditorCameraMover> instance;
};

}  // namespace tilehop

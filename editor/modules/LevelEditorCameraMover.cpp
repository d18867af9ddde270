/*
 * Translates the input hub's camera actions into position and zoom changes of one camera. Awake
 * records the default position and fixes the settings, then Listen subscribes to the hub and the
 * document controller. Each activated action passes the focus filter in OnEditorActionActivated
 * before it reaches Zoom, MovingCamera, MoveToDefaultPosition or Drag. Drag keeps its state in
 * `data.movingCamera` between calls, and both the release of the action and a change of focus
 * clear it.
 */
#include "editor/modules/LevelEditorCameraMover.h"

#include <algorithm>

#include "editor/core/LevelEditorController.h"
#include "editor/input/LevelEditorInputManager.h"
#include "editor/modules/CameraWindow.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace tilehop {

void LevelEditorCameraMover::PublicLevelEditorCameraMoverData::Reflect(engine::FieldVisitor& v) {
    v.Field("root", root);
    v.Field("type", type);
    v.Field("enableSelectedModules", enableSelectedModules);
    v.Field("isLockYAxis", isLockYAxis);
    v.Field("movingSpeed", movingSpeed);
    v.Field("cameraZoomOrthographicValue", cameraZoomOrthographicValue);
    v.Field("cameraOrthographicMinValue", cameraOrthographicMinValue);
    v.Field("cameraZoomPerspectiveValue", cameraZoomPerspectiveValue);
    v.Field("cameraPerspectiveMinValue", cameraPerspectiveMinValue);
    v.Field("cameraPerspectiveMaxValue", cameraPerspectiveMaxValue);
}

void LevelEditorCameraMover::Reflect(engine::FieldVisitor& v) {
    v.Field("myCamera", myCamera);
    v.Field("publicData", publicData);
}

LevelEditorCameraMover* LevelEditorCameraMover::Instance() { return instance.Get(); }

void LevelEditorCameraMover::Awake() {
    instance = this;
    data = LevelEditorCameraMoverData{};
    if (!myCamera) myCamera = gameObject()->GetComponent<engine::Camera>();
    // Taken before any action can move the camera, since Listen has not run yet; without a camera
    // the default stays as the data struct initialises it.
    if (const engine::Camera* camera = myCamera.Get()) data.defaultCameraPosition = camera->transform()->Position();
    Listen();
    if (const CameraWindow* window = gameObject()->GetComponent<CameraWindow>()) {
        std::vector<SelectedModule>& modules = publicData.enableSelectedModules;
        // The window's module is added only when the list lacks it, so a template that already
        // names it does not end up with a duplicate.
        if (std::find(modules.begin(), modules.end(), window->module) == modules.end())
            modules.push_back(window->module);
    }
    // Values set in a template for these two fields are replaced on a 3D mover. Zooming in from
    // size 2.0 then gives 1.5, 1.0, and 1.0 again.
    if (publicData.type == CameraType::Camera3D) {
        publicData.cameraZoomOrthographicValue = 0.5f;
        publicData.cameraOrthographicMinValue = 1.0f;
    }
}

// A mover created before the input hub or the document controller (earlier in the scene)
// finds them at its start.
void LevelEditorCameraMover::Start() { Listen(); }

void LevelEditorCameraMover::Listen() {
    // The three hub tokens are taken together, so the first one stands for all of them. A second
    // call of Listen skips whatever is already connected.
    if (!activatedToken) {
        if (LevelEditorInputManager* input = LevelEditorInputManager::Instance()) {
            hub = input;
            activatedToken =
                input->onEditorActionActivated.Add([this](LevelEditorActionType a) { OnEditorActionActivated(a); });
            deactivatedToken =
                input->onEditorActionDeactivated.Add([this](LevelEditorActionType a) { OnEditorActionDeactivated(a); });
            moduleToken = input->onChangedSelectedInputModule.Add(
                [this](SelectedModule, SelectedModule) { data.movingCamera = false; });
        }
    }
    // Checked apart from the hub, because either object may turn up first; the one still missing
    // is looked for again at Start.
    if (!loadedToken) {
        if (LevelEditorController* editor = LevelEditorController::Instance()) {
            document = editor;
            loadedToken = editor->onLevelLoadedEvent.Add([this](Level* level) { OnLevelLoadedEvent(level); });
        }
    }
}

void LevelEditorCameraMover::OnDestroy() {
    if (LevelEditorInputManager* input = hub.Get()) {
        input->onEditorActionActivated.Remove(activatedToken);
        input->onEditorActionDeactivated.Remove(deactivatedToken);
        input->onChangedSelectedInputModule.Remove(moduleToken);
    }
    if (LevelEditorController* editor = document.Get()) editor->onLevelLoadedEvent.Remove(loadedToken);
    activatedToken = deactivatedToken = moduleToken = loadedToken = {};
    // A newer mover may have registered itself in the meantime, and destroying an older one must
    // not unregister it.
    if (instance.Get() == this) instance.Reset();
}

void LevelEditorCameraMover::OnEditorActionActivated(LevelEditorActionType actionType) {
    const LevelEditorInputManager* input = hub.Get();
    if (input == nullptr) return;
    const std::vector<SelectedModule>& modules = publicData.enableSelectedModules;
    // The module focused at the moment of the action decides, so one action can drive different
    // cameras depending on where the focus is.
    if (std::find(modules.begin(), modules.end(), input->GetSelectedModule()) == modules.end()) return;
    switch (actionType) {
        case LevelEditorActionType::ZoomIn: Zoom(true); break;
        case LevelEditorActionType::ZoomOut: Zoom(false); break;
        case LevelEditorActionType::CameraMove: Drag(); break;
        case LevelEditorActionType::CameraMoveUp: MovingCamera(LevelEditorMovingType::Up); break;
        case LevelEditorActionType::CameraMoveDown: MovingCamera(LevelEditorMovingType::Down); break;
        case LevelEditorActionType::CameraMoveLeft: MovingCamera(LevelEditorMovingType::Left); break;
        case LevelEditorActionType::CameraMoveRight: MovingCamera(LevelEditorMovingType::Right); break;
        case LevelEditorActionType::CameraDefaultPosition: MoveToDefaultPosition(); break;
        default: break;
    }
}

void LevelEditorCameraMover::OnEditorActionDeactivated(LevelEditorActionType actionType) {
    // There is no focus filter here, unlike on activation: a release has to end the drag whichever
    // module is focused by then.
    if (actionType == LevelEditorActionType::CameraMove) data.movingCamera = false;
}

void LevelEditorCameraMover::Zoom(bool zoomIn) {
    engine::Camera* camera = myCamera.Get();
    if (camera == nullptr) return;
    // A smaller size or a narrower field of view shows less of the scene, hence the negative sign
    // for zooming in.
    const float sign = zoomIn ? -1.0f : 1.0f;
    if (camera->orthographic) {
        // With the default step 30 and minimum 50, zooming in from 60 gives 30, which is raised to
        // 50. Zooming out has no limit.
        camera->orthographicSize = std::max(camera->orthographicSize + sign * publicData.cameraZoomOrthographicValue,
                                            publicData.cameraOrthographicMinValue);
    } else {
        // With the default step 2 and range 10 to 90, zooming out from 89 gives 91, which is cut
        // to 90.
        camera->fieldOfView =
            engine::Mathf::Clamp(camera->fieldOfView + sign * publicData.cameraZoomPerspectiveValue,
                                 publicData.cameraPerspectiveMinValue, publicData.cameraPerspectiveMaxValue);
    }
}

void LevelEditorCameraMover::MovingCamera(LevelEditorMovingType type) {
    engine::Camera* camera = myCamera.Get();
    if (camera == nullptr) return;
    engine::Vector3 direction;
    switch (type) {
        case LevelEditorMovingType::Up: direction = {0.0f, 1.0f, 0.0f}; break;
        case LevelEditorMovingType::Down: direction = {0.0f, -1.0f, 0.0f}; break;
        case LevelEditorMovingType::Left: direction = {-1.0f, 0.0f, 0.0f}; break;
        case LevelEditorMovingType::Right: direction = {1.0f, 0.0f, 0.0f}; break;
        default: return;
    }
    engine::Transform* t = camera->transform();
    // The step is a full `movingSpeed` per call: at 100, Up takes a camera from y 20 to y 120.
    t->SetPosition(t->Position() + direction * publicData.movingSpeed);
}

void LevelEditorCameraMover::MoveToDefaultPosition() {
    if (engine::Camera* camera = myCamera.Get()) camera->transform()->SetPosition(data.defaultCameraPosition);
}

void LevelEditorCameraMover::Drag() {
    engine::Camera* camera = myCamera.Get();
    const engine::GameObject* root = publicData.root.Get();
    if (camera == nullptr || root == nullptr) return;
    engine::Transform* t = camera->transform();
    const engine::Vector3 pointer = LevelEditorInputManager::GetPointerPositionInScreen(*root->transform(), *camera);
    // The first call only records the grab and leaves the camera where it is; movement starts with
    // the second.
    if (!data.movingCamera) {
        data.movingCamera = true;
        data.moveStartCameraPosition = t->Position();
        data.moveStartScreenPosition = pointer;
        return;
    }
    // The pointer's point is worked out anew from the camera's current position, so the offset is
    // what remains to be corrected, not the whole drag. Grabbed at x 10 with the pointer now over
    // x 13, the offset is -3; after that move the pointer is over x 10 again and an unmoved
    // pointer gives 0.
    engine::Vector3 offset = data.moveStartScreenPosition - pointer;
    if (publicData.isLockYAxis) offset.y = 0.0f;
    // The offset is added to the current position, not to the position at the grab, because the
    // earlier moves are already contained in it.
    t->SetPosition(t->Position() + offset);
}

}  // namespace tilehop

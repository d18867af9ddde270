/*
 * Turns a click in the spline view into a selected control point and keeps a marker line on that
 * point. The input listener only records the click; LateUpdate consumes the record, checks focus
 * and camera area, and lets PickAt write the controller's `selectedSegment`. UpdateMarker then
 * reads that same field, so a selection changed elsewhere is followed as well. A point is resolved
 * to a slot again at each use, and a negative slot means the spline no longer holds it.
 */
#include "editor/curvy/LevelEditorCurvyPointPicker.h"

#include <span>

#include "editor/curvy/LevelEditorCurvyController.h"
#include "editor/input/LevelEditorInputManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "gameplay/level/GameSpline.h"

namespace tilehop {

namespace {

// How far in front of the spline's line the marker is drawn, in world units along the view.
constexpr float kMarkerLift = 0.05f;

}  // namespace

void LevelEditorCurvyPointPicker::Reflect(engine::FieldVisitor& v) {
    v.Field("pickRadius", pickRadius);
    v.Field("markerSize", markerSize);
    v.Field("markerColor", markerColor);
}

// The track keeps positions in its own local space, so its transform takes them to world space. A
// missing track or a point the track does not hold gives (0, 0, 0), which looks like a real
// position, so callers must check the point first if the difference matters.
engine::Vector3 LevelEditorCurvyPointPicker::WorldPositionOf(const GameSpline& spline, platform::SplinePoint point) {
    const platform::SplineComponent* track = spline.TrackSpline();
    const int slot = track != nullptr ? track->SlotOf(point) : -1;
    if (slot < 0) return {};
    return track->transform()->TransformPoint(track->GetSpline().GetPosition(slot));
}

platform::SplinePoint LevelEditorCurvyPointPicker::PointNear(const GameSpline& spline, const engine::Camera& camera,
                                                             engine::Vector2 screen, float radius) {
    const platform::SplineComponent* track = spline.TrackSpline();
    if (track == nullptr) return {};
    platform::SplinePoint nearest;
    // The radius is the first limit and shrinks to each closer hit. With radius 12 and points 15,
    // 9 and 9 pixels away, the first is refused, the second sets the limit to 9, and the third
    // replaces it because `<=` lets the later slot win a tie.
    float best = radius;
    for (int slot = 0; slot < track->ControlPointCount(); ++slot) {
        const platform::SplinePoint point = track->PointAt(slot);
        const engine::Vector3 s = camera.WorldToScreenPoint(WorldPositionOf(spline, point));
        if (s.z < 0.0f) continue;  // behind the camera
        const float distance = (engine::Vector2{s.x, s.y} - screen).Magnitude();
        if (distance <= best) {
            best = distance;
            nearest = point;
        }
    }
    return nearest;
}

// Focus and camera area are not checked here; LateUpdate does that before calling. A missing
// spline or camera clears the selection.
void LevelEditorCurvyPointPicker::PickAt(engine::Vector2 screen) {
    LevelEditorCurvyController* curvy = LevelEditorCurvyController::Instance();
    if (curvy == nullptr) return;
    const GameSpline* spline = curvy->ActualSpline();
    const engine::Camera* camera = curvy->myCamera.Get();
    curvy->selectedSegment = spline != nullptr && camera != nullptr ? PointNear(*spline, *camera, screen, pickRadius)
                                                                    : platform::SplinePoint{};
}

void LevelEditorCurvyPointPicker::Start() { HookInput(); }

// Start may run before the input manager exists, so LateUpdate calls this again until it succeeds;
// the flag keeps the listener from being added twice.
void LevelEditorCurvyPointPicker::HookInput() {
    if (inputHooked_) return;
    LevelEditorInputManager* input = LevelEditorInputManager::Instance();
    if (input == nullptr) return;
    actionToken_ = input->onEditorActionActivated.Add([this](LevelEditorActionType action) {
        if (action != LevelEditorActionType::Select) return;
        // The pointer is read now because it can move before LateUpdate. A second Select before
        // then overwrites the first, so one pick is made, at the latest position.
        clickPending_ = true;
        clickAt_ = engine::Input::PointerPosition();
    });
    inputHooked_ = true;
}

// The listener captures `this`, so it has to be removed before the component goes away.
void LevelEditorCurvyPointPicker::OnDestroy() {
    if (!inputHooked_) return;
    if (LevelEditorInputManager* input = LevelEditorInputManager::Instance())
        input->onEditorActionActivated.Remove(actionToken_);
    inputHooked_ = false;
}

void LevelEditorCurvyPointPicker::LateUpdate() {
    HookInput();
    LevelEditorCurvyController* curvy = LevelEditorCurvyController::Instance();
    if (curvy == nullptr) return;
    if (clickPending_) {
        // Cleared before the checks, so a click that fails them is dropped instead of being picked
        // later when the focus changes.
        clickPending_ = false;
        const LevelEditorInputManager* input = LevelEditorInputManager::Instance();
        const engine::Camera* camera = curvy->myCamera.Get();
        if (input != nullptr && camera != nullptr && input->GetSelectedModule() == SelectedModule::Curvy &&
            camera->GetPixelRect().Contains(clickAt_.x, clickAt_.y)) {
            PickAt(clickAt_);
        }
    }
    // Runs after the pick, so the marker shows a new selection in the same frame.
    UpdateMarker(*curvy);
}

engine::LineRenderer* LevelEditorCurvyPointPicker::EnsureMarker(engine::Camera& camera) {
    if (engine::LineRenderer* line = marker_.Get()) return line;
    engine::GameObject* go = gameObject()->world().CreateGameObject(kMarkerName);
    go->transform()->SetParentAndZero(transform());
    go->SetLayer(camera.gameObject()->Layer());
    auto* line = go->AddComponent<engine::LineRenderer>();
    // UpdateMarker supplies the end points in world coordinates, so the parent transform must not
    // be applied to them.
    line->useWorldSpace = true;
    line->onlyForCamera = &camera;
    marker_ = line;
    return line;
}

void LevelEditorCurvyPointPicker::UpdateMarker(LevelEditorCurvyController& curvy) {
    const GameSpline* spline = curvy.ActualSpline();
    engine::Camera* camera = curvy.myCamera.Get();
    if (curvy.selectedSegment) {
        const platform::SplineComponent* track = spline != nullptr ? spline->TrackSpline() : nullptr;
        // This check also guards the code below: a selection that survives it proves that the
        // spline and its track exist, so `*spline` can be dereferenced.
        if (track == nullptr || track->SlotOf(curvy.selectedSegment) < 0) curvy.selectedSegment = {};
    }
    if (!curvy.selectedSegment || camera == nullptr) {
        if (engine::LineRenderer* line = marker_.Get(); line != nullptr && line->gameObject()->ActiveSelf())
            line->gameObject()->SetActive(false);
        return;
    }
    // A segment of markerSize pixels across the screen, as wide as it is long: a square on the
    // point, a little nearer the camera than the spline's line.
    const engine::Vector3 s = camera->WorldToScreenPoint(WorldPositionOf(*spline, curvy.selectedSegment));
    const float depth = s.z - kMarkerLift;
    // With markerSize 14 and a point at x = 100, the ends lie at x = 93 and x = 107.
    const float half = markerSize * 0.5f;
    markerPoints_[0] = camera->ScreenToWorldPoint({s.x - half, s.y, depth});
    markerPoints_[1] = camera->ScreenToWorldPoint({s.x + half, s.y, depth});
    engine::LineRenderer* line = EnsureMarker(*camera);
    // The world length of a fixed number of pixels depends on the camera and the depth, so it is
    // measured anew on each update.
    const float width = (markerPoints_[1] - markerPoints_[0]).Magnitude();
    line->startWidth = width;
    line->endWidth = width;
    line->color = markerColor;
    line->SetPositions(std::span<const engine::Vector3>(markerPoints_));
    if (!line->gameObject()->ActiveSelf()) line->gameObject()->SetActive(true);
}

}  // namespace tilehop

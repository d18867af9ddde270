#pragma once
// Selects a control point of the spline view by clicking it, and marks the selected one.
//
// A Select action (the left click) seen while the spline view (Curvy) has the input focus
// afterwards, whether it had it before or the click gave it (the main GUI moves the focus in
// the same dispatch), picks the control point of the actual layer's spline nearest to the
// pointer on screen within `pickRadius` pixels and makes it the controller's
// `selectedSegment`; a click farther from every point clears the selection. The pick waits for
// LateUpdate, so it sees the focus the whole dispatch settled on, whatever order the
// listeners were added in.
//
// The selected point is shown by a filled square of `markerSize` pixels in `markerColor`, a
// line drawn for the spline camera only, a little in front of the spline's line. A selection
// that is no longer a point of the actual spline (deleted, undone, another layer) is dropped.
#include <array>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "platform/spline/SplineComponent.h"

namespace engine {
class Camera;
}

namespace tilehop {

class GameSpline;
class LevelEditorCurvyController;

class LevelEditorCurvyPointPicker : public engine::Component {
    ENGINE_COMPONENT(LevelEditorCurvyPointPicker)
  public:
    static constexpr const char* kMarkerName = "Spline Point Marker";

    float pickRadius = 12.0f;  // pixels
    float markerSize = 14.0f;  // pixels
    engine::Color markerColor{1.0f, 0.85f, 0.1f, 1.0f};

    // The control point of the spline whose screen position (through the camera) lies nearest
    // to `screen`, if it is within `radius` pixels; none otherwise.
    static platform::SplinePoint PointNear(const GameSpline& spline, const engine::Camera& camera,
                                           engine::Vector2 screen, float radius);
    // The world position of a control point of the spline, as the line drawer places it.
    static engine::Vector3 WorldPositionOf(const GameSpline& spline, platform::SplinePoint point);

    // Selects the actual spline's point near the screen point, else clears the selection.
    void PickAt(engine::Vector2 screen);
    // The marker's line (nullptr until a point was first selected).
    engine::LineRenderer* Marker() const { return marker_.Get(); }

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void HookInput();
    void UpdateMarker(LevelEditorCurvyController& curvy);
    engine::LineRenderer* EnsureMarker(engine::Camera& camera);

    engine::Handle<engine::LineRenderer> marker_;
    std::array<engine::Vector3, 2> markerPoints_{};
    engine::EventToken actionToken_;
    bool inputHooked_ = false;
    bool clickPending_ = false;
    engine::Vector2 clickAt_{};
};

}  // namespace tilehop

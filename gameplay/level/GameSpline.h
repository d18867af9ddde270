#pragma once
// The track spline of one layer: a component on a spline template object, beside the spline
// package's component (platform::SplineComponent), which it wraps. The game only reads it
// (TrackSpline: points and tangents by distance, length); the level editor also builds and
// changes it: appends and inserts control points, deletes them, and derives offset copies of
// the main spline (assistant splines).
//
// Control points are the package's points, held by handle (platform::SplinePoint); a point
// that has been deleted reads as slot -1. Edits move points at once; queries of the curve read
// the package's last recompute, which RefreshSpline forces and the package otherwise runs on
// its own update timing.
#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "gameplay/level/GameSplineData.h"
#include "platform/spline/SplineComponent.h"
#include "platform/spline/SplineLineDrawer.h"

namespace tilehop {

// The editor's line-drawing record of a spline: the slot a spline package's line drawer lists
// to draw it. Made on first use; the game never draws it.
using SplineLineDrawingData = platform::SplineLineSlot;

class GameSpline : public engine::Component {
    ENGINE_COMPONENT(GameSpline)
  public:
    // Template settings the code does not read (asset paths).
    std::string controlPointMaterial;
    std::string controlPointMesh;

    // The spline package's component on the same object (nullptr when the object has none).
    platform::SplineComponent* TrackSpline() const;
    const std::shared_ptr<SplineLineDrawingData>& GLSlotData() const;
    const std::string& SplineName() const { return splineName; }
    void SetSplineName(std::string name) { splineName = std::move(name); }
    bool IsEditor() const { return isEditor; }

    // Editing functions off; with a description, replaces every control point by the
    // description's points (its interpolation and refresh timing are not applied).
    void Initialize(const GameSplineData* data);
    void ChangeEditorFunctions(bool editor) { isEditor = editor; }

    // Adds a point at the start: every point moves to where its predecessor was, so the track
    // keeps its shape with slots 0 and 1 at the old first position. Returns the point in slot 0.
    platform::SplinePoint AddFirstControlPoint();
    // Appends a point at that world position, refreshes the spline and returns the point.
    platform::SplinePoint AddLastControlPoint(const engine::Vector3& position);
    // Inserts a point after the selected one, midway by distance to the next point, and returns
    // it; with no usable selection or the last point selected, AddLastControlPoint(lastPosition).
    platform::SplinePoint AddNextControlPoint(platform::SplinePoint selectedSegment,
                                              const engine::Vector3& lastPosition);
    void DeleteControlPoint(platform::SplinePoint controlPoint);
    void DeleteLastControlPoint();
    void SetLastControlPointPosition(const engine::Vector3& position);
    // Moves the point in that slot and refreshes the spline; an unknown slot is logged.
    void SetControlPointPositionWihtIndex(int index, const engine::Vector3& position);
    // World position of the last point; (0, 0, 0) without points.
    engine::Vector3 GetLastControlPointPosition() const;
    // The same position, under the name the level editor's spline tools call it by.
    engine::Vector3 GetCurvySplineLastSegmentPosition() const { return GetLastControlPointPosition(); }
    platform::SplinePoint GetLastSegment() const;

    // Waits (a frame at a time) until the package reports the spline initialised, refreshes it,
    // waits a frame, bakes the curve's orientation into every point's rotation, waits a frame.
    engine::Routine RefreshAndBakeOrientation();
    // Turns a copy of a main spline into an assistant spline beside it: every point moves by
    // orientation x offset along its own axes, and the ends are extended by the two end offsets
    // (whose magnitude below 1 becomes -1 at the start and 1 at the end) along the track's
    // direction at its ends (the forward axis of the point beside each new end point).
    engine::Routine OffsetControlPointsListWihtTangent(float offset, float firstControlpointOffset,
                                                       float lastControlpointOffset, engine::Vector3 orientation);

    // A description of the spline as it is now.
    std::shared_ptr<GameSplineData> ToGameSplineData() const;
    // Writes the spline's description as the spline file of its name into the level-file store
    // (GameSplineFile), where the game's spline loading finds it next. False (logged) for a
    // refused name or a failed write.
    bool Save();

    // Hooks for the editor's control point objects; they do nothing.
    void AddExtraComponents(platform::SplinePoint) {}
    void RemoveExtraComponents(platform::SplinePoint, bool /*selected*/) {}
    void CheckExtraComponents(platform::SplinePoint, bool /*selected*/) {}

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;

  private:
    platform::SplinePoint GetControlPoint(int index) const;
    int GetLastControlPointIndex() const;
    // Marks every part of the spline changed and has the package recompute it at once.
    void RefreshSpline();

    mutable engine::Handle<platform::SplineComponent> spline;
    mutable std::shared_ptr<SplineLineDrawingData> glSlotData;
    std::string splineName;
    bool isEditor = false;
};

}  // namespace tilehop

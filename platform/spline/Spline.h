#pragma once
// A curve through an ordered list of control points in world space, measured by arc length.
//
// Editing and reading are decoupled: edits change the control points at once and mark the
// spline changed, while every curve query (Length, points, tangents, distances of points)
// reads the state of the last Recompute. The owner recomputes on its update timing
// (RecomputeIfChanged) or at once (Recompute); IsInitialized turns true with the first
// recompute. So a caller may move several points one after another using positions of the
// shape they started from, as the editor's point-shifting operations do.
//
// Before the first recompute, and with no control points, the length is 0, every point is
// (0, 0, 0) and every tangent +z. With one control point the curve is that point and the
// tangent the point's own forward axis.
//
// Arc length: each segment (the stretch between two neighbouring control points) is cut at
// kSamplesPerSegment equal parameter steps, and the arc length of every step (Gauss-Legendre
// quadrature of the curve's speed) goes into a cumulative table. A distance is found in the
// table by binary search, then the curve parameter within the step is refined by Newton steps
// on the same quadrature. On a straight spline the quadrature is exact, so positions by
// distance are exact up to float rounding whatever the spacing of the points.
//
// Distances are clamped to [0, Length] and relative positions to [0, 1] (0 the start, 1 the
// end, in proportion to distance). Past the end the tangent is the end tangent and
// GetPointAtDistance gives the end point; GetPointAtDistanceExtended continues straight along
// the end (or start) tangent instead.
//
// Catmull-Rom and TCB treat the ends as if the curve went on straight: the missing neighbour
// of an end point is its partner mirrored through it (2 P0 - P1). A spline of two points is
// therefore a straight line at constant speed, whatever the interpolation (Bezier handles
// aside). Uniform Catmull-Rom can overshoot between points spaced very unevenly.
//
// Not thread-safe; queries allocate nothing.
#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "platform/spline/SplineTypes.h"

namespace platform {

class Spline {
  public:
    static constexpr int kSamplesPerSegment = 32;

    Spline() = default;
    explicit Spline(SplineInterpolation interpolation) : interpolation_(interpolation) {}

    // --- settings (a change of interpolation or shape marks the spline changed) ---
    SplineInterpolation Interpolation() const { return interpolation_; }
    void SetInterpolation(SplineInterpolation kind);
    SplineUpdateMethod UpdateMethod() const { return updateMethod_; }
    void SetUpdateMethod(SplineUpdateMethod method) { updateMethod_ = method; }
    // Kochanek-Bartels shape of TCB splines, each in [-1, 1]; all 0 (the default) is Catmull-Rom.
    float Tension() const { return tension_; }
    float Continuity() const { return continuity_; }
    float Bias() const { return bias_; }
    void SetTcb(float tension, float continuity, float bias);

    // --- control points (slots 0 .. count-1; an out-of-range slot is a programmer error) ---
    int ControlPointCount() const { return static_cast<int>(points_.size()); }
    const SplineControlPoint& GetControlPoint(int slot) const;
    void SetControlPoint(int slot, const SplineControlPoint& point);
    engine::Vector3 GetPosition(int slot) const { return GetControlPoint(slot).position; }
    void SetPosition(int slot, const engine::Vector3& position);
    void SetRotation(int slot, const engine::Quaternion& rotation);
    void SetLocalScale(int slot, const engine::Vector3& scale);
    // Handle offsets from the point; setting one switches the point's automatic handles off.
    void SetHandleIn(int slot, const engine::Vector3& offset);
    void SetHandleOut(int slot, const engine::Vector3& offset);
    void SetAutoHandles(int slot, bool on);
    engine::Vector3 HandleInPosition(int slot) const;
    engine::Vector3 HandleOutPosition(int slot) const;
    // The point's own forward axis: its rotation applied to +z.
    engine::Vector3 Forward(int slot) const;

    // Every point gets a stable id for its life; ids are never reused by this spline.
    uint32_t ControlPointId(int slot) const;
    // Slot of the point with that id, -1 when it has been deleted (or never was).
    int SlotOf(uint32_t id) const;
    // Slot of the segment the point starts, -1 for the last point or an unknown id.
    int SegmentSlotOf(uint32_t id) const;

    // Returns the slot of the new point (the last one).
    int Append(const SplineControlPoint& point = SplineControlPoint());
    // Inserts before `slot` (0 .. count); returns the slot, or -1 when it is out of range.
    int Insert(int slot, const SplineControlPoint& point);
    // Returns false when the slot is out of range.
    bool Delete(int slot);
    void Clear();

    // --- change tracking ---
    // Every edit above marks the spline changed by itself; MarkChanged forces a recompute for
    // changes made behind the spline's back. Marking one point recomputes the whole spline.
    void MarkChanged() { changed_ = true; }
    void MarkChanged(int slot);
    bool IsChanged() const { return changed_; }
    void Recompute();
    // Recomputes when changed (or never computed); returns whether it did.
    bool RecomputeIfChanged();
    bool IsInitialized() const { return initialized_; }

    // --- queries on the last recompute ---
    float Length() const;
    int SegmentCount() const;
    engine::Vector3 GetPointAtDistance(float distance) const;
    engine::Vector3 GetPointAtDistanceExtended(float distance) const;
    // Unit tangent (direction of travel).
    engine::Vector3 GetTangentAtDistance(float distance) const;
    // Look rotation of the tangent with +y as up.
    engine::Quaternion GetOrientationAtDistance(float distance) const;
    engine::Vector3 GetPointAtRelative(float relative) const;
    engine::Vector3 GetTangentAtRelative(float relative) const;
    float DistanceToRelative(float distance) const;
    float RelativeToDistance(float relative) const;
    // Segment slot containing the distance (the last segment at and past the end), -1 when
    // there is no segment.
    int SegmentAtDistance(float distance) const;
    // Distance and relative position of the point in `slot` along the curve. A slot the last
    // recompute did not know (added since) counts as the end.
    float DistanceOfPoint(int slot) const;
    float RelativeOfPoint(int slot) const;

    // Sets every control point's rotation to the orientation of the curve at that point
    // (forward = tangent, up = +y). Recomputes first when changed. Rotations do not shape the
    // curve, so baking does not mark the spline changed.
    void BakeOrientation();

  private:
    // One segment in Hermite form: end points and the derivatives (per unit of the segment
    // parameter) at both ends; `linear` segments interpolate directly.
    struct Segment {
        engine::Vector3 p0, m0, p1, m1;
        bool linear = false;
    };
    struct Location {
        int segment = 0;
        float s = 0.0f;    // parameter within the segment, 0..1
        int interval = 0;  // table interval the location lies in
    };

    SplineControlPoint& Mutable(int slot);
    void UpdateAutoHandles();
    Segment MakeSegment(int i) const;
    static engine::Vector3 Evaluate(const Segment& seg, float s);
    static engine::Vector3 Derivative(const Segment& seg, float s);
    static double ArcLength(const Segment& seg, float a, float b);
    Location Locate(float distance) const;
    engine::Vector3 TangentAt(const Location& loc) const;

    std::vector<SplineControlPoint> points_;
    std::vector<uint32_t> ids_;
    uint32_t nextId_ = 1;
    SplineInterpolation interpolation_ = SplineInterpolation::CatmullRom;
    SplineUpdateMethod updateMethod_ = SplineUpdateMethod::AfterFrame;
    float tension_ = 0.0f, continuity_ = 0.0f, bias_ = 0.0f;
    bool changed_ = true;
    bool initialized_ = false;

    // State of the last recompute.
    std::vector<Segment> segments_;
    std::vector<engine::Vector3> samples_;  // kSamplesPerSegment * segments + 1 positions (directions of last resort)
    std::vector<double> cumulative_;        // arc length at each sample
    engine::Vector3 singlePoint_{};         // the curve when there is exactly one point
    engine::Vector3 singleForward_ = engine::Vector3::Forward();
    int computedPoints_ = 0;
};

}  // namespace platform

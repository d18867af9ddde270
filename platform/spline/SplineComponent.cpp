/*
 * Carries a spline's settings and points between the owned Spline and a field visitor, and picks
 * the frame callback in which a changed spline recomputes. Reflect lets the visitor work on local
 * copies, then writes shape differences back through edits that mark the spline changed. A loaded
 * shape therefore reaches the curve queries at the next Update or LateUpdate, or at once through
 * Refresh.
 */
#include "platform/spline/SplineComponent.h"

namespace platform {

void SplineComponent::Refresh() {
    spline_.MarkChanged();
    spline_.Recompute();
}

SplinePoint SplineComponent::PointAt(int slot) const {
    // An out-of-range slot gives the empty handle (id 0) here, because the spline itself treats
    // such a slot as a programmer error.
    if (slot < 0 || slot >= spline_.ControlPointCount()) return {};
    return {spline_.ControlPointId(slot)};
}

SplinePoint SplineComponent::Append() {
    int slot = spline_.Append();
    return {spline_.ControlPointId(slot)};
}

void SplineComponent::PointSetting::Reflect(engine::FieldVisitor& v) {
    v.Field("position", position);
    v.Field("rotation", rotation);
    v.Field("localScale", localScale);
    v.Field("handleIn", handleIn);
    v.Field("handleOut", handleOut);
    v.Field("autoHandles", autoHandles);
}

void SplineComponent::Reflect(engine::FieldVisitor& v) {
    SplineInterpolation interpolation = spline_.Interpolation();
    SplineUpdateMethod updateMethod = spline_.UpdateMethod();
    float tension = spline_.Tension(), continuity = spline_.Continuity(), bias = spline_.Bias();
    std::vector<PointSetting> points(static_cast<size_t>(spline_.ControlPointCount()));
    for (int i = 0; i < spline_.ControlPointCount(); ++i) {
        const SplineControlPoint& c = spline_.GetControlPoint(i);
        // The values follow the member order of PointSetting; swapping two members of the same
        // type there would swap their values here without a compile error.
        points[static_cast<size_t>(i)] = {c.position, c.rotation, c.localScale, c.handleIn, c.handleOut, c.autoHandles};
    }

    v.Field("interpolation", interpolation);
    v.Field("updateMethod", updateMethod);
    v.Field("tension", tension);
    v.Field("continuity", continuity);
    v.Field("bias", bias);
    v.Field("controlPoints", points);

    // Write back only what a reader changed, so that visiting for a copy leaves this spline
    // (and its point ids) alone.
    if (interpolation != spline_.Interpolation()) spline_.SetInterpolation(interpolation);
    spline_.SetUpdateMethod(updateMethod);
    if (tension != spline_.Tension() || continuity != spline_.Continuity() || bias != spline_.Bias()) {
        spline_.SetTcb(tension, continuity, bias);
    }
    bool same = static_cast<int>(points.size()) == spline_.ControlPointCount();
    for (int i = 0; same && i < spline_.ControlPointCount(); ++i) {
        const PointSetting& p = points[static_cast<size_t>(i)];
        const SplineControlPoint& c = spline_.GetControlPoint(i);
        // A field left out of this comparison would be lost whenever it was the only one a reader
        // changed.
        same = p.position == c.position && p.rotation == c.rotation && p.localScale == c.localScale &&
               p.handleIn == c.handleIn && p.handleOut == c.handleOut && p.autoHandles == c.autoHandles;
    }
    if (same) return;
    // The rebuilt points get new ids, so a SplinePoint taken before this resolves to slot -1
    // afterwards.
    spline_.Clear();
    for (const PointSetting& p : points) {
        SplineControlPoint c;
        c.position = p.position;
        c.rotation = p.rotation;
        c.localScale = p.localScale;
        c.handleIn = p.handleIn;
        c.handleOut = p.handleOut;
        c.autoHandles = p.autoHandles;
        spline_.Append(c);
    }
}

void SplineComponent::Update() {
    // This test is the exact complement of the one in LateUpdate, so a changed spline is
    // recomputed by one of the two, whatever its update method.
    if (spline_.UpdateMethod() != SplineUpdateMethod::AfterFrame) spline_.RecomputeIfChanged();
}

void SplineComponent::LateUpdate() {
    if (spline_.UpdateMethod() == SplineUpdateMethod::AfterFrame) spline_.RecomputeIfChanged();
}

}  // namespace platform

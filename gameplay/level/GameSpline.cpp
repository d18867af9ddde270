/*
 * Edits and reads a track spline through the spline component on the same object. Required logs a
 * missing component under the name of the edit that needed it, while the queries use TrackSpline
 * and return an empty value. Inserting is done by appending a point and then shifting positions
 * along the slots. Distances and directions come from the last recompute, so the offset routine
 * puts a refresh and bake between its steps, as each one reads what the step before has altered.
 */
#include "gameplay/level/GameSpline.h"

#include <cmath>
#include <string>

#include "core/save/FileManager.h"
#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"
#include "gameplay/level/GameSplineFile.h"

namespace tilehop {

namespace {

platform::SplineComponent* Required(const GameSpline& self, const char* operation) {
    platform::SplineComponent* s = self.TrackSpline();
    if (!s) Logger::LogError(std::string("GameSpline.") + operation + ": the object carries no spline");
    return s;
}

}  // namespace

void GameSpline::Awake() { spline = gameObject()->GetComponent<platform::SplineComponent>(); }

const std::shared_ptr<SplineLineDrawingData>& GameSpline::GLSlotData() const {
    if (!glSlotData) glSlotData = std::make_shared<SplineLineDrawingData>();
    // Set on each call, so a record made before the component was found still gets it.
    glSlotData->spline = TrackSpline();
    return glSlotData;
}

platform::SplineComponent* GameSpline::TrackSpline() const {
    // Templates never wake up, so the spline is also looked up on first use.
    if (!spline) spline = gameObject()->GetComponent<platform::SplineComponent>();
    return spline.Get();
}

void GameSpline::Reflect(engine::FieldVisitor& v) {
    v.Field("controlPointMaterial", controlPointMaterial);
    v.Field("controlPointMesh", controlPointMesh);
    v.Field("splineName", splineName);
}

void GameSpline::Initialize(const GameSplineData* data) {
    ChangeEditorFunctions(false);
    // Null data only switches the editing functions off; the existing points stay.
    if (!data) return;
    platform::SplineComponent* s = Required(*this, "Initialize");
    if (!s) return;
    const bool canRunRoutines = gameObject()->ActiveInHierarchy();
    while (s->ControlPointCount() > 0) {
        DeleteLastControlPoint();
        // One routine starts for each deleted point. Its bake comes at least a frame later, so it
        // works on the points added below, not on those being deleted. A spline that was empty
        // starts none.
        if (canRunRoutines) StartCoroutine(RefreshAndBakeOrientation());
    }
    platform::Spline& curve = s->GetSpline();
    for (const ControlPoint& c : data->controlPoints) {
        platform::SplinePoint p = AddLastControlPoint(c.position);
        int slot = s->SlotOf(p);
        // AddLastControlPoint has already refreshed the curve, so the values set from here on
        // reach curve queries only with a later recompute.
        curve.SetLocalScale(slot, c.localScale);
        curve.SetRotation(slot, c.rotation);
        curve.SetHandleIn(slot, c.handleIn);
        curve.SetHandleOut(slot, c.handleOut);
        curve.SetAutoHandles(slot, c.autoHandles);
    }
}

platform::SplinePoint GameSpline::AddLastControlPoint(const engine::Vector3& position) {
    platform::SplineComponent* s = Required(*this, "AddLastControlPoint");
    if (!s) return {};
    platform::SplinePoint p = s->Append();
    int last = s->ControlPointCount() - 1;
    s->GetSpline().SetPosition(last, position);
    RefreshSpline();
    s->GetSpline().MarkChanged(last);
    return p;
}

platform::SplinePoint GameSpline::AddFirstControlPoint() {
    platform::SplineComponent* s = Required(*this, "AddFirstControlPoint");
    if (!s) return {};
    // The new point joins at the end, and shifting the positions makes room at the start. Points
    // A, B, C become A, A, B, C: slot 3 takes C, slot 2 takes B, slot 1 takes A and slot 0 stays.
    // Only positions move; rotation, scale and handles stay with their slots.
    platform::SplinePoint added = s->Append();
    if (!added) return {};
    platform::Spline& curve = s->GetSpline();
    // The curve is not recomputed inside the loop: each point moves to where its predecessor
    // was on the curve as it stood before the append.
    float a = curve.RelativeOfPoint(0);
    for (int k = 1; k < curve.ControlPointCount(); ++k) {
        float t = curve.RelativeOfPoint(k);
        curve.SetPosition(k, curve.GetPointAtRelative(a));
        a = t;
    }
    curve.MarkChanged(s->SlotOf(added));
    RefreshSpline();
    return s->PointAt(0);
}

platform::SplinePoint GameSpline::AddNextControlPoint(platform::SplinePoint selectedSegment,
                                                      const engine::Vector3& lastPosition) {
    platform::SplineComponent* s = Required(*this, "AddNextControlPoint");
    if (!s) return {};
    platform::Spline& curve = s->GetSpline();
    int slot = s->SegmentSlotOf(selectedSegment);
    int n = curve.ControlPointCount();
    // Covers a selection that is not on this spline as well as the last point, which has no next
    // point to halve the distance to.
    if (slot < 0 || slot >= n - 1) return AddLastControlPoint(lastPosition);

    platform::SplinePoint next = s->PointAt(slot + 1);
    // Measured before the append, while the curve still describes the old points. With points at
    // distances 0, 10 and 30 and slot 0 selected, mid is (0 + 10) * 0.5 = 5.
    float mid = (curve.DistanceOfPoint(slot) + curve.DistanceOfPoint(slot + 1)) * 0.5f;
    engine::Vector3 carried = curve.GetPointAtDistance(mid);
    if (!s->Append()) return {};
    // Each slot after the selected one takes the position carried from the slot before it. In the
    // example slot 1 moves to 5, slot 2 to 10 and the appended slot 3 to 30, so the returned point
    // is the former neighbour, now standing at the midpoint.
    for (int k = slot + 1; k < curve.ControlPointCount(); ++k) {
        engine::Vector3 old = curve.GetPosition(k);
        curve.SetPosition(k, carried);
        carried = old;
    }
    // There is no forced refresh here, unlike in the other two adding methods, so curve queries
    // may still describe the old shape right after the call.
    curve.MarkChanged(s->SlotOf(next));
    return next;
}

void GameSpline::DeleteControlPoint(platform::SplinePoint controlPoint) {
    platform::SplineComponent* s = Required(*this, "DeleteControlPoint");
    if (!s) return;
    int slot = s->SlotOf(controlPoint);
    // A handle whose point was already deleted ends up here, so deleting it twice only logs a
    // warning.
    if (slot < 0) {
        Logger::LogWarning("GameSpline.DeleteControlPoint: the point is not on this spline");
        return;
    }
    // The curve is not refreshed here; DeleteLastControlPoint does that for itself.
    s->GetSpline().Delete(slot);
}

void GameSpline::DeleteLastControlPoint() {
    platform::SplineComponent* s = Required(*this, "DeleteLastControlPoint");
    if (!s || s->ControlPointCount() == 0) return;
    s->GetSpline().Delete(GetLastControlPointIndex());
    RefreshSpline();
}

void GameSpline::SetLastControlPointPosition(const engine::Vector3& position) {
    // On a spline without points the index is -1, which the called method logs and ignores.
    SetControlPointPositionWihtIndex(GetLastControlPointIndex(), position);
}

void GameSpline::SetControlPointPositionWihtIndex(int index, const engine::Vector3& position) {
    platform::SplineComponent* s = Required(*this, "SetControlPointPositionWihtIndex");
    if (!s) return;
    if (index < 0 || index >= s->ControlPointCount()) {
        Logger::LogError("GameSpline.SetControlPointPositionWihtIndex: no control point in slot " +
                         std::to_string(index));
        return;
    }
    s->GetSpline().SetPosition(index, position);
    RefreshSpline();
}

platform::SplinePoint GameSpline::GetControlPoint(int index) const {
    platform::SplineComponent* s = TrackSpline();
    return s ? s->PointAt(index) : platform::SplinePoint{};
}

int GameSpline::GetLastControlPointIndex() const {
    platform::SplineComponent* s = TrackSpline();
    // Gives -1 both without a component and without points, so callers need a single check.
    return s ? s->ControlPointCount() - 1 : -1;
}

engine::Vector3 GameSpline::GetLastControlPointPosition() const {
    platform::SplineComponent* s = TrackSpline();
    int last = GetLastControlPointIndex();
    return s && last >= 0 ? s->GetSpline().GetPosition(last) : engine::Vector3{};
}

platform::SplinePoint GameSpline::GetLastSegment() const { return GetControlPoint(GetLastControlPointIndex()); }

void GameSpline::RefreshSpline() {
    if (platform::SplineComponent* s = TrackSpline()) s->Refresh();
}

engine::Routine GameSpline::RefreshAndBakeOrientation() {
    // The wait goes on for as long as the object has no spline component.
    co_await engine::WaitUntil([this] {
        platform::SplineComponent* s = TrackSpline();
        return s && s->IsInitialized();
    });
    // The refresh comes first because the bake takes its directions from the recomputed curve.
    RefreshSpline();
    co_await engine::NextFrame();
    // Looked up again, because the component may have gone during the wait.
    if (platform::SplineComponent* s = TrackSpline()) s->GetSpline().BakeOrientation();
    co_await engine::NextFrame();
}

engine::Routine GameSpline::OffsetControlPointsListWihtTangent(float offset, float firstControlpointOffset,
                                                               float lastControlpointOffset,
                                                               engine::Vector3 orientation) {
    // The shift below turns the offset by each point's rotation, so the rotations must first hold
    // the track's direction.
    co_await RefreshAndBakeOrientation();
    co_await RefreshAndBakeOrientation();
    platform::SplineComponent* s = TrackSpline();
    if (!s) co_return;
    // This reference is used across the waits below, so the spline component must stay alive until
    // the routine ends.
    platform::Spline& curve = s->GetSpline();

    // The offset is in a point's own axes. With orientation (1, 0, 0) and offset 2, an unrotated
    // point at (0, 0, 5) moves to (2, 0, 5).
    const engine::Vector3 local = orientation * offset;
    for (int k = 0; k < curve.ControlPointCount(); ++k) {
        curve.SetPosition(k, curve.GetPosition(k) + curve.GetControlPoint(k).rotation * local);
    }
    co_await RefreshAndBakeOrientation();

    // The sign counts once the magnitude reaches 1: -0.4 and 0.4 both become -1, while -2.5 and
    // 2.5 stay as they are.
    if (std::abs(firstControlpointOffset) < 1.0f) firstControlpointOffset = -1.0f;
    if (std::abs(lastControlpointOffset) < 1.0f) lastControlpointOffset = 1.0f;
    // Slots 0 and 1 now share a position, and the bake must finish before slot 0 is moved off its
    // neighbour.
    AddFirstControlPoint();
    co_await RefreshAndBakeOrientation();

    // The new end points stand on their neighbours, where a smooth curve turns on the spot, so
    // their own baked axes can point backwards; the neighbour's axis is the track's direction.
    curve.SetPosition(0, curve.GetPosition(0) + curve.Forward(1) * firstControlpointOffset);
    AddLastControlPoint(GetLastControlPointPosition());
    co_await RefreshAndBakeOrientation();

    // Read again because both ends have grown: three original points are five by now, so last is 4
    // and the direction comes from slot 3.
    int last = GetLastControlPointIndex();
    curve.SetPosition(last, curve.GetPosition(last) + curve.Forward(last - 1) * lastControlpointOffset);
    co_await RefreshAndBakeOrientation();
}

std::shared_ptr<GameSplineData> GameSpline::ToGameSplineData() const {
    platform::SplineComponent* s = TrackSpline();
    // Without a component the description is a default one, not null.
    if (!s) return std::make_shared<GameSplineData>();
    const platform::Spline& curve = s->GetSpline();
    std::vector<ControlPoint> points;
    points.reserve(static_cast<size_t>(curve.ControlPointCount()));
    // Points are stored in slot order, which is the order Initialize appends them in.
    for (int k = 0; k < curve.ControlPointCount(); ++k) {
        const platform::SplineControlPoint& c = curve.GetControlPoint(k);
        points.emplace_back(c.position, c.localScale, c.rotation, c.handleIn, c.handleOut, c.autoHandles);
    }
    return std::make_shared<GameSplineData>(std::move(points), curve.Interpolation(), curve.UpdateMethod());
}

bool GameSpline::Save() {
    // The component stays enabled after saving.
    if (platform::SplineComponent* s = TrackSpline()) s->SetEnabled(true);
    return GameSplineFile::Save(splineName, *ToGameSplineData());
}

}  // namespace tilehop

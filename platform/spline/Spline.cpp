/*
 * Turns a list of control points into a curve that can be asked for position, tangent and
 * orientation by distance travelled. Edits change points_ and raise changed_; RecomputeIfChanged
 * then rebuilds the segments, a table of sampled points and a table of running arc lengths.
 * Distance queries find their interval through Locate, refine the parameter inside it and evaluate
 * the segment there. They are const and read the tables as the last rebuild left them, so an edit
 * shows in them only after a recompute. ids_ runs parallel to points_, so a point can be found
 * again after its slot has moved.
 */
#include "platform/spline/Spline.h"

#include <algorithm>
#include <cassert>
#include <cmath>

using engine::Quaternion;
using engine::Vector3;

namespace platform {

namespace {

// Upper limit on the Newton steps in Locate, which stops sooner when the error reaches zero.
constexpr int kRefineSteps = 4;

}  // namespace

// ---------------------------------------------------------------- settings and points

void Spline::SetInterpolation(SplineInterpolation kind) {
    // Setting the kind already in force must not raise changed_, or it would cost a full rebuild
    // for nothing.
    if (kind == interpolation_) return;
    interpolation_ = kind;
    changed_ = true;
}

void Spline::SetTcb(float tension, float continuity, float bias) {
    tension_ = tension;
    continuity_ = continuity;
    bias_ = bias;
    changed_ = true;
}

const SplineControlPoint& Spline::GetControlPoint(int slot) const {
    assert(slot >= 0 && slot < ControlPointCount() && "spline control point slot out of range");
    return points_[static_cast<size_t>(slot)];
}

// The single-point setters go through here, so none of them can forget to raise changed_. The slot
// is checked by assert alone, which a build with NDEBUG drops; callers must pass a valid one.
SplineControlPoint& Spline::Mutable(int slot) {
    assert(slot >= 0 && slot < ControlPointCount() && "spline control point slot out of range");
    changed_ = true;
    return points_[static_cast<size_t>(slot)];
}

void Spline::SetControlPoint(int slot, const SplineControlPoint& point) { Mutable(slot) = point; }
void Spline::SetPosition(int slot, const Vector3& position) { Mutable(slot).position = position; }
void Spline::SetRotation(int slot, const Quaternion& rotation) { Mutable(slot).rotation = rotation.Normalized(); }
void Spline::SetLocalScale(int slot, const Vector3& scale) { Mutable(slot).localScale = scale; }

void Spline::SetHandleIn(int slot, const Vector3& offset) {
    SplineControlPoint& p = Mutable(slot);
    p.handleIn = offset;
    // Without this the next recompute would overwrite the handle just set.
    p.autoHandles = false;
}

void Spline::SetHandleOut(int slot, const Vector3& offset) {
    SplineControlPoint& p = Mutable(slot);
    p.handleOut = offset;
    p.autoHandles = false;
}

void Spline::SetAutoHandles(int slot, bool on) { Mutable(slot).autoHandles = on; }

Vector3 Spline::HandleInPosition(int slot) const {
    const SplineControlPoint& p = GetControlPoint(slot);
    return p.position + p.handleIn;
}

Vector3 Spline::HandleOutPosition(int slot) const {
    const SplineControlPoint& p = GetControlPoint(slot);
    return p.position + p.handleOut;
}

Vector3 Spline::Forward(int slot) const { return GetControlPoint(slot).rotation * Vector3::Forward(); }

uint32_t Spline::ControlPointId(int slot) const {
    assert(slot >= 0 && slot < ControlPointCount() && "spline control point slot out of range");
    return ids_[static_cast<size_t>(slot)];
}

// Linear search, returning -1 for an id whose point was deleted. Ids are not handed out again,
// even after Clear, because nextId_ is not reset.
int Spline::SlotOf(uint32_t id) const {
    const auto it = std::find(ids_.begin(), ids_.end(), id);
    return it == ids_.end() ? -1 : static_cast<int>(it - ids_.begin());
}

int Spline::SegmentSlotOf(uint32_t id) const {
    const int slot = SlotOf(id);
    // A segment is named by its starting point, and the last point starts none: with three points,
    // slots 0 and 1 give a segment and slot 2 gives -1.
    return slot >= 0 && slot < ControlPointCount() - 1 ? slot : -1;
}

int Spline::Append(const SplineControlPoint& point) { return Insert(ControlPointCount(), point); }

int Spline::Insert(int slot, const SplineControlPoint& point) {
    // A slot equal to the count is allowed and appends; Append relies on that.
    if (slot < 0 || slot > ControlPointCount()) return -1;
    SplineControlPoint p = point;
    p.rotation = p.rotation.Normalized();
    points_.insert(points_.begin() + slot, p);
    // Must stay in step with the insertion into points_, as both lists are indexed by the same
    // slot.
    ids_.insert(ids_.begin() + slot, nextId_++);
    changed_ = true;
    return slot;
}

bool Spline::Delete(int slot) {
    if (slot < 0 || slot >= ControlPointCount()) return false;
    points_.erase(points_.begin() + slot);
    ids_.erase(ids_.begin() + slot);
    changed_ = true;
    return true;
}

void Spline::Clear() {
    points_.clear();
    ids_.clear();
    changed_ = true;
}

void Spline::MarkChanged(int slot) {
    assert(slot >= 0 && slot < ControlPointCount() && "spline control point slot out of range");
    (void)slot;
    changed_ = true;
}

// ---------------------------------------------------------------- recompute

void Spline::UpdateAutoHandles() {
    const int n = ControlPointCount();
    for (int i = 0; i < n; ++i) {
        SplineControlPoint& p = points_[static_cast<size_t>(i)];
        if (!p.autoHandles) continue;
        // A lone point has no neighbour to mirror, and points_[1] below would be out of range.
        if (n < 2) {
            p.handleIn = p.handleOut = Vector3::Zero();
            continue;
        }
        // Same neighbours as Catmull-Rom, ends mirrored: the handle is a third of the
        // Catmull-Rom tangent, so the Bezier curve equals the Catmull-Rom one.
        const Vector3& c = p.position;
        // With the first point at 0 and the second at 10, the mirrored neighbour is -10, so the
        // handle is 20 / 6 = 3.33. MakeSegment multiplies it by 3 and gets 10, the same tangent as
        // its Catmull-Rom case.
        const Vector3 prev = i > 0 ? points_[static_cast<size_t>(i - 1)].position : c * 2.0f - points_[1].position;
        const Vector3 next = i + 1 < n ? points_[static_cast<size_t>(i + 1)].position
                                       : c * 2.0f - points_[static_cast<size_t>(n - 2)].position;
        p.handleOut = (next - prev) / 6.0f;
        p.handleIn = -p.handleOut;
    }
}

// Builds the segment from point i to point i + 1, so i + 1 must be a valid slot. Apart from the
// linear case the result is in Hermite form, two end points with a tangent at each, which lets one
// evaluator serve the curved kinds.
Spline::Segment Spline::MakeSegment(int i) const {
    const int n = ControlPointCount();
    const SplineControlPoint& a = points_[static_cast<size_t>(i)];
    const SplineControlPoint& b = points_[static_cast<size_t>(i + 1)];
    Segment seg;
    seg.p0 = a.position;
    seg.p1 = b.position;
    switch (interpolation_) {
        case SplineInterpolation::Linear:
            seg.linear = true;
            seg.m0 = seg.m1 = b.position - a.position;
            break;
        case SplineInterpolation::Bezier:
            // Bezier control points p0, p0 + out, p1 + in, p1 in Hermite form.
            seg.m0 = a.handleOut * 3.0f;
            // The incoming handle points back from p1 while the tangent points forward, hence the
            // minus sign: an offset of -2 gives a tangent of 6.
            seg.m1 = b.handleIn * -3.0f;
            break;
        case SplineInterpolation::CatmullRom:
        case SplineInterpolation::TCB: {
            // At the ends of the spline the missing neighbour is mirrored through the end point,
            // as in UpdateAutoHandles.
            const Vector3 before =
                i > 0 ? points_[static_cast<size_t>(i - 1)].position : a.position * 2.0f - b.position;
            const Vector3 after =
                i + 2 < n ? points_[static_cast<size_t>(i + 2)].position : b.position * 2.0f - a.position;
            if (interpolation_ == SplineInterpolation::CatmullRom) {
                seg.m0 = (b.position - before) * 0.5f;
                seg.m1 = (after - a.position) * 0.5f;
            } else {
                // With tension, continuity and bias all zero each weight is 0.5 and the tangents
                // equal the Catmull-Rom ones. A tension of 1 makes t zero, so both tangents
                // vanish.
                const float t = 1.0f - tension_, c = continuity_, bi = bias_;
                seg.m0 = (a.position - before) * (t * (1 + bi) * (1 - c) * 0.5f) +
                         (b.position - a.position) * (t * (1 - bi) * (1 + c) * 0.5f);
                seg.m1 = (b.position - a.position) * (t * (1 + bi) * (1 + c) * 0.5f) +
                         (after - b.position) * (t * (1 - bi) * (1 - c) * 0.5f);
            }
            break;
        }
    }
    return seg;
}

void Spline::Recompute() {
    // Has to run before MakeSegment, which reads the handles in the Bezier case.
    UpdateAutoHandles();
    const int n = ControlPointCount();
    // Queries compare slots with this count rather than the live one, so they stay within the
    // tables when points have been added or removed since.
    computedPoints_ = n;
    segments_.clear();
    samples_.clear();
    cumulative_.clear();
    if (n == 1) {
        singlePoint_ = points_[0].position;
        singleForward_ = Forward(0);
    }
    for (int i = 0; i + 1 < n; ++i) segments_.push_back(MakeSegment(i));
    if (!segments_.empty()) {
        // Neighbouring segments share their joint, so one extra entry covers the start. Control
        // point i therefore sits at index i * kSamplesPerSegment, which DistanceOfPoint uses.
        const size_t count = segments_.size() * kSamplesPerSegment + 1;
        samples_.reserve(count);
        cumulative_.reserve(count);
        samples_.push_back(segments_[0].p0);
        cumulative_.push_back(0.0);
        for (const Segment& seg : segments_) {
            for (int j = 1; j <= kSamplesPerSegment; ++j) {
                const float s0 = static_cast<float>(j - 1) / static_cast<float>(kSamplesPerSegment);
                const float s1 = static_cast<float>(j) / static_cast<float>(kSamplesPerSegment);
                cumulative_.push_back(cumulative_.back() + ArcLength(seg, s0, s1));
                // The last sample takes the stored end point, so rounding in the polynomial can't
                // move the joint.
                samples_.push_back(j == kSamplesPerSegment ? seg.p1 : Evaluate(seg, s1));
            }
        }
    }
    changed_ = false;
    initialized_ = true;
}

bool Spline::RecomputeIfChanged() {
    if (!changed_ && initialized_) return false;
    Recompute();
    return true;
}

// ---------------------------------------------------------------- curve evaluation

double Spline::ArcLength(const Segment& seg, float a, float b) {
    // Three-point Gauss-Legendre quadrature of the speed. Exact where the speed is a
    // polynomial of degree up to five, which covers every straight spline.
    static constexpr double kNode = 0.77459666924148337704;  // sqrt(3/5)
    const double mid = 0.5 * (static_cast<double>(a) + static_cast<double>(b));
    const double half = 0.5 * (static_cast<double>(b) - static_cast<double>(a));
    // Locate may ask for the length from s0 to s0, which is zero.
    if (half <= 0.0) return 0.0;
    const auto speed = [&](double s) {
        return static_cast<double>(Derivative(seg, static_cast<float>(s)).Magnitude());
    };
    // The weights add up to 2 and half scales them to the interval. A constant speed of 10 from 0
    // to 0.5 gives 0.25 * 20 = 5.
    return half *
           (5.0 / 9.0 * speed(mid - half * kNode) + 8.0 / 9.0 * speed(mid) + 5.0 / 9.0 * speed(mid + half * kNode));
}

// The weights give exactly p0 at s = 0 and p1 at s = 1; m0 and m1 shape the path between them.
Vector3 Spline::Evaluate(const Segment& seg, float s) {
    if (seg.linear) return Vector3::LerpUnclamped(seg.p0, seg.p1, s);
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return seg.p0 * h00 + seg.m0 * h10 + seg.p1 * h01 + seg.m1 * h11;
}

// Derivative by s, not by distance, so its length is the speed that ArcLength integrates and
// Locate divides by.
Vector3 Spline::Derivative(const Segment& seg, float s) {
    if (seg.linear) return seg.p1 - seg.p0;
    const float s2 = s * s;
    const float d00 = 6.0f * s2 - 6.0f * s;
    const float d10 = 3.0f * s2 - 4.0f * s + 1.0f;
    const float d01 = -6.0f * s2 + 6.0f * s;
    const float d11 = 3.0f * s2 - 2.0f * s;
    return seg.p0 * d00 + seg.m0 * d10 + seg.p1 * d01 + seg.m1 * d11;
}

// Turns a distance into a segment and its parameter s. The tables must hold at least one segment,
// which callers check first.
Spline::Location Spline::Locate(float distance) const {
    Location loc;
    const int intervals = static_cast<int>(cumulative_.size()) - 1;
    const double total = cumulative_.back();
    // NaN counts as the start, and distances outside the curve are held to its ends.
    const double d = std::isnan(distance) ? 0.0 : std::clamp(static_cast<double>(distance), 0.0, total);
    // Also taken when the whole spline has zero length, which keeps the search below to distances
    // short of the end.
    if (d >= total) {
        loc.segment = static_cast<int>(segments_.size()) - 1;
        loc.s = 1.0f;
        loc.interval = intervals - 1;
        return loc;
    }
    // Finds the first entry beyond d; the interval starts one before it. With entries 0, 2, 5 and
    // d = 3 that is interval 1, with want = 1 of len = 3, so the first guess lies a third of the
    // way in. A distance right on a joint falls in the later segment.
    const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
    const int k = std::clamp(static_cast<int>(it - cumulative_.begin()) - 1, 0, intervals - 1);
    loc.interval = k;
    loc.segment = k / kSamplesPerSegment;
    const int j = k % kSamplesPerSegment;
    const float s0 = static_cast<float>(j) / static_cast<float>(kSamplesPerSegment);
    const float s1 = static_cast<float>(j + 1) / static_cast<float>(kSamplesPerSegment);
    const double len = cumulative_[static_cast<size_t>(k) + 1] - cumulative_[static_cast<size_t>(k)];
    const double want = d - cumulative_[static_cast<size_t>(k)];
    // Avoids dividing by the length of an interval in which the curve stands still.
    if (len <= 0.0 || want <= 0.0) {
        loc.s = s0;
        return loc;
    }
    const Segment& seg = segments_[static_cast<size_t>(loc.segment)];
    float s = s0 + (s1 - s0) * static_cast<float>(want / len);
    // Newton steps on the arc length from the interval's start.
    for (int step = 0; step < kRefineSteps; ++step) {
        // Positive when s is still short of the wanted length, so the correction moves it forward,
        // otherwise back.
        const double err = want - ArcLength(seg, s0, s);
        if (err == 0.0) break;
        const double speed = Derivative(seg, s).Magnitude();
        // Written as a negation so that NaN stops the loop as well as zero.
        if (!(speed > 0.0)) break;
        // Holding s inside the interval keeps a large step at low speed from leaving the stretch
        // the table chose.
        s = std::clamp(static_cast<float>(s + err / speed), s0, s1);
    }
    loc.s = s;
    return loc;
}

Vector3 Spline::TangentAt(const Location& loc) const {
    const Vector3 t = Derivative(segments_[static_cast<size_t>(loc.segment)], loc.s).Normalized();
    if (t != Vector3::Zero()) return t;
    // A standing point (coincident control points, a cusp): take the nearest chord that has a
    // direction, looking back first, then ahead.
    const int intervals = static_cast<int>(samples_.size()) - 1;
    for (int k = loc.interval; k >= 0; --k) {
        const Vector3 c = (samples_[static_cast<size_t>(k) + 1] - samples_[static_cast<size_t>(k)]).Normalized();
        if (c != Vector3::Zero()) return c;
    }
    for (int k = loc.interval + 1; k < intervals; ++k) {
        const Vector3 c = (samples_[static_cast<size_t>(k) + 1] - samples_[static_cast<size_t>(k)]).Normalized();
        if (c != Vector3::Zero()) return c;
    }
    // Reached when all samples coincide, so that callers still get a usable direction.
    return Vector3::Forward();
}

// ---------------------------------------------------------------- queries

float Spline::Length() const { return cumulative_.empty() ? 0.0f : static_cast<float>(cumulative_.back()); }

int Spline::SegmentCount() const { return static_cast<int>(segments_.size()); }

Vector3 Spline::GetPointAtDistance(float distance) const {
    // Without segments there is either one point, whose stored position is the answer, or none.
    if (segments_.empty()) return computedPoints_ == 1 ? singlePoint_ : Vector3::Zero();
    const Location loc = Locate(distance);
    if (loc.s >= 1.0f) return segments_[static_cast<size_t>(loc.segment)].p1;
    return Evaluate(segments_[static_cast<size_t>(loc.segment)], loc.s);
}

Vector3 Spline::GetPointAtDistanceExtended(float distance) const {
    const float length = Length();
    // Beyond the ends the curve goes on as a straight line: at length 10, a distance of 12 lies 2
    // units past the end along its tangent. A negative distance moves back from the start. NaN
    // fails both tests and ends up at the start.
    if (distance > length) return GetPointAtDistance(length) + GetTangentAtDistance(length) * (distance - length);
    if (distance < 0.0f) return GetPointAtDistance(0.0f) + GetTangentAtDistance(0.0f) * distance;
    return GetPointAtDistance(distance);
}

Vector3 Spline::GetTangentAtDistance(float distance) const {
    if (segments_.empty()) return computedPoints_ == 1 ? singleForward_ : Vector3::Forward();
    return TangentAt(Locate(distance));
}

Quaternion Spline::GetOrientationAtDistance(float distance) const {
    return Quaternion::LookRotation(GetTangentAtDistance(distance), Vector3::Up());
}

float Spline::RelativeToDistance(float relative) const {
    const float r = std::isnan(relative) ? 0.0f : std::clamp(relative, 0.0f, 1.0f);
    return r >= 1.0f ? Length() : r * Length();
}

float Spline::DistanceToRelative(float distance) const {
    const float length = Length();
    // Also keeps a spline of zero length from dividing by zero.
    if (!(length > 0.0f) || std::isnan(distance)) return 0.0f;
    return std::clamp(distance / length, 0.0f, 1.0f);
}

Vector3 Spline::GetPointAtRelative(float relative) const { return GetPointAtDistance(RelativeToDistance(relative)); }

Vector3 Spline::GetTangentAtRelative(float relative) const {
    return GetTangentAtDistance(RelativeToDistance(relative));
}

int Spline::SegmentAtDistance(float distance) const {
    if (segments_.empty()) return -1;
    return Locate(distance).segment;
}

float Spline::DistanceOfPoint(int slot) const {
    if (slot < 0 || cumulative_.empty()) return 0.0f;
    if (slot >= computedPoints_) return Length();
    return static_cast<float>(cumulative_[static_cast<size_t>(slot) * kSamplesPerSegment]);
}

float Spline::RelativeOfPoint(int slot) const {
    // Answers 1 for the last point directly, so it holds even when the length is zero and
    // DistanceToRelative would give 0.
    if (slot >= computedPoints_ - 1 && computedPoints_ > 1) return 1.0f;
    return DistanceToRelative(DistanceOfPoint(slot));
}

void Spline::BakeOrientation() {
    // The distances and tangents below come from the tables, so these must match the current
    // points first.
    RecomputeIfChanged();
    const int n = ControlPointCount();
    for (int i = 0; i < n; ++i) {
        // With fewer than two points there is no direction to take, and the rotations stay as they
        // are.
        if (segments_.empty()) break;
        // Written past Mutable, so changed_ is not raised. That is enough because segments don't
        // depend on rotations; only a single point's stored forward does, and that case has left
        // the loop above.
        points_[static_cast<size_t>(i)].rotation = GetOrientationAtDistance(DistanceOfPoint(i));
    }
}

}  // namespace platform

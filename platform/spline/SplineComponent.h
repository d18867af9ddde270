#pragma once
// The spline package's scene component: owns one platform::Spline and recomputes it on its
// update timing (EveryFrame and PhysicsStep in Update, AfterFrame in LateUpdate) when it has
// changed. IsInitialized turns true with the first recompute, so a freshly instantiated spline
// is unusable until its first update (or an explicit Refresh).
//
// The settings and control points are reflected fields, so a template lists them and
// Instantiate copies them; a copy starts uninitialised.
#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/template/EnumNames.h"
#include "engine/template/FieldVisitor.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineTypes.h"

namespace platform {

// A control point held across edits, by its stable id; id 0 is none.
struct SplinePoint {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SplinePoint&) const = default;
};

class SplineComponent : public engine::Component {
    ENGINE_COMPONENT(SplineComponent)
  public:
    Spline& GetSpline() { return spline_; }
    const Spline& GetSpline() const { return spline_; }

    bool IsInitialized() const { return spline_.IsInitialized(); }
    // Marks the whole spline changed and recomputes it now.
    void Refresh();

    // --- control points by handle ---
    int ControlPointCount() const { return spline_.ControlPointCount(); }
    SplinePoint PointAt(int slot) const;
    // -1 for none or a deleted point.
    int SlotOf(SplinePoint point) const { return point ? spline_.SlotOf(point.id) : -1; }
    // Slot of the segment the point starts; -1 for the last point, none or a deleted point.
    int SegmentSlotOf(SplinePoint point) const { return point ? spline_.SegmentSlotOf(point.id) : -1; }
    // Appends a point at the origin (default settings) and returns it.
    SplinePoint Append();

    void Reflect(engine::FieldVisitor& v) override;

    // One control point as templates list it.
    struct PointSetting {
        engine::Vector3 position{};
        engine::Quaternion rotation{};
        engine::Vector3 localScale{1.0f, 1.0f, 1.0f};
        engine::Vector3 handleIn{};
        engine::Vector3 handleOut{};
        bool autoHandles = true;
        void Reflect(engine::FieldVisitor& v);
    };

  protected:
    void Update() override;
    void LateUpdate() override;

  private:
    Spline spline_;
};

ENGINE_ENUM_NAMES(SplineInterpolation, {"Linear", 0}, {"CatmullRom", 1}, {"TCB", 2}, {"Bezier", 3})
ENGINE_ENUM_NAMES(SplineUpdateMethod, {"EveryFrame", 0}, {"AfterFrame", 1}, {"PhysicsStep", 2})

}  // namespace platform

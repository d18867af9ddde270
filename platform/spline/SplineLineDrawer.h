#pragma once
// The spline package's line drawer: sits beside a camera and draws every spline in its slot
// list as a line, for that camera only. A slot is shared between a spline's owner and the
// drawer; a slot whose spline is gone draws nothing. The curve is sampled at its control points
// and at samplesPerSegment steps between neighbours, as of the spline's last recompute, and
// placed by the spline object's transform.
//
// The lines are LineRenderers on child objects of the drawer (on the camera's layer), made
// when the list grows and reused after; the sample buffers are kept too, so a steady frame
// allocates nothing.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "platform/spline/SplineComponent.h"

namespace platform {

struct SplineLineSlot {
    engine::Handle<SplineComponent> spline;
    engine::Color color{1.0f, 0.0f, 0.0f, 1.0f};
};

class SplineLineDrawer : public engine::Component {
    ENGINE_COMPONENT(SplineLineDrawer)
  public:
    int samplesPerSegment = 12;
    float lineWidth = 0.08f;

    const std::vector<std::shared_ptr<SplineLineSlot>>& Slots() const { return slots_; }
    void AddSlot(std::shared_ptr<SplineLineSlot> slot);
    // Takes every occurrence of the slot out of the list.
    void RemoveSlot(const std::shared_ptr<SplineLineSlot>& slot);
    void ClearSlots() { slots_.clear(); }

    // Rebuilds the lines from the slots now (LateUpdate does it every frame).
    void RebuildLines();
    // The line drawn for the slot at that index (nullptr before the first rebuild).
    engine::LineRenderer* LineAt(int index) const;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void LateUpdate() override { RebuildLines(); }
    void OnDestroy() override;

  private:
    engine::LineRenderer* EnsureLine(size_t index);

    std::vector<std::shared_ptr<SplineLineSlot>> slots_;
    std::vector<engine::Handle<engine::LineRenderer>> lines_;
    std::vector<engine::Vector3> samples_;
};

}  // namespace platform

#pragma once
// Draws a spline as a line: when it starts with createOnRuneTime on, the line gets `segments`
// points (truncated to a whole number) and one point is filled per frame, point i at relative
// position i / segments, raised by heightOffset (so the last lies short of the end). It waits
// for the spline to be initialised; fewer than one segment, no spline or no line: logged,
// nothing drawn.
#include "engine/core/Handle.h"
#include "engine/render/LineRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "platform/spline/SplineComponent.h"

namespace tilehop {

class CurvyLineRenderer : public engine::Component {
    ENGINE_COMPONENT(CurvyLineRenderer)

  public:
    bool createOnRuneTime = false;
    engine::Handle<platform::SplineComponent> spline;
    float segments = 100.0f;
    float heightOffset = -0.3f;
    engine::Handle<engine::LineRenderer> lineRenderer;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine Fill();
};

}  // namespace tilehop

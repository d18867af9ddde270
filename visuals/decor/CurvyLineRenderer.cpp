/*
 * Fills a line renderer from a spline in a coroutine, one point per frame, so the line grows into
 * shape. Start launches Fill only when createOnRuneTime is set.
 */
#include "visuals/decor/CurvyLineRenderer.h"

#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

void CurvyLineRenderer::Start() {
    if (createOnRuneTime) StartCoroutine(Fill());
}

engine::Routine CurvyLineRenderer::Fill() {
    const int count = static_cast<int>(segments);
    if (count < 1 || !spline || !lineRenderer) {
        Logger::LogWarning("CurvyLineRenderer: nothing to draw on " + gameObject()->Name() +
                           " (needs a spline, a line and at least one segment)");
        co_return;
    }
    const engine::Handle<platform::SplineComponent> curve = spline;
    // Also ends when the spline is destroyed, so the coroutine cannot wait forever on a missing
    // object; the loop then stops.
    co_await engine::WaitUntil([curve] { return !curve || curve->IsInitialized(); });
    // Divides by the untruncated value: segments 4.5 gives 4 points about 0.222 apart, the last at
    // about 0.667.
    const float step = 1.0f / segments;
    if (engine::LineRenderer* line = lineRenderer.Get()) line->SetPositionCount(count);
    for (int i = 0; i < count; ++i) {
        // Both handles are resolved again each frame, since either object may be destroyed between
        // two points.
        platform::SplineComponent* s = spline.Get();
        engine::LineRenderer* line = lineRenderer.Get();
        if (s == nullptr || line == nullptr) co_return;
        engine::Vector3 p = s->GetSpline().GetPointAtRelative(step * static_cast<float>(i));
        p.y += heightOffset;
        line->SetPosition(i, p);
        co_await engine::NextFrame();
    }
}

void CurvyLineRenderer::Reflect(engine::FieldVisitor& v) {
    v.Field("createOnRuneTime", createOnRuneTime);
    v.Field("spline", spline);
    v.Field("segments", segments);
    v.Field("heightOffset", heightOffset);
    v.Field("lineRenderer", lineRenderer);
}

}  // namespace tilehop

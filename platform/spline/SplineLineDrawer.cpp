/*
 * Turns the curve of each usable slot into a world-space polyline. RebuildLines samples one curve
 * at a time into a shared buffer, gets a renderer from the pool through EnsureLine and hands it
 * the samples; pooled renderers beyond the number drawn are deactivated, not destroyed. Pool
 * indices count drawn slots, so a skipped slot moves the later ones down by one line.
 */
#include "platform/spline/SplineLineDrawer.h"

#include <algorithm>
#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace platform {

void SplineLineDrawer::AddSlot(std::shared_ptr<SplineLineSlot> slot) {
    if (slot) slots_.push_back(std::move(slot));
}

void SplineLineDrawer::RemoveSlot(const std::shared_ptr<SplineLineSlot>& slot) { std::erase(slots_, slot); }

engine::LineRenderer* SplineLineDrawer::LineAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= lines_.size()) return nullptr;
    return lines_[static_cast<size_t>(index)].Get();
}

engine::LineRenderer* SplineLineDrawer::EnsureLine(size_t index) {
    if (index >= lines_.size()) lines_.resize(index + 1);
    // A renderer that has been destroyed since leaves an empty handle, and a new one is made in
    // its place.
    if (engine::LineRenderer* line = lines_[index].Get()) return line;
    engine::GameObject* go = gameObject()->world().CreateGameObject("Spline Line " + std::to_string(index));
    go->transform()->SetParentAndZero(transform());
    go->SetLayer(gameObject()->Layer());
    auto* line = go->AddComponent<engine::LineRenderer>();
    // The samples are already in world space, so the transform of the parent must not be applied
    // to them again.
    line->useWorldSpace = true;
    line->onlyForCamera = gameObject()->GetComponent<engine::Camera>();
    lines_[index] = line;
    return line;
}

void SplineLineDrawer::RebuildLines() {
    // At least one step, so a setting of 0 or less still draws straight pieces between the points
    // and never divides by zero.
    const int steps = std::max(1, samplesPerSegment);
    size_t drawn = 0;
    for (const std::shared_ptr<SplineLineSlot>& slot : slots_) {
        SplineComponent* component = slot ? slot->spline.Get() : nullptr;
        if (component == nullptr || !component->IsActiveAndEnabled()) continue;
        const Spline& curve = component->GetSpline();
        // The curve is drawn where its object is placed (the editor keeps its splines under a
        // moved and turned root); a spline object at the origin draws its points as they are.
        const engine::Transform* placed = component->transform();
        samples_.clear();
        const int count = curve.ControlPointCount();
        if (count >= 2 && curve.IsInitialized()) {
            for (int p = 0; p + 1 < count; ++p) {
                // A point added since the last recompute counts as the end of the curve, so its
                // samples fall together on the old end point.
                const float from = curve.DistanceOfPoint(p);
                const float to = curve.DistanceOfPoint(p + 1);
                // Stops before `steps` because the next segment starts with that point; the
                // curve's end is added once after the loops. Three points at 12 steps give 2 * 12
                // + 1 = 25 samples.
                for (int s = 0; s < steps; ++s) {
                    samples_.push_back(placed->TransformPoint(
                        curve.GetPointAtDistance(from + (to - from) * static_cast<float>(s) / steps)));
                }
            }
            samples_.push_back(placed->TransformPoint(curve.GetPointAtDistance(curve.Length())));
        }
        // A spline with under two points or no recompute yet still takes a line, and its empty
        // sample list replaces what that line held.
        engine::LineRenderer* line = EnsureLine(drawn++);
        line->startWidth = lineWidth;
        line->endWidth = lineWidth;
        line->color = slot->color;
        line->SetPositions(samples_);
        line->gameObject()->SetActive(true);
    }
    for (size_t i = drawn; i < lines_.size(); ++i) {
        if (engine::LineRenderer* line = lines_[i].Get()) line->gameObject()->SetActive(false);
    }
}

void SplineLineDrawer::OnDestroy() { slots_.clear(); }

void SplineLineDrawer::Reflect(engine::FieldVisitor& v) {
    v.Field("samplesPerSegment", samplesPerSegment);
    v.Field("lineWidth", lineWidth);
}

}  // namespace platform

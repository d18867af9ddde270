/*
 * Turns a list of points into a camera-facing ribbon mesh and draws it into a frame. DrawFor
 * decides whether the camera gets the line, then BuildRibbon rebuilds the mesh for that camera's
 * position and DrawMaterial supplies a tinted copy of the material. The vertex, index and mesh
 * buffers are members, so each build overwrites the previous one.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"

namespace engine {

// A negative count is treated as 0, since the cast to size_t would turn it into a huge size.
void LineRenderer::SetPositionCount(int count) { positions_.resize(count > 0 ? static_cast<size_t>(count) : 0); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " out of " +
                   std::to_string(PositionCount()) + " points on " + gameObject()->Name());
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return Vector3::Zero();
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

Vector3 LineRenderer::WorldPosition(int index) const {
    const Vector3 p = GetPosition(index);
    return useWorldSpace ? p : transform()->TransformPoint(p);
}

const std::shared_ptr<Material>& LineRenderer::DrawMaterial() {
    const Material* source = material.get();
    // The copy is remade only when the source pointer changes. The tint below is recomputed on
    // each call, so changes to `color` or the source's "_Color" still show.
    if (!drawMaterial_ || drawSource_ != source) {
        drawMaterial_ = source ? std::make_shared<Material>(*source) : std::make_shared<Material>(kDefaultShader);
        drawSource_ = source;
    }
    // The material's own "_Color" (white without one) tinted by the line's colour.
    const Color base = source && source->HasProperty("_Color") ? source->GetColor("_Color") : Color::White();
    drawMaterial_->SetColor({base.r * color.r, base.g * color.g, base.b * color.b, base.a * color.a});
    return drawMaterial_;
}

// Needs at least two points, because `t` divides by n - 1; DrawFor checks this first.
void LineRenderer::BuildRibbon(const Vector3& eye) {
    const int n = PositionCount();
    vertices_.clear();
    uvs_.clear();
    indices_.clear();
    for (int i = 0; i < n; ++i) {
        const Vector3 p = WorldPosition(i);
        // Inner points take the direction from the previous to the next neighbour, which smooths
        // the joints; the end points use their single segment.
        const Vector3 along = WorldPosition(i + 1 < n ? i + 1 : i) - WorldPosition(i > 0 ? i - 1 : i);
        Vector3 side = Vector3::Cross(along, eye - p);
        // The cross product vanishes when the line runs straight at the eye or neighbouring points
        // coincide. World up is tried next, then a fixed right vector, so that Normalized gets a
        // usable length.
        if (side.SqrMagnitude() < 1e-12f) side = Vector3::Cross(along, Vector3::Up());
        if (side.SqrMagnitude() < 1e-12f) side = Vector3::Right();
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // Widths 0.2 to 0.4 over three points give the middle one t = 0.5 and a half width of
        // 0.15.
        const float half = 0.5f * (startWidth + (endWidth - startWidth) * t);
        side = side.Normalized() * half;
        vertices_.push_back(p - side);
        vertices_.push_back(p + side);
        uvs_.push_back({t, 0.0f});
        uvs_.push_back({t, 1.0f});
    }
    for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(n); ++i) {
        // Point i owns vertices 2i and 2i + 1, so segment 1 joins 2, 3 to 4, 5.
        const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        // Both windings: the ribbon is seen from either side.
        for (uint32_t idx : {a, c, b, b, c, d, a, b, c, b, d, c}) indices_.push_back(idx);
    }
    if (!mesh_) mesh_ = std::make_shared<Mesh>("LineRenderer");
    mesh_->Clear(true);
    mesh_->SetVertices(vertices_);
    mesh_->SetUVs(0, std::span<const Vector2>(uvs_));
    mesh_->SetTriangles(std::span<const uint32_t>(indices_));
}

void LineRenderer::DrawFor(Camera& camera, RenderWorld& frame) {
    if (!IsActiveAndEnabled() || PositionCount() < 2 || !camera.SeesLayer(gameObject()->Layer())) return;
    if (onlyForCamera && onlyForCamera.Get() != &camera) return;
    BuildRibbon(camera.transform()->Position());
    // The vertices are already in world space, hence the identity matrix.
    frame.DrawMeshNow(mesh_, Matrix4x4::Identity(), DrawMaterial(), 0);
}

// `onlyForCamera` is not reflected, so it has to be set from code.
void LineRenderer::Reflect(FieldVisitor& v) {
    v.Field("positions", positions_);
    v.Field("useWorldSpace", useWorldSpace);
    v.Field("startWidth", startWidth);
    v.Field("endWidth", endWidth);
    v.Field("color", color);
    v.Field("material", material);
}

}  // namespace engine

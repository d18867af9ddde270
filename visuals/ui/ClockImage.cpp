#include "visuals/ui/ClockImage.h"

#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace tilehop {

namespace {

// Depths and second coordinates of the corners, lower left first, clockwise.
constexpr float kDepth[4] = {5.0f, 3.0f, 1.0f, 8.0f};
constexpr engine::Vector2 kCorner[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};

}  // namespace

ClockImage::ClockImage() = default;
ClockImage::~ClockImage() = default;

ClockQuad ClockImage::BuildQuad(const engine::Rect& rectIn, engine::Vector2 pivot, const engine::Sprite* sprite,
                                bool preserveAspect, const engine::Color& color) {
    // Our sprites have no padding: the drawn part is the whole sprite rect.
    const engine::Vector4 padding{};
    const engine::Vector2 size = sprite != nullptr ? sprite->TextureRect().size() : engine::Vector2{};
    const float w = std::round(size.x), h = std::round(size.y);
    // A zero sprite size leaves the fractions at the full rect instead of dividing by zero.
    const float f0 = w > 0.0f ? padding.x / w : 0.0f;
    const float f1 = h > 0.0f ? padding.y / h : 0.0f;
    const float f2 = w > 0.0f ? (w - padding.z) / w : 1.0f;
    const float f3 = h > 0.0f ? (h - padding.w) / h : 1.0f;

    engine::Rect r = rectIn;
    if (preserveAspect && size.x > 0.0f && size.y > 0.0f && r.width > 0.0f && r.height > 0.0f) {
        const float spriteRatio = size.x / size.y;
        if (spriteRatio > r.width / r.height) {
            const float old = r.height;
            r.height = r.width * (size.y / size.x);
            r.y += (old - r.height) * pivot.y;
        } else {
            const float old = r.width;
            r.width = r.height * spriteRatio;
            r.x += (old - r.width) * pivot.x;
        }
    }
    const float x0 = r.x + r.width * f0, y0 = r.y + r.height * f1;
    const float x1 = r.x + r.width * f2, y1 = r.y + r.height * f3;

    engine::Rect uv{};
    if (sprite != nullptr) uv = sprite->UvRect();
    const float u0 = uv.xMin(), v0 = uv.yMin(), u1 = uv.xMax(), v1 = uv.yMax();

    ClockQuad q;
    q.position = {engine::Vector3{x0, y0, kDepth[0]}, engine::Vector3{x0, y1, kDepth[1]},
                  engine::Vector3{x1, y1, kDepth[2]}, engine::Vector3{x1, y0, kDepth[3]}};
    q.uv = {engine::Vector2{u0, v0}, engine::Vector2{u0, v1}, engine::Vector2{u1, v1}, engine::Vector2{u1, v0}};
    for (int i = 0; i < 4; ++i) q.uv2[static_cast<size_t>(i)] = kCorner[i];
    q.color = color;
    return q;
}

void ClockImage::Populate(engine::IUiMeshSink& sink, const engine::Rect& rect) {
    const engine::RectTransform* rt = GetRectTransform();
    const engine::Vector2 pivot = rt != nullptr ? rt->Pivot() : engine::Vector2{0.5f, 0.5f};
    const engine::Sprite* s = ActiveSprite();
    const ClockQuad q = BuildQuad(rect, pivot, s, preserveAspect, DrawColor());
    if (!mesh_) {
        mesh_ = std::make_shared<engine::Mesh>();
        mesh_->SetName("ClockImage");
    }
    // Same counts every build, so the mesh's buffers are reused.
    mesh_->SetVertices(q.position);
    mesh_->SetUVs(0, std::span<const engine::Vector2>(q.uv));
    mesh_->SetUVs(1, std::span<const engine::Vector2>(q.uv2));
    colors_.fill(engine::Color::White());
    // The graphic's colour reaches the draw through the batch; the vertices stay white so it
    // is not applied twice.
    mesh_->SetColors(colors_);
    if (mesh_->GetTriangles(0).size() != ClockQuad::kTriangles.size())
        mesh_->SetTriangles(std::span<const uint32_t>(ClockQuad::kTriangles));

    static const std::shared_ptr<engine::Texture> none;
    const engine::Rect bounds =
        engine::Rect::MinMax(q.position[0].x, q.position[0].y, q.position[2].x, q.position[2].y);
    // The mesh is in local units: a unit rect centred on the origin maps it one to one.
    sink.AddMesh(mesh_, engine::Rect{-0.5f, -0.5f, 1.0f, 1.0f}, bounds, q.color, s ? s->GetTexture() : none);
}

}  // namespace tilehop

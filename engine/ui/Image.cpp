#include "engine/ui/Image.h"

#include <algorithm>
#include <array>

#include "engine/render/NineSlice.h"
#include "engine/render/Texture.h"
#include "engine/template/FieldVisitor.h"

namespace engine {

Vector2 Image::PreferredSize() const {
    const Sprite* s = ActiveSprite();
    return s ? s->TextureRect().size() : Vector2{};
}

void Image::Populate(IUiMeshSink& sink, const Rect& rectIn) {
    const Sprite* s = ActiveSprite();
    static const std::shared_ptr<Texture> none;
    const std::shared_ptr<Texture>& tex = s ? s->GetTexture() : none;
    const Rect uv = s ? s->UvRect() : Rect{0, 0, 1, 1};
    const Color c = DrawColor();
    Rect rect = rectIn;

    if (type == Type::Sliced && s && s->HasBorder()) {
        const Rect tr = s->TextureRect();
        std::array<TexturedQuad, 9> quads;
        const int n = NineSlice({rect.xMin(), rect.yMin(), rect.xMax(), rect.yMax()}, {tr.x, tr.y, tr.width, tr.height},
                                s->Border(), tex ? tex->Width() : 0, tex ? tex->Height() : 0, quads, fillCenter);
        for (int k = 0; k < n; ++k) {
            const TexturedQuad& q = quads[static_cast<size_t>(k)];
            sink.AddRect(q.position.x, q.position.y, q.position.z, q.position.w, q.uv.x, q.uv.y, q.uv.z, q.uv.w, c,
                         tex);
        }
        return;
    }
    if (preserveAspect && s && s->TextureRect().width > 0 && s->TextureRect().height > 0 && rect.height > 0) {
        const float aspect = s->TextureRect().width / s->TextureRect().height;
        if (rect.width / rect.height > aspect) {
            const float w = rect.height * aspect;
            rect = {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
        } else {
            const float h = rect.width / aspect;
            rect = {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
        }
    }
    float x0 = rect.xMin(), x1 = rect.xMax(), y0 = rect.yMin(), y1 = rect.yMax();
    float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    if (type == Type::Filled) {
        const float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0.0f) return;
        if (fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == 0) {
                x1 = x0 + (x1 - x0) * f;
                u1 = u0 + (u1 - u0) * f;
            } else {
                x0 = x1 - (x1 - x0) * f;
                u0 = u1 - (u1 - u0) * f;
            }
        } else if (fillOrigin == 0) {
            y1 = y0 + (y1 - y0) * f;
            v1 = v0 + (v1 - v0) * f;
        } else {
            y0 = y1 - (y1 - y0) * f;
            v0 = v1 - (v1 - v0) * f;
        }
    }
    sink.AddRect(x0, y0, x1, y1, u0, v0, u1, v1, c, tex);
}

void Image::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("sprite", sprite);
    v.Field("overrideSprite", overrideSprite);
    v.Field("type", type);
    v.Field("preserveAspect", preserveAspect);
    v.Field("fillCenter", fillCenter);
    v.Field("fillMethod", fillMethod);
    v.Field("fillAmount", fillAmount);
    v.Field("fillOrigin", fillOrigin);
}

}  // namespace engine

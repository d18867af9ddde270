/*
 * Turns a sprite and a rect into textured quads. A sliced sprite with borders becomes up to nine
 * quads and returns early; the other cases end in a single quad, optionally fitted to the sprite's
 * aspect and then cut down by the fill amount. Positions and uv are always worked out side by
 * side, so each edge moved in one has its counterpart in the other.
 */
#include "engine/ui/Image.h"

#include <algorithm>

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
    // Without a sprite the quad covers the full 0..1 range with a null texture.
    const Rect uv = s ? s->UvRect() : Rect{0, 0, 1, 1};
    const Color c = DrawColor();
    Rect rect = rectIn;

    // A sliced image whose sprite has no border falls through to the single quad.
    if (type == Type::Sliced && s && s->HasBorder()) {
        const Vector4 b = s->Border();  // left, bottom, right, top (pixels)
        const Rect tr = s->TextureRect();
        // Borders shrink together when the rect is smaller than both borders.
        float sx = 1.0f, sy = 1.0f;
        // Borders of 10 and 30 in a rect 20 wide give sx = 0.5, so they take 5 and 15 and leave
        // the middle column empty.
        if (b.x + b.z > rect.width && b.x + b.z > 0) sx = rect.width / (b.x + b.z);
        if (b.y + b.w > rect.height && b.y + b.w > 0) sy = rect.height / (b.y + b.w);
        const float xs[4] = {rect.xMin(), rect.xMin() + b.x * sx, rect.xMax() - b.z * sx, rect.xMax()};
        const float ys[4] = {rect.yMin(), rect.yMin() + b.y * sy, rect.yMax() - b.w * sy, rect.yMax()};
        // Converts border pixels to uv. The uv borders ignore sx and sy, so shrunken corners are
        // squeezed, not cropped.
        const float uw = tr.width > 0 ? uv.width / tr.width : 0, vh = tr.height > 0 ? uv.height / tr.height : 0;
        const float us[4] = {uv.xMin(), uv.xMin() + b.x * uw, uv.xMax() - b.z * uw, uv.xMax()};
        const float vs[4] = {uv.yMin(), uv.yMin() + b.y * vh, uv.yMax() - b.w * vh, uv.yMax()};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && !fillCenter) continue;
                // Skips cells without area, such as a zero border or a middle that the borders
                // used up.
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                sink.AddRect(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], c, tex);
            }
        }
        return;
    }
    // The size checks guard the divisions for both ratios.
    if (preserveAspect && s && s->TextureRect().width > 0 && s->TextureRect().height > 0 && rect.height > 0) {
        const float aspect = s->TextureRect().width / s->TextureRect().height;
        if (rect.width / rect.height > aspect) {
            const float w = rect.height * aspect;
            rect = {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
        } else {
            // A 200 x 100 sprite in a 100 x 100 rect has aspect 2: the height becomes 50, with 25
            // left free below and above.
            const float h = rect.width / aspect;
            rect = {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
        }
    }
    float x0 = rect.xMin(), x1 = rect.xMax(), y0 = rect.yMin(), y1 = rect.yMax();
    float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    // Fill works on the rect after aspect fitting, so the fraction is of the visible picture, not
    // of the full rect.
    if (type == Type::Filled) {
        const float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0.0f) return;
        if (fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == 0) {
                // Position and uv are cut by the same fraction, so the picture is revealed, not
                // squashed: at 0.25 an 80 wide quad keeps its left 20 and the left quarter of its
                // uv.
                x1 = x0 + (x1 - x0) * f;
                u1 = u0 + (u1 - u0) * f;
            } else {
                // Any other origin keeps the right edge fixed and moves the left one.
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

#pragma once
// One tint of a model or accessory: the renderers to tint, and the colour they take: the hue of
// `color` (or of the character colour) with this saturation and brightness.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

struct ColorWithFloat {
    engine::Color color = engine::Color::White();  // only its hue is used
    float saturation = 1.0f;
    float brightness = 1.0f;
    std::vector<engine::Handle<engine::MeshRenderer>> meshRendererList;

    void Reflect(engine::FieldVisitor& v) {
        v.Field("color", color);
        v.Field("saturation", saturation);
        v.Field("brightness", brightness);
        v.Field("meshRendererList", meshRendererList);
    }
};

// Hue, saturation and value of a colour, each in [0, 1].
struct Hsv {
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
};
Hsv RgbToHsv(const engine::Color& c);
engine::Color HsvToRgb(float h, float s, float v);  // alpha 1

}  // namespace tilehop

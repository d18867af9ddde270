/*
 * Tints renderers by taking only the hue from a colour and combining it with each entry's own
 * saturation and brightness. Both Colorize overloads convert to HSV, then hand each entry to
 * Paint, which converts back and writes the materials.
 */
#include "characters/model/AccessoryColorHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"

namespace tilehop {

Hsv RgbToHsv(const engine::Color& c) {
    const float mx = std::max({c.r, c.g, c.b});
    const float mn = std::min({c.r, c.g, c.b});
    const float d = mx - mn;
    Hsv out;
    out.v = mx;
    out.s = mx > 0.0f ? d / mx : 0.0f;
    // Greys have no hue; returning here keeps it 0 and avoids dividing by zero.
    if (d <= 0.0f) return out;
    float h = 0.0f;
    if (mx == c.r) {
        h = (c.g - c.b) / d;
    } else if (mx == c.g) {
        h = 2.0f + (c.b - c.r) / d;
    } else {
        h = 4.0f + (c.r - c.g) / d;
    }
    h /= 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083, wrapped to
    // 0.917.
    if (h < 0.0f) h += 1.0f;
    out.h = h;
    return out;
}

engine::Color HsvToRgb(float h, float s, float v) {
    s = std::clamp(s, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    h = h - std::floor(h);
    const float f = h * 6.0f;
    // The remainder matters when rounding lifts h to exactly 1: f is then 6, which must map to
    // sector 0. For h = 0.5, f = 3 picks sector 3, cyan at full saturation.
    const int sector = static_cast<int>(f) % 6;
    const float frac = f - std::floor(f);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * frac);
    const float t = v * (1.0f - s * (1.0f - frac));
    switch (sector) {
        case 0: return {v, t, p, 1.0f};
        case 1: return {q, v, p, 1.0f};
        case 2: return {p, v, t, 1.0f};
        case 3: return {p, q, v, 1.0f};
        case 4: return {t, p, v, 1.0f};
        default: return {v, p, q, 1.0f};
    }
}

namespace {

void Paint(const ColorWithFloat& entry, float hue) {
    const engine::Color c = HsvToRgb(hue, entry.saturation, entry.brightness);
    for (const auto& handle : entry.meshRendererList) {
        engine::MeshRenderer* r = handle.Get();
        if (r == nullptr) continue;
        for (engine::Material* m : r->materials()) {
            if (m != nullptr) m->SetColor(c);
        }
    }
}

}  // namespace

void AccessoryColorHelper::Colorize(const std::vector<ColorWithFloat>& list) {
    for (const ColorWithFloat& e : list) Paint(e, RgbToHsv(e.color).h);
}

void AccessoryColorHelper::Colorize(const engine::Color& blobColor) {
    // A grey blobColor yields hue 0, so entries with saturation turn red.
    const float hue = RgbToHsv(blobColor).h;
    for (const ColorWithFloat& e : colorWithFloatList) Paint(e, hue);
}

}  // namespace tilehop

/*
 * Cuts the target and the texture rectangle into a 3 by 3 grid and writes one quad for each cell
 * that has an area. The target is cut with borders that may have been shrunk to fit, the texture
 * with the borders as given, so a squeezed corner still shows all of its picture.
 */
#include "engine/render/NineSlice.h"

namespace engine {

int NineSlice(const Vector4& target, const Vector4& rect, const Vector4& border, int textureWidth, int textureHeight,
              std::array<TexturedQuad, 9>& out, bool fillCenter) {
    const float texW = textureWidth > 0 ? static_cast<float>(textureWidth) : 1.0f;
    const float texH = textureHeight > 0 ? static_cast<float>(textureHeight) : 1.0f;
    const Vector4 uv{rect.x / texW, rect.y / texH, (rect.x + rect.z) / texW, (rect.y + rect.w) / texH};
    if (border.x <= 0 && border.y <= 0 && border.z <= 0 && border.w <= 0) {
        out[0] = {target, uv};
        return 1;
    }
    const float tw = target.z - target.x, th = target.w - target.y;
    float l = border.x, r = border.z, b = border.y, t = border.w;
    // Left 30 and right 10 on a target 20 wide give s = 0.5, so l = 15 and r = 5: the columns meet
    // and the middle one, now empty, is skipped below.
    if (l + r > tw && l + r > 0) {
        const float s = tw > 0 ? tw / (l + r) : 0.0f;
        l *= s;
        r *= s;
    }
    if (b + t > th && b + t > 0) {
        const float s = th > 0 ? th / (b + t) : 0.0f;
        b *= s;
        t *= s;
    }
    const float xs[4] = {target.x, target.x + l, target.z - r, target.z};
    const float ys[4] = {target.y, target.y + b, target.w - t, target.w};
    const float us[4] = {uv.x, (rect.x + border.x) / texW, (rect.x + rect.z - border.z) / texW, uv.z};
    const float vs[4] = {uv.y, (rect.y + border.y) / texH, (rect.y + rect.w - border.w) / texH, uv.w};
    int n = 0;
    for (int j = 0; j < 3; ++j) {
        if (ys[j + 1] <= ys[j]) continue;
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || (i == 1 && j == 1 && !fillCenter)) continue;
            out[static_cast<size_t>(n++)] = {{xs[i], ys[j], xs[i + 1], ys[j + 1]},
                                             {us[i], vs[j], us[i + 1], vs[j + 1]}};
        }
    }
    return n;
}

}  // namespace engine

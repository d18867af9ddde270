#pragma once
// The distance rule shared by the glows: with d2 the squared distance to the game camera, a
// glow is drawn while d2 < maxDistanceSqr, fully opaque up to fadeDistanceSqr and fading
// linearly in d2 to transparent at maxDistanceSqr. With no fading band (fadeDistanceSqr at or
// beyond maxDistanceSqr) it is fully opaque until it is hidden.
#include <algorithm>

namespace tilehop {

struct GlowVisibility {
    bool visible = false;
    float alpha = 0.0f;

    static GlowVisibility For(float distanceSqr, float maxDistanceSqr, float fadeDistanceSqr) {
        if (!(distanceSqr < maxDistanceSqr)) return {false, 0.0f};
        const float band = maxDistanceSqr - fadeDistanceSqr;
        if (!(band > 0.0f)) return {true, 1.0f};
        const float t = std::clamp((distanceSqr - fadeDistanceSqr) / band, 0.0f, 1.0f);
        return {true, 1.0f - t};
    }
};

}  // namespace tilehop

/*
 * Produces repeatable noise by blending the contributions of the two lattice points around x, each
 * with a slope chosen by the seeded permutation.
 */
#include "platform/noise/SimplexNoise.h"

#include <cmath>
#include <utility>

#include "platform/random/SeededRandom.h"

namespace platform {
namespace {

// The low three bits give a slope of 1 to 8 and the fourth its sign: hash 10 has low bits 2 and
// the sign bit set, giving -3 * d.
float Grad(uint8_t hash, float d) {
    const int h = hash & 15;
    const float g = 1.0f + static_cast<float>(h & 7);
    return (h & 8) ? -(g * d) : g * d;
}

float Corner(uint8_t hash, float d) {
    float t = 1.0f - d * d;
    if (t < 0.0f) return 0.0f;
    t = t * t;
    return t * t * Grad(hash, d);
}

}  // namespace

SimplexNoise::SimplexNoise(int32_t seed) { SetSeed(seed); }

SimplexNoise& SimplexNoise::Shared() {
    static SimplexNoise shared(0);
    return shared;
}

void SimplexNoise::SetSeed(int32_t seed) {
    seed_ = seed;
    for (int i = 0; i < 256; ++i) perm_[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    SeededRandom random(seed);
    // The draw order decides the permutation, so changing the loop's direction or bounds changes
    // the noise of every seed.
    for (int i = 255; i >= 1; --i) {
        const int j = random.Next(i + 1);
        std::swap(perm_[static_cast<size_t>(i)], perm_[static_cast<size_t>(j)]);
    }
}

float SimplexNoise::Generate(float x) const {
    // NaN and infinity must leave here, as they have no lattice cell to convert to an index.
    if (!std::isfinite(x)) return 0.0f;
    const float fl = std::floor(x);
    const float x0 = x - fl;
    const float x1 = x0 - 1.0f;
    // The corner's lattice index modulo 256, also for large or negative x.
    const double wrapped = std::fmod(static_cast<double>(fl), 256.0);
    // fmod keeps the sign, so 256 is added before masking: x = -1.5 has floor -2, which becomes
    // 254, with 255 as its right neighbour.
    const int i0 = (static_cast<int>(wrapped) + 256) & 255;
    const int i1 = (i0 + 1) & 255;
    const float n0 = Corner(perm_[static_cast<size_t>(i0)], x0);
    const float n1 = Corner(perm_[static_cast<size_t>(i1)], x1);
    const float v = 0.395f * (n0 + n1);
    if (v > 1.0f) return 1.0f;
    if (v < -1.0f) return -1.0f;
    return v;
}

}  // namespace platform

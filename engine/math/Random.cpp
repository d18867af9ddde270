#include "engine/math/Random.h"

#include <chrono>
#include <cmath>
#include <random>

#include "engine/math/Mathf.h"

namespace engine {

int RandomSource::Range(int min, int max) {
    if (max <= min) return min;
    // The span fits in 32 bits even for the full int range; unsigned arithmetic wraps cleanly.
    const uint32_t span = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
    // Reject the top partial block so that every residue is equally likely.
    const uint32_t threshold = (0u - span) % span;
    uint32_t r = NextUInt32();
    while (r < threshold) r = NextUInt32();
    return static_cast<int>(static_cast<uint32_t>(min) + r % span);
}

float RandomSource::Value() {
    // 24 bits give every step exactly; dividing by 2^24 - 1 reaches 1 at the top.
    return static_cast<float>(NextUInt32() >> 8) / 16777215.0f;
}

float RandomSource::Range(float min, float max) {
    const float t = Value();
    float v = t >= 1.0f ? max : min + (max - min) * t;
    // Rounding must not step outside the inclusive bounds.
    const float lo = min < max ? min : max, hi = min < max ? max : min;
    return Mathf::Clamp(v, lo, hi);
}

Vector3 RandomSource::InsideUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomSource::OnUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        const float sq = p.SqrMagnitude();
        // Points very near the centre have no reliable direction.
        if (sq <= 1.0f && sq > 1e-4f) return p / std::sqrt(sq);
    }
}

Vector2 RandomSource::InsideUnitCircle() {
    for (;;) {
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Quaternion RandomSource::RotationUniform() {
    // Uniform over the rotation group (three uniform numbers mapped onto the unit 4-sphere).
    const float u1 = Value(), u2 = Value(), u3 = Value();
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    const float t2 = 2.0f * Mathf::PI * u2, t3 = 2.0f * Mathf::PI * u3;
    return Quaternion{a * std::sin(t2), a * std::cos(t2), b * std::sin(t3), b * std::cos(t3)}.Normalized();
}

void Pcg32::Seed(uint64_t initState, uint64_t stream) {
    state_ = 0;
    inc_ = (stream << 1u) | 1u;
    NextUInt32();
    state_ += initState;
    NextUInt32();
}

uint32_t Pcg32::NextUInt32() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((0u - rot) & 31u));
}

namespace {

Pcg32& BuiltIn() {
    static Pcg32 generator = [] {
        std::random_device device;
        const uint64_t hi = static_cast<uint64_t>(device()) << 32u;
        const uint64_t clock = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return Pcg32(hi ^ device() ^ clock, Pcg32::kDefaultStream);
    }();
    return generator;
}

RandomSource* g_source = nullptr;

}  // namespace

void Random::InitState(int32_t seed) { BuiltIn().Seed(seed); }

void Random::SetSource(RandomSource* source) { g_source = source; }

RandomSource& Random::Source() { return g_source ? *g_source : BuiltIn(); }

}  // namespace engine

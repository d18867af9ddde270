#pragma once
// The engine's random source for gameplay effects (delays, wobbles, offsets, shuffles), where
// the sequence does not matter. It is not the seeded generator of the daily tracks.
//
// RandomSource turns 32-bit draws into the engine's ranges with its own reduction (never the
// standard library's distributions, whose output differs between implementations):
//   Range(int min, int max)     in [min, max): max exclusive; min when max <= min.
//   Range(float min, float max) in [min, max]: both ends inclusive (either order).
//   Value()                     in [0, 1], both ends inclusive.
// The vector helpers are rejection-sampled from Value(). A test may derive its own source and
// override the virtual draws to script exact results.
//
// Random is the static facade every caller uses. It starts unseeded (seeded from the system's
// entropy), InitState(seed) makes its built-in generator repeatable, and SetSource lets a test
// route every call through its own source.
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // A uniformly distributed 32-bit value.
    virtual uint32_t NextUInt32() = 0;

    virtual int Range(int min, int max);
    virtual float Range(float min, float max);
    virtual float Value();

    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Vector2 InsideUnitCircle();
    Quaternion RotationUniform();
};

// PCG32 (XSH-RR output of a 64-bit linear congruential state), as published by its author:
// state' = state * 6364136223846793005 + increment. Seeding with an int32 seed s follows the
// reference seeding with initial state (uint32)s and stream 0xda3e39cb94b95bdb.
class Pcg32 final : public RandomSource {
  public:
    explicit Pcg32(int32_t seed = 0) { Seed(seed); }
    Pcg32(uint64_t initState, uint64_t stream) { Seed(initState, stream); }
    void Seed(int32_t seed) { Seed(static_cast<uint64_t>(static_cast<uint32_t>(seed)), kDefaultStream); }
    void Seed(uint64_t initState, uint64_t stream);
    uint32_t NextUInt32() override;

    static constexpr uint64_t kDefaultStream = 0xda3e39cb94b95bdbULL;

  private:
    uint64_t state_ = 0;
    uint64_t inc_ = 1;
};

class Random {
  public:
    Random() = delete;
    // Reseeds the built-in generator; an injected source is left as it is.
    static void InitState(int32_t seed);
    // Routes every call through `source` (not owned; must outlive its use). nullptr returns to
    // the built-in generator.
    static void SetSource(RandomSource* source);
    static RandomSource& Source();

    static int Range(int min, int max) { return Source().Range(min, max); }
    static float Range(float min, float max) { return Source().Range(min, max); }
    static float Value() { return Source().Value(); }
    static Vector3 InsideUnitSphere() { return Source().InsideUnitSphere(); }
    static Vector3 OnUnitSphere() { return Source().OnUnitSphere(); }
    static Vector2 InsideUnitCircle() { return Source().InsideUnitCircle(); }
    static Quaternion RotationUniform() { return Source().RotationUniform(); }
};

}  // namespace engine

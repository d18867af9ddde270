#pragma once
// A wobble laid over the difficulty curve: the shared simplex noise at frequency x track index,
// scaled by amplitude.
#include <cstdint>

#include "engine/math/AnimationCurve.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class NoiseEntry {
  public:
    float amplitude = 0.0f;
    float frequency = 0.0f;

    // Noise(frequency x tileCount) x amplitude, from the program's shared noise generator.
    float GetNoise(int32_t tileCount) const;

    void Reflect(engine::FieldVisitor& v) {
        v.Field("amplitude", amplitude);
        v.Field("frequency", frequency);
    }

  private:
    engine::AnimationCurve preview;  // an editing aid; the choice does not read it
};

}  // namespace tilehop

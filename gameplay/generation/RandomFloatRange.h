#pragma once
// A float in [minValue, maxValue) from a seeded generator:
// (float)((double)(maxValue - minValue) * random.NextDouble() + minValue), one draw. The final
// rounding to float can give maxValue itself.
namespace platform {
class SeededRandom;
}

namespace tilehop {

class RandomFloatRange {
  public:
    static float Next(platform::SeededRandom& random, float minValue, float maxValue);

    RandomFloatRange() = delete;
};

}  // namespace tilehop

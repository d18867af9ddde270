/*
 * Maps one double draw onto a float range, with the span taken in float and the rest computed in
 * double.
 */
#include "gameplay/generation/RandomFloatRange.h"

#include "platform/random/SeededRandom.h"

namespace tilehop {

float RandomFloatRange::Next(platform::SeededRandom& random, float minValue, float maxValue) {
    const float span = maxValue - minValue;
    return static_cast<float>(static_cast<double>(span) * random.NextDouble() + static_cast<double>(minValue));
}

}  // namespace tilehop

/*
 * Evaluates shared simplex noise for one track index, so values repeat only under the same noise
 * seed.
 */
#include "gameplay/generation/NoiseEntry.h"

#include "platform/noise/SimplexNoise.h"

namespace tilehop {

float NoiseEntry::GetNoise(int32_t tileCount) const {
    return platform::SimplexNoise::Shared().Generate(frequency * static_cast<float>(tileCount)) * amplitude;
}

}  // namespace tilehop

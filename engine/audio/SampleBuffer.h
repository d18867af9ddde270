#pragma once
// Decoded samples of one sound: interleaved floats in [-1, 1], frames x channels. Immutable
// once shared: the mixer reads it from the audio thread while the main thread holds the
// owning std::shared_ptr, so nothing ever writes a buffer that a voice may be playing.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct SampleBuffer {
    std::vector<float> samples;  // frames * channels values
    int channels = 1;
    int frequency = 48000;
    int64_t frames = 0;
};

using SharedSamples = std::shared_ptr<const SampleBuffer>;

}  // namespace engine

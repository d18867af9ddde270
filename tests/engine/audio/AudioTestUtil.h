#pragma once
// Small sample fixtures for the audio tests.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/SampleBuffer.h"

namespace audiotest {

inline engine::SharedSamples Buffer(std::vector<float> samples, int channels = 1, int frequency = 48000) {
    auto b = std::make_shared<engine::SampleBuffer>();
    b->frames = static_cast<int64_t>(samples.size()) / channels;
    b->samples = std::move(samples);
    b->channels = channels;
    b->frequency = frequency;
    return b;
}

// A single 1.0 at frame 0 followed by silence.
inline engine::SharedSamples Impulse(int frames) {
    std::vector<float> s(static_cast<size_t>(frames), 0.0f);
    s[0] = 1.0f;
    return Buffer(std::move(s));
}

inline engine::SharedSamples Constant(int frames, float value, int channels = 1) {
    return Buffer(std::vector<float>(static_cast<size_t>(frames * channels), value), channels);
}

// value i / frames at frame i.
inline engine::SharedSamples Ramp(int frames) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = static_cast<float>(i) / frames;
    return Buffer(std::move(s));
}

// First frame >= from whose left sample's magnitude exceeds the threshold, or -1.
inline int64_t FirstAbove(const std::vector<float>& stereo, float threshold, int64_t from = 0) {
    for (size_t i = static_cast<size_t>(from) * 2; i + 1 < stereo.size(); i += 2) {
        if (std::fabs(stereo[i]) > threshold) return static_cast<int64_t>(i / 2);
    }
    return -1;
}

}  // namespace audiotest

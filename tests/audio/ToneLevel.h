#pragma once
// The level of one frequency in a stretch of 48 kHz samples (a Goertzel filter), for tests that
// tell the cuts' bass notes and the sounds apart on a rendered mix.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/HeadlessAudioOutput.h"

namespace testutil {

// sampleAt(i) gives the i-th sample of the stretch.
template <typename SampleAt>
double ToneLevel(int64_t n, double hz, SampleAt sampleAt) {
    const double c = 2.0 * std::cos(2.0 * 3.14159265358979323846 * hz / 48000.0);
    double s1 = 0.0, s2 = 0.0;
    for (int64_t i = 0; i < n; ++i) {
        const double s0 = sampleAt(i) + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

// The left channel of the headless output's captured mix, from frame `from` on.
inline double PowerAt(const engine::HeadlessAudioOutput& out, int64_t from, int64_t n, double hz) {
    return ToneLevel(n, hz, [&](int64_t i) { return static_cast<double>(out.CapturedAt(from + i, 0)); });
}

// The left channel of interleaved stereo samples, from frame `from` on (0 past the end).
inline double PowerAt(const std::vector<float>& stereo, int64_t from, int64_t n, double hz) {
    return ToneLevel(n, hz, [&](int64_t i) {
        const size_t at = 2 * static_cast<size_t>(from + i);
        return at < stereo.size() ? static_cast<double>(stereo[at]) : 0.0;
    });
}

}  // namespace testutil

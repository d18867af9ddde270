/*
 * Computes the samples of every clip as mono floats at kFrequency. Music is mixed additively: a
 * silent buffer of the final length receives bass notes and then kicks, both placed by BeatFrame.
 * Effects and voices are computed sample by sample from a running phase, faded at the ends unless
 * they loop, and scaled to a fixed peak as the last step. The functions keep no state between
 * calls, so clips can be made in any order.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace audiogen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kFrequency;

// Rounds up, so a clip is never shorter than asked: 0.25 s gives 12000 samples.
int64_t Frames(double seconds) { return static_cast<int64_t>(std::ceil(seconds * kRate)); }

// A small linear congruential generator: the same noise everywhere.
struct Noise {
    // The unsigned arithmetic wraps modulo 2^32, which the generator relies on.
    uint32_t state;
    double Next() {
        state = state * 1664525u + 1013904223u;
        // Drops the low eight bits, which repeat with short periods in such a generator. The
        // remaining 24 bits map to [-1, 1): 0 gives -1 and 2^23 gives 0.
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
};

// Linear fade in and out over `edge` samples.
double Edge(int64_t i, int64_t n, int64_t edge) {
    // The first and last samples get exactly 0. With an edge of 240, sample 120 gets 0.5 and
    // sample 240 the full level. `edge` must not be 0.
    const double a = std::min<double>(1.0, static_cast<double>(i) / static_cast<double>(edge));
    const double b = std::min<double>(1.0, static_cast<double>(n - 1 - i) / static_cast<double>(edge));
    return std::max(0.0, std::min(a, b));
}

// Adds to what the buffer already holds, from sample `at`, which must not be negative. A tail that
// would run past the end of the buffer is cut off.
void AddKick(std::vector<float>& out, int64_t at, double gain) {
    // Starts at its peak, so its first sample marks the beat.
    const int64_t n = Frames(0.16);
    // The pitch falls from 150 Hz towards 45 Hz, so the phase is summed step by step; multiplying
    // the current frequency by the time would give the wrong pitch.
    double phase = 0.0;
    for (int64_t i = 0; i < n && at + i < static_cast<int64_t>(out.size()); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = 45.0 + 105.0 * std::exp(-t / 0.03);
        out[static_cast<size_t>(at + i)] += static_cast<float>(gain * std::exp(-t / 0.05) * std::cos(phase));
        phase += 2.0 * kPi * f / kRate;
    }
}

// The whole range from `from` to `from + n` must lie inside the buffer, as there is no bounds
// check here. The 5 ms fades bring each note to zero at both ends, so neighbouring notes and cuts
// join without a click.
void AddBass(std::vector<float>& out, int64_t from, int64_t n, double hz, double gain) {
    const int64_t edge = Frames(0.005);
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[static_cast<size_t>(from + i)] +=
            static_cast<float>(gain * Edge(i, n, edge) * std::sin(2.0 * kPi * hz * t));
    }
}

// Scales the clip so that its largest magnitude is `peak` (silence stays silent).
void Normalise(std::vector<float>& v, double peak) {
    // Also raises quiet clips: a largest magnitude of 0.5 and a peak of 0.13 give a scale of 0.26.
    // The early return for silence avoids a division by zero.
    float most = 0.0f;
    for (float x : v) most = std::max(most, std::fabs(x));
    if (most <= 0.0f) return;
    const double scale = peak / static_cast<double>(most);
    for (float& x : v) x = static_cast<float>(static_cast<double>(x) * scale);
}

void Clamp(std::vector<float>& v) {
    for (float& x : v) x = std::clamp(x, -1.0f, 1.0f);
}

}  // namespace

std::vector<float> Kick() {
    std::vector<float> k(static_cast<size_t>(Frames(0.16)), 0.0f);
    AddKick(k, 0, kMusicKick);
    return k;
}

std::vector<float> MusicCut(int trackIndex, int cut) {
    (void)trackIndex;
    std::vector<float> out(static_cast<size_t>(kCutFrames), 0.0f);
    AddBass(out, 0, kCutFrames, CutBassHz(cut), kMusicBass);
    // Kicks last 7680 samples and beats are about 16271 apart, so they never overlap and the mix
    // stays within 0.28 + 0.12 = 0.40. The clamp below therefore changes nothing at these levels.
    for (int b = 0; b < kBeatsPerCut; ++b) AddKick(out, BeatFrame(b), kMusicKick);
    Clamp(out);
    return out;
}

std::vector<float> MenuTrack(int trackIndex) {
    constexpr int kBeats = 32;
    // 32 beats come to 520678 samples, about 10.8 seconds.
    const int64_t n = BeatFrame(kBeats);
    std::vector<float> out(static_cast<size_t>(n), 0.0f);
    const double roots[2][4] = {{98.0, 87.31, 73.42, 82.41}, {110.0, 130.81, 98.0, 116.54}};
    const auto& line = roots[trackIndex % 2];
    for (int bar = 0; bar < kBeats / 4; ++bar) {
        const int64_t from = BeatFrame(bar * 4);
        // The length is the difference of two rounded beat positions, so bars meet without gap or
        // overlap: bar 0 has 65085 samples, bar 1 has 65084. The eight bars play the four-note
        // line twice.
        AddBass(out, from, BeatFrame(bar * 4 + 4) - from, line[bar % 4], 0.9 * kMusicBass);
    }
    // The first beat of each bar is at full level, the other three at 0.168.
    for (int b = 0; b < kBeats; ++b) AddKick(out, BeatFrame(b), b % 4 == 0 ? kMusicKick : 0.6 * kMusicKick);
    Clamp(out);
    return out;
}

std::vector<float> Preview(const Track& preview) {
    int index = 0;
    for (size_t i = 0; i < Tracks().size(); ++i) {
        if (Tracks()[i].name == preview.previewOf) index = static_cast<int>(i);
    }
    std::vector<float> out = MusicCut(index, 1);
    const std::vector<float> second = MusicCut(index, 2);
    // The second cut starts at sample 130170, just as when two cuts are played back to back, and
    // the preview is 260340 samples long.
    out.insert(out.end(), second.begin(), second.end());
    return out;
}

std::vector<float> SoundEffect(const Sound& s) {
    const int64_t n = Frames(s.seconds);
    std::vector<float> out(static_cast<size_t>(n), 0.0f);
    uint32_t seed = 2166136261u;  // FNV-1a of the name: the same seed on every platform
    // The name decides the noise, so renaming an effect of kind Noise also changes its samples.
    for (unsigned char c : s.name) seed = (seed ^ c) * 16777619u;
    Noise noise{seed | 1u};
    double phase = 0.0;
    double low = 0.0;
    const int64_t edge = Frames(0.004);
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // u runs from 0 to just below 1 and drives the straight-line glide from f0 to f1.
        const double u = static_cast<double>(i) / static_cast<double>(n);
        double f = s.f0 + (s.f1 - s.f0) * u;
        double v = 0.0;
        switch (s.kind) {
            case SoundKind::Blip:
                phase += 2.0 * kPi * f / kRate;
                v = 0.5 * std::sin(phase) + 0.15 * std::sin(3.0 * phase);
                v *= std::exp(-t / (s.seconds * 0.6));
                break;
            case SoundKind::Chime: {
                // Two or more steps: the start note, then the end note (a coin's two tones).
                f = u < 0.3 ? s.f0 : s.f1;
                phase += 2.0 * kPi * f / kRate;
                // The decay restarts with the second tone while the phase runs on. For the 0.25 s
                // coin sound the change comes at 0.075 s.
                const double local = u < 0.3 ? t : t - 0.3 * s.seconds;
                v = 0.45 * std::sin(phase) * std::exp(-local / 0.12) +
                    0.1 * std::sin(2.0 * phase) * std::exp(-local / 0.05);
                break;
            }
            case SoundKind::Sweep:
                phase += 2.0 * kPi * f / kRate;
                v = 0.5 * std::sin(phase) * (1.0 - u);
                break;
            case SoundKind::Noise:
                // A one-pole low-pass filter whose cutoff follows f: 900 Hz gives a factor of
                // about 0.118. The cap at 1 keeps `low` a weighted mean of old value and new
                // noise, so it cannot overshoot.
                low += (noise.Next() - low) * std::min(1.0, 2.0 * kPi * f / kRate);
                v = 0.8 * low * (1.0 - 0.7 * u);
                break;
            case SoundKind::Click: {
                // Half the clip is one period, so there are two clicks: a 0.05 s clip of 2400
                // samples clicks again at sample 1200.
                const int64_t period = Frames(s.seconds / 2.0);
                const double lt = static_cast<double>(i % period) / kRate;
                phase += 2.0 * kPi * f / kRate;
                v = 0.6 * std::sin(phase) * std::exp(-lt / 0.008);
                break;
            }
            case SoundKind::Buzz:
                phase += 2.0 * kPi * f / kRate;
                // The level pulses 12 times a second between 0.2 and 1 of the tone.
                v = 0.4 * std::sin(phase) * (0.6 + 0.4 * std::sin(2.0 * kPi * 12.0 * t));
                break;
            case SoundKind::Loop: {
                // Whole cycles over the loop only, so the end meets the start.
                const double cycles0 = std::round(s.f0 * s.seconds), cycles1 = std::round(s.f1 * s.seconds);
                const double w = 2.0 * kPi * u;
                v = 0.18 * std::sin(cycles0 * w) + 0.12 * std::sin(cycles1 * w) +
                    0.06 * std::sin(4.0 * w) * std::sin(cycles1 * 2.0 * w);
                break;
            }
        }
        // A fade would leave a dip at each repeat of a loop, so loops skip it.
        if (!s.loop) v *= Edge(i, n, edge);
        out[static_cast<size_t>(i)] = static_cast<float>(v);
    }
    // Since the peak is fixed here, the factors in the cases above set only the balance within a
    // sound, not its loudness.
    Normalise(out, kSoundPeak);
    return out;
}

std::vector<float> VoiceTake(const Voice& voice) {
    const int64_t n = Frames(voice.seconds);
    std::vector<float> out(static_cast<size_t>(n), 0.0f);
    const int64_t edge = Frames(0.02);
    double phase = 0.0;
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Vibrato of 5 percent, five times a second: a pitch of 140 moves between 133 and 147 Hz.
        const double f = voice.pitch * (1.0 + 0.05 * std::sin(2.0 * kPi * 5.0 * t));
        phase += 2.0 * kPi * f / kRate;
        // A buzzy source with two vowel-like resonances.
        double v = 0.0;
        for (int h = 1; h <= 12; ++h) {
            const double hf = h * f;
            const double formant =
                std::exp(-std::pow((hf - 700.0) / 250.0, 2)) + 0.6 * std::exp(-std::pow((hf - 1200.0) / 300.0, 2));
            // Harmonics near 700 and 1200 Hz stand out. At a pitch of 140 the fifth, at 700 Hz,
            // gets a weight of about 0.24 against 0.16 for the first.
            v += (0.15 + formant) / h * std::sin(h * phase);
        }
        out[static_cast<size_t>(i)] = static_cast<float>(v * Edge(i, n, edge));
    }
    Normalise(out, 1.0);  // as the voice writer leaves a recording
    return out;
}

}  // namespace audiogen

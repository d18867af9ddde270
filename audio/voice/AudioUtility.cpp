#include "audio/voice/AudioUtility.h"

#include <algorithm>
#include <cmath>

namespace tilehop {

namespace {
int64_t FramesOf(const engine::AudioClip& clip) { return clip.Frames(); }
}  // namespace

std::shared_ptr<engine::AudioClip> AudioUtility::Make(const char* name, std::vector<float> samples, int channels,
                                                      int frequency) {
    engine::SampleBuffer b;
    b.channels = std::max(channels, 1);
    b.frequency = frequency;
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(b.channels));
    if (samples.empty()) return nullptr;
    b.frames = static_cast<int64_t>(samples.size()) / b.channels;
    b.samples = std::move(samples);
    return engine::AudioClip::FromSamples(name, std::move(b));
}

std::optional<std::vector<float>> AudioUtility::CutSamples(const engine::AudioClip& clip, float start, float end) {
    start = std::clamp(start, 0.0f, 1.0f);
    end = std::clamp(end, 0.0f, 1.0f);
    const float n = static_cast<float>(FramesOf(clip));
    const float length = end * n - start * n;
    if (length <= 0.0f) return std::nullopt;
    const int64_t frames = static_cast<int64_t>(std::floor(length));
    const int64_t from = static_cast<int64_t>(std::floor(start * n));
    const size_t c = static_cast<size_t>(clip.Channels());
    const std::vector<float>& all = clip.Samples()->samples;
    const size_t begin = static_cast<size_t>(from) * c;
    const size_t stop = std::min(all.size(), begin + static_cast<size_t>(frames) * c);
    return std::vector<float>(all.begin() + static_cast<std::ptrdiff_t>(std::min(begin, all.size())),
                              all.begin() + static_cast<std::ptrdiff_t>(stop));
}

std::shared_ptr<engine::AudioClip> AudioUtility::Cut(const engine::AudioClip& clip, float start, float end) {
    auto samples = CutSamples(clip, start, end);
    if (!samples) return nullptr;
    return Make("CuttedAudio", std::move(*samples), clip.Channels(), clip.Frequency());
}

std::shared_ptr<engine::AudioClip> AudioUtility::AmplifiersAndCut(const engine::AudioClip& clip, float start, float end,
                                                                  float multiplier) {
    auto samples = CutSamples(clip, start, end);
    if (!samples) return nullptr;
    for (float& v : *samples) v = std::clamp(v * multiplier, -1.0f, 1.0f);
    return Make("CuttedAudio", std::move(*samples), clip.Channels(), clip.Frequency());
}

std::shared_ptr<engine::AudioClip> AudioUtility::AppendClips(const std::vector<const engine::AudioClip*>& clips) {
    std::vector<float> all;
    int channels = 0;
    int frequency = 0;
    for (const engine::AudioClip* c : clips) {
        if (c == nullptr) continue;
        const std::vector<float>& s = c->Samples()->samples;
        all.insert(all.end(), s.begin(), s.end());
        channels = std::max(channels, c->Channels());
        frequency = std::max(frequency, c->Frequency());
    }
    if (channels == 0) return nullptr;
    return Make("audio", std::move(all), channels, frequency);
}

std::vector<float> AudioUtility::GetClipData(const engine::AudioClip& clip, int offsetSamples) {
    std::vector<float> out = clip.Samples()->samples;
    const size_t shift = static_cast<size_t>(std::max(offsetSamples, 0)) * static_cast<size_t>(clip.Channels());
    if (shift > 0 && shift < out.size()) {
        std::copy(out.begin() + static_cast<std::ptrdiff_t>(shift), out.end(), out.begin());
    }
    return out;
}

std::shared_ptr<engine::AudioClip> AudioUtility::RemoveDataRange(const engine::AudioClip& clip, float fromRatio,
                                                                 float toRatio) {
    const int64_t n = FramesOf(clip);
    const size_t c = static_cast<size_t>(clip.Channels());
    const int64_t from = std::clamp<int64_t>(static_cast<int64_t>(std::floor(static_cast<float>(n) * fromRatio)), 0, n);
    const int64_t count = std::clamp<int64_t>(
        static_cast<int64_t>(std::floor((toRatio - fromRatio) * static_cast<float>(n))), 0, n - from);
    std::vector<float> s = clip.Samples()->samples;
    s.erase(s.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(from) * c),
            s.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(from + count) * c));
    return Make("audio", std::move(s), clip.Channels(), clip.Frequency());
}

std::shared_ptr<engine::AudioClip> AudioUtility::RemoveDataExceptRange(const engine::AudioClip& clip, float fromRatio,
                                                                       float toRatio) {
    const int64_t n = FramesOf(clip);
    const size_t c = static_cast<size_t>(clip.Channels());
    const int64_t to = std::clamp<int64_t>(static_cast<int64_t>(std::floor(static_cast<float>(n) * toRatio)), 0, n);
    const int64_t from =
        std::clamp<int64_t>(static_cast<int64_t>(std::floor(static_cast<float>(n) * fromRatio)), 0, to);
    const std::vector<float>& s = clip.Samples()->samples;
    std::vector<float> kept(s.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(from) * c),
                            s.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(to) * c));
    return Make("audio", std::move(kept), clip.Channels(), clip.Frequency());
}

}  // namespace tilehop

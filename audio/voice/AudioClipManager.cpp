/*
 * Writes a clip to disk as a WAV file and trims the quiet samples from both ends of a recording.
 * Saving passes the interleaved floats to Pcm16WavFile, which encodes and stores them. Trimming
 * edits the caller's list in place and builds a new clip from a copy of it; the overload that
 * takes a clip copies the samples first, so its input stays as it was.
 */
#include "audio/voice/AudioClipManager.h"

#include <cmath>

#include "audio/voice/Pcm16WavFile.h"
#include "engine/io/Application.h"

namespace tilehop {

bool AudioClipManager::Save(const engine::AudioClip* clip, const std::string& filename,
                            const std::optional<std::string>& path, const std::string& extension) {
    if (clip == nullptr || !clip->Samples() || clip->Samples()->samples.empty()) return false;
    const std::string folder = path ? *path : engine::Application::PersistentDataPath();
    const std::string file = (folder.empty() ? std::string() : folder + "/") + filename + extension;
    return Pcm16WavFile::Write(file,
                               Pcm16WavFile::Encode(clip->Samples()->samples, clip->Channels(), clip->Frequency()));
}

// A value exactly at min counts as quiet. With min 0.1, the mono list {0, 0.5, 0, 0.3, 0} becomes
// {0.5, 0, 0.3}: quiet values between loud ones stay.
std::shared_ptr<engine::AudioClip> AudioClipManager::TrimSilence(std::vector<float>& samples, float min, int channels,
                                                                 int hz, bool /*_3D*/, bool stream) {
    size_t first = samples.size();
    for (size_t k = 0; k < samples.size(); ++k) {
        if (std::fabs(samples[k]) > min) {
            first = k;
            break;
        }
    }
    // With nothing loud, first is still the list's size, so this empties the list and the backward
    // scan leaves end at 0.
    samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(first));
    size_t end = 0;
    for (size_t k = samples.size(); k-- > 0;) {
        if (std::fabs(samples[k]) > min) {
            end = k + 1;
            break;
        }
    }
    samples.erase(samples.begin() + static_cast<std::ptrdiff_t>(end), samples.end());
    engine::SampleBuffer b;
    b.channels = channels < 1 ? 1 : channels;
    b.frequency = hz;
    b.samples = samples;
    // Pads to one frame so that the clip is never empty; the caller's list does not get this
    // padding.
    if (b.samples.size() < static_cast<size_t>(b.channels)) b.samples.resize(static_cast<size_t>(b.channels), 0.0f);
    b.samples.resize(b.samples.size() - b.samples.size() % static_cast<size_t>(b.channels));
    b.frames = static_cast<int64_t>(b.samples.size()) / b.channels;
    return engine::AudioClip::FromSamples("TempClip", std::move(b), stream);
}

std::shared_ptr<engine::AudioClip> AudioClipManager::TrimSilence(const engine::AudioClip& clip, float min) {
    std::vector<float> values = clip.Samples() ? clip.Samples()->samples : std::vector<float>{};
    return TrimSilence(values, min, clip.Channels(), clip.Frequency());
}

}  // namespace tilehop

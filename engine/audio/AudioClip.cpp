/*
 * Makes clips from silence, given samples or WAV files, and reads and writes their data. Offsets
 * count frames, while counts are single values across all channels. The samples sit behind a
 * shared pointer: SetData swaps in a changed copy, and UnsharedSamples gives direct access only
 * when the clip is the sole holder of a mutable buffer.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioAssets.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int64_t frames, int channels, int frequency,
                                             bool stream) {
    // Frames are capped at 2^31 as well, so even 8 channels ask for no more than 2^34 values.
    if (frames <= 0 || channels < 1 || channels > 8 || frequency < 1000 || frequency > 192000 ||
        frames > (int64_t{1} << 31)) {
        Log::Error("AudioClip.Create: invalid size for '" + name + "'");
        return nullptr;
    }
    SampleBuffer b;
    b.channels = channels;
    b.frequency = frequency;
    b.frames = frames;
    b.samples.assign(static_cast<size_t>(frames) * static_cast<size_t>(channels), 0.0f);
    auto clip = std::make_shared<AudioClip>(std::move(name), std::make_shared<SampleBuffer>(std::move(b)), stream);
    // The buffer above was created non-const, which is what makes the const_cast in
    // UnsharedSamples legal. FromSamples creates a const one and leaves the flag off.
    clip->writable_ = true;
    return clip;
}

float* AudioClip::UnsharedSamples() {
    if (!writable_ || samples_.use_count() != 1) return nullptr;
    // Made as a mutable buffer and held by nothing else: writing it cannot reach a reader.
    return const_cast<SampleBuffer*>(samples_.get())->samples.data();
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, SampleBuffer samples, bool stream) {
    // GetData and SetData take their bounds from both the frame count and the vector size, so the
    // two must agree: 100 stereo frames need exactly 200 values.
    if (samples.frames <= 0 || samples.channels < 1 ||
        samples.samples.size() != static_cast<size_t>(samples.frames) * static_cast<size_t>(samples.channels)) {
        Log::Error("AudioClip: inconsistent samples for '" + name + "'");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), std::make_shared<const SampleBuffer>(std::move(samples)),
                                       stream);
}

std::shared_ptr<AudioClip> AudioClip::LoadWavFile(const std::string& path, bool stream) {
    auto decoded = WavReader::ReadFile(path);
    if (!decoded) return nullptr;
    // Checked here so that the message names the file path; FromSamples would refuse it knowing
    // only the clip name.
    if (decoded->frames <= 0) {
        Log::Error("WAV: '" + path + "' holds no samples");
        return nullptr;
    }
    return FromSamples(FileSystem::FileNameWithoutExtension(path), std::move(*decoded), stream);
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& key) {
    auto file = AudioAssets::Find(key + ".wav");
    if (!file) {
        Log::Error("AudioClip: no sound file for '" + key + "'");
        return nullptr;
    }
    return LoadWavFile(*file);
}

bool AudioClip::GetData(float* out, size_t count, int64_t offsetFrames) const {
    // An offset inside the clip keeps the unsigned subtraction below from wrapping. With 100
    // stereo frames, offset 90 and count 50, `from` is 180 and 20 values are copied.
    if (offsetFrames < 0 || offsetFrames >= Frames()) return false;
    const size_t from = static_cast<size_t>(offsetFrames) * static_cast<size_t>(Channels());
    const size_t n = std::min(count, samples_->samples.size() - from);
    std::memcpy(out, samples_->samples.data() + from, n * sizeof(float));
    return true;
}

bool AudioClip::SetData(const float* data, size_t count, int64_t offsetFrames) {
    if (offsetFrames < 0 || offsetFrames >= Frames()) return false;
    // Copies the whole clip however small the write, so many small writes to a long clip are
    // costly.
    auto copy = std::make_shared<SampleBuffer>(*samples_);
    const size_t from = static_cast<size_t>(offsetFrames) * static_cast<size_t>(Channels());
    const size_t n = std::min(count, copy->samples.size() - from);
    std::memcpy(copy->samples.data() + from, data, n * sizeof(float));
    samples_ = std::move(copy);
    writable_ = true;  // the copy is a mutable buffer of its own
    return true;
}

}  // namespace engine

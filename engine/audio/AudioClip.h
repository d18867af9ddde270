#pragma once
// A sound asset: frames x channels interleaved float samples at a frequency. The samples are
// shared with the mixer and never changed in place: SetData makes a new buffer (copy on
// write), so a voice that plays the old data finishes with it.
//
// As an asset key: a resource path without extension ("Audio/Music/Menu001"), loaded from
// "<key>.wav" (see AudioAssets for where it is looked up).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/SampleBuffer.h"
#include "engine/render/Asset.h"

namespace engine {

class AudioClip : public Asset {
  public:
    static constexpr const char* kAssetKind = "AudioClip";

    // A silent clip. Invalid sizes (no frames, channels outside 1-8, frequency outside
    // 1000-192000) are logged and give nullptr.
    static std::shared_ptr<AudioClip> Create(std::string name, int64_t frames, int channels, int frequency,
                                             bool stream = false);
    static std::shared_ptr<AudioClip> FromSamples(std::string name, SampleBuffer samples, bool stream = false);
    // A WAV file; nullptr (logged) when it is missing or broken. Named after the file.
    static std::shared_ptr<AudioClip> LoadWavFile(const std::string& path, bool stream = false);
    static std::shared_ptr<AudioClip> LoadAsset(const std::string& key);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int64_t Frames() const { return samples_->frames; }
    int Channels() const { return samples_->channels; }
    int Frequency() const { return samples_->frequency; }
    // Seconds: frames / frequency.
    float Length() const { return static_cast<float>(static_cast<double>(Frames()) / Frequency()); }
    bool IsStream() const { return stream_; }

    // Copies up to `count` interleaved values starting at frame `offsetFrames`; values past
    // the clip's end are left as they were. False when the offset is outside the clip.
    bool GetData(float* out, size_t count, int64_t offsetFrames = 0) const;
    // Writes `count` interleaved values from frame `offsetFrames` on, as far as the clip
    // reaches. False when the offset is outside the clip.
    bool SetData(const float* data, size_t count, int64_t offsetFrames = 0);

    const SharedSamples& Samples() const { return samples_; }
    // The samples for writing in place, or nullptr while anything else holds them (a voice
    // playing this clip) or the clip was not made by Create. For the microphone recorder,
    // which fills a clip nothing plays yet without copying it every frame.
    float* UnsharedSamples();

    AudioClip(std::string name, SharedSamples samples, bool stream)
        : name_(std::move(name)), samples_(std::move(samples)), stream_(stream) {}

  private:
    std::string name_;
    SharedSamples samples_;
    bool stream_ = false;
    bool writable_ = false;  // samples_ was made as a mutable buffer (Create)
};

}  // namespace engine

#pragma once
// One voice on the current audio output, as held by a sound owner (an engine audio source, a
// pool stream). Commands go out aimed at Audio::CommandFrame() unless a frame is given. A
// voice of an output that has since been replaced reads as ended and ignores commands.
#include <cstdint>

#include "engine/audio/Mixer.h"
#include "engine/audio/SampleBuffer.h"
#include "engine/audio/Voice.h"

namespace engine {

class AudioVoice {
  public:
    static constexpr int64_t kCommandTime = INT64_MAX;  // "use Audio::CommandFrame()"

    // Starts a new voice (the previous one, if any, is forgotten, not stopped).
    bool Start(SharedSamples samples, const VoiceParams& params, int64_t frame = kCommandTime);
    void Stop(int64_t frame = kCommandTime);
    void Pause(int64_t frame = kCommandTime);
    void Resume(int64_t frame = kCommandTime);
    void SetGains(float left, float right);
    void SetRate(float rate);
    void SetLoops(int32_t loops);
    void Seek(int64_t position);

    VoiceStatus Status() const;
    // Scheduled, playing or paused.
    bool Alive() const;
    void Forget() { id_ = {}; }
    VoiceId Id() const { return id_; }

  private:
    Mixer* Current() const;
    VoiceId id_;
    uint32_t serial_ = 0;
};

}  // namespace engine

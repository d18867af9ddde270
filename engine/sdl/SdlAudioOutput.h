#pragma once
// The sound card through SDL2's audio callback. Requests the given format (48 kHz, float,
// stereo) with no allowed changes, so SDL converts to whatever the device really does; the
// granted format is read back and the mixer runs at its rate, channel count and buffer size.
// The callback only calls Mixer::Render. SDL_AUDIODRIVER=disk (with SDL_DISKAUDIOFILE) writes
// the output to a raw file (SDL may write a buffer or two of silence while the device is
// still paused at open, before the first callback); SDL_AUDIODRIVER=dummy plays silently in
// real time.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace engine {

class SdlAudioOutput final : public AudioOutput {
  public:
    // nullptr and a reason when no device opens.
    static std::unique_ptr<SdlAudioOutput> Open(const AudioDeviceOptions& options, std::string* error);
    ~SdlAudioOutput() override;

    const char* Name() const override { return name_.c_str(); }
    bool IsHeadless() const override { return false; }
    int Frequency() const override { return frequency_; }
    int Channels() const override { return channels_; }
    int BufferFrames() const override { return bufferFrames_; }
    Mixer& GetMixer() override { return *mixer_; }
    int64_t ClockFrame() override { return mixer_->RenderedFrames(); }
    int64_t NowFrame() override { return Mixer::kNow; }

  private:
    SdlAudioOutput() = default;
    static void Callback(void* user, uint8_t* stream, int length);

    uint32_t device_ = 0;
    int frequency_ = 48000;
    int channels_ = 2;
    int bufferFrames_ = 1024;
    std::string name_;
    std::unique_ptr<Mixer> mixer_;
};

}  // namespace engine

#pragma once
// Where the mix goes: the sound card (engine/sdl/SdlAudioOutput) or the headless output
// that renders offline (HeadlessAudioOutput). Each owns one Mixer.
#include <cstdint>

#include "engine/audio/Mixer.h"

namespace engine {

struct AudioDeviceOptions {
    int frequency = 48000;
    int bufferFrames = 1024;
    int channels = 2;
};

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // "headless", or "sdl:<driver>" for a device.
    virtual const char* Name() const = 0;
    virtual bool IsHeadless() const = 0;
    // The granted format: frames per second, channels and frames per callback buffer.
    virtual int Frequency() const = 0;
    virtual int Channels() const = 0;
    virtual int BufferFrames() const = 0;
    virtual Mixer& GetMixer() = 0;
    // Brings the output up to date before a command or a query: the headless output renders
    // what the clock has reached; a device renders on its own thread and does nothing here.
    virtual void Sync() {}
    // The audio clock: the output frame that corresponds to "now".
    virtual int64_t ClockFrame() = 0;
    // The frame an "as soon as possible" command is aimed at: Mixer::kNow on a device (the
    // next buffer), the clock frame on the headless output (exactly now).
    virtual int64_t NowFrame() = 0;
};

}  // namespace engine

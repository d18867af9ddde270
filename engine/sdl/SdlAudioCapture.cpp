/*
 * Records from a microphone through SDL's queue instead of a callback. SdlAudioCapture keeps the
 * audio subsystem running and opens devices; each opened device is a separate object that drains
 * its own queue when read.
 */
#if TILEHOP_HAS_WINDOW
#include "engine/sdl/SdlAudioCapture.h"

#include <SDL2/SDL.h>

namespace engine {
namespace {

// Owns the device id, so destroying the object ends the recording.
class SdlCaptureDevice final : public CaptureDevice {
  public:
    SdlCaptureDevice(SDL_AudioDeviceID id, int frequency) : id_(id), frequency_(frequency) {}
    ~SdlCaptureDevice() override { SDL_CloseAudioDevice(id_); }
    int Frequency() const override { return frequency_; }
    size_t Read(float* out, size_t max) override {
        // SDL counts bytes and max counts samples: 512 samples ask for 2048 bytes. Fewer come back
        // when the queue is short, and 0 when it is empty.
        const Uint32 bytes = SDL_DequeueAudio(id_, out, static_cast<Uint32>(max * sizeof(float)));
        return bytes / sizeof(float);
    }

  private:
    SDL_AudioDeviceID id_;
    int frequency_;
};

}  // namespace

SdlAudioCapture::SdlAudioCapture() {
    // A failure is only remembered here: the name becomes "sdl:none", Devices returns an empty
    // list and Open reports the error.
    started_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    const char* driver = started_ ? SDL_GetCurrentAudioDriver() : nullptr;
    name_ = std::string("sdl:") + (driver ? driver : "none");
}

SdlAudioCapture::~SdlAudioCapture() {
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::string> SdlAudioCapture::Devices() {
    std::vector<std::string> names;
    if (!started_) return names;
    // The 1 selects capture devices. SDL may answer -1 when it cannot tell the number, and the
    // loop then does not run.
    const int n = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < n; ++i) {
        if (const char* name = SDL_GetAudioDeviceName(i, 1)) names.emplace_back(name);
    }
    return names;
}

std::unique_ptr<CaptureDevice> SdlAudioCapture::Open(const std::string& device, int frequency, std::string* error) {
    if (!started_) {
        if (error) *error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = nullptr;  // queued: Read dequeues
    SDL_AudioSpec have;
    SDL_zero(have);
    // A null name means the default device. The final 0 forbids format changes, so the asked
    // frequency can be passed on as the real one.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(device.empty() ? nullptr : device.c_str(), 1, &want, &have, 0);
    if (id == 0) {
        if (error) *error = std::string("SDL capture: ") + SDL_GetError();
        return nullptr;
    }
    // SDL opens devices paused; nothing is queued until this call.
    SDL_PauseAudioDevice(id, 0);
    return std::make_unique<SdlCaptureDevice>(id, frequency);
}

}  // namespace engine

#endif  // TILEHOP_HAS_WINDOW

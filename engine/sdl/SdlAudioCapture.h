#pragma once
// The sound card's microphone through SDL2: a capture device opened mono, float, at the asked
// frequency with no allowed changes (SDL converts), no callback; Read dequeues what SDL queued
// since the last call. SDL_AUDIODRIVER=disk reads the capture input from the raw float mono
// file named by SDL_DISKAUDIOFILEIN (silence after its end); dummy captures nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/CaptureDevice.h"

namespace engine {

class SdlAudioCapture final : public CaptureBackend {
  public:
    SdlAudioCapture();
    ~SdlAudioCapture() override;

    const char* Name() const override { return name_.c_str(); }
    std::vector<std::string> Devices() override;
    std::unique_ptr<CaptureDevice> Open(const std::string& device, int frequency, std::string* error) override;

  private:
    bool started_ = false;
    std::string name_ = "sdl";
};

}  // namespace engine

#pragma once
// Where a microphone's samples come from. A backend lists its devices and opens one; an open
// device hands over, on each Read, the mono frames it captured since the last call. Backends:
// the sound card's capture through SDL2 (engine/sdl/SdlAudioCapture), a scripted microphone
// for headless runs and tests (ScriptedCapture), and none (NullCapture: no device at all).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class CaptureDevice {
  public:
    virtual ~CaptureDevice() = default;
    // Frames per second the device delivers.
    virtual int Frequency() const = 0;
    // Moves up to max mono frames captured since the last call into out; returns how many.
    // Never blocks and never allocates.
    virtual size_t Read(float* out, size_t max) = 0;
};

class CaptureBackend {
  public:
    virtual ~CaptureBackend() = default;
    // "none", "scripted" or "sdl:<driver>".
    virtual const char* Name() const = 0;
    virtual std::vector<std::string> Devices() = 0;
    // Opens a device by name ("" = the default one) at the frequency, mono. nullptr and a
    // reason when it cannot.
    virtual std::unique_ptr<CaptureDevice> Open(const std::string& device, int frequency, std::string* error) = 0;
};

// No microphone: no devices, every open fails.
class NullCapture final : public CaptureBackend {
  public:
    const char* Name() const override { return "none"; }
    std::vector<std::string> Devices() override { return {}; }
    std::unique_ptr<CaptureDevice> Open(const std::string&, int, std::string* error) override {
        if (error) *error = "no microphone device";
        return nullptr;
    }
};

}  // namespace engine

#pragma once
// A microphone for headless runs and tests: it "hears" a script of mono samples (a WAV fixture
// or a function of the frame), delivering them at the device's frequency per second of the
// engine's unscaled real time from the moment the device opens, like a sound card would. After
// the end of a sample script it hears silence. Its one device is named kDeviceName.
//
//   engine::AudioCapture::Use(engine::ScriptedCapture::FromWavFile("tests/fixtures/voice.wav"));
//
// A sample script opens only at its own rate (a 48 kHz fixture for a 48 kHz recording); a
// function script at any rate.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/audio/CaptureDevice.h"
#include "engine/audio/SampleBuffer.h"

namespace engine {

class ScriptedCapture final : public CaptureBackend {
  public:
    static constexpr const char* kDeviceName = "Scripted microphone";
    using SampleFunction = std::function<float(int64_t frame)>;

    // The first channel of the samples. nullptr (logged) for an unreadable file.
    static std::unique_ptr<ScriptedCapture> FromWavFile(const std::string& path);
    static std::unique_ptr<ScriptedCapture> FromSamples(SampleBuffer samples);
    static std::unique_ptr<ScriptedCapture> FromFunction(SampleFunction fn, int frequency = 48000);

    const char* Name() const override { return "scripted"; }
    std::vector<std::string> Devices() override { return {kDeviceName}; }
    std::unique_ptr<CaptureDevice> Open(const std::string& device, int frequency, std::string* error) override;

    // How many devices were opened (a test's proof that the microphone was or was not used).
    int Opens() const { return *opens_; }

  private:
    ScriptedCapture() = default;
    std::shared_ptr<const std::vector<float>> samples_;
    SampleFunction function_;
    int frequency_ = 48000;
    std::shared_ptr<int> opens_ = std::make_shared<int>(0);
};

}  // namespace engine

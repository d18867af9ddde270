#pragma once
// The output without a sound card. It renders the mix offline, in buffers of BufferFrames(),
// as its clock advances: by default the clock follows the engine's unscaled real time (the
// frame steps, so headless runs are deterministic); in manual mode only Advance/RenderTo move
// it. Rendering is lazy: every command and query first renders up to the clock, so a command
// made at a moment lands on that moment's frame.
//
// With capture on, the rendered stereo signal is kept (up to a limit) for tests to inspect:
// Captured()[2 * (frame - CaptureStartFrame()) + channel].
#include <cstdint>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

struct HeadlessAudioOptions {
    int frequency = 48000;
    int bufferFrames = 1024;
    int voices = 64;
    bool followRealtime = true;  // false: manual clock
    double captureSeconds = 0.0;  // > 0 starts capturing at once, up to that many seconds
};

class HeadlessAudioOutput final : public AudioOutput {
  public:
    explicit HeadlessAudioOutput(const HeadlessAudioOptions& options = {});

    const char* Name() const override { return "headless"; }
    bool IsHeadless() const override { return true; }
    int Frequency() const override { return frequency_; }
    int Channels() const override { return 2; }
    int BufferFrames() const override { return bufferFrames_; }
    Mixer& GetMixer() override { return mixer_; }
    void Sync() override;

    // Manual clock: moves it forward and renders up to it.
    void Advance(double seconds);
    // Renders up to the given output frame (never backwards), whatever the clock says.
    void RenderTo(int64_t frame);
    // The frame the clock has reached.
    int64_t ClockFrame() const { return clockFrame_; }

    void StartCapture(double maxSeconds);
    void StopCapture() { capturing_ = false; }
    const std::vector<float>& Captured() const { return capture_; }
    int64_t CaptureStartFrame() const { return captureStart_; }
    // The captured sample of one channel at an output frame (0 outside the capture).
    float CapturedAt(int64_t frame, int channel) const;

  private:
    int frequency_;
    int bufferFrames_;
    bool followRealtime_;
    Mixer mixer_;
    std::vector<float> scratch_;
    double lastRealtime_ = 0.0;
    double clockSeconds_ = 0.0;
    int64_t clockFrame_ = 0;
    bool capturing_ = false;
    size_t captureLimit_ = 0;
    int64_t captureStart_ = 0;
    std::vector<float> capture_;
};

}  // namespace engine

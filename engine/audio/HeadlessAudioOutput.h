#pragma once
// The output without a sound card. It renders the mix offline, in buffers of BufferFrames(),
// as its clock advances: by default the clock follows the engine's unscaled real time (the
// frame steps, so headless runs are deterministic); in manual mode only Advance/RenderTo move
// it. The audio clock (Audio::DspTime) is that clock, exactly.
//
// Rendering is lazy and trails the clock by a look-ahead (one buffer by default), the way a
// device renders ahead of what is heard: every command and query first renders up to
// clock - lookahead. A command made now is aimed at the clock frame, and a command aimed at
// a moment up to the look-ahead in the past (a beat noticed in the frame after it fell) still
// lands on its sample. Voice states therefore trail the clock by the look-ahead; Flush renders
// everything up to the clock.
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
    bool followRealtime = true;   // false: manual clock
    int lookaheadFrames = -1;     // -1: one buffer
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
    int64_t ClockFrame() override;
    int64_t NowFrame() override { return ClockFrame(); }
    // Renders everything up to the clock.
    void Flush();
    int LookaheadFrames() const { return lookahead_; }

    // Manual clock: moves it forward (and renders up to it, less the look-ahead).
    void Advance(double seconds);
    // Renders up to the given output frame (never backwards), moving the clock along when it
    // is behind.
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
    int lookahead_;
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

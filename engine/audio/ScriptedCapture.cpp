/*
 * Plays a mono script through the capture interface, paced by the clock. The factories store
 * either a shared sample vector or a function of the frame index, and Open checks the request
 * before making a device. A device shares ownership of the samples and holds its own copy of the
 * function, so it does not depend on the backend staying alive. Each device counts from its own
 * opening time, so each starts the script at frame 0.
 */
#include "engine/audio/ScriptedCapture.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/WavReader.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

class ScriptedDevice final : public CaptureDevice {
  public:
    ScriptedDevice(std::shared_ptr<const std::vector<float>> samples, ScriptedCapture::SampleFunction fn, int frequency)
        : samples_(std::move(samples)),
          function_(std::move(fn)),
          frequency_(frequency),
          openedAt_(Time::RealtimeAsDouble()) {}

    int Frequency() const override { return frequency_; }

    size_t Read(float* out, size_t max) override {
        // Frames due come from the total time since opening, so rounding does not build up between
        // reads. At 48000 Hz, 0.01 s gives 480 due; with 300 already delivered, up to 180 are
        // returned. The 1e-6 keeps 479.9999999 from flooring to 479.
        const double heard = (Time::RealtimeAsDouble() - openedAt_) * frequency_;
        const int64_t reached = static_cast<int64_t>(std::floor(heard + 1e-6));
        // A backlog beyond max is not dropped: it stays due for later reads.
        const size_t n = static_cast<size_t>(std::clamp<int64_t>(reached - delivered_, 0, static_cast<int64_t>(max)));
        for (size_t i = 0; i < n; ++i) {
            const int64_t frame = delivered_ + static_cast<int64_t>(i);
            if (function_) {
                out[i] = function_(frame);
            } else {
                out[i] = samples_ && frame < static_cast<int64_t>(samples_->size()) ? (*samples_)[frame] : 0.0f;
            }
        }
        delivered_ += static_cast<int64_t>(n);
        return n;
    }

  private:
    std::shared_ptr<const std::vector<float>> samples_;
    ScriptedCapture::SampleFunction function_;
    int frequency_;
    double openedAt_;
    int64_t delivered_ = 0;
};

}  // namespace

std::unique_ptr<ScriptedCapture> ScriptedCapture::FromWavFile(const std::string& path) {
    auto decoded = WavReader::ReadFile(path);
    if (!decoded) return nullptr;
    return FromSamples(std::move(*decoded));
}

std::unique_ptr<ScriptedCapture> ScriptedCapture::FromSamples(SampleBuffer samples) {
    std::unique_ptr<ScriptedCapture> c(new ScriptedCapture());
    auto mono = std::make_shared<std::vector<float>>(static_cast<size_t>(samples.frames));
    const size_t channels = static_cast<size_t>(std::max(samples.channels, 1));
    // With 2 channels, frame 3 comes from index 6. If the input holds fewer values than its frame
    // count claims, the remaining frames stay 0.
    for (size_t i = 0; i < mono->size() && i * channels < samples.samples.size(); ++i) {
        (*mono)[i] = samples.samples[i * channels];
    }
    c->samples_ = std::move(mono);
    c->frequency_ = samples.frequency;
    return c;
}

std::unique_ptr<ScriptedCapture> ScriptedCapture::FromFunction(SampleFunction fn, int frequency) {
    std::unique_ptr<ScriptedCapture> c(new ScriptedCapture());
    c->function_ = std::move(fn);
    c->frequency_ = frequency;
    return c;
}

std::unique_ptr<CaptureDevice> ScriptedCapture::Open(const std::string& device, int frequency, std::string* error) {
    if (!device.empty() && device != kDeviceName) {
        if (error) *error = "no microphone named '" + device + "'";
        return nullptr;
    }
    if (!function_ && frequency != frequency_) {
        if (error)
            *error = "the scripted microphone holds " + std::to_string(frequency_) + " Hz, not " +
                     std::to_string(frequency) + " Hz";
        return nullptr;
    }
    // Counted only after both checks, so refused requests leave the count unchanged.
    ++*opens_;
    return std::make_unique<ScriptedDevice>(samples_, function_, frequency);
}

}  // namespace engine

/*
 * Renders the mix on the calling thread once its clock has moved far enough. ClockFrame turns
 * elapsed time into frames, Sync renders up to the clock less the look-ahead, and Flush goes all
 * the way. Sync and Flush both end in RenderTo, which asks the mixer for buffers and copies them
 * to the capture while that is on.
 */
#include "engine/audio/HeadlessAudioOutput.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace engine {

HeadlessAudioOutput::HeadlessAudioOutput(const HeadlessAudioOptions& options)
    : frequency_(options.frequency > 0 ? options.frequency : 48000),
      bufferFrames_(std::clamp(options.bufferFrames, 16, 16384)),
      followRealtime_(options.followRealtime),
      lookahead_(options.lookaheadFrames < 0 ? bufferFrames_ : options.lookaheadFrames),
      mixer_(frequency_, options.voices),
      scratch_(static_cast<size_t>(bufferFrames_) * 2, 0.0f),
      lastRealtime_(Time::RealtimeAsDouble()) {
    if (options.captureSeconds > 0.0) StartCapture(options.captureSeconds);
}

int64_t HeadlessAudioOutput::ClockFrame() {
    if (followRealtime_) {
        const double now = Time::RealtimeAsDouble();
        // A new world starts its clock at 0 again: the audio clock never runs backwards.
        if (now > lastRealtime_) clockSeconds_ += now - lastRealtime_;
        lastRealtime_ = now;
        // Frames come from the summed seconds, not from rounded steps, so rounding errors do not
        // pile up.
        clockFrame_ = std::max(clockFrame_, static_cast<int64_t>(std::llround(clockSeconds_ * frequency_)));
    }
    return clockFrame_;
}

void HeadlessAudioOutput::Sync() {
    // With the clock at 4800 and a look-ahead of 1024, rendering goes to 3776.
    const int64_t target = ClockFrame() - lookahead_;
    if (target > mixer_.RenderedFrames()) RenderTo(target);
}

void HeadlessAudioOutput::Flush() { RenderTo(ClockFrame()); }

void HeadlessAudioOutput::Advance(double seconds) {
    if (seconds > 0.0) clockSeconds_ += seconds;
    clockFrame_ = std::max(clockFrame_, static_cast<int64_t>(std::llround(clockSeconds_ * frequency_)));
    Sync();
}

void HeadlessAudioOutput::RenderTo(int64_t frame) {
    while (mixer_.RenderedFrames() < frame) {
        // The last piece is cut short: 2500 frames in buffers of 1024 go as 1024, 1024 and 452.
        const int n = static_cast<int>(std::min<int64_t>(bufferFrames_, frame - mixer_.RenderedFrames()));
        mixer_.Render(scratch_.data(), n, 2);
        if (capturing_) {
            // The inner min keeps the unsigned subtraction from wrapping below zero; once the
            // limit is reached, nothing more is added.
            const size_t room = captureLimit_ - std::min(captureLimit_, capture_.size());
            const size_t take = std::min(room, static_cast<size_t>(n) * 2);
            capture_.insert(capture_.end(), scratch_.begin(), scratch_.begin() + static_cast<std::ptrdiff_t>(take));
        }
    }
    if (frame > clockFrame_) {
        clockFrame_ = frame;
        // The seconds move too, or the next advance would count from the older time and lag behind
        // the frame.
        clockSeconds_ = static_cast<double>(frame) / frequency_;
    }
}

void HeadlessAudioOutput::StartCapture(double maxSeconds) {
    capturing_ = true;
    captureStart_ = mixer_.RenderedFrames();
    captureLimit_ = static_cast<size_t>(std::max(0.0, maxSeconds) * frequency_) * 2;
    capture_.clear();
    capture_.reserve(captureLimit_);
}

float HeadlessAudioOutput::CapturedAt(int64_t frame, int channel) const {
    const int64_t i = 2 * (frame - captureStart_) + channel;
    if (i < 0 || static_cast<size_t>(i) >= capture_.size()) return 0.0f;
    return capture_[static_cast<size_t>(i)];
}

}  // namespace engine

#pragma once
// A record of every call made to the audio services (engine sources, the listener, the sound
// pools; the microphone and permissions once they exist), stamped with the frame, the real
// and game times and the audio clock, for tests to query. Off unless switched on (headless
// test outputs switch it on); at most kLimit entries are kept, then one warning.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioCall {
    int64_t frame = 0;        // Time::FrameCount()
    double realTime = 0.0;    // unscaled seconds
    double gameTime = 0.0;    // scaled seconds
    double audioClock = 0.0;  // seconds on the output clock when the call was made
    int64_t targetFrame = 0;  // output frame its effect is aimed at
    std::string area;         // "pool", "source", "listener", ...
    std::string subject;      // pool kind, object name, ...
    std::string op;           // "play", "stop", "parent", ...
    std::string args;
    std::string result;
};

class AudioCallLog {
  public:
    static constexpr size_t kLimit = 200000;

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }
    // Records one call (nothing when off). targetFrame is the output frame of its effect.
    void Record(std::string_view area, std::string_view subject, std::string_view op, std::string args,
                std::string result, int64_t targetFrame);
    const std::vector<AudioCall>& Entries() const { return entries_; }
    // Entries of an area and operation, and optionally of one subject ("" = any), in order.
    std::vector<const AudioCall*> Find(std::string_view area, std::string_view op, std::string_view subject = {}) const;
    void Clear() { entries_.clear(); }

  private:
    bool enabled_ = false;
    bool warned_ = false;
    std::vector<AudioCall> entries_;
};

}  // namespace engine

/*
 * Appends stamped calls to one list and answers queries by scanning it from the oldest entry on.
 */
#include "engine/audio/AudioCallLog.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

void AudioCallLog::Record(std::string_view area, std::string_view subject, std::string_view op, std::string args,
                          std::string result, int64_t targetFrame) {
    if (!enabled_) return;
    if (entries_.size() >= kLimit) {
        if (!warned_) Log::Warning("Audio: the call log is full; later calls are not recorded");
        warned_ = true;
        return;
    }
    AudioCall c;
    c.frame = Time::FrameCount();
    c.realTime = Time::RealtimeAsDouble();
    c.gameTime = Time::TimeAsDouble();
    // Reading the clock opens the default output when none is open, so a caller that closes the
    // output has to record first.
    c.audioClock = Audio::DspTime();
    // An untimed call gets the current clock frame, so the marker value is not stored.
    c.targetFrame = targetFrame == Mixer::kNow ? Audio::DspFrames() : targetFrame;
    c.area = area;
    c.subject = subject;
    c.op = op;
    c.args = std::move(args);
    c.result = std::move(result);
    entries_.push_back(std::move(c));
}

// The pointers lead into entries_, so use them before the next Record or Clear. An empty op or
// subject matches everything, but area is compared as given.
std::vector<const AudioCall*> AudioCallLog::Find(std::string_view area, std::string_view op,
                                                 std::string_view subject) const {
    std::vector<const AudioCall*> out;
    for (const AudioCall& c : entries_) {
        if (c.area == area && (op.empty() || c.op == op) && (subject.empty() || c.subject == subject))
            out.push_back(&c);
    }
    return out;
}

}  // namespace engine

#pragma once
// A fixed tempo: the beat length and the mapping between clock times and beat indices.
#include "gameplay/beat/Beat.h"

namespace tilehop {

class BeatTimeline {
  public:
    float beatsPerMinute = 100.0f;

    BeatTimeline() = default;
    explicit BeatTimeline(float bpm) : beatsPerMinute(bpm) {}

    // (1 / bpm) * 60 in single precision: 0.338983 s at 177 BPM, 0.6 s at 100.
    float GetBeatLength() const;
    float GetBeatTime(int index) const;
    // (t + L/2) / L in double precision, truncated toward zero.
    int GetClosestBeatIndex(double time) const;
    float GetClosestBeatTime(double time) const;
    Beat GetClosestBeat(double time) const;
};

}  // namespace tilehop

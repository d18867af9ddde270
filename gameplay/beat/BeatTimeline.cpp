/*
 * Converts between clock times and beat indices by recomputing the beat length from beatsPerMinute
 * on each call, so a changed tempo applies at once.
 */
#include "gameplay/beat/BeatTimeline.h"

namespace tilehop {

float BeatTimeline::GetBeatLength() const {
    const float perBeat = 1.0f / beatsPerMinute;
    return perBeat * 60.0f;
}

float BeatTimeline::GetBeatTime(int index) const { return GetBeatLength() * static_cast<float>(index); }

// At 100 BPM, 0.89 s gives (0.89 + 0.3) / 0.6 = 1.98, so beat 1, while 0.91 s gives 2.02, so beat
// 2.
int BeatTimeline::GetClosestBeatIndex(double time) const {
    const float length = GetBeatLength();
    const float half = length * 0.5f;
    const double index = (time + static_cast<double>(half)) / static_cast<double>(length);
    return static_cast<int>(index);  // truncation toward zero
}

float BeatTimeline::GetClosestBeatTime(double time) const {
    return GetBeatLength() * static_cast<float>(GetClosestBeatIndex(time));
}

Beat BeatTimeline::GetClosestBeat(double time) const {
    const int index = GetClosestBeatIndex(time);
    return Beat(GetBeatLength() * static_cast<float>(index), index);
}

}  // namespace tilehop

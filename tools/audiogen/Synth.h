#pragma once
// Deterministic synthesis of the stand-in content (plain double arithmetic, our own noise
// generator, no randomness from outside): equal inputs give equal samples on every run.
#include <cstdint>
#include <vector>

#include "AudioContent.h"

namespace audiogen {

// Cut `cut` (from 1) of a game track: exactly kCutFrames samples, a kick on each of its
// eight beats (the first on sample 0) and the cut's own bass note under them.
std::vector<float> MusicCut(int trackIndex, int cut);
// A menu track: 32 beats of kicks over a four-note bass line, made to loop.
std::vector<float> MenuTrack(int trackIndex);
// A preview: the first two cuts of its game track, one after the other.
std::vector<float> Preview(const Track& preview);
std::vector<float> SoundEffect(const Sound& s);
std::vector<float> VoiceTake(const Voice& v);

// The kick drum alone (as mixed into music), for analysis.
std::vector<float> Kick();

}  // namespace audiogen

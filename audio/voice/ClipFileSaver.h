#pragma once
// Turns a recorded clip into the voice file the rest of the game reads: the near-silent start
// and end are trimmed, the rest scaled so that the recording's loudest sample is at full scale,
// and the result written as 16-bit PCM WAV (Pcm16WavFile).
//
// Every channel is written and counted in the header. A recording that trims to less than
// kMinSavedFrames frames is not saved (it would be a voice of nothing); Save then returns false.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace tilehop {

class ClipFileSaver {
  public:
    static constexpr int HEADER_SIZE = 44;
    static constexpr int64_t kMinSavedFrames = 480;  // 10 ms at 48 kHz

    // filepath + filename (".wav" appended unless it ends so, in any case). False (logged) when
    // the clip is missing, trims to almost nothing or the file cannot be written.
    static bool Save(std::string filename, const engine::AudioClip* clip, const std::string& filepath,
                     int silencePercentage);
    static std::shared_ptr<engine::AudioClip> Normalize(const engine::AudioClip& clip, int silencePercentage);
    static std::shared_ptr<engine::AudioClip> TrimSilence(const engine::AudioClip& clip, float min);
    // The list is changed in place: one quiet value stays before the first loud one, and the
    // last loud value goes with what follows it. Never empty: one silent sample at least.
    static std::shared_ptr<engine::AudioClip> TrimSilence(std::vector<float>& samples, float min, int channels, int hz,
                                                          bool _3D, bool stream);
    // The file's bytes for a clip.
    static std::vector<uint8_t> Encode(const engine::AudioClip& clip);
};

}  // namespace tilehop

#pragma once
// The audio cutter's file side: a clip written as 16-bit PCM WAV (Pcm16WavFile), and silence
// trimming that keeps exactly the values from the first to the last loud one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace tilehop {

class AudioClipManager {
  public:
    static constexpr int HEADER_SIZE = 44;

    // filename + extension in path (the persistent data folder when none). False when the
    // clip is missing or empty, or the file cannot be written (logged).
    static bool Save(const engine::AudioClip* clip, const std::string& filename,
                     const std::optional<std::string>& path = std::nullopt, const std::string& extension = ".wav");
    static std::shared_ptr<engine::AudioClip> TrimSilence(const engine::AudioClip& clip, float min);
    // Trims the list in place; a list with nothing loud gives one silent value.
    static std::shared_ptr<engine::AudioClip> TrimSilence(std::vector<float>& samples, float min, int channels, int hz,
                                                          bool _3D = false, bool stream = false);
};

}  // namespace tilehop

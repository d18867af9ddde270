#pragma once
// Our own RIFF/WAVE reader. Every chunk is bounds-checked against the input; supported are
// uncompressed PCM 16-bit and IEEE float 32-bit (also inside WAVE_FORMAT_EXTENSIBLE), 1 to 8
// channels, 8000 to 96000 Hz. Anything else, or a broken file, is an error text, never a
// crash or a partial read. Float samples are clamped to [-1, 1]; ones that are not finite
// read as 0.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/audio/SampleBuffer.h"

namespace engine {

class WavReader {
  public:
    static constexpr int kMinFrequency = 8000;
    static constexpr int kMaxFrequency = 96000;
    static constexpr int kMaxChannels = 8;

    // Decodes a whole file held in memory. On failure returns nullopt and, when error is
    // given, a one-line reason. Logs nothing.
    static std::optional<SampleBuffer> Decode(const uint8_t* data, size_t size, std::string* error = nullptr);
    // Reads and decodes a file; a missing or broken file is logged as an error with its path.
    static std::optional<SampleBuffer> ReadFile(const std::string& path);
};

}  // namespace engine

#pragma once
// Plain 16-bit PCM WAV encoding (the canonical 44-byte header) for tools and tests: every
// channel of every frame is written, samples are clamped to [-1, 1] and rounded to the
// nearest 16-bit value. Game files with their own exact rules have their own writers.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class WavWriter {
  public:
    static std::vector<uint8_t> EncodePcm16(const float* samples, int64_t frames, int channels, int frequency);
    // Written through a temporary file and a rename. False (logged) on failure.
    static bool WritePcm16(const std::string& path, const float* samples, int64_t frames, int channels, int frequency);
};

}  // namespace engine

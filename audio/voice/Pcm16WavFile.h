#pragma once
// The 16-bit PCM WAV files the game writes itself (recorded voices, the audio cutter): the
// canonical 44-byte header, then every channel of every frame as value x 32767 truncated toward
// zero, the value first clamped to [-1, 1]. Files are written through a temporary file and a
// rename, readable and writable by the owner only.
#include <cstdint>
#include <string>
#include <vector>

namespace tilehop {

class Pcm16WavFile {
  public:
    static constexpr int HEADER_SIZE = 44;

    static std::vector<uint8_t> Encode(const std::vector<float>& samples, int channels, int frequency);
    static int16_t ToPcm16(float v);
    // Creates the directory (with parents), writes, renames. False (logged) on failure.
    static bool Write(const std::string& path, const std::vector<uint8_t>& bytes);
};

}  // namespace tilehop

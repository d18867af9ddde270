/*
 * Builds a complete WAV file in memory: small helpers append little-endian fields to a byte
 * vector, the encoder writes the header with them and then the samples, and the file variant hands
 * the finished bytes to FileSystem.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cmath>

#include "engine/io/FileSystem.h"

namespace engine {
namespace {

void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutId(std::vector<uint8_t>& b, const char* id) {
    // Byte by byte: GCC 12 at -O3 takes a four-byte range insert for an overflow.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(id[i]));
}

}  // namespace

std::vector<uint8_t> WavWriter::EncodePcm16(const float* samples, int64_t frames, int channels, int frequency) {
    // A negative frame count is taken as 0 and gives a header with no samples.
    const uint64_t count = static_cast<uint64_t>(std::max<int64_t>(frames, 0)) * static_cast<uint64_t>(channels);
    const auto dataBytes = static_cast<uint32_t>(count * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    PutId(b, "RIFF");
    // The RIFF size leaves out its own 8 bytes of id and size: 44 - 8 = 36, plus the samples.
    Put32(b, 36 + dataBytes);
    PutId(b, "WAVE");
    PutId(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, static_cast<uint32_t>(channels));
    Put32(b, static_cast<uint32_t>(frequency));
    Put32(b, static_cast<uint32_t>(frequency * channels * 2));
    Put16(b, static_cast<uint32_t>(channels * 2));
    Put16(b, 16);
    PutId(b, "data");
    Put32(b, dataBytes);
    for (uint64_t i = 0; i < count; ++i) {
        const float v = std::clamp(samples[i], -1.0f, 1.0f);
        // Scaling by 32767 maps -1 to -32767, so -32768 is never written. 0.5 gives 16383.5, which
        // lround takes away from zero to 16384.
        const auto q = static_cast<int16_t>(std::lround(v * 32767.0f));
        Put16(b, static_cast<uint16_t>(q));
    }
    return b;
}

bool WavWriter::WritePcm16(const std::string& path, const float* samples, int64_t frames, int channels, int frequency) {
    return FileSystem::WriteAllBytes(path, EncodePcm16(samples, frames, channels, frequency));
}

}  // namespace engine

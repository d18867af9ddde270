/*
 * Turns the bytes of a RIFF/WAVE file into interleaved float samples. Decode walks the chunks in
 * file order, has ParseFormat validate the fmt chunk, and converts the first data chunk once the
 * walk ends. The fmt chunk must come first, because the sample conversion and frame count rest on
 * its checked values. ReadFile wraps Decode with file access and logging.
 */
#include "engine/audio/WavReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace engine {
namespace {

// Builds the value byte by byte in little-endian order, as RIFF stores it, so neither host byte
// order nor the alignment of p matters.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
bool Is(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Returns false so ParseFormat can return the call directly; Decode discards that value with a
// comma and returns nullopt.
bool Fail(std::string* error, const char* text) {
    if (error) *error = text;
    return false;
}

bool ParseFormat(const uint8_t* p, uint32_t size, Format& f, std::string* error) {
    if (size < 16) return Fail(error, "fmt chunk shorter than 16 bytes");
    f.tag = U16(p);
    f.channels = U16(p + 2);
    const uint32_t rate = U32(p + 4);
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.tag == kFormatExtensible) {
        // 40 bytes are the 16 basic ones, a 2-byte extension size and the 22-byte extension, which
        // holds the sub-format read next.
        if (size < 40 || U16(p + 16) < 22) return Fail(error, "extensible fmt chunk too short");
        f.tag = U16(p + 24);  // first two bytes of the sub-format GUID
    }
    if (f.tag != kFormatPcm && f.tag != kFormatFloat)
        return Fail(error, "unsupported sample format (not PCM or float)");
    if (f.tag == kFormatPcm && f.bits != 16) return Fail(error, "unsupported PCM bit depth (only 16-bit)");
    if (f.tag == kFormatFloat && f.bits != 32) return Fail(error, "unsupported float bit depth (only 32-bit)");
    if (f.channels < 1 || f.channels > WavReader::kMaxChannels) return Fail(error, "unsupported channel count");
    if (rate < WavReader::kMinFrequency || rate > WavReader::kMaxFrequency)
        return Fail(error, "sample rate outside 8000-96000 Hz");
    f.frequency = static_cast<int>(rate);
    // 16-bit stereo must give 2 * 16 / 8 = 4. With channels and bits already checked, this also
    // guarantees a nonzero blockAlign, by which Decode divides.
    if (f.blockAlign != f.channels * f.bits / 8) return Fail(error, "block alignment does not match the format");
    return true;
}

}  // namespace

std::optional<SampleBuffer> WavReader::Decode(const uint8_t* data, size_t size, std::string* error) {
    if (!data || size < 12) return Fail(error, "file too short for a RIFF header"), std::nullopt;
    if (!Is(data, "RIFF") || !Is(data + 8, "WAVE")) return Fail(error, "not a RIFF/WAVE file"), std::nullopt;
    // The RIFF size may be larger than the file (streamed writers); chunks are checked
    // against the real end below.
    size_t end = size;
    // The sum is 64-bit so a size field near the 32-bit maximum cannot wrap. A result below 12, as
    // from a size field of 0, is ignored and the whole input is used.
    const uint64_t riffEnd = static_cast<uint64_t>(U32(data + 4)) + 8;
    if (riffEnd >= 12 && riffEnd < end) end = static_cast<size_t>(riffEnd);

    Format format;
    bool haveFormat = false;
    const uint8_t* samples = nullptr;
    uint32_t sampleBytes = 0;
    size_t at = 12;
    while (at + 8 <= end) {
        const uint8_t* chunk = data + at;
        const uint32_t chunkSize = U32(chunk + 4);
        // Compares with the bytes left instead of adding to the offset, which could overflow; the
        // loop condition keeps the subtraction from going below zero.
        if (chunkSize > end - at - 8) return Fail(error, "chunk runs past the end of the file"), std::nullopt;
        const uint8_t* body = chunk + 8;
        if (Is(chunk, "fmt ")) {
            if (haveFormat) return Fail(error, "second fmt chunk"), std::nullopt;
            if (!ParseFormat(body, chunkSize, format, error)) return std::nullopt;
            haveFormat = true;
        } else if (Is(chunk, "data")) {
            if (!haveFormat) return Fail(error, "data chunk before the fmt chunk"), std::nullopt;
            // An empty data chunk still sets this pointer, so it decodes to 0 frames instead of
            // failing as missing.
            samples = body;
            sampleBytes = chunkSize;
            break;
        }
        // A 5-byte chunk advances by 8 + 5 + 1 = 14. If the pad byte is absent at the end of the
        // file, the offset passes the end by one and the loop stops.
        at += 8 + static_cast<size_t>(chunkSize) + (chunkSize & 1u);  // chunks are padded to even sizes
    }
    if (!haveFormat) return Fail(error, "no fmt chunk"), std::nullopt;
    if (!samples) return Fail(error, "no data chunk"), std::nullopt;

    SampleBuffer out;
    out.channels = format.channels;
    out.frequency = format.frequency;
    // For example, 10 bytes with a blockAlign of 4 give 2 frames, and the last 2 bytes are
    // ignored.
    out.frames =
        static_cast<int64_t>(sampleBytes / static_cast<uint32_t>(format.blockAlign));  // a partial frame is dropped
    const size_t count = static_cast<size_t>(out.frames) * static_cast<size_t>(format.channels);
    out.samples.resize(count);
    if (format.tag == kFormatPcm) {
        for (size_t i = 0; i < count; ++i) {
            // The cast restores the sign. Dividing by 32768 maps -32768 to exactly -1 and 32767 to
            // just below 1, so no clamp is needed.
            const auto v = static_cast<int16_t>(U16(samples + 2 * i));
            out.samples[i] = static_cast<float>(v) / 32768.0f;
        }
    } else {
        for (size_t i = 0; i < count; ++i) {
            const uint32_t bitsValue = U32(samples + 4 * i);
            float v;
            std::memcpy(&v, &bitsValue, sizeof v);
            // Finiteness is tested first because std::clamp would let a NaN through, and an
            // infinity would become full scale instead of silence.
            out.samples[i] = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        }
    }
    return out;
}

std::optional<SampleBuffer> WavReader::ReadFile(const std::string& path) {
    auto bytes = FileSystem::ReadAllBytes(path);
    if (!bytes) {
        Log::Error("WAV: cannot read '" + path + "'");
        return std::nullopt;
    }
    std::string error;
    auto decoded = Decode(bytes->data(), bytes->size(), &error);
    if (!decoded) Log::Error("WAV: '" + path + "' is not playable: " + error);
    return decoded;
}

}  // namespace engine

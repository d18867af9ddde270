/*
 * Checks the WAV reader against files built byte by byte in memory, and the writer by reading its
 * output back. The helpers stack up: Put16 and Put32 write numbers, Chunk wraps a body with its id
 * and size, and Riff joins chunks into a file. Since the reader's input does not come from the
 * writer in the reader tests, a mistake shared by both cannot hide there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/WavReader.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Appends the low byte first, as RIFF files require, and drops anything above bit 15. Put32 builds
// on this by sending the low half before the high half.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Takes exactly four characters, so a short id needs its trailing space, as in "fmt ".
void PutId(std::vector<uint8_t>& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(id[i]));  // GCC 12 -O3 warns on a range insert
}

// The defaults describe a valid mono 16-bit file at 48000 Hz, so a test case states just the
// fields that it changes.
struct Fmt {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 48000;
    uint16_t bits = 16;
    int blockAlign = -1;  // -1: derived
};

// The size field holds the body length without the padding byte. A body of 3 bytes gives 4 for the
// id, 4 for the size, 3 of data and 1 zero, 12 bytes in total.
std::vector<uint8_t> Chunk(const char* id, const std::vector<uint8_t>& body, bool pad = true) {
    std::vector<uint8_t> b;
    PutId(b, id);
    Put32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (pad && (body.size() & 1)) b.push_back(0);
    return b;
}

std::vector<uint8_t> FmtBody(const Fmt& f) {
    std::vector<uint8_t> b;
    // Bytes per frame: 2 channels of 16 bits give 2 * 16 / 8 = 4. An explicit value, even 0,
    // replaces the derived one so that a test can make the header contradict itself.
    const uint16_t align = f.blockAlign >= 0 ? static_cast<uint16_t>(f.blockAlign) : f.channels * f.bits / 8;
    Put16(b, f.tag);
    Put16(b, f.channels);
    Put32(b, f.rate);
    Put32(b, f.rate * align);
    Put16(b, align);
    Put16(b, f.bits);
    return b;
}

std::vector<uint8_t> Riff(const std::vector<std::vector<uint8_t>>& chunks) {
    std::vector<uint8_t> body;
    PutId(body, "WAVE");
    for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
    std::vector<uint8_t> b;
    PutId(b, "RIFF");
    // The outer size counts "WAVE" and the chunks, but not the 8 bytes of id and size in front.
    Put32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

std::vector<uint8_t> Pcm16(std::initializer_list<int16_t> values) {
    std::vector<uint8_t> b;
    for (int16_t v : values) Put16(b, static_cast<uint16_t>(v));
    return b;
}

std::vector<uint8_t> Floats(std::initializer_list<float> values) {
    std::vector<uint8_t> b;
    for (float v : values) {
        // Copies the bit pattern, so a NaN reaches the file as it is.
        uint32_t u;
        std::memcpy(&u, &v, 4);
        Put32(b, u);
    }
    return b;
}

}  // namespace

TEST(WavReader, DecodesPcm16AndFloatAndSkipsUnknownPaddedChunks) {
    // An odd-sized unknown chunk before fmt is padded and skipped; the partial last frame of
    // the stereo data is dropped.
    auto pcm = Riff({Chunk("LIST", {1, 2, 3}), Chunk("fmt ", FmtBody({1, 2, 44100, 16})),
                     Chunk("data", Pcm16({16384, -32768, 32767, 0, 5}))});
    std::string error;
    auto a = WavReader::Decode(pcm.data(), pcm.size(), &error);
    ASSERT_TRUE(a) << error;
    EXPECT_EQ(a->channels, 2);
    EXPECT_EQ(a->frequency, 44100);
    EXPECT_EQ(a->frames, 2);
    // Samples are divided by 32768: 16384 gives 0.5 and -32768 gives exactly -1, while 32767 stays
    // just under 1. The fifth value has no right-hand partner and so makes no frame.
    EXPECT_EQ(a->samples, (std::vector<float>{0.5f, -1.0f, 32767.0f / 32768.0f, 0.0f}));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto flt = Riff({Chunk("fmt ", FmtBody({3, 1, 96000, 32})), Chunk("data", Floats({0.25f, nan, -0.75f, 3.0f}))});
    auto b = WavReader::Decode(flt.data(), flt.size(), &error);
    ASSERT_TRUE(b) << error;
    EXPECT_EQ(b->frequency, 96000);
    // NaN becomes silence and 3.0 is clamped to 1, so neither can get into the mix.
    EXPECT_EQ(b->samples, (std::vector<float>{0.25f, 0.0f, -0.75f, 1.0f}));
}

TEST(WavReader, ReadsFloatInsideExtensibleFormat) {
    // This tag says that the real sample format stands in the sub-format field of the extension,
    // which is appended below.
    std::vector<uint8_t> fmt = FmtBody({0xFFFE, 1, 8000, 32, 4});
    Put16(fmt, 22);  // extension size
    Put16(fmt, 32);  // valid bits
    Put32(fmt, 4);   // channel mask
    Put16(fmt, 3);   // sub-format: float (GUID head)
    // The remaining 14 bytes of the 16-byte GUID. With them the extension is 2 + 4 + 2 + 14 = 22
    // bytes, matching the size written above.
    fmt.insert(fmt.end(), 14, 0);
    auto bytes = Riff({Chunk("fmt ", fmt), Chunk("data", Floats({0.5f}))});
    std::string error;
    auto d = WavReader::Decode(bytes.data(), bytes.size(), &error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->samples, std::vector<float>{0.5f});
}

TEST(WavReader, RefusesBrokenAndUnsupportedFiles) {
    const auto data = Chunk("data", Pcm16({1, 2}));
    auto truncated = Riff({Chunk("fmt ", FmtBody({})), data});
    // Cuts the last byte of sample data while the size fields still count it.
    truncated.resize(truncated.size() - 1);
    std::vector<uint8_t> hugeHeader;
    PutId(hugeHeader, "data");
    // A size near the 32-bit limit. The data body starts at byte 44, and 44 + 0xFFFFFFF0 wraps to
    // 28 in 32-bit arithmetic, which would seem to fit in this 48-byte file.
    Put32(hugeHeader, 0xFFFFFFF0u);
    const std::vector<uint8_t> hugeChunk = Riff({Chunk("fmt ", FmtBody({})), hugeHeader, {1, 2, 3, 4}});
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // Each reason is a part of the expected message, so a file refused for a different cause fails
    // the test as well. In the alignment case the header says 4 bytes per frame where mono 16-bit
    // needs 2.
    const std::vector<Case> cases = {
        {"empty", {}, "too short"},
        {"not riff", std::vector<uint8_t>(64, 'x'), "not a RIFF"},
        {"no fmt", Riff({data}), "before the fmt"},
        {"no data", Riff({Chunk("fmt ", FmtBody({}))}), "no data"},
        {"truncated data", truncated, "past the end"},
        {"huge chunk size", hugeChunk, "past the end"},
        {"short fmt", Riff({Chunk("fmt ", std::vector<uint8_t>(10, 0)), data}), "shorter than 16"},
        {"8-bit", Riff({Chunk("fmt ", FmtBody({1, 1, 48000, 8})), data}), "bit depth"},
        {"24-bit", Riff({Chunk("fmt ", FmtBody({1, 1, 48000, 24})), data}), "bit depth"},
        {"compressed", Riff({Chunk("fmt ", FmtBody({2, 1, 48000, 16})), data}), "sample format"},
        {"rate too low", Riff({Chunk("fmt ", FmtBody({1, 1, 7999, 16})), data}), "sample rate"},
        {"rate too high", Riff({Chunk("fmt ", FmtBody({1, 1, 96001, 16})), data}), "sample rate"},
        {"no channels", Riff({Chunk("fmt ", FmtBody({1, 0, 48000, 16})), data}), "channel count"},
        {"bad alignment", Riff({Chunk("fmt ", FmtBody({1, 1, 48000, 16, 4})), data}), "alignment"},
        {"two fmt", Riff({Chunk("fmt ", FmtBody({})), Chunk("fmt ", FmtBody({})), data}), "second fmt"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WavReader::Decode(c.bytes.data(), c.bytes.size(), &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    // Edge rates are accepted.
    for (uint32_t rate : {8000u, 96000u}) {
        // The refused neighbours, 7999 and 96001, are in the table above, so both limits are
        // inclusive.
        auto ok = Riff({Chunk("fmt ", FmtBody({1, 1, rate, 16})), data});
        EXPECT_TRUE(WavReader::Decode(ok.data(), ok.size())) << rate;
    }
}

TEST(WavReader, MissingOrBrokenFileIsALoggedError) {
    LogCapture log;
    EXPECT_FALSE(WavReader::ReadFile("/nonexistent/dir/x.wav"));
    // The message has to name the file, or the log would not tell which sound is missing.
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "x.wav"));
}

TEST(WavWriter, WritesEveryChannelRoundedAndClampedAndReadsBack) {
    const std::vector<float> in = {0.5f, -0.5f, 2.0f, -2.0f, 0.25f, 0.0f};
    const auto bytes = WavWriter::EncodePcm16(in.data(), 3, 2, 22050);
    // A 44-byte header, then 3 frames * 2 channels * 2 bytes = 12 bytes of samples.
    ASSERT_EQ(bytes.size(), 44u + 12u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes, so it is 44 - 8 + 12 = 48. Two of the four
    // size bytes are enough for numbers this small.
    EXPECT_EQ(bytes[4] | (bytes[5] << 8), 36 + 12);
    EXPECT_EQ(bytes[40] | (bytes[41] << 8), 12);
    auto back = WavReader::Decode(bytes.data(), bytes.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->frequency, 22050);
    ASSERT_EQ(back->frames, 3);
    // Clamping is symmetric: 2.0 is stored as 32767 and -2.0 as -32767, not -32768. The reader
    // divides by 32768, so full scale comes back slightly below 1, while 0.5 and 0.25 return
    // exactly.
    const std::vector<float> expected = {16384 / 32768.0f,  -16384 / 32768.0f, 32767 / 32768.0f,
                                         -32767 / 32768.0f, 8192 / 32768.0f,   0.0f};
    EXPECT_EQ(back->samples, expected);
}

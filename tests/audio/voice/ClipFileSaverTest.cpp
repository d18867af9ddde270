#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "audio/voice/ClipFileSaver.h"
#include "engine/core/Log.h"
#include "engine/io/TempDir.h"

namespace tilehop {
namespace {

std::shared_ptr<engine::AudioClip> Clip(std::vector<float> v, int channels = 1, int hz = 48000) {
    engine::SampleBuffer b;
    b.channels = channels;
    b.frequency = hz;
    b.frames = static_cast<int64_t>(v.size()) / channels;
    b.samples = std::move(v);
    return engine::AudioClip::FromSamples("rec", std::move(b));
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
int16_t S16(const std::vector<uint8_t>& b, size_t at) { return static_cast<int16_t>(U16(b, at)); }

// The worked example: trim in front keeps one quiet value, the tail trim drops the last loud
// one, the peak scales to full, values are truncated toward zero.
TEST(ClipFileSaver, TrimAndNormaliseWorkedExample) {
    auto clip = Clip({0.0f, 0.01f, 0.5f, -0.25f, 0.3f, 0.01f, 0.0f});
    auto c = ClipFileSaver::Normalize(*clip, 4);
    ASSERT_EQ(c->Frames(), 3);
    const std::vector<uint8_t> b = ClipFileSaver::Encode(*c);
    ASSERT_EQ(b.size(), 44u + 6u);
    EXPECT_EQ(S16(b, 44), 655);
    EXPECT_EQ(S16(b, 46), 32767);
    EXPECT_EQ(S16(b, 48), -16383);

    std::vector<float> loudFirst{0.5f, 0.0f, 0.2f, 0.0f};
    ClipFileSaver::TrimSilence(loudFirst, 0.04f, 1, 48000, false, false);
    EXPECT_EQ(loudFirst, (std::vector<float>{0.5f, 0.0f}));
    std::vector<float> silent{0.0f, 0.01f};
    auto one = ClipFileSaver::TrimSilence(silent, 0.04f, 1, 48000, false, false);
    EXPECT_EQ(one->Frames(), 1);
}

// The header of a mono 48 kHz voice with 1000 samples, written owner-only through a rename.
TEST(ClipFileSaver, SavedFileMatchesTheHeaderLayout) {
    testutil::TempDir dir;
    std::vector<float> v(1001, 0.25f);
    v.front() = 0.0f;
    v.push_back(0.0f);  // one quiet value stays in front, the last loud one goes
    auto clip = Clip(v);
    ASSERT_TRUE(ClipFileSaver::Save("Jump001.WAV", clip.get(), dir.Path() + "/Voice/", 2));
    const std::string path = dir.Path() + "/Voice/Jump001.WAV";
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(b.size(), 2044u);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    EXPECT_EQ(U32(b, 4), 2036u);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(U32(b, 16), 16u);
    EXPECT_EQ(U16(b, 20), 1);
    EXPECT_EQ(U16(b, 22), 1);
    EXPECT_EQ(U32(b, 24), 48000u);
    EXPECT_EQ(U32(b, 28), 96000u);
    EXPECT_EQ(U16(b, 32), 2);
    EXPECT_EQ(U16(b, 34), 16);
    EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
    EXPECT_EQ(U32(b, 40), 2000u);
    EXPECT_EQ(S16(b, 44), 0);
    EXPECT_EQ(S16(b, 46), 32767);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    ASSERT_TRUE(ClipFileSaver::Save("BallBorn", clip.get(), dir.Path() + "/Voice/", 4));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/Voice/BallBorn.wav"));
}

// Faults mended: every channel is written and counted; samples are clamped; a recording that
// trims to almost nothing is not saved as a voice.
TEST(ClipFileSaver, ChannelsClampAndSilentRecordings) {
    auto stereo = Clip({0.5f, -0.5f, 0.25f, 0.25f}, 2);
    const std::vector<uint8_t> b = ClipFileSaver::Encode(*stereo);
    EXPECT_EQ(U16(b, 22), 2);
    EXPECT_EQ(U32(b, 40), 8u);
    EXPECT_EQ(b.size(), 52u);
    auto loud = Clip({1.5f, -2.0f});
    const std::vector<uint8_t> c = ClipFileSaver::Encode(*loud);
    EXPECT_EQ(S16(c, 44), 32767);
    EXPECT_EQ(S16(c, 46), -32767);

    testutil::TempDir dir;
    engine::LogCapture logs;
    auto quiet = Clip(std::vector<float>(48000, 0.001f));
    EXPECT_FALSE(ClipFileSaver::Save("BallKilled", quiet.get(), dir.Path() + "/", 4));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/BallKilled.wav"));
    EXPECT_FALSE(ClipFileSaver::Save("BallKilled", nullptr, dir.Path() + "/", 4));
}

}  // namespace
}  // namespace tilehop

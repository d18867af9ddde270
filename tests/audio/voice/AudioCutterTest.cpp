#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "audio/voice/AudioClipManager.h"
#include "audio/voice/AudioUtility.h"
#include "engine/io/TempDir.h"

namespace tilehop {
namespace {

std::shared_ptr<engine::AudioClip> Clip(std::vector<float> v, int channels = 1, int hz = 48000) {
    engine::SampleBuffer b;
    b.channels = channels;
    b.frequency = hz;
    b.frames = static_cast<int64_t>(v.size()) / channels;
    b.samples = std::move(v);
    return engine::AudioClip::FromSamples("clip", std::move(b));
}

std::vector<float> Ramp(int n) {
    std::vector<float> v;
    for (int i = 0; i < n; ++i) v.push_back(static_cast<float>(i) / 100.0f);
    return v;
}

const std::vector<float>& Data(const std::shared_ptr<engine::AudioClip>& c) { return c->Samples()->samples; }

TEST(AudioCutter, CutAmplifyAndAppend) {
    auto clip = Clip(Ramp(10));
    auto cut = AudioUtility::Cut(*clip, 0.2f, 0.5f);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->Name(), "CuttedAudio");
    EXPECT_EQ(Data(cut), (std::vector<float>{0.02f, 0.03f, 0.04f}));
    EXPECT_FALSE(AudioUtility::CutSamples(*clip, 0.3f, 0.3f).has_value());
    EXPECT_FALSE(AudioUtility::CutSamples(*clip, 0.6f, 0.3f).has_value());
    EXPECT_EQ(AudioUtility::CutSamples(*clip)->size(), 10u);
    auto loud = AudioUtility::AmplifiersAndCut(*Clip({0.5f, -0.9f, 0.1f}), 0.0f, 1.0f, 2.0f);
    EXPECT_EQ(Data(loud), (std::vector<float>{1.0f, -1.0f, 0.2f}));

    auto a = Clip({0.1f, 0.2f}, 1, 22050);
    auto b = Clip({0.3f}, 1, 44100);
    auto joined = AudioUtility::AppendClips({a.get(), nullptr, b.get()});
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->Frequency(), 44100);
    EXPECT_EQ(joined->Channels(), 1);
    EXPECT_EQ(Data(joined), (std::vector<float>{0.1f, 0.2f, 0.3f}));
}

TEST(AudioCutter, RemoveRangeAndKeepRange) {
    auto clip = Clip(Ramp(10));
    auto removed = AudioUtility::RemoveDataRange(*clip, 0.2f, 0.5f);  // frames 2, 3, 4 go
    EXPECT_EQ(Data(removed), (std::vector<float>{0.0f, 0.01f, 0.05f, 0.06f, 0.07f, 0.08f, 0.09f}));
    auto kept = AudioUtility::RemoveDataExceptRange(*clip, 0.2f, 0.5f);
    EXPECT_EQ(Data(kept), (std::vector<float>{0.02f, 0.03f, 0.04f}));
    auto stereo = Clip({1, 2, 3, 4, 5, 6, 7, 8}, 2);  // whole frames go
    EXPECT_EQ(Data(AudioUtility::RemoveDataRange(*stereo, 0.25f, 0.5f)), (std::vector<float>{1, 2, 5, 6, 7, 8}));
    EXPECT_EQ(AudioUtility::GetClipData(*stereo, 1), (std::vector<float>{3, 4, 5, 6, 7, 8, 7, 8}));
}

TEST(AudioCutter, TrimKeepsTheLoudValuesAndSaveWritesTheHeader) {
    std::vector<float> v{0.0f, 0.005f, 0.2f, 0.3f, 0.001f};
    auto t = AudioClipManager::TrimSilence(v, 0.01f, 1, 48000);
    EXPECT_EQ(Data(t), (std::vector<float>{0.2f, 0.3f}));

    testutil::TempDir dir;
    std::vector<float> second(48000, 0.5f);
    second[1] = 1.0f;
    second[2] = -1.0f;
    auto clip = Clip(second);
    ASSERT_TRUE(AudioClipManager::Save(clip.get(), "cut", dir.Path()));
    std::ifstream in(dir / "cut.wav", std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(b.size(), 96044u);
    auto u32 = [&](size_t at) {
        return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
    };
    auto s16 = [&](size_t at) { return static_cast<int16_t>(b[at] | (b[at + 1] << 8)); };
    EXPECT_EQ(u32(4), 96036u);
    EXPECT_EQ(u32(40), 96000u);
    EXPECT_EQ(s16(44), 16383);
    EXPECT_EQ(s16(46), 32767);
    EXPECT_EQ(s16(48), -32767);
    EXPECT_FALSE(AudioClipManager::Save(nullptr, "none", dir.Path()));
}

}  // namespace
}  // namespace tilehop

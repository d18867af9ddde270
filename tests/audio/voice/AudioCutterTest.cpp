/*
 * Checks the editing of recorded audio with tiny clips whose results can be worked out by hand:
 * cutting, amplifying, joining, trimming, saving as WAV, and drawing as a waveform. Clips are
 * built in memory from plain sample lists, passed to AudioUtility or AudioClipManager, and the
 * resulting samples, file bytes or pixels are compared exactly. Range ends are fractions of the
 * clip's length. The waveform test builds on the line test's rule that a line leaves out its last
 * pixel, so a change to line drawing shows up in both.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "audio/voice/AudioClipManager.h"
#include "audio/voice/AudioUtility.h"
#include "engine/io/TempDir.h"

namespace tilehop {
namespace {

std::shared_ptr<engine::AudioClip> Clip(std::vector<float> v, int channels = 1, int hz = 48000) {
    engine::SampleBuffer b;
    b.channels = channels;
    b.frequency = hz;
    // The frame count must be taken before v is moved into the buffer. Samples are interleaved, so
    // 8 values on 2 channels make 4 frames.
    b.frames = static_cast<int64_t>(v.size()) / channels;
    b.samples = std::move(v);
    return engine::AudioClip::FromSamples("clip", std::move(b));
}

std::vector<float> Ramp(int n) {
    std::vector<float> v;
    // Each value names its own index (0.03 is frame 3), so an expected list shows which frames
    // survived. Dividing by 100 gives the same float as the literal, so exact comparison holds.
    for (int i = 0; i < n; ++i) v.push_back(static_cast<float>(i) / 100.0f);
    return v;
}

// The reference is good only while the clip lives; a temporary clip lasts to the end of the full
// expression, which is enough inside an EXPECT_EQ.
const std::vector<float>& Data(const std::shared_ptr<engine::AudioClip>& c) { return c->Samples()->samples; }

TEST(AudioCutter, CutAmplifyAndAppend) {
    auto clip = Clip(Ramp(10));
    auto cut = AudioUtility::Cut(*clip, 0.2f, 0.5f);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->Name(), "CuttedAudio");
    // On 10 frames, 0.2 to 0.5 means frames 2 up to but not including 5.
    EXPECT_EQ(Data(cut), (std::vector<float>{0.02f, 0.03f, 0.04f}));
    EXPECT_FALSE(AudioUtility::CutSamples(*clip, 0.3f, 0.3f).has_value());
    EXPECT_FALSE(AudioUtility::CutSamples(*clip, 0.6f, 0.3f).has_value());
    EXPECT_EQ(AudioUtility::CutSamples(*clip)->size(), 10u);
    auto loud = AudioUtility::AmplifiersAndCut(*Clip({0.5f, -0.9f, 0.1f}), 0.0f, 1.0f, 2.0f);
    // With gain 2, -0.9 would become -1.8 and is held at -1.
    EXPECT_EQ(Data(loud), (std::vector<float>{1.0f, -1.0f, 0.2f}));

    auto a = Clip({0.1f, 0.2f}, 1, 22050);
    auto b = Clip({0.3f}, 1, 44100);
    auto joined = AudioUtility::AppendClips({a.get(), nullptr, b.get()});
    ASSERT_NE(joined, nullptr);
    // The null entry is skipped, and the joined clip does not take the first clip's 22050 Hz. The
    // samples are put end to end without resampling: 2 + 1 values stay 3.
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
    // Reading from frame 1 still returns eight values; the last two are 7, 8 again and do not wrap
    // round to 1, 2.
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
    // 48000 mono samples of 2 bytes follow a 44-byte header. The size at offset 4 leaves out the
    // first 8 bytes, hence 96036.
    ASSERT_EQ(b.size(), 96044u);
    auto u32 = [&](size_t at) {
        return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
    };
    auto s16 = [&](size_t at) { return static_cast<int16_t>(b[at] | (b[at + 1] << 8)); };
    EXPECT_EQ(u32(4), 96036u);
    EXPECT_EQ(u32(40), 96000u);
    // 0.5 * 32767 is 16383.5, truncated to 16383. Full scale is symmetric, so -1 gives -32767, not
    // -32768.
    EXPECT_EQ(s16(44), 16383);
    EXPECT_EQ(s16(46), 32767);
    EXPECT_EQ(s16(48), -32767);
    EXPECT_FALSE(AudioClipManager::Save(nullptr, "none", dir.Path()));
}

// The picture as rows of '#' (wave) and '.' (background), top row first.
std::vector<std::string> Picture(const engine::Texture& t, const engine::Color& wave) {
    std::vector<std::string> rows;
    // Row y = 0 is the bottom of the picture, so in a 10-high picture the string at index i shows
    // y = 9 - i.
    for (int y = t.Height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < t.Width(); ++x) row += t.GetPixel(x, y) == wave ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(AudioCutter, WaveformDrawsEachColumnFromItsHighestToItsLowestSample) {
    const engine::Color wave{1, 0, 0}, back{0, 0, 1};
    // Stereo, 8 frames: two frames per column of a 4-wide picture.
    auto clip = Clip({0.5f, 0.0f, -0.5f, 0.0f, 0.875f, 0.0f, 0.625f, 0.0f,  //
                      -1.0f, 0.0f, -0.25f, 0.0f, 0.0f, 0.625f, 0.0f, -0.625f},
                     2);
    auto left = AudioUtility::DrawWaveForm(*clip, 4, 10, wave, back, 1, 0);
    ASSERT_NE(left, nullptr);
    ASSERT_EQ(left->Pixels32().size(), 4u * 10u * 4u);
    // Column 0: y 7 down to 3 (the line stops before y 2); column 1: 9 only (9 to 8);
    // column 2: 3 down to 1; column 3: a flat column is one pixel at the middle (5).
    EXPECT_EQ(Picture(*left, wave), (std::vector<std::string>{".#..", "....", "#...", "#...", "#..#", "#...", "#.#.",
                                                              "..#.", "..#.", "...."}));
    EXPECT_EQ(left->GetPixel(0, 0), back);
    EXPECT_EQ(left->GetPixel(0, 0).a, 1.0f);

    // Every second frame of the right channel: frame 7 (-0.625) is skipped.
    auto right = AudioUtility::DrawWaveForm(*clip, 4, 10, wave, back, 2, 1);
    EXPECT_EQ(Picture(*right, wave), (std::vector<std::string>{"....", "...#", "....", "....", "###.", "....", "....",
                                                               "....", "....", "...."}));

    // Fewer frames than columns: nothing to draw. A channel the clip lacks or no size: none.
    auto few = AudioUtility::DrawWaveForm(*Clip({0.5f, -0.5f, 0.5f}), 4, 3, wave, back);
    EXPECT_EQ(Picture(*few, wave), (std::vector<std::string>{"....", "....", "...."}));
    EXPECT_EQ(AudioUtility::DrawWaveForm(*clip, 4, 10, wave, back, 1, 2), nullptr);
    EXPECT_EQ(AudioUtility::DrawWaveForm(*clip, 0, 10, wave, back), nullptr);

    auto dot = AudioUtility::DrawOnePixelTexture({1.0f, 0.5f, 0.0f});
    EXPECT_EQ(dot->Pixels32(), (std::vector<uint8_t>{255, 128, 0, 255}));
}

TEST(AudioCutter, LinesStopOnePixelBeforeTheirEnd) {
    const engine::Color ink{1, 1, 1};
    auto draw = [&](AudioUtility::IntPoint2D a, AudioUtility::IntPoint2D b) {
        engine::Texture t("t", 8, 12);
        std::vector<uint8_t> rgba(8 * 12 * 4, 0);
        AudioUtility::DrawLine(rgba, 8, 12, a, b, ink);
        t.SetPixels32(std::move(rgba));
        std::vector<std::pair<int, int>> set;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 8; ++x)
                if (t.GetPixel(x, y) == ink) set.emplace_back(x, y);
        return set;
    };
    using P = std::vector<std::pair<int, int>>;
    EXPECT_EQ(draw({3, 10}, {3, 2}), (P{{3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {3, 8}, {3, 9}, {3, 10}}));
    EXPECT_EQ(draw({0, 0}, {6, 2}), (P{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}));
    EXPECT_EQ(draw({5, 5}, {5, 5}), (P{{5, 5}}));
    EXPECT_EQ(draw({7, 11}, {7, 14}), (P{{7, 11}}));  // pixels past the edge are skipped
}

}  // namespace
}  // namespace tilehop

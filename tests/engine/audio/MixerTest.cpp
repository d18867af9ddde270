/*
 * Renders voices through the Mixer to exact output frames and compares single samples and voice
 * states. Start, Pause, Seek and the other calls are requests, which take effect when rendering
 * reaches their frame; RenderTo is the clock, so nothing moves between two calls of it. Target
 * frames count from the start of the output and do not depend on the buffer borders. The sample
 * buffers come from audiotest and have simple shapes, impulse, constant or ramp, so that a value
 * tells the position or the gain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AudioTestUtil.h"
#include "engine/audio/HeadlessAudioOutput.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

using namespace engine;
using audiotest::FirstAbove;

namespace {

// A manual-clock output with capture, buffers of 1024 frames.
class MixerTest : public ::testing::Test {
  protected:
    // Eight voices and buffers of 1024 frames; the tests on full slots and on starts inside a
    // buffer depend on these two numbers.
    HeadlessAudioOutput out{HeadlessAudioOptions{48000, 1024, 8, false, -1, 10.0}};
    // Bound to the output declared above, which must therefore stay first.
    Mixer& mixer = out.GetMixer();
    const std::vector<float>& signal() const { return out.Captured(); }
    float L(int64_t frame) const { return out.CapturedAt(frame, 0); }
    float R(int64_t frame) const { return out.CapturedAt(frame, 1); }
};

}  // namespace

TEST_F(MixerTest, StartsAtTheTargetFrameInsideABuffer) {
    // Frames 1500 and 3000 lie inside the second and third 1024-frame buffers.
    mixer.Start(audiotest::Impulse(100), {}, 1500);
    // Half the gain tells the second impulse from the first, so the order of the two can be
    // checked as well.
    VoiceParams half;
    half.gainLeft = half.gainRight = 0.5f;
    mixer.Start(audiotest::Impulse(100), half, 3000);
    out.RenderTo(4096);
    EXPECT_EQ(FirstAbove(signal(), 0.1f), 1500);
    EXPECT_EQ(FirstAbove(signal(), 0.1f, 1501), 3000);
    EXPECT_FLOAT_EQ(L(3000), 0.5f);
    EXPECT_EQ(FirstAbove(signal(), 0.0f, 3001), -1);
}

TEST_F(MixerTest, LateStartIsSkippedForwardToStayAligned) {
    out.RenderTo(2048);
    // Meant for frame 1000, which is already rendered: at frame 2048 the ramp is 1048 frames in.
    mixer.Start(audiotest::Ramp(4800), {}, 1000);
    // Starts at the next frame to be rendered, here 2048. Its ramp begins with 0, so it adds
    // nothing to the sample checked below and leaves the late voice's 1048 / 4800 alone.
    const VoiceId asap = mixer.Start(audiotest::Ramp(4800), {}, Mixer::kNow);
    out.RenderTo(2049);
    EXPECT_FLOAT_EQ(L(2048), 1048.0f / 4800.0f + 0.0f);
    EXPECT_EQ(mixer.Status(asap).startedAtFrame, 2048);
}

TEST_F(MixerTest, RateLoopsAndEndOfClip) {
    struct Case {
        float rate;
        int frequency;
        // Counts the passes after the first: 0 plays the clip once, 2 plays it three times.
        int32_t loops;
        int64_t expectedFrames;  // output frames until the voice ends
    };
    const Case cases[] = {
        {1.0f, 48000, 0, 1000}, {2.0f, 48000, 0, 500},
        {0.5f, 48000, 0, 2000}, {1.0f, 24000, 0, 2000},  // a clip at half the output rate plays twice as long
        {1.3f, 48000, 2, 2308},                          // three passes of 1000 frames at 1.3: ceil(3000 / 1.3)
    };
    int64_t at = 0;
    for (const Case& c : cases) {
        out.RenderTo(at);
        VoiceParams p;
        p.rate = c.rate;
        p.loops = c.loops;
        // Each case starts 100 frames after the last rendered one. The first runs from 100 to
        // 1099, is still playing after frame 1098 and has ended once 1100 is rendered.
        const VoiceId id = mixer.Start(audiotest::Buffer(std::vector<float>(1000, 0.25f), 1, c.frequency), p, at + 100);
        out.RenderTo(at + 100 + c.expectedFrames - 1);
        EXPECT_EQ(mixer.Status(id).state, VoiceState::Playing) << c.rate << " " << c.frequency;
        out.RenderTo(at + 100 + c.expectedFrames + 1);
        EXPECT_EQ(mixer.Status(id).state, VoiceState::Ended) << c.rate << " " << c.frequency;
        // At rate 0.5 the last output frame reads position 999.5, behind the last sample; the
        // value is still 0.25, so the end is held and not blended towards silence.
        EXPECT_FLOAT_EQ(L(at + 100 + c.expectedFrames - 1), 0.25f);
        EXPECT_FLOAT_EQ(L(at + 100 + c.expectedFrames), 0.0f);
        if (c.loops > 0) EXPECT_EQ(mixer.Status(id).passes, c.loops);
        // 1000 silent frames keep one case from sounding into the next.
        at += 100 + c.expectedFrames + 1000;
    }
}

TEST_F(MixerTest, InterpolatesLinearlyBetweenFrames) {
    VoiceParams p;
    p.rate = 0.5f;
    mixer.Start(audiotest::Buffer({0.0f, 1.0f, 0.0f}), p, 0);
    // Output frame n reads the clip at n / 2, so the odd frames fall half-way between two samples
    // and give their mean, 0.5.
    out.RenderTo(6);
    EXPECT_FLOAT_EQ(L(0), 0.0f);
    EXPECT_FLOAT_EQ(L(1), 0.5f);
    EXPECT_FLOAT_EQ(L(2), 1.0f);
    EXPECT_FLOAT_EQ(L(3), 0.5f);
    EXPECT_FLOAT_EQ(L(4), 0.0f);
}

TEST_F(MixerTest, GainsPerSideStereoClipsAndClampOfTheSum) {
    VoiceParams p;
    p.gainLeft = 0.25f;
    p.gainRight = 0.75f;
    mixer.Start(audiotest::Constant(100, 1.0f), p, 0);
    // Two stereo frames: each channel goes to its own side and is not mixed into the other.
    mixer.Start(audiotest::Buffer({0.5f, -0.5f, 0.5f, -0.5f}, 2), {}, 200);
    mixer.Start(audiotest::Constant(100, 0.8f), {}, 400);
    // Together with the voice above the sum is 1.6, which is clamped to 1. The starts lie 200
    // frames apart and the clips last 100 at most, so the groups do not overlap.
    mixer.Start(audiotest::Constant(100, 0.8f), {}, 400);
    VoiceParams negative;
    negative.gainLeft = negative.gainRight = -1.0f;  // a phase flip, to reach the lower clamp
    mixer.Start(audiotest::Constant(100, 1.6f), negative, 600);
    out.RenderTo(800);
    EXPECT_FLOAT_EQ(L(10), 0.25f);
    EXPECT_FLOAT_EQ(R(10), 0.75f);
    EXPECT_FLOAT_EQ(L(200), 0.5f);
    EXPECT_FLOAT_EQ(R(200), -0.5f);
    EXPECT_FLOAT_EQ(L(450), 1.0f);
    EXPECT_FLOAT_EQ(L(650), -1.0f);
}

TEST_F(MixerTest, StopPauseAndResumeAtFrames) {
    const VoiceId a = mixer.Start(audiotest::Constant(48000, 0.5f), {}, 0);
    // All three commands are given before anything is rendered and wait for their own frames.
    mixer.Pause(a, 700);
    mixer.Resume(a, 2500);
    mixer.Stop(a, 3100);
    out.RenderTo(1024);
    EXPECT_EQ(mixer.Status(a).state, VoiceState::Paused);
    // The buffer was rendered up to 1024, but the voice stopped counting at 700, inside it.
    EXPECT_EQ(mixer.Status(a).position, 700);
    out.RenderTo(5000);
    EXPECT_FLOAT_EQ(L(699), 0.5f);
    // The command's frame is the first one affected: 700 is silent, 2500 sounds again and 3100 is
    // silent.
    EXPECT_FLOAT_EQ(L(700), 0.0f);
    EXPECT_FLOAT_EQ(L(2499), 0.0f);
    EXPECT_FLOAT_EQ(L(2500), 0.5f);
    EXPECT_FLOAT_EQ(L(3099), 0.5f);
    EXPECT_FLOAT_EQ(L(3100), 0.0f);
    EXPECT_EQ(mixer.Status(a).state, VoiceState::Ended);
}

TEST_F(MixerTest, ScheduledStatusSeekAndGainRamp) {
    const VoiceId a = mixer.Start(audiotest::Ramp(48000), {}, 4000);
    EXPECT_EQ(mixer.Status(a).state, VoiceState::Scheduled);  // not yet taken by the audio side
    out.RenderTo(1024);
    EXPECT_EQ(mixer.Status(a).state, VoiceState::Scheduled);
    out.RenderTo(5120);
    EXPECT_EQ(mixer.Status(a).state, VoiceState::Playing);
    EXPECT_EQ(mixer.Status(a).startedAtFrame, 4000);
    // 5120 rendered frames minus the start at 4000.
    EXPECT_EQ(mixer.Status(a).position, 1120);
    mixer.Seek(a, 24000);
    mixer.SetGains(a, 0.0f, 0.0f);
    out.RenderTo(5121);
    // The seek puts the ramp at 24000 / 48000 = 0.5. The gain moves in kGainRampFrames equal steps
    // and has taken one of them in this first frame.
    EXPECT_FLOAT_EQ(L(5120), 24000.0f / 48000.0f * (1.0f - 1.0f / Mixer::kGainRampFrames));
    out.RenderTo(5120 + Mixer::kGainRampFrames + 1);
    EXPECT_FLOAT_EQ(L(5120 + Mixer::kGainRampFrames), 0.0f);
}

TEST_F(MixerTest, StaleIdsReadAsEndedAndAreIgnored) {
    const VoiceId a = mixer.Start(audiotest::Constant(10, 0.5f), {}, 0);
    out.RenderTo(100);
    EXPECT_EQ(mixer.Status(a).state, VoiceState::Ended);
    // Frees the slot of the ended voice; all 8 starts below need a slot.
    mixer.Reclaim();
    // Fill every slot (the mixer has 8): the old slot is reused by a later generation.
    std::vector<VoiceId> ids;
    for (int i = 0; i < 8; ++i) ids.push_back(mixer.Start(audiotest::Constant(48000, 0.1f), {}, Mixer::kNow));
    for (const VoiceId& id : ids) EXPECT_TRUE(id.Valid());
    EXPECT_EQ(mixer.Status(a).state, VoiceState::Ended);
    // The id carries the generation of its slot, so an old id no longer matches and the call does
    // nothing.
    mixer.Stop(a);  // must not stop the voice that now uses the slot
    out.RenderTo(200);
    EXPECT_EQ(mixer.BusyVoices(), 8);
    LogCapture log;
    // A ninth voice is turned away with an invalid id; no running voice is cut off to make room.
    EXPECT_FALSE(mixer.Start(audiotest::Constant(10, 0.1f), {}, Mixer::kNow).Valid());
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "every mixer voice is busy"));
    // An id that never named a voice reads as None, unlike one whose voice has ended.
    EXPECT_EQ(mixer.Status(VoiceId{}).state, VoiceState::None);
}

TEST(MixerOutput, MonoAndWideOutputLayouts) {
    Mixer mixer(48000, 4);
    VoiceParams p;
    p.gainLeft = 1.0f;
    p.gainRight = 0.0f;
    mixer.Start(audiotest::Constant(64, 0.5f), p, 0);
    // Filled with 9 to show that Render overwrites the buffer and does not add to it.
    std::vector<float> mono(16, 9.0f);
    mixer.Render(mono.data(), 16, 1);
    // One channel takes the mean of both sides: (0.5 + 0) / 2 = 0.25.
    EXPECT_FLOAT_EQ(mono[3], 0.25f);
    std::vector<float> wide(16 * 4, 9.0f);
    mixer.Render(wide.data(), 16, 4);
    // Index 4 is frame 1, channel 0. The first two channels carry left and right, and the others
    // are written as silence.
    EXPECT_FLOAT_EQ(wide[4], 0.5f);
    EXPECT_FLOAT_EQ(wide[5], 0.0f);
    EXPECT_FLOAT_EQ(wide[6], 0.0f);
    EXPECT_FLOAT_EQ(wide[7], 0.0f);
    // Two calls of 16 frames; frames are counted, not samples, whatever the number of channels.
    EXPECT_EQ(mixer.RenderedFrames(), 32);
}

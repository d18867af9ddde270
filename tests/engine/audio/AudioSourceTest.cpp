/*
 * Plays AudioSource components in a stepped world and checks both what they report and the samples
 * that reach the headless output. The runner advances the world at 1/60 s, 800 output frames each,
 * and the mix follows that clock one buffer behind, so a test calls Flush before it reads exact
 * positions or captured samples. Clips are constant levels, so a captured value is simply level
 * times gain. Other tests cover the clip data itself, copies of a source, and clip requests that
 * load from disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AudioTestUtil.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipRequest.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/io/TempDir.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// A world stepped at 1/60 s with the headless output following its real time, capturing.
class AudioSourceTest : public ::testing::Test {
  protected:
    // The output belongs to Audio; out is a borrowed pointer that is good until TearDown closes
    // it. Capture has to be asked for here, with room for 20 s, since the tests read the mixed
    // samples back.
    void SetUp() override {
        HeadlessAudioOptions o;
        o.captureSeconds = 20.0;
        out = &Audio::OpenHeadless(o);
    }
    void TearDown() override { Audio::Close(); }

    // Each source gets an object of its own, which owns the component; the returned pointer dies
    // with that object.
    AudioSource* MakeSource(const char* name, std::shared_ptr<AudioClip> clip) {
        GameObject* go = world.CreateGameObject(name);
        auto* s = go->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }
    // The level is constant and not a wave, so the captured value does not depend on the position
    // in the clip. The frame count is seconds * 48000, cut to a whole number.
    static std::shared_ptr<AudioClip> Tone(float seconds, float value = 0.5f) {
        SampleBuffer b;
        b.frames = static_cast<int64_t>(seconds * 48000);
        b.samples.assign(static_cast<size_t>(b.frames), value);
        return AudioClip::FromSamples("tone", std::move(b));
    }

    World world;
    HeadlessRunner run{world, 1.0 / 60.0};
    HeadlessAudioOutput* out = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, PlaysUntilTheClipEndsAndTimeFollowsPitch) {
    AudioSource* s = MakeSource("a", Tone(0.5f));
    s->pitch = 2.0f;
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    // Clip time runs at pitch times real time: 0.1 s * 2 = 0.2 s.
    run.RunFrames(6);  // 0.1 s of real time
    // The headless mix trails the clock by one buffer, like a device; flushing catches up.
    EXPECT_NEAR(s->Time(), 0.2f - 2.0f * out->LookaheadFrames() / 48000.0f, 1.0f / 48000 * 2);
    out->Flush();
    EXPECT_NEAR(s->Time(), 0.2f, 1.0f / 48000 * 2);
    run.RunFrames(9);  // 0.25 s: the half-second clip at pitch 2 has ended
    out->Flush();
    EXPECT_FALSE(s->IsPlaying());
    // Reaching the end rewinds the source, as Stop does.
    EXPECT_EQ(s->TimeSamples(), 0);
    // Audible from the frame of the call (the start of the run), for 0.25 s.
    EXPECT_EQ(audiotest::FirstAbove(out->Captured(), 0.1f), 0);
    // 0.5 s at pitch 2 lasts 0.25 s, which is 12000 output frames: 11999 is the last with sound
    // and 12000 the first without.
    EXPECT_FLOAT_EQ(out->CapturedAt(11999, 0), 0.5f);
    EXPECT_FLOAT_EQ(out->CapturedAt(12000, 0), 0.0f);
}

TEST_F(AudioSourceTest, PlayAfterPauseContinuesAndStopRewinds) {
    AudioSource* s = MakeSource("a", Tone(2.0f));
    // Without the loop the source could run out of clip, and an end would look like a stop.
    s->loop = true;
    s->Play();
    run.RunFrames(30);
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    out->Flush();
    const float at = s->Time();
    EXPECT_NEAR(at, 0.5f, 1e-4f);
    // Half a second passes while paused and must not move the clip time.
    run.RunFrames(30);
    EXPECT_NEAR(s->Time(), at, 1e-6f);
    s->Play();  // continues, does not restart
    EXPECT_TRUE(s->IsPlaying());
    run.RunFrames(15);
    out->Flush();
    // 15 frames are 0.25 s, added to the position held through the pause.
    EXPECT_NEAR(s->Time(), at + 0.25f, 1e-4f);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->Time(), 0.0f);
    // A time set on a stopped source is where the next Play begins. It can be read right after
    // Play, before anything is mixed.
    s->SetTime(1.0f);
    s->Play();
    EXPECT_NEAR(s->Time(), 1.0f, 1e-4f);
    run.RunFrames(6);
    out->Flush();
    EXPECT_NEAR(s->Time(), 1.1f, 1e-4f);
}

TEST_F(AudioSourceTest, PlayScheduledStartsOnTheSampleAndCountsAsPlayingWhileWaiting) {
    AudioSource* s = MakeSource("music", Tone(1.0f));
    run.RunFrames(3);
    // 0.338983 s is about 16271.2 output frames, not a multiple of the 800 in a world frame, so a
    // start rounded to world frames would miss the expected sample.
    const double when = Audio::DspTime() + 0.338983;
    s->PlayScheduled(when);
    EXPECT_TRUE(s->IsPlaying());
    // 10 frames are about 0.17 s, less than the delay: the source counts as playing, yet its time
    // stays 0.
    run.RunFrames(10);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->Time(), 0.0f);  // still waiting
    // 40 frames since the call are about 0.67 s, well past the start.
    run.RunFrames(30);
    out->Flush();
    EXPECT_EQ(audiotest::FirstAbove(out->Captured(), 0.1f), Audio::FrameOf(when));
    const auto plays = Audio::Calls().Find("source", "playScheduled", "music");
    ASSERT_EQ(plays.size(), 1u);
    // The record holds the world frame of the call, 3, apart from the output frame it aims at.
    EXPECT_EQ(plays[0]->frame, 3);
    EXPECT_EQ(plays[0]->targetFrame, Audio::FrameOf(when));
    EXPECT_NE(plays[0]->args.find("clip=tone"), std::string::npos);
}

TEST_F(AudioSourceTest, SpatialGainFollowsTheRolloffCurveAndTheListenerSide) {
    GameObject* cam = world.CreateGameObject("Camera");
    GameObject* ear = world.CreateGameObject("Listener");
    ear->AddComponent<AudioListener>();
    // The listener sits at its parent's position, so the distances below are measured from the
    // camera at the origin.
    ear->transform()->SetParentAndZero(cam->transform());
    AudioSource* s = MakeSource("emitter", Tone(1.0f, 1.0f));
    s->spatialBlend = 1.0f;
    s->rolloffMode = AudioRolloffMode::Custom;
    // The curve falls from 1 to 0 over a distance scaled by maxDistance: 2.5 of 10 reads it at
    // 0.25 and gives 0.75.
    s->customRolloffCurve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    s->maxDistance = 10.0f;
    struct Case {
        Vector3 position;
        float left, right;
    };
    const Case cases[] = {
        {{2.5f, 0, 0}, 0.0f, 0.75f},  // right of the listener, a quarter of the way out
        {{-5.0f, 0, 0}, 0.5f, 0.0f},  // left, half way
        {{0, 0, 4.0f}, 0.6f, 0.6f},   // ahead
        {{0, 0, 20.0f}, 0.0f, 0.0f},  // beyond the maximum distance
    };
    for (const Case& c : cases) {
        s->transform()->SetPosition(c.position);
        // A source fully to one side leaves the other side at 0; straight ahead, both sides get
        // the whole attenuation, 0.6 at distance 4.
        const auto g = s->ComputeGains();
        EXPECT_NEAR(g.left, c.left, 1e-5f) << c.position.x << "," << c.position.z;
        EXPECT_NEAR(g.right, c.right, 1e-5f) << c.position.x << "," << c.position.z;
    }
    // Half 3D: the attenuation and the pan are blended with the 2D values.
    s->transform()->SetPosition({5.0f, 0, 0});
    s->spatialBlend = 0.5f;
    // At distance 5 the attenuation is 0.5, blended half-way with the 2D value 1 to 0.75. The left
    // pan is 0 blended with 1, which is 0.5.
    EXPECT_NEAR(s->ComputeGains().left, 0.75f * 0.5f, 1e-5f);
    EXPECT_NEAR(s->ComputeGains().right, 0.75f, 1e-5f);
    // A playing source takes a move in LateUpdate and the mix follows.
    s->spatialBlend = 1.0f;
    s->transform()->SetPosition({0, 0, 0});
    s->Play();
    run.RunFrames(2);
    s->transform()->SetPosition({0, 0, 5.0f});
    // Several frames pass before the last sample is read, because the mixer ramps to new gains and
    // does not jump.
    run.RunFrames(3);
    out->Flush();
    const int64_t last = out->GetMixer().RenderedFrames() - 1;
    EXPECT_NEAR(out->CapturedAt(last, 0), 0.5f, 1e-4f);
    // The listener's parent change is on record.
    const auto parents = Audio::Calls().Find("listener", "parent", "Listener");
    // An ASSERT, since back() on an empty list is undefined.
    ASSERT_FALSE(parents.empty());
    EXPECT_EQ(parents.back()->args, "Camera");
}

TEST_F(AudioSourceTest, DestroyedOrDisabledSourcesFallSilent) {
    AudioSource* a = MakeSource("a", Tone(5.0f));
    AudioSource* b = MakeSource("b", Tone(5.0f));
    a->loop = b->loop = true;
    a->Play();
    b->Play();
    run.RunFrames(2);
    // The handle is taken while the source is alive and turns false once it is destroyed, whereas
    // the raw pointer a must not be used after that.
    Handle<AudioSource> ha(a);
    world.DestroyImmediate(a->gameObject());
    EXPECT_FALSE(ha);
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(b->IsPlaying());
    run.RunFrames(2);
    out->Flush();
    // Both looping voices are gone, so neither destroying nor deactivating leaves a voice running
    // without its source.
    EXPECT_EQ(out->GetMixer().BusyVoices(), 0);
    EXPECT_FLOAT_EQ(out->CapturedAt(out->GetMixer().RenderedFrames() - 1, 0), 0.0f);
}

TEST_F(AudioSourceTest, ClipsShareSamplesCopyOnWriteAndReadWithOffsets) {
    // 4 frames of 2 channels hold 8 samples. SetData and GetData count samples but take their
    // offset in frames.
    auto clip = AudioClip::Create("c", 4, 2, 48000);
    ASSERT_TRUE(clip);
    const float data[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_TRUE(clip->SetData(data, 8));
    // Holding the buffer makes the next SetData write to a copy.
    const auto before = clip->Samples();
    // Frame 3 starts at sample 6, so samples 6 and 7 become 1 and 2.
    EXPECT_TRUE(clip->SetData(data, 2, 3));  // frame 3 only
    EXPECT_EQ(before->samples[6], 7.0f);     // the old buffer is untouched
    float out4[6] = {-1, -1, -1, -1, -1, -1};
    // From frame 2 four samples are left, 5, 6, 1, 2; the call still succeeds and leaves the last
    // two places at -1.
    EXPECT_TRUE(clip->GetData(out4, 6, 2));
    EXPECT_EQ(std::vector<float>(out4, out4 + 6), (std::vector<float>{5, 6, 1, 2, -1, -1}));
    // Frame 4 is one past the end, so there is nothing to read and the call fails.
    EXPECT_FALSE(clip->GetData(out4, 1, 4));
    EXPECT_FLOAT_EQ(clip->Length(), 4.0f / 48000);
    LogCapture log;
    EXPECT_FALSE(AudioClip::Create("bad", 0, 1, 48000));
    EXPECT_FALSE(AudioClip::LoadAsset("Audio/Nothing/Here"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "Audio/Nothing/Here"));
}

TEST_F(AudioSourceTest, InstantiatedCopiesKeepEverySettingAndTheCurve) {
    AudioSource* t = MakeSource("template", Tone(0.1f));
    t->volume = 0.3f;
    t->pitch = 1.5f;
    t->loop = true;
    t->spatialBlend = 1.0f;
    t->maxDistance = 75.0f;
    t->rolloffMode = AudioRolloffMode::Custom;
    t->customRolloffCurve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.25f);
    GameObject* copy = world.Instantiate(*t->gameObject());
    auto* c = copy->GetComponent<AudioSource>();
    ASSERT_TRUE(c);
    // The copy points to the same clip; the sample data is not duplicated.
    EXPECT_EQ(c->clip.get(), t->clip.get());
    EXPECT_EQ(c->volume, 0.3f);
    EXPECT_EQ(c->pitch, 1.5f);
    EXPECT_TRUE(c->loop);
    EXPECT_EQ(c->maxDistance, 75.0f);
    EXPECT_EQ(c->rolloffMode, AudioRolloffMode::Custom);
    EXPECT_EQ(c->customRolloffCurve, t->customRolloffCurve);
    EXPECT_FALSE(c->IsPlaying());
}

TEST_F(AudioSourceTest, ClipRequestsCompleteInALaterFrame) {
    testutil::TempDir dir;
    const std::vector<float> samples(480, 0.25f);
    ASSERT_TRUE(WavWriter::WritePcm16(dir / "Jump001.wav", samples.data(), 480, 1, 48000));
    auto ok = AudioClipRequest::Start("file://" + dir.Path() + "/Jump001.wav", true);
    LogCapture log;
    auto missing = AudioClipRequest::Start(dir / "none.wav");
    // Not done in the frame of the call, even for a small file on disk; callers must wait at least
    // one frame.
    EXPECT_FALSE(ok->IsDone());
    run.RunFrames(1);
    ASSERT_TRUE(ok->IsDone());
    ASSERT_TRUE(ok->Clip());
    EXPECT_EQ(ok->Clip()->Name(), "Jump001");
    EXPECT_EQ(ok->Clip()->Frames(), 480);
    EXPECT_TRUE(ok->Clip()->IsStream());
    // A failed request is done too, so the caller has to look at the clip or the error and not at
    // IsDone alone.
    EXPECT_TRUE(missing->IsDone());
    EXPECT_FALSE(missing->Clip());
    EXPECT_NE(missing->Error().find("none.wav"), std::string::npos);
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "none.wav"));
}

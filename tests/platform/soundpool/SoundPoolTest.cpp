/*
 * Checks the sound pool by its return values, by the recorded audio calls and by the samples that
 * reach a headless output. The fixture writes small constant-level WAV files, opens an output
 * whose clock the test moves, and reads captured frames back, so lengths and volumes can be
 * compared frame by frame. Calls made without rendering in between all happen at the same clock
 * position, which the stealing tests depend on. The last test stands apart from the fixture and
 * covers the Android path check and device model.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/TempDir.h"
#include "platform/android/AndroidAudio.h"
#include "platform/soundpool/SoundPool.h"

using namespace engine;
using platform::SoundPool;

namespace {

// Sound files under <temp>/Audio/Sound as the asset root, a manual-clock headless output.
class SoundPoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::SetDataPath(dir.Path());
        FileSystem::CreateDirectories(dir / "Audio/Sound");
        HeadlessAudioOptions o;
        // With real time off, the clock moves only through RenderTo and Advance, so a sound starts
        // on a frame the test has chosen.
        o.followRealtime = false;
        o.captureSeconds = 30.0;
        out = &Audio::OpenHeadless(o);
    }
    void TearDown() override {
        Audio::Close();
        Application::ResetPathsForTests();
    }
    // A mono file of `frames` samples of one value.
    std::string WriteSound(const std::string& name, int frames, float value, int frequency = 48000) {
        // The level is constant, so any captured frame shows the volume and the first silent one
        // marks the end. Storing it as 16-bit PCM rounds it by less than 1e-4, the tolerance used
        // on the signal.
        std::vector<float> s(static_cast<size_t>(frames), value);
        const std::string path = dir / ("Audio/Sound/" + name);
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed write is
        // reported and the test goes on.
        EXPECT_TRUE(WavWriter::WritePcm16(path, s.data(), frames, 1, frequency));
        return path;
    }
    float L(int64_t frame) const { return out->CapturedAt(frame, 0); }
    float R(int64_t frame) const { return out->CapturedAt(frame, 1); }
    // Frames from `from` on whose left sample is not silent, up to the first silence.
    int64_t RunLength(int64_t from) const {
        // The result is 0 if the first frame is already silent. The loop ends only at a silent
        // frame, so callers render past the expected end first.
        int64_t n = 0;
        while (std::fabs(L(from + n)) > 1e-4f) ++n;
        return n;
    }

    testutil::TempDir dir;
    HeadlessAudioOutput* out = nullptr;
};

}  // namespace

TEST_F(SoundPoolTest, SoundIdsCountFromOneAndFailedLoadsAreMinusOne) {
    WriteSound("a.wav", 100, 0.5f);
    const std::string b = WriteSound("b.wav", 100, 0.5f);
    FileSystem::WriteAllText(dir / "Audio/Sound/broken.wav", "RIFF....WAVEjunk");
    SoundPool pool(3, platform::AndroidAudio::kStreamMusic, 1, "Sound");
    // The capture is set up before the failing loads, so that their errors land in it.
    LogCapture log;
    EXPECT_EQ(pool.Load("Sound/a.wav", 2), 1);
    EXPECT_EQ(pool.Load("Sound/missing.wav", 2), -1);
    EXPECT_EQ(pool.Load("Sound/broken.wav", 2), -1);
    EXPECT_EQ(pool.Load("../Sound/a.wav", 2), -1);
    EXPECT_EQ(pool.Load("Sound/a.ogg", 2), -1);
    // The four failed loads before this used up no id, so the second success gets 2.
    EXPECT_EQ(pool.LoadFile(b, 3), 2);
    EXPECT_EQ(pool.LoadFile(dir / "nothing.wav", 3), -1);
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "Sound/missing.wav"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "broken.wav"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "refused"));
    EXPECT_TRUE(pool.Unload(1));
    EXPECT_FALSE(pool.Unload(1));
    // Play reports failure as 0, while Load reports it as -1; stream ids start at 1.
    EXPECT_EQ(pool.Play(1, 1, 1, 1, 0, 1), 0);  // unloaded
    EXPECT_EQ(pool.Load("Sound/a.wav", 2), 3);  // ids are not reused
    const auto loads = Audio::Calls().Find("pool", "load", "Sound");
    // Six Load calls were made, counting the repeat of a.wav; the two LoadFile calls are not among
    // these records. Failed loads are recorded too, with -1 as their result.
    ASSERT_EQ(loads.size(), 6u);
    EXPECT_EQ(loads[0]->args, "\"Sound/a.wav\", 2");
    EXPECT_EQ(loads[0]->result, "1");
    EXPECT_EQ(loads[1]->result, "-1");
}

TEST_F(SoundPoolTest, StreamsAreStolenLowestPriorityFirstThenOldest) {
    WriteSound("long.wav", 48000, 0.1f);
    SoundPool pool(3, 3, 1, "Sound");
    const int s = pool.Load("Sound/long.wav", 1);
    // The fourth argument is the priority and a loop count of -1 repeats without end, so the three
    // streams hold priorities 2, 1 and 1 and none finishes by itself.
    const int a = pool.Play(s, 1, 1, 2, -1, 1);
    const int b = pool.Play(s, 1, 1, 1, -1, 1);
    const int c = pool.Play(s, 1, 1, 1, -1, 1);
    EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({1, 2, 3}));
    // The refused call uses up no stream id, which is why the next one gets 4.
    EXPECT_EQ(pool.Play(s, 1, 1, 0, -1, 1), 0);  // below every active stream
    // An equal priority is enough to steal: b and c both have 1, and b started first.
    const int d = pool.Play(s, 1, 1, 1, -1, 1);  // steals b: lowest priority, oldest
    EXPECT_EQ(d, 4);
    EXPECT_FALSE(pool.IsStreamActive(b));
    EXPECT_TRUE(pool.IsStreamActive(a) && pool.IsStreamActive(c) && pool.IsStreamActive(d));
    pool.Pause(c);                               // paused streams still count
    // c and d share the lowest priority, 1, and c is older. Being paused does not protect it.
    const int e = pool.Play(s, 1, 1, 5, -1, 1);  // steals c
    EXPECT_FALSE(pool.IsStreamActive(c));
    EXPECT_EQ(pool.ActiveStreams(), 3);
    // Priority 9 would win a stream if the sound existed; the count of 3 checked below shows that
    // none was taken for it.
    EXPECT_EQ(pool.Play(99, 1, 1, 9, 0, 1), 0);  // unknown sound
    // Unknown streams are ignored.
    pool.Pause(77);
    pool.Resume(77);
    pool.Stop(77);
    pool.SetVolume(77, 0, 0);
    pool.SetRate(77, 1);
    EXPECT_EQ(pool.ActiveStreams(), 3);
    EXPECT_TRUE(pool.IsStreamActive(e));
    // The music pool has one stream: each new cut replaces the old one.
    SoundPool music(1, 3, 0, "Music");
    const int cut = music.Load("Sound/long.wav", 1);
    const int first = music.Play(cut, 1, 1, 1, 0, 1);
    // Nothing has been rendered since the first Play, so the first stream can only have ended by
    // being replaced.
    const int second = music.Play(cut, 1, 1, 1, 0, 1);
    EXPECT_FALSE(music.IsStreamActive(first));
    EXPECT_TRUE(music.IsStreamActive(second));
}

TEST_F(SoundPoolTest, LoopCountsRatesAndSideVolumesOnTheSignal) {
    WriteSound("short.wav", 1000, 0.5f);
    SoundPool pool(4, 3, 1, "Sound");
    const int s = pool.Load("Sound/short.wav", 1);
    struct Case {
        int loop;
        float rate;
        int64_t frames;
    };
    // A loop count of 2 means two repeats after the first pass: 3 * 1000 frames. Rates are held to
    // 0.5..2: 3.0 plays as 2.0 and takes 500 frames, 0.2 plays as 0.5 and takes 2000. One repeat
    // at rate 2 gives 2 * 1000 / 2 = 1000.
    const Case cases[] = {{0, 1.0f, 1000}, {2, 1.0f, 3000}, {0, 3.0f, 500}, {0, 0.2f, 2000}, {1, 2.0f, 1000}};
    int64_t at = 0;
    for (const Case& c : cases) {
        // Rendering up to `at` first puts the clock there, so the sound starts on exactly that
        // frame.
        out->RenderTo(at);
        pool.Play(s, 0.5f, 1.0f, 1, c.loop, c.rate);
        out->RenderTo(at + c.frames + 100);
        EXPECT_EQ(RunLength(at), c.frames) << c.loop << " " << c.rate;
        // File level 0.5 times side volume 0.5 gives 0.25 on the left; the right side keeps 0.5 *
        // 1.0.
        EXPECT_NEAR(L(at), 0.25f, 1e-4f);
        EXPECT_NEAR(R(at), 0.5f, 1e-4f);
        // The next case starts 100 frames after the last rendered one, so silence separates the
        // runs.
        at += c.frames + 200;
    }
    // A stream that played out is no longer active; an endless one is until stopped.
    EXPECT_EQ(pool.ActiveStreams(), 0);
    const int loop = pool.Play(s, 1, 1, 1, -1, 1);
    // 50000 frames are fifty passes of the 1000-frame sound.
    out->RenderTo(at + 50000);
    EXPECT_TRUE(pool.IsStreamActive(loop));
    pool.SetVolume(loop, 0.2f, 0.0f);
    out->RenderTo(at + 50200);
    // Read 150 frames after the change, when the new volume has to be in force: 0.5 * 0.2 = 0.1.
    EXPECT_NEAR(L(at + 50150), 0.1f, 1e-4f);
    EXPECT_NEAR(R(at + 50150), 0.0f, 1e-4f);
    pool.Stop(loop);
    EXPECT_FALSE(pool.IsStreamActive(loop));
}

TEST_F(SoundPoolTest, AutoResumeResumesOnlyWhatAutoPausePaused) {
    WriteSound("long.wav", 48000, 0.1f);
    SoundPool pool(3, 3, 1, "Sound");
    const int s = pool.Load("Sound/long.wav", 1);
    const int a = pool.Play(s, 1, 1, 1, -1, 1);
    const int b = pool.Play(s, 1, 1, 1, -1, 1);
    pool.Pause(b);
    // b is already paused by hand, so only a is marked for the auto-resume.
    pool.AutoPause();
    EXPECT_TRUE(pool.IsStreamPaused(a) && pool.IsStreamPaused(b));
    out->Advance(0.1);
    pool.AutoResume();
    EXPECT_FALSE(pool.IsStreamPaused(a));
    EXPECT_TRUE(pool.IsStreamPaused(b));
    pool.AutoResume();  // a second resume changes nothing
    EXPECT_TRUE(pool.IsStreamPaused(b));
    // A stream resumed by hand in between is not paused again by a stale auto-resume.
    pool.AutoPause();
    // Resuming by hand clears the mark AutoPause set on a, so the Pause that follows counts as the
    // caller's own and AutoResume leaves it alone.
    pool.Resume(a);
    pool.Pause(a);
    pool.AutoResume();
    EXPECT_TRUE(pool.IsStreamPaused(a));
    // Release ends paused streams as well, and afterwards the pool refuses both loads and plays,
    // even for a sound id that was valid before.
    pool.Release();
    EXPECT_EQ(pool.ActiveStreams(), 0);
    LogCapture log;
    EXPECT_EQ(pool.Load("Sound/long.wav", 1), -1);
    EXPECT_EQ(pool.Play(s, 1, 1, 1, 0, 1), 0);
}

TEST(AndroidAudio, ExpansionAssetsPathTestIsOnTheLastTwelveCharacters) {
    struct Case {
        const char* path;
        bool expected;
    };
    // The suffix ".obb!/assets" is twelve characters long. The second path is exactly that and
    // matches; a trailing slash shifts the last twelve to "obb!/assets/", and the eleven-character
    // and empty paths are too short to hold it.
    const Case cases[] = {
        {"/data/app/game.obb!/assets", true},   {".obb!/assets", true}, {"/data/app/game.apk!/assets", false},
        {"/data/app/game.obb!/assets/", false}, {"obb!/assets", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::AndroidAudio::IsExpansionAssetsPath(c.path), c.expected) << c.path;
    // The device model is static state, so it is reset before the default is read and again at the
    // end for later tests.
    platform::AndroidAudio::ResetForTests();
    EXPECT_EQ(platform::AndroidAudio::DeviceModel(), "desktop");
    platform::AndroidAudio::SetDeviceModel("HUAWEI GRA-L09");
    EXPECT_EQ(platform::AndroidAudio::DeviceModel(), "HUAWEI GRA-L09");
    platform::AndroidAudio::ResetForTests();
}

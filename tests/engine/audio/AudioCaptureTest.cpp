// The microphone recorder: a scripted device heard at its rate per second of real time,
// polled by the frame loop into the clip, stopping when full or wrapping when looping; no
// device gives no clip; SDL's disk driver feeds the sound card's capture from a file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioCapture.h"
#include "engine/audio/ScriptedCapture.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/io/TempDir.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Audio and AudioCapture are reached through static calls, so each test opens the headless output
// and closes both again, the capture first. A frame of the runner is 1/60 s, which is 800 samples
// at 48000 Hz; the frame counts in the tests build on that.
class AudioCaptureTest : public ::testing::Test {
  protected:
    void SetUp() override { Audio::OpenHeadless(); }
    void TearDown() override {
        AudioCapture::Close();
        Audio::Close();
    }
    // Sample n has the value (n % 1000) / 1000, so a value tells which device frame landed there,
    // up to multiples of 1000.
    static std::unique_ptr<ScriptedCapture> Ramp() {
        return ScriptedCapture::FromFunction([](int64_t frame) { return static_cast<float>(frame % 1000) / 1000.0f; });
    }
    // Returns a copy, so a snapshot taken half-way is not changed by later recording.
    static std::vector<float> Samples(const AudioClip& clip) { return clip.Samples()->samples; }
    World world;
    HeadlessRunner run{world, 1.0 / 60.0};
};

TEST_F(AudioCaptureTest, TheFrameLoopFillsTheClipAtTheDeviceRateAndStopsWhenFull) {
    AudioCapture::Use(Ramp());
    auto clip = AudioCapture::Start("", false, 1, 48000);
    ASSERT_NE(clip, nullptr);
    // The length is seconds times rate: 1 * 48000 frames, allocated in full before anything is
    // heard.
    EXPECT_EQ(clip->Frames(), 48000);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_TRUE(AudioCapture::IsRecording(""));
    EXPECT_TRUE(AudioCapture::IsRecording(ScriptedCapture::kDeviceName)) << "the default device answers by name too";
    run.RunFrames(30);  // half a second
    // 30 frames * 800 samples = 24000; the tolerance of one sample allows for 1/60 s not being
    // exact in binary.
    EXPECT_NEAR(static_cast<double>(AudioCapture::GetPosition("")), 24000.0, 1.0);
    const std::vector<float> half = Samples(*clip);
    // 1234 % 1000 = 234, so the sample sits at the position at which the device produced it.
    EXPECT_FLOAT_EQ(half[1234], 0.234f);
    EXPECT_EQ(half[30000], 0.0f) << "not heard yet";
    // 70 frames would bring 56000 samples, 8000 more than the clip holds; recording ends at 48000
    // and the rest is dropped.
    run.RunFrames(40);
    EXPECT_FALSE(AudioCapture::IsRecording("")) << "a clip without looping ends when full";
    const std::vector<float> full = Samples(*clip);
    // 47999 % 1000 = 999: the last sample of the clip is filled as well.
    EXPECT_FLOAT_EQ(full[47999], 0.999f);
    ASSERT_EQ(Audio::Calls().Find("microphone", "start").size(), 1u);
    EXPECT_EQ(Audio::Calls().Find("microphone", "start")[0]->args, "default,once,1,48000");
    EXPECT_EQ(Audio::Calls().Find("microphone", "full").size(), 1u);
}

TEST_F(AudioCaptureTest, LoopingWrapsAndEndKeepsWhatWasHeard) {
    // The level changes after exactly one clip length, so each sample shows in which pass it was
    // written.
    AudioCapture::Use(ScriptedCapture::FromFunction([](int64_t frame) { return frame < 48000 ? 0.25f : 0.75f; }));
    auto clip = AudioCapture::Start("", true, 1, 48000);
    ASSERT_NE(clip, nullptr);
    run.RunFrames(90);  // 1.5 s: the second second overwrites the first half
    EXPECT_TRUE(AudioCapture::IsRecording(""));
    // 90 * 800 = 72000 samples heard, minus one full pass of 48000, leaves the write position at
    // 24000.
    EXPECT_NEAR(static_cast<double>(AudioCapture::GetPosition("")), 24000.0, 1.0);
    AudioCapture::End("");
    EXPECT_FALSE(AudioCapture::IsRecording(""));
    const std::vector<float> s = Samples(*clip);
    // Index 100 was written again by device frame 48100, in the second pass, while index 40000
    // still holds the first.
    EXPECT_EQ(s[100], 0.75f);
    EXPECT_EQ(s[40000], 0.25f);
    EXPECT_EQ(Audio::Calls().Find("microphone", "end").size(), 1u);
}

// A clip that starts playing while it records is copied on write: the voice keeps its data.
TEST_F(AudioCaptureTest, APlayedClipIsCopiedOnWrite) {
    AudioCapture::Use(ScriptedCapture::FromFunction([](int64_t) { return 0.5f; }));
    auto clip = AudioCapture::Start("", false, 2, 48000);
    ASSERT_NE(clip, nullptr);
    run.RunFrames(6);
    // Holding the shared buffer is what forces the recorder to copy before its next write.
    SharedSamples held = clip->Samples();
    // 6 frames recorded 4800 samples, so index 20000 has not been reached when the value is read.
    const float before = held->samples[20000];
    // 66 frames in all make 52800 samples, past index 20000 and still inside the two-second clip.
    run.RunFrames(60);
    EXPECT_EQ(held->samples[20000], before) << "the held buffer never changes";
    EXPECT_EQ(clip->Samples()->samples[20000], 0.5f);
}

TEST_F(AudioCaptureTest, WithoutADeviceOrWithBadSizesThereIsNoClip) {
    LogCapture log;
    // No backend has been given with Use yet, so there is no default device either.
    EXPECT_TRUE(AudioCapture::Devices().empty());
    std::string error;
    EXPECT_EQ(AudioCapture::Start("", false, 3, 48000, &error), nullptr);
    EXPECT_EQ(error, "no microphone device");
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "no microphone device"));
    AudioCapture::Use(Ramp());
    // With a device present, three requests are still refused: a length of zero, a rate of 4000 Hz
    // and a device name that is not there.
    EXPECT_EQ(AudioCapture::Start("", false, 0, 48000), nullptr);
    EXPECT_EQ(AudioCapture::Start("", false, 3, 4000), nullptr);
    EXPECT_EQ(AudioCapture::Start("USB headset", false, 3, 48000), nullptr);
    EXPECT_FALSE(AudioCapture::IsRecording(""));
    SampleBuffer at22k;
    at22k.frequency = 22050;
    at22k.frames = 10;
    at22k.samples.assign(10, 0.1f);
    AudioCapture::Use(ScriptedCapture::FromSamples(at22k));
    // Recorded samples are not resampled; a request at another rate than the buffer's gives no
    // clip and an error that names both rates.
    EXPECT_EQ(AudioCapture::Start("", false, 3, 48000, &error), nullptr);
    EXPECT_EQ(error, "the scripted microphone holds 22050 Hz, not 48000 Hz");
}

#if TILEHOP_HAS_WINDOW
// SDL_AUDIODRIVER=disk reads the capture from SDL_DISKAUDIOFILEIN (raw float mono at the
// device rate); the recorder dequeues it each frame in real time.
TEST_F(AudioCaptureTest, SdlDiskDriverFeedsTheCaptureFromAFile) {
    testutil::TempDir dir;
    const std::string input = dir / "mic.raw";
    {
        std::vector<float> ramp(48000);
        for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i % 100) / 100.0f;
        // The block around the stream closes it, so the whole file is on disk before the device
        // opens it.
        std::ofstream out(input, std::ios::binary);
        out.write(reinterpret_cast<const char*>(ramp.data()),
                  static_cast<std::streamsize>(ramp.size() * sizeof(float)));
    }
    const char* oldDriver = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because the pointer from getenv may become invalid once setenv changes
    // the variable.
    const std::string keep = oldDriver ? oldDriver : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", input.c_str(), 1);
    unsetenv("TILEHOP_AUDIO");
    // SDL picks its driver from the environment while opening, so the variables must be set before
    // this call.
    AudioCapture::OpenDevice();
    EXPECT_STREQ(AudioCapture::Backend().Name(), "sdl:disk");
    auto clip = AudioCapture::Start("", false, 1, 48000);
    ASSERT_NE(clip, nullptr);
    // Waits for 9600 samples, 0.2 s at 48000 Hz, but for no more than about 300 * 10 ms = 3 s. No
    // frame loop runs here, so Poll is called by hand to move the samples into the clip.
    for (int i = 0; i < 300 && AudioCapture::GetPosition("") < 9600; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        AudioCapture::Poll();
    }
    const int64_t got = AudioCapture::GetPosition("");
    AudioCapture::End("");
    AudioCapture::Close();
    setenv("TILEHOP_AUDIO", "headless", 1);
    // A variable that was not set is removed again and not left as an empty string, which is a
    // different state to a reader of the environment.
    if (oldDriver) {
        setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    unsetenv("SDL_DISKAUDIOFILEIN");
    // Checked after the clean-up, because a failing ASSERT leaves the test at once and would skip
    // the lines that restore the environment.
    ASSERT_GE(got, 9600) << "the disk driver delivered too little";
    const std::vector<float> s = clip->Samples()->samples;
    // The file's ramp in order from its first frame.
    for (int64_t i = 0; i < 9600; ++i)
        ASSERT_NEAR(s[static_cast<size_t>(i)], static_cast<float>(i % 100) / 100.0f, 1e-6) << i;
}
#endif

}  // namespace

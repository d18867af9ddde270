/*
 * Exercises the real sound output without needing a sound card. One test has SDL's disk driver
 * write the mix to a raw file, then compares the samples in it with the frame numbers that the
 * voices reported; the other names a driver that does not exist and expects the silent fallback.
 * Both pick the driver through environment variables, which have to be set before
 * Audio::OpenDevice and go back to their old values when the test ends.
 */
#if TILEHOP_HAS_WINDOW
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestUtil.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/TempDir.h"

using namespace engine;

namespace {

// Sets environment variables for one test and puts the old values back.
class Env {
  public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied at once, since a later setenv may invalidate the pointer from
        // getenv. The flag tells an unset variable from an empty one.
        saved_.push_back({name, old ? std::string(old) : std::string(), old != nullptr});
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~Env() {
        // Newest first, so a name set twice ends up with the value it had before the first Set.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->had) {
                setenv(it->name.c_str(), it->value.c_str(), 1);
            } else {
                unsetenv(it->name.c_str());
            }
        }
    }

  private:
    struct Saved {
        std::string name, value;
        bool had;
    };
    std::vector<Saved> saved_;
};

// Polls up to 400 times at 5 ms, about two seconds, then returns either way, so a stuck voice
// cannot hang the test.
void WaitUntilEnded(const AudioVoice& v) {
    for (int i = 0; i < 400 && v.Alive(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace

TEST(SdlAudioOutput, DiskDriverWritesTheMixInTheGrantedFormat) {
    testutil::TempDir dir;
    const std::string raw = dir / "out.raw";
    Env env;
    env.Set("TILEHOP_AUDIO", nullptr);
    env.Set("SDL_AUDIODRIVER", "disk");
    env.Set("SDL_DISKAUDIOFILE", raw.c_str());
    AudioOutput& out = Audio::OpenDevice();
    ASSERT_FALSE(out.IsHeadless());
    EXPECT_STREQ(out.Name(), "sdl:disk");
    EXPECT_EQ(out.Frequency(), 48000);
    EXPECT_EQ(out.Channels(), 2);
    const int buffer = out.BufferFrames();

    // As soon as possible: at the start of a buffer after the call. Scheduled: on its frame.
    AudioVoice now, later;
    // Read before Start, so it is the lower bound for the starting frame; one buffer later is the
    // upper bound.
    const int64_t issued = out.GetMixer().RenderedFrames();
    now.Start(audiotest::Constant(4800, 0.5f), {});
    // At 48000 Hz a quarter second is 12000 frames, well past the 4800 frames of the first voice,
    // so the two sounds can be told apart in the file.
    const int64_t scheduledFrame = Audio::FrameOf(Audio::DspTime() + 0.25) + 17;
    later.Start(audiotest::Constant(2400, 0.25f), {}, scheduledFrame);
    WaitUntilEnded(now);
    WaitUntilEnded(later);
    const int64_t started = now.Status().startedAtFrame;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    Audio::Close();
    EXPECT_GE(started, issued);
    EXPECT_LE(started - issued, buffer);

    auto bytes = FileSystem::ReadAllBytes(raw);
    ASSERT_TRUE(bytes);
    std::vector<float> samples(bytes->size() / sizeof(float));
    std::memcpy(samples.data(), bytes->data(), samples.size() * sizeof(float));
    // SDL may write silence while the device is still paused at open, before our first
    // callback: the file is the mixer's output after that many frames.
    const int64_t first = audiotest::FirstAbove(samples, 0.4f);
    ASSERT_GE(first, started);
    const int64_t lead = first - started;
    // Leading silence comes in whole buffers; a remainder would mean the mix was shifted inside
    // one.
    EXPECT_EQ(lead % buffer, 0);
    // Two channels are interleaved, so frame n starts at sample 2n.
    EXPECT_FLOAT_EQ(samples[2 * static_cast<size_t>(first + 4799)], 0.5f);
    EXPECT_FLOAT_EQ(samples[2 * static_cast<size_t>(first + 4800)], 0.0f);
    const auto at = static_cast<size_t>(scheduledFrame + lead);
    // The last check reads index 2 * (at + 2400), so the file has to reach beyond it.
    ASSERT_GT(samples.size(), 2 * (at + 2400));
    EXPECT_EQ(audiotest::FirstAbove(samples, 0.1f, first + 4800), scheduledFrame + lead);
    EXPECT_FLOAT_EQ(samples[2 * (at - 1)], 0.0f);
    EXPECT_FLOAT_EQ(samples[2 * at], 0.25f);
    EXPECT_FLOAT_EQ(samples[2 * at + 1], 0.25f);
    EXPECT_FLOAT_EQ(samples[2 * (at + 2399)], 0.25f);
    EXPECT_FLOAT_EQ(samples[2 * (at + 2400)], 0.0f);
}

TEST(SdlAudioOutput, WithoutADeviceTheGameFallsBackToHeadlessWithOneWarning) {
    Env env;
    env.Set("TILEHOP_AUDIO", nullptr);
    env.Set("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    AudioOutput& out = Audio::OpenDevice();
    EXPECT_TRUE(out.IsHeadless());
    EXPECT_EQ(log.Count(LogSeverity::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "no sound device"));
    EXPECT_FALSE(Audio::Calls().Enabled());
    Audio::Close();
}
#endif

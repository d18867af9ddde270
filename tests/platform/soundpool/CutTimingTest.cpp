#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/WavWriter.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/TempDir.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "platform/soundpool/SoundPool.h"

using namespace engine;
using platform::SoundPool;

namespace {

constexpr double kBeat = 60.0 / 177.0;
constexpr int kCutFrames = 130170;  // eight beats at 177 BPM, rounded up to whole samples

// Plays a ring of cuts on a one-stream pool the way a beat-driven music source does: on
// beats 1, 9, 17, ... (noticed in the frame after they fall) the next cut starts, aimed at
// the beat's time on the audio clock.
class CutRing : public Component {
    ENGINE_COMPONENT(CutRing)
  public:
    SoundPool* pool = nullptr;
    std::vector<int> cuts;
    int nextBeat = 1;
    size_t nextCut = 0;
    double clockStart = 0.0;

  protected:
    void Update() override {
        const double now = Time::RealtimeAsDouble();
        while (nextBeat * kBeat <= now) {
            if ((nextBeat - 1) % 8 == 0) {
                ScopedAudioCommandTime at(clockStart + nextBeat * kBeat);
                pool->Play(cuts[nextCut], 1, 1, 1, 0, 1);
                nextCut = (nextCut + 1) % cuts.size();
            }
            ++nextBeat;
        }
    }
};

}  // namespace

TEST(CutTiming, EachCutStartsOnTheSampleOfItsBeatInRingOrder) {
    testutil::TempDir dir;
    Application::SetDataPath(dir.Path());
    FileSystem::CreateDirectories(dir / "Audio/Music/Ring");
    HeadlessAudioOptions options;
    options.captureSeconds = 14.0;
    HeadlessAudioOutput& out = Audio::OpenHeadless(options);
    {
        World world;
        HeadlessRunner run(world, 1.0 / 60.0);
        SoundPool music(1, 3, 0, "Music");
        auto* ring = world.CreateGameObject("ring")->AddComponent<CutRing>();
        ring->pool = &music;
        for (int k = 1; k <= 3; ++k) {
            // A click on the first sample, then a level that tells the cuts apart.
            std::vector<float> s(kCutFrames, 0.1f * static_cast<float>(k));
            s[0] = 1.0f;
            const std::string name = "Music/Ring/Ring_0" + std::to_string(k) + ".wav";
            ASSERT_TRUE(WavWriter::WritePcm16(dir / ("Audio/" + name), s.data(), kCutFrames, 1, 48000));
            ring->cuts.push_back(music.Load(name, 1));
        }
        ring->clockStart = Audio::DspTime();
        run.RunFrames(60 * 12);
        out.Flush();

        const int expectedCut[] = {1, 2, 3, 1, 2};
        for (int n = 0; n < 5; ++n) {
            const int beat = 8 * n + 1;
            const int64_t frame = Audio::FrameOf(ring->clockStart + beat * kBeat);
            SCOPED_TRACE("beat " + std::to_string(beat));
            EXPECT_NEAR(out.CapturedAt(frame, 0), 1.0f, 1e-3f);
            EXPECT_NEAR(out.CapturedAt(frame - 1, 0), n == 0 ? 0.0f : 0.1f * expectedCut[n - 1], 1e-3f);
            EXPECT_NEAR(out.CapturedAt(frame + 1000, 0), 0.1f * expectedCut[n], 1e-3f);
        }
        // The pool calls are on record with their frames and aimed at the beats.
        const auto plays = Audio::Calls().Find("pool", "play", "Music");
        ASSERT_EQ(plays.size(), 5u);
        for (size_t n = 0; n < plays.size(); ++n) {
            const int beat = 8 * static_cast<int>(n) + 1;
            EXPECT_EQ(plays[n]->targetFrame, Audio::FrameOf(ring->clockStart + beat * kBeat));
            EXPECT_EQ(plays[n]->frame, static_cast<int64_t>(std::ceil(beat * kBeat * 60.0)));
        }
    }
    Audio::Close();
    Application::ResetPathsForTests();
}

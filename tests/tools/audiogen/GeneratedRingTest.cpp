/*
 * Plays a track's generated cuts through the sound pool in a headless run and examines the
 * captured mix. A component starts one cut every eight beats at exact beat times, while the world
 * advances in steps of a sixtieth of a second. Afterwards the captured samples are searched for a
 * kick at each beat and for the strongest bass note in each stretch, so both timing and order are
 * checked on what would be heard.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AudioContent.h"
#include "engine/audio/Audio.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "platform/soundpool/SoundPool.h"

using namespace audiogen;

namespace {

constexpr double kBeat = 60.0 / 177.0;

// Starts the next cut of a ring on every eighth beat from beat 1, aimed at the beat's time.
class Ring : public engine::Component {
    ENGINE_COMPONENT(Ring)
  public:
    platform::SoundPool* pool = nullptr;
    std::vector<int> cuts;
    int nextBeat = 1;
    size_t next = 0;

  protected:
    void Update() override {
        // A loop rather than a single test, so that beats falling due within the same update are
        // all handled and none is skipped.
        while (nextBeat * kBeat <= engine::Time::RealtimeAsDouble()) {
            if ((nextBeat - 1) % 8 == 0) {
                // The update notices a beat up to a frame late. While this object lives, the play
                // command carries the beat's own time instead of the time of the update.
                engine::ScopedAudioCommandTime at(nextBeat * kBeat);
                pool->Play(cuts[next], 1, 1, 1, 0, 1);
                next = (next + 1) % cuts.size();
            }
            ++nextBeat;
        }
    }
};

double PowerAt(const engine::HeadlessAudioOutput& out, int64_t from, int64_t n, double hz) {
    const double c = 2.0 * std::cos(2.0 * 3.14159265358979323846 * hz / kFrequency);
    double s1 = 0.0, s2 = 0.0;
    for (int64_t i = 0; i < n; ++i) {
        const double s0 = out.CapturedAt(from + i, 0) + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

}  // namespace

// The generated ring of a track, played on the music pool through a run: every beat's kick
// lands on the beat's sample (within one), and each stretch carries the bass note of the cut
// the ring is at, wrapping after the last cut.
TEST(GeneratedRing, KicksOnEveryBeatAndTheCutsInRingOrderOnTheMix) {
    const Track& track = Tracks()[2];
    ASSERT_EQ(track.kind, TrackKind::Game);
    engine::HeadlessAudioOptions options;
    // Room for one cut more than is played, plus a second, so the capture does not end before the
    // run does.
    options.captureSeconds = 8.0 * kBeat * (track.cuts + 2) + 1.0;
    engine::HeadlessAudioOutput& out = engine::Audio::OpenHeadless(options);
    {
        engine::World world;
        engine::HeadlessRunner run(world, 1.0 / 60.0);
        platform::SoundPool music(1, 3, 0, "Music");
        auto* ring = world.CreateGameObject("ring")->AddComponent<Ring>();
        ring->pool = &music;
        for (int c = 1; c <= track.cuts; ++c) {
            const int id = music.Load("Music/" + track.name + "/" + CutFileName(track, c), 1);
            ASSERT_GT(id, 0) << "run the audio_assets target";
            ring->cuts.push_back(id);
        }
        // One stretch more than the ring has cuts, so the wrap back to the first cut is heard too.
        const int cutsHeard = track.cuts + 1;
        run.RunSeconds(kBeat * (8 * cutsHeard + 1) + 0.1);
        out.Flush();

        for (int beat = 1; beat <= 8 * cutsHeard; ++beat) {
            const int64_t f = engine::Audio::FrameOf(beat * kBeat);
            int64_t onset = -1;
            for (int64_t g = f - 1; g <= f + 1 && onset < 0; ++g) {
                // A jump between neighbouring samples marks the kick; a slow bass wave does not
                // rise this much in one sample.
                if (out.CapturedAt(g, 0) - out.CapturedAt(g - 1, 0) > 0.8 * kMusicKick) onset = g;
            }
            EXPECT_NE(onset, -1) << "no kick on beat " << beat;
        }
        for (int n = 0; n < cutsHeard; ++n) {
            // With four cuts, stretch 3 expects cut 4 and stretch 4 expects cut 1 again.
            const int expected = n % track.cuts + 1;
            // The ring starts on beat 1, so stretch n begins on beat 8n + 1. The power is then
            // measured from 6000 frames in, between that beat's kick and the next.
            const int64_t start = engine::Audio::FrameOf((8 * n + 1) * kBeat);
            int best = 0;
            double bestPower = -1.0;
            for (int c = 1; c <= track.cuts; ++c) {
                const double p = PowerAt(out, start + 6000, 9600, CutBassHz(c));
                if (p > bestPower) {
                    bestPower = p;
                    best = c;
                }
            }
            EXPECT_EQ(best, expected) << "stretch " << n;
        }
    }
    // The output is closed after the block above has ended, when the pool and the world that used
    // it are already gone.
    engine::Audio::Close();
}

#include <cmath>

#include "AudioContent.h"
#include "audio/AudioSceneFixture.h"
#include "audio/ToneLevel.h"
#include "audio/native/SoundPoolBridgePlayer.h"
#include "audio/sources/NativeMusicSource.h"

namespace tilehop {
namespace {

using testutil::PowerAt;

class MusicCutRing : public AudioScene {};

// A run at 177 BPM: cut k starts at the sample of beat 8(k-1)+1 in ring order, wrapping after
// the last cut, and the mix carries each cut's own bass note there.
TEST_F(MusicCutRing, CutsStartOnTheirBeatsSampleInRingOrderWrapping) {
    const int cuts = 12;  // Laboratory001
    Open(8.0 * kBeat * (cuts + 3));
    AddClock();
    front->Load(MusicType::Laboratory001, true);
    ASSERT_EQ(SoundPoolBridgePlayer::GetSoundIdByClipName("Laboratory001_12.wav", NativeAudioType::Music), 12)
        << "run the audio_assets target";
    front->Play(MusicType::Laboratory001, 0, false);
    run->RunFrames(3);
    clock->Play();
    const double dsp0 = engine::Audio::DspTime();
    const int heard = cuts + 2;
    run->RunSeconds(kBeat * (8 * heard + 1) + 0.1);
    out->Flush();

    auto plays = Calls("Music", "play");
    ASSERT_GE(plays.size(), static_cast<size_t>(heard));
    for (int k = 0; k < heard; ++k) {
        const int64_t expected = engine::Audio::FrameOf(dsp0 + (8 * k + 1) * kBeat);
        EXPECT_LE(std::llabs(plays[k]->targetFrame - expected), 1) << "cut start " << k;
        const int cut = k % cuts + 1;
        EXPECT_EQ(plays[k]->args.substr(0, plays[k]->args.find(',')), std::to_string(cut)) << "cut start " << k;
        int best = 0;
        double bestPower = -1.0;
        for (int c = 1; c <= cuts; ++c) {
            const double p = PowerAt(*out, expected + 6000, 9600, audiogen::CutBassHz(c));
            if (p > bestPower) {
                bestPower = p;
                best = c;
            }
        }
        EXPECT_EQ(best, cut) << "stretch " << k;
    }
    // Nothing before beat 1: the first cut waits for it.
    EXPECT_GT(plays[0]->targetFrame, engine::Audio::FrameOf(dsp0 + 0.5 * kBeat));
}

struct RingCase {
    const char* name;
    int current;   // the cut that sounds before the beat
    int beat;      // the switching beat
    int expected;  // the cut that then plays
};

// Re-synchronisation: in step the ring advances; a cut found out of step (after a seek) walks
// the ring from the successor's successor to the cut of the beat; past the ring's end it
// simply advances.
TEST_F(MusicCutRing, SwitchingBeatsAdvanceOrWalkTheRing) {
    const RingCase cases[] = {
        {"in step", 1, 9, 2},        {"wraps past the end", 12, 97, 1},    {"walks back after a seek", 3, 9, 2},
        {"walks forward", 1, 41, 6}, {"advance after the end", 5, 105, 6},
    };
    Open();
    AddClock();
    front->Load(MusicType::Laboratory001, true);
    for (const RingCase& c : cases) {
        front->Play(MusicType::Laboratory001, 0, false);
        std::shared_ptr<NativeMusicSource> source = front->musicSourceList.back();
        source->Beat(1, kBeat);  // starts cut 1
        ASSERT_FALSE(source->IsStopped()) << c.name;
        source->actualMusicCut = source->Cuts()[c.current - 1].get();
        source->Beat(c.beat, static_cast<float>(c.beat * kBeat));
        EXPECT_EQ(source->actualMusicCut->beat, c.expected) << c.name;
        auto plays = Calls("Music", "play");
        ASSERT_FALSE(plays.empty());
        EXPECT_EQ(plays.back()->args.substr(0, plays.back()->args.find(',')), std::to_string(c.expected)) << c.name;
        source->StopAudio();
    }
}

TEST_F(MusicCutRing, RingIdsDurationAndPosition) {
    Open();
    front->Play(MusicType::Laboratory001, 0, false);
    auto source = front->musicSourceList.back();
    source->BuildRing("P", 12, "ogg");
    EXPECT_EQ(source->Cuts()[0]->id, "P01.ogg");
    EXPECT_EQ(source->Cuts()[8]->id, "P09.ogg");
    EXPECT_EQ(source->Cuts()[9]->id, "P10.ogg");
    EXPECT_EQ(source->Cuts()[11]->nextMusicCuts, source->Cuts()[0].get());
    EXPECT_NEAR(source->GetDuration(), 32.54237f, 1e-4f);
    source->BuildRing("Q", 1, "wav");
    EXPECT_EQ(source->Cuts()[0]->nextMusicCuts, source->Cuts()[0].get());
}

// Beat 0 is ignored; a stopped source starts only on beat 1; a paused one ignores switches.
TEST_F(MusicCutRing, OnlyBeatOneStartsAStoppedSource) {
    Open();
    AddClock();  // without a clock a scheduled start clears the stopped flag at once
    front->Load(MusicType::Laboratory001, true);
    front->Play(MusicType::Laboratory001, 0, false);
    auto source = front->musicSourceList.back();
    source->Beat(0, 0.0f);
    source->Beat(9, static_cast<float>(9 * kBeat));
    EXPECT_TRUE(Calls("Music", "play").empty());
    source->Beat(1, static_cast<float>(kBeat));
    ASSERT_EQ(Calls("Music", "play").size(), 1u);
    source->Pause();
    source->Beat(9, static_cast<float>(9 * kBeat));
    EXPECT_EQ(Calls("Music", "play").size(), 1u);
    EXPECT_EQ(source->actualMusicCut->beat, 1);
}

// A source the front end has reclaimed gets no more beats and never sounds again.
TEST_F(MusicCutRing, ReclaimedSourceNeverSoundsAgain) {
    Open();
    AddClock();
    front->Load(MusicType::Laboratory001, true);
    front->Load(MusicType::Laboratory002, true);
    front->Play(MusicType::Laboratory001, 0, false);
    std::weak_ptr<NativeMusicSource> first = front->musicSourceList.back();
    first.lock()->StopAudio();
    first.lock()->Mute(false);
    front->Play(MusicType::Laboratory002, 0, false);  // reclaims the stopped one
    EXPECT_TRUE(first.expired());
    front->Beat(1, static_cast<float>(kBeat));
    auto plays = Calls("Music", "play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]->args.substr(0, plays[0]->args.find(',')), "13");  // Laboratory002's first cut
    EXPECT_EQ(clock->ListenerCount(), 1u);
}

}  // namespace
}  // namespace tilehop

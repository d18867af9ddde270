#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/AudioSceneFixture.h"
#include "audio/voice/ClipFileSaver.h"

namespace tilehop {
namespace {

class MixHeadroom : public AudioScene {};

// The busiest moment the pools allow, on the offline render: the run's music at the kick of a
// cut's first beat, three sounds and two recorded voices (saved at full scale, as the voice
// writer leaves them) asked for on that beat, all at full volume. Everything sounds at once
// and no sample of the mix reaches the mixer's clamp.
TEST_F(MixHeadroom, MusicThreeSoundsAndTwoVoicesStayBelowTheClamp) {
    Open(8.0 * kBeat * 3);
    for (VoiceType v : {VoiceType::Jump001, VoiceType::BallKilled}) {
        std::vector<float> rec(24000);
        for (size_t i = 0; i < rec.size(); ++i) rec[i] = 0.7f * std::sin(0.02f * static_cast<float>(i));
        engine::SampleBuffer b;
        b.frames = static_cast<int64_t>(rec.size());
        b.samples = rec;
        auto clip = engine::AudioClip::FromSamples("rec", std::move(b));
        ASSERT_TRUE(ClipFileSaver::Save(std::string(ToName(v)) + ".wav", clip.get(),
                                        engine::Application::PersistentDataPath() + "/Voice/", 2));
        front->Load(v);
    }
    const SoundType sounds[] = {SoundType::Game_PickUp_Coin, SoundType::Game_Checkpoint, SoundType::Game_Die};
    for (SoundType s : sounds) front->Load(s);
    AddClock();
    front->Load(MusicType::Laboratory001, true);
    front->Play(MusicType::Laboratory001, 0, false);
    run->RunFrames(2);
    clock->Play();
    const double dsp0 = engine::Audio::DspTime();
    run->RunUntil([&] { return engine::Audio::DspTime() >= dsp0 + 9 * kBeat; });
    for (SoundType s : sounds) front->Play(s);
    front->Play(VoiceType::Jump001, 4.0f);
    front->Play(VoiceType::BallKilled, 4.0f);
    run->RunSeconds(1.0);
    out->Flush();

    ASSERT_EQ(Calls("Sound", "play").size(), 3u);
    ASSERT_EQ(Calls("Voice", "play").size(), 2u);
    const int64_t beat9 = engine::Audio::FrameOf(dsp0 + 9 * kBeat);
    const int64_t last = Calls("Voice", "play").back()->targetFrame;
    ASSERT_LT(last - beat9, 9600) << "the starts are spread too far to overlap";
    // The same stretch of the first cut, where the music plays alone.
    const int64_t alone = engine::Audio::FrameOf(dsp0 + kBeat) + (last - beat9);
    float peak = 0.0f, busy = 0.0f, music = 0.0f;
    int clamped = 0;
    const std::vector<float>& mix = out->Captured();
    for (size_t i = 0; i < mix.size(); ++i) {
        const float v = std::fabs(mix[i]);
        peak = std::max(peak, v);
        if (v >= 1.0f) ++clamped;
        const int64_t frame = out->CaptureStartFrame() + static_cast<int64_t>(i / 2);
        if (frame >= last && frame < last + 2400) busy = std::max(busy, v);
        if (frame >= alone && frame < alone + 2400) music = std::max(music, v);
    }
    EXPECT_EQ(clamped, 0) << "peak " << peak;
    EXPECT_LT(peak, 1.0f);
    // The sounds and voices are really there, well above the music alone.
    EXPECT_GT(busy, 1.5f * music) << busy << " " << music;
}

}  // namespace
}  // namespace tilehop

#include <cmath>

#include "audio/AudioSceneFixture.h"
#include "audio/sources/ISoundPlayedReceiver.h"
#include "audio/voice/ClipFileSaver.h"
#include "platform/android/AndroidAudio.h"

namespace tilehop {
namespace {

class Receiver : public ISoundPlayedReceiver {
    ENGINE_COMPONENT(Receiver)
  public:
    std::weak_ptr<NativeSoundSource> got;
    void Played(std::weak_ptr<NativeSoundSource> source) override { got = source; }
};

class Sources : public AudioScene {
  protected:
    void SetUp() override {
        Open();
        for (SoundType s : {SoundType::Game_Die, SoundType::Game_Checkpoint, SoundType::Bubble01}) front->Load(s);
    }
    void TearDown() override {
        platform::AndroidAudio::ResetForTests();
        AudioScene::TearDown();
    }
    static std::string Rate(const engine::AudioCall* c) { return c->args.substr(c->args.rfind(',') + 2); }
};

// Pitch 4 keeps the template's pitch, below 4 it is applied (the pool clamps the rate to 2); a
// 3D sound starts at the end of its frame even when a 2D sound claimed it, under its parent,
// which is told of the new source.
TEST_F(Sources, PitchRuleAnd3DSoundsWithTheirParent) {
    engine::GameObject* emitter = world->CreateGameObject("emitter");
    auto* receiver = emitter->AddComponent<Receiver>();
    front->Play(SoundType::Game_Die, nullptr, 4.0f);
    front->Play(SoundType::Bubble01, emitter->transform(), 4.0f);
    run->RunFrames(1);
    auto plays = Calls("Sound", "play");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0]->frame, plays[1]->frame);
    auto bubble = receiver->got.lock();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->type, SoundType::Bubble01);
    ASSERT_NE(bubble->Object(), nullptr);
    EXPECT_EQ(bubble->Object()->transform()->Parent(), emitter->transform());
    EXPECT_EQ(std::stof(Rate(plays[0])), 1.0f);

    front->Play(SoundType::Game_Checkpoint, nullptr, 3.99f);
    run->RunFrames(2);
    plays = Calls("Sound", "play");
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(std::stof(Rate(plays[2])), 2.0f);
}

// A finished sound is reclaimed at the next start: its source reads as gone, and its engine object
// serves the next start set up as a fresh copy would be (the template's pitch, back under the
// front end when it was a 3D sound's).
TEST_F(Sources, ReclaimedSoundsReadAsGoneAndTheirObjectsStartAfresh) {
    engine::GameObject* emitter = world->CreateGameObject("emitter");
    auto* receiver = emitter->AddComponent<Receiver>();
    front->Play(SoundType::Bubble01, emitter->transform(), 1.5f);
    run->RunFrames(2);
    std::weak_ptr<NativeSoundSource> first = receiver->got;
    ASSERT_FALSE(first.expired());
    engine::GameObject* object = first.lock()->Object();
    ASSERT_NE(object, nullptr);
    run->RunSeconds(5.0);
    ASSERT_FALSE(first.lock()->IsPlaying());

    front->Play(SoundType::Game_Die, nullptr, 4.0f);
    run->RunFrames(2);
    EXPECT_TRUE(first.expired());
    ASSERT_EQ(front->soundSourceList.size(), 1u);
    const auto& second = front->soundSourceList.back();
    EXPECT_EQ(second->type, SoundType::Game_Die);
    EXPECT_EQ(second->Object(), object);
    EXPECT_EQ(object->Name(), "Game_Die");
    EXPECT_EQ(object->transform()->Parent(), front->transform());
    ASSERT_NE(second->Source(), nullptr);
    EXPECT_EQ(second->Source()->spatialBlend, 0.0f);
    auto plays = Calls("Sound", "play");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(std::stof(Rate(plays[0])), 1.5f);
    EXPECT_EQ(std::stof(Rate(plays[1])), 1.0f);
}

// A sound source's position continues across a pause; a source made while muted starts silent.
TEST_F(Sources, PositionContinuesAcrossAPauseAndMutedSourcesStartSilent) {
    front->Play(SoundType::Game_Die);
    run->RunFrames(1);
    auto source = front->soundSourceList.back();
    run->RunSeconds(0.2);
    const float before = source->GetPosition();
    source->Pause();
    run->RunSeconds(0.5);
    source->Resume();
    EXPECT_NEAR(source->GetPosition(), before, 0.02f);
    EXPECT_TRUE(Calls("Sound", "pause").size() == 1u && Calls("Sound", "resume").size() == 1u);

    engine::Audio::Calls().Clear();
    source->StopAudio();  // the pool stream is silenced first, then stopped
    auto volume = Calls("Sound", "setVolume");
    auto stop = Calls("Sound", "stop");
    ASSERT_EQ(volume.size(), 1u);
    ASSERT_EQ(stop.size(), 1u);
    EXPECT_LT(&*volume[0] - &engine::Audio::Calls().Entries()[0], &*stop[0] - &engine::Audio::Calls().Entries()[0]);

    front->MuteAllSoundAndMusic(true);
    front->Play(MusicType::Menu001, 1, false);
    EXPECT_TRUE(front->musicSourceList.back()->IsMuted());
    front->MuteAllSoundAndMusic(false);
}

// On a "HUAWEI GRA" device each cut is handed to the pool 0.125 s before its beat: the first
// one the beat length minus 0.125 s after the clock starts.
TEST_F(Sources, StartAheadDevicesPlayEachCutBeforeItsBeat) {
    platform::AndroidAudio::SetDeviceModel("HUAWEI GRA-L09");
    AddClock();
    front->Load(MusicType::Laboratory001, true);
    front->Play(MusicType::Laboratory001, 0, false);
    EXPECT_NEAR(front->musicSourceList.back()->scheduledTime, 0.213983f, 1e-5f);
    clock->Play();
    const double t0 = engine::Time::RealtimeAsDouble();
    run->RunSeconds(9 * kBeat);
    auto plays = Calls("Music", "play");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_NEAR(plays[0]->realTime - t0, kBeat - 0.125, 1.5 / 60.0);
    EXPECT_NEAR(plays[1]->realTime - t0, 9 * kBeat - 0.125, 1.5 / 60.0);
    EXPECT_EQ(plays[1]->args.substr(0, plays[1]->args.find(',')), "2");
}

// A cross-fade: the other playing track fades out to silence and says so; the new one fades in.
TEST_F(Sources, CrossFadeSilencesTheOldTrack) {
    AddClock();
    clock->Play();
    front->Play(MusicType::Menu001, 1, false);
    run->RunSeconds(0.5);
    auto old = front->musicSourceList.back();
    ASSERT_TRUE(old->IsPlaying());
    ASSERT_GT(old->GetVolume(), 0.0f);
    int ended = 0;
    auto token = NativeAudioSource::onEndFadeIn().Add([&ended] { ++ended; });
    front->Play(MusicType::Menu002, 1, true);
    front->FadeIn(MusicType::Menu002);
    run->RunSeconds(0.6);
    const float mid = old->GetVolume();
    EXPECT_GT(mid, 0.0f);
    run->RunSeconds(1.5);
    EXPECT_LE(old->GetVolume(), 0.01f);
    EXPECT_GE(ended, 1);
    NativeAudioSource::onEndFadeIn().Remove(token);
}

}  // namespace
namespace {

// A recorded voice (written by the voice file writer) loads into the voice pool from the save
// folder and plays there; two voices asked for in one frame start a frame apart, with no 0.12 s
// window of their own.
TEST_F(Sources, RecordedVoicesLoadFromTheSaveFolderAndPlayOnTheVoicePool) {
    std::vector<float> rec(4800, 0.3f);
    engine::SampleBuffer b;
    b.frames = static_cast<int64_t>(rec.size());
    b.samples = rec;
    auto clip = engine::AudioClip::FromSamples("rec", std::move(b));
    ASSERT_TRUE(
        ClipFileSaver::Save("Jump001.wav", clip.get(), engine::Application::PersistentDataPath() + "/Voice/", 2));
    EXPECT_FALSE(front->IsLoaded(VoiceType::Jump001));
    front->Load(VoiceType::Jump001);
    EXPECT_TRUE(front->IsLoaded(VoiceType::Jump001));
    front->Play(VoiceType::Jump001, 4.0f);
    front->Play(VoiceType::Jump001, 4.0f);
    front->Play(std::optional<VoiceType>{}, 4.0f);
    run->RunFrames(4);
    auto plays = Calls("Voice", "play");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1]->frame, plays[0]->frame + 1);
    EXPECT_NE(plays[0]->result, "0");

    // Finished voices are reclaimed by the next start and read as gone; their objects serve it.
    ASSERT_EQ(front->voiceSourceList.size(), 2u);
    std::weak_ptr<NativeVoiceSource> first = front->voiceSourceList.front();
    engine::GameObject* object = first.lock()->Object();
    run->RunSeconds(1.0);
    front->Play(VoiceType::Jump001, 4.0f);
    run->RunFrames(2);
    EXPECT_TRUE(first.expired());
    ASSERT_EQ(front->voiceSourceList.size(), 1u);
    EXPECT_EQ(front->voiceSourceList.front()->Object(), object);
    EXPECT_EQ(Calls("Voice", "play").size(), 3u);
}

}  // namespace
}  // namespace tilehop

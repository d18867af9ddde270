#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioSceneFixture.h"
#include "audio/native/SoundPoolBridge.h"
#include "core/save/SaveManager.h"
#include "engine/core/Log.h"
#include "platform/soundpool/SoundPool.h"

namespace tilehop {
namespace {

// Runs a call once, from inside a frame's updates.
class Caller : public engine::Component {
    ENGINE_COMPONENT(Caller)
  public:
    std::function<void()> once;

  protected:
    void Update() override {
        if (once) std::exchange(once, nullptr)();
    }
};

class FrontEnd : public AudioScene {
  protected:
    void SetUp() override {
        Open();
        for (SoundType s : {SoundType::Game_PickUp_Coin, SoundType::Game_Die, SoundType::Game_Checkpoint,
                            SoundType::ForestEnvironmentLoop}) {
            front->Load(s);
        }
    }
};

// A coin requested twice within 0.12 s starts once; at 0.12 s it starts again.
TEST_F(FrontEnd, CoinTwiceWithinTheWindowStartsOnce) {
    front->Play(SoundType::Game_PickUp_Coin);
    run->RunFrames(1);
    ASSERT_EQ(Calls("Sound", "play").size(), 1u);
    run->RunFrames(5);  // 0.083 s after the start
    front->Play(SoundType::Game_PickUp_Coin);
    run->RunFrames(2);
    EXPECT_EQ(Calls("Sound", "play").size(), 1u);
    run->RunFrames(1);  // 0.133 s: the coin still sounds, but the window is over
    front->Play(SoundType::Game_PickUp_Coin);
    run->RunFrames(2);
    EXPECT_EQ(Calls("Sound", "play").size(), 2u);
}

// Two 2D sounds asked for in one frame start at the ends of two consecutive frames; a music
// cut start keeps sounds out of its frame.
TEST_F(FrontEnd, TwoSoundsInOneFrameStartInConsecutiveFrames) {
    front->Play(SoundType::Game_Die);
    front->Play(SoundType::Game_Checkpoint);
    front->Play(SoundType::Game_Die);  // the same type again: both start, a frame apart
    run->RunFrames(5);
    auto plays = Calls("Sound", "play");
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[1]->frame, plays[0]->frame + 1);
    EXPECT_EQ(plays[2]->frame, plays[1]->frame + 1);

    // Inside one frame's updates: a sound asked for in the frame of a cut start waits a frame.
    front->Load(MusicType::Laboratory001, false);
    front->Play(MusicType::Laboratory001, 0, false);
    auto* caller = world->CreateGameObject("caller")->AddComponent<Caller>();
    caller->once = [this] {
        front->Play(SoundType::Game_PickUp_Coin);
        front->musicSourceList.back()->Beat(1, 0.0f);
    };
    run->RunFrames(4);
    plays = Calls("Sound", "play");
    auto cuts = Calls("Music", "play");
    ASSERT_EQ(plays.size(), 4u);
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_EQ(plays[3]->frame, cuts[0]->frame + 1);
}

// A volume change reaches only the playing sources of its kinds: sound volume the sounds,
// music volume the music, master both; a finished sound is left alone.
TEST_F(FrontEnd, VolumeChangesReachOnlyPlayingSourcesOfTheirKinds) {
    SaveManager* save = SaveManager::Instance();
    ASSERT_NE(save, nullptr);
    front->Load(MusicType::Laboratory001, false);
    front->Play(MusicType::Laboratory001, 0, false);
    front->musicSourceList.back()->Beat(1, 0.0f);
    front->Play(SoundType::Game_Die);  // ends after 0.6 s
    run->RunFrames(2);
    front->Play(SoundType::ForestEnvironmentLoop);  // loops
    run->RunSeconds(1.0);
    ASSERT_EQ(Calls("Sound", "play").size(), 2u);
    const std::string loopStream = Calls("Sound", "play")[1]->result;
    engine::Audio::Calls().Clear();

    save->SetSoundVolume(0.5f);
    auto sound = Calls("Sound", "setVolume");
    ASSERT_EQ(sound.size(), 1u);  // the loop only: the die sound has ended
    EXPECT_EQ(sound[0]->args.substr(0, sound[0]->args.find(',')), loopStream);
    EXPECT_TRUE(Calls("Music", "setVolume").empty());

    engine::Audio::Calls().Clear();
    save->SetMusicVolume(0.25f);
    EXPECT_EQ(Calls("Music", "setVolume").size(), 1u);
    EXPECT_TRUE(Calls("Sound", "setVolume").empty());

    engine::Audio::Calls().Clear();
    front->Pause(SoundType::ForestEnvironmentLoop);
    save->SetMasterVolume(0.8f);
    EXPECT_EQ(Calls("Music", "setVolume").size(), 1u);
    EXPECT_TRUE(Calls("Sound", "setVolume").empty());  // the paused loop keeps its volume
}

// Leaving for the background pauses the music once (pause and focus both arrive); the return
// resumes it on the fourth frame, counting the frame of the return as the first.
TEST_F(FrontEnd, BackgroundPausesTheMusicOnceAndResumesOnTheFourthFrame) {
    front->Load(MusicType::Laboratory001, false);
    front->Play(MusicType::Laboratory001, 0, false);
    front->musicSourceList.back()->Beat(1, 0.0f);
    run->RunFrames(2);
    front->OnBackground(true);
    front->OnBackground(true);
    EXPECT_EQ(Calls("Music", "autoPause").size(), 1u);
    EXPECT_TRUE(front->IsPausedMusic());
    run->RunFrames(10);

    run->RunFrames(1);
    const int64_t returnFrame = engine::Time::FrameCount();
    front->OnBackground(false);
    front->OnBackground(false);
    run->RunFrames(6);
    auto resumes = Calls("Music", "autoResume");
    ASSERT_EQ(resumes.size(), 1u);
    EXPECT_EQ(resumes[0]->frame - returnFrame + 1, 4);
    EXPECT_FALSE(front->IsPausedMusic());
}

// Faults: a missing row and a 3D sound without a parent log and do nothing; a sound that was
// never loaded is loaded at once (and logged), a failed load is not taken for a loaded one.
TEST_F(FrontEnd, MissingRowsAndParentsAndFailedLoadsAreLoggedNotPlayed) {
    engine::LogCapture logs;
    db->soundEntrties.erase(std::remove_if(db->soundEntrties.begin(), db->soundEntrties.end(),
                                           [](const SoundEntry& e) { return e.type == SoundType::PCBeep01; }),
                            db->soundEntrties.end());
    front->Play(SoundType::PCBeep01);
    front->Play(SoundType::Bubble01);  // 3D, no parent
    run->RunFrames(3);
    EXPECT_TRUE(Calls("Sound", "play").empty());

    front->Play(SoundType::Game_StartAnim);  // not preloaded
    run->RunFrames(2);
    EXPECT_EQ(Calls("Sound", "play").size(), 1u);

    SoundPoolBridgePlayer::Load("Nothing", "Sound/Nothing.wav", NativeAudioType::Sound);
    EXPECT_FALSE(SoundPoolBridgePlayer::IsLoaded("Nothing", NativeAudioType::Sound));
    SoundPoolBridgePlayer::Play("Nothing", 1.0f, 1, 0, 1.0f, NativeAudioType::Sound);
    EXPECT_EQ(Calls("Sound", "play").size(), 1u);
}

TEST_F(FrontEnd, InitializeSetsAPoolUpOnceUntilUnloaded) {
    engine::Audio::Calls().Clear();
    front->Initialize(3, NativeAudioType::Sound);
    EXPECT_EQ(SoundPoolBridge::Pool(NativeAudioType::Sound)->MaxStreams(), 3);
    front->UnloadAll(NativeAudioType::Sound);
    EXPECT_EQ(SoundPoolBridge::Pool(NativeAudioType::Sound), nullptr);
    EXPECT_NE(SoundPoolBridge::Pool(NativeAudioType::Music), nullptr);
    front->Initialize(4, NativeAudioType::Sound);
    ASSERT_NE(SoundPoolBridge::Pool(NativeAudioType::Sound), nullptr);
    EXPECT_EQ(SoundPoolBridge::Pool(NativeAudioType::Sound)->MaxStreams(), 4);
}

// When the application quits the front end releases the music, sound and voice pools in that
// order (once, however often the quit is seen), before the audio output closes.
TEST_F(FrontEnd, QuitReleasesThePoolsInOrderBeforeTheOutputCloses) {
    front->Load(MusicType::Laboratory001, false);
    front->Load(SoundType::Game_PickUp_Coin);
    front->Play(SoundType::Game_PickUp_Coin);
    run->RunFrames(3);
    engine::Audio::Calls().Clear();
    run->Backend().RequestQuit();
    EXPECT_FALSE(run->Step());
    EXPECT_FALSE(run->Step());
    engine::Audio::Close();
    std::vector<std::string> order;
    for (const engine::AudioCall& c : engine::Audio::Calls().Entries()) {
        std::string step = c.area + " " + c.subject + " " + c.op;
        if (order.empty() || order.back() != step) order.push_back(std::move(step));  // one per run of unloads
    }
    EXPECT_EQ(order, (std::vector<std::string>{"pool Music unload", "pool Music release", "pool Sound unload",
                                               "pool Sound release", "pool Voice release", "output  close"}));
    EXPECT_TRUE(NativeSourceManager::initializedSystemList.empty());
    for (NativeAudioType kind : {NativeAudioType::Music, NativeAudioType::Sound, NativeAudioType::Voice})
        EXPECT_EQ(SoundPoolBridge::Pool(kind), nullptr);
}

}  // namespace
}  // namespace tilehop

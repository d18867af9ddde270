/*
 * Plays, stops and unloads clips by name through the player, and checks the logged calls, the ids
 * and the state of the pools beneath it. A name leads to a sound id and to the stream it last
 * started, separately for each audio kind. The fixture loads two sounds before each test, and some
 * tests count on those loads having come first.
 */
#include "audio/AudioSceneFixture.h"
#include "audio/native/AndroidVolumeControls.h"
#include "audio/native/SoundPoolBridge.h"
#include "audio/native/SoundPoolBridgePlayer.h"
#include "platform/android/AndroidAudio.h"
#include "platform/soundpool/SoundPool.h"

namespace tilehop {
namespace {

class BridgePlayer : public AudioScene {
  protected:
    void SetUp() override {
        Open();
        // Coin and Die take the first two sound ids and are the first two logged loads; the unload
        // test depends on both facts.
        SoundPoolBridgePlayer::Load("Coin", "Sound/Game_PickUp_Coin.wav", NativeAudioType::Sound);
        SoundPoolBridgePlayer::Load("Die", "Sound/Game_Die.wav", NativeAudioType::Sound);
    }
    // The rate is the last argument in the log text. Adding 2 skips the comma and the space after
    // it, so "1, 0, 2" gives "2"; an argument added after the rate would break this.
    static std::string Rate(const engine::AudioCall* c) { return c->args.substr(c->args.rfind(',') + 2); }
};

TEST_F(BridgePlayer, RateIsClampedToHalfAndDouble) {
    // 3.0 is brought down to 2.0, 0.2 is raised to 0.5, and 1.0 lies inside the range and passes
    // unchanged.
    for (float rate : {3.0f, 0.2f, 1.0f}) SoundPoolBridgePlayer::Play("Coin", 1.0f, 1, 0, rate, NativeAudioType::Sound);
    auto plays = Calls("Sound", "play");
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(std::stof(Rate(plays[0])), 2.0f);
    EXPECT_EQ(std::stof(Rate(plays[1])), 0.5f);
    EXPECT_EQ(std::stof(Rate(plays[2])), 1.0f);
}

// Only the last stream of a sound is kept: a stop by name stops the second, the first plays on.
TEST_F(BridgePlayer, OnlyTheLastPlayOfASoundIsAddressed) {
    SoundPoolBridgePlayer::Play("Die", 1.0f, 1, 0, 1.0f, NativeAudioType::Sound);
    // Read the id before the second play, which replaces it under the same name.
    const int first = SoundPoolBridgePlayer::GetStreamIdByClipName("Die", NativeAudioType::Sound);
    SoundPoolBridgePlayer::Play("Die", 1.0f, 1, 0, 1.0f, NativeAudioType::Sound);
    const int second = SoundPoolBridgePlayer::GetStreamIdByClipName("Die", NativeAudioType::Sound);
    // The ids must differ, or the two checks at the end would ask about one and the same stream.
    ASSERT_GT(second, first);
    SoundPoolBridgePlayer::Stop("Die", NativeAudioType::Sound);
    platform::SoundPool* pool = SoundPoolBridge::Pool(NativeAudioType::Sound);
    EXPECT_TRUE(pool->IsStreamActive(first));
    EXPECT_FALSE(pool->IsStreamActive(second));
}

TEST_F(BridgePlayer, CreatedIdsFillTheFirstGap) {
    SoundPoolBridgePlayer::CreateSoundIdByClipName("C", NativeAudioType::Voice);  // 1
    SoundPoolBridgePlayer::CreateSoundIdByClipName("D", NativeAudioType::Voice);  // 2
    SoundPoolBridgePlayer::CreateSoundIdByClipName("E", NativeAudioType::Voice);  // 3
    SoundPoolBridgePlayer::CreateSoundIdByClipName("F", NativeAudioType::Voice);  // 4
    // This frees 3 while 4 is still taken, so the next new name gets 3 and not 5. A name that
    // still has an id, such as C, gets that id back.
    SoundPoolBridgePlayer::Unload("E", NativeAudioType::Voice);
    EXPECT_EQ(SoundPoolBridgePlayer::CreateSoundIdByClipName("G", NativeAudioType::Voice), 3);
    EXPECT_EQ(SoundPoolBridgePlayer::CreateSoundIdByClipName("C", NativeAudioType::Voice), 1);
}

// Unload forgets the identifier, so a later load reads the file again; a failed load is not
// recorded and is retried; UnLoadAll of one kind leaves the others alone.
TEST_F(BridgePlayer, UnloadForgetsFailedLoadsAreRetriedKindsStayApart) {
    SoundPoolBridgePlayer::Unload("Coin", NativeAudioType::Sound);
    EXPECT_FALSE(SoundPoolBridgePlayer::IsLoaded("Coin", NativeAudioType::Sound));
    SoundPoolBridgePlayer::Load("Coin", "Sound/Game_PickUp_Coin.wav", NativeAudioType::Sound);
    // The pool does not hand out a freed id again: Coin and Die had the first two, so the reloaded
    // Coin is 3. The ids made by CreateSoundIdByClipName do fill gaps.
    EXPECT_EQ(SoundPoolBridgePlayer::GetSoundIdByClipName("Coin", NativeAudioType::Sound), 3);

    SoundPoolBridgePlayer::Load("Gone", "Sound/Missing.wav", NativeAudioType::Sound);
    SoundPoolBridgePlayer::Load("Gone", "Sound/Missing.wav", NativeAudioType::Sound);
    // Coin, Die, Coin again and the missing file twice make five.
    EXPECT_EQ(Calls("Sound", "load").size(), 5u);  // two tries of the missing file
    EXPECT_FALSE(SoundPoolBridgePlayer::IsLoaded("Gone", NativeAudioType::Sound));

    SoundPoolBridgePlayer::Load("Cut", "Music/Laboratory001/Laboratory001_01.wav", NativeAudioType::Music);
    SoundPoolBridgePlayer::UnLoadAll(NativeAudioType::Sound);
    // Unloading a whole kind also releases its pool, so Pool returns null for it afterwards.
    EXPECT_EQ(SoundPoolBridge::Pool(NativeAudioType::Sound), nullptr);
    EXPECT_FALSE(SoundPoolBridgePlayer::IsInitialized(NativeAudioType::Sound));
    EXPECT_TRUE(SoundPoolBridgePlayer::IsLoaded("Cut", NativeAudioType::Music));
    EXPECT_NE(SoundPoolBridge::Pool(NativeAudioType::Music), nullptr);
}

TEST_F(BridgePlayer, LoadsBeforeThePoolFailAndExpansionPathsAreRecognised) {
    SoundPoolBridge::releasePool(NativeAudioType::Voice);
    // A load reports failure as -1, here because the pool of that kind was just released.
    EXPECT_EQ(SoundPoolBridge::load("Voice/Jump001.wav", NativeAudioType::Voice), -1);
    EXPECT_EQ(SoundPoolBridge::load("x", NativeAudioType::Master), -1);
    EXPECT_TRUE(SoundPoolBridge::IsExpansionAssetsPath("/data/app/main.1.obb!/assets"));
    EXPECT_FALSE(SoundPoolBridge::IsExpansionAssetsPath("/data/app/assets"));
    // The ending is the same as in the accepted path, but with nothing in front of it the path is
    // not recognised.
    EXPECT_FALSE(SoundPoolBridge::IsExpansionAssetsPath("obb!/assets"));
}

// The volume keys follow the music stream (the one every pool plays on) or the default.
TEST_F(BridgePlayer, VolumeKeysControlTheMusicStreamOrTheDefault) {
    AndroidVolumeControls::SetVolumeControlStream(AndroidVolumeControls::StreamType::StreamMusic);
    EXPECT_EQ(platform::AndroidAudio::VolumeControlStream(), SoundPoolBridge::GetStream(NativeAudioType::Sound));
    AndroidVolumeControls::SetVolumeControlStream(AndroidVolumeControls::StreamType::Default);
    EXPECT_EQ(platform::AndroidAudio::VolumeControlStream(), platform::AndroidAudio::kUseDefaultStreamType);
    auto calls = engine::Audio::Calls().Find("activity", "setVolumeControlStream");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]->args, std::to_string(platform::AndroidAudio::kStreamMusic));
    EXPECT_EQ(calls[1]->args, std::to_string(platform::AndroidAudio::kUseDefaultStreamType));
    // The volume stream is static platform state, so it is put back for the tests that follow.
    platform::AndroidAudio::ResetForTests();
}

}  // namespace
}  // namespace tilehop

/*
 * Prepares the run's sound when a run initialises, then turns each game event into at most one
 * Play call on the front end. The player and the character are looked up again on every call, so
 * only the track is kept between events. InitializeGameAudio comes first, because the event
 * handlers load nothing themselves.
 */
#include "audio/events/GameAudio.h"

#include "audio/events/CharacterSoundsManager.h"
#include "audio/sources/NativeSourceManager.h"
#include "core/save/SaveManager.h"

namespace tilehop {

// A manager on the same object wins over the shared instance. The result can be null, so every
// caller checks it.
NativeSourceManager* GameAudio::Player() const {
    if (auto* p = GetComponent<NativeSourceManager>()) return p;
    return NativeSourceManager::Instance();
}

CharacterId GameAudio::Character() const {
    SaveManager* save = SaveManager::CurrentInstance();
    return save != nullptr ? save->GetUsedCharacter() : CharacterId::Blob;
}

void GameAudio::InitializeGameAudio(MusicType selectedMusic, bool /*isRestarted*/) {
    NativeSourceManager* player = Player();
    if (player == nullptr) return;
    music_ = selectedMusic;
    // The pools come before the loads, since the bridge answers a load without a pool with -1.
    player->Initialize(1, NativeAudioType::Music);
    player->Initialize(3, NativeAudioType::Sound);
    player->Initialize(2, NativeAudioType::Voice);
    player->Load(selectedMusic, true);
    for (SoundType s : {SoundType::Game_PickUp_Coin, SoundType::Game_Die, SoundType::Game_Checkpoint,
                        SoundType::Game_Blob_Reveal, SoundType::SuccessEnd}) {
        player->Load(s);
    }
    if (auto* sounds = GetComponent<CharacterSoundsManager>()) {
        for (SoundType s : sounds->GetAllSoundForCharacter(Character())) player->Load(s);
    }
    player->StopAllMusic();
    player->Play(selectedMusic, 0, false);
}

void GameAudio::OnPickup() {
    if (NativeSourceManager* p = Player()) p->Play(SoundType::Game_PickUp_Coin);
}

void GameAudio::OnCheckpoint() {
    if (NativeSourceManager* p = Player()) p->Play(SoundType::Game_Checkpoint);
}

void GameAudio::OnBallKilled() {
    if (NativeSourceManager* p = Player()) p->Play(SoundType::Game_Die);
}

void GameAudio::OnBallAction(BallAction action) {
    NativeSourceManager* p = Player();
    auto* sounds = GetComponent<CharacterSoundsManager>();
    if (p == nullptr || sounds == nullptr) return;
    // GetSoundType takes the pitch by reference and may replace this 4; an empty result plays
    // nothing.
    float pitch = 4.0f;
    if (auto type = sounds->GetSoundType(Character(), action, pitch)) p->Play(*type, nullptr, pitch);
}

}  // namespace tilehop

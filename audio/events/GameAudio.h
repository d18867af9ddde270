#pragma once
// The run's sound, until the full audio director replaces it: when a run initialises it sets
// up the three sound pools (music 1 stream, sound 3, voice 2), preloads every cut of the
// selected track and the run's sounds, and starts the track on the beat clock (its cut ring
// follows the beats); pickups, checkpoints, the ball's moves (through the character sounds)
// and its death play their sounds through the front end.
//
// It sits on the audio template of the game scene beside the front end, the audio database
// and the character sounds.
#include "audio/events/IGameAudioEvents.h"
#include "core/model/CharacterId.h"
#include "engine/scene/Component.h"

namespace tilehop {

class NativeSourceManager;
class CharacterSoundsManager;

class GameAudio : public engine::Component, public IGameAudioEvents {
    ENGINE_COMPONENT(GameAudio)
  public:
    void InitializeGameAudio(MusicType selectedMusic, bool isRestarted) override;
    void OnPickup() override;
    void OnCheckpoint() override;
    void OnBallKilled() override;
    void OnBallAction(BallAction action) override;

    MusicType PlayingMusic() const { return music_; }

  private:
    NativeSourceManager* Player() const;
    CharacterId Character() const;

    MusicType music_ = MusicType::Menu001;
};

}  // namespace tilehop

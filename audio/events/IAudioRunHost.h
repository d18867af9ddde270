#pragma once
// What the audio director needs of its run: the run's events it plays from and two facts of
// the run. The game controller implements it and hands itself to the director it instantiates
// (IGameAudioEvents::SetRunHost); the director subscribes to the events itself.
#include "core/model/BallAction.h"
#include "core/model/CharacterId.h"
#include "core/model/MusicType.h"
#include "engine/core/Event.h"

namespace tilehop {

class IAudioRunHost {
  public:
    virtual ~IAudioRunHost() = default;
    // Raised on every initialisation of the run (first start and each restart in place).
    virtual engine::Event<>& AudioInitializedEvent() = 0;
    virtual engine::Event<CharacterId>& AudioBallAppearedEvent() = 0;
    virtual engine::Event<>& AudioGameStartedEvent() = 0;
    // true: the run was finished; false: the ball died.
    virtual engine::Event<bool>& AudioGameEndedEvent() = 0;
    // Every pickup taken; true when it is a coin.
    virtual engine::Event<bool>& AudioPickupEvent() = 0;
    virtual engine::Event<>& AudioCheckpointEvent() = 0;
    // A track chosen in the game.
    virtual engine::Event<MusicType>& AudioMusicSelectedEvent() = 0;
    virtual engine::Event<>& AudioGameWillExitEvent() = 0;
    // Every move of the ball while playing; null without a ball controller.
    virtual engine::Event<BallAction>* AudioBallActionEvent() = 0;
    // The current initialisation is a restart in place.
    virtual bool AudioIsRestarted() const = 0;
    virtual bool AudioIsTutorial() const = 0;
};

}  // namespace tilehop

#pragma once
// What the game scene needs of its audio director: the game controller instantiates the
// director's template as its own child and, while a run initialises, hands it the selected
// track; it also passes on the run's events that have a sound. The director component
// implements this interface; the game controller finds it on the instantiated object.
#include "core/model/BallAction.h"
#include "core/model/MusicType.h"

namespace tilehop {

class IGameAudioEvents {
  public:
    virtual ~IGameAudioEvents() = default;
    // Called on every initialisation of a run (first start and each restart in place).
    virtual void InitializeGameAudio(MusicType selectedMusic, bool isRestarted) = 0;
    // A pickup was collected.
    virtual void OnPickup() {}
    // A checkpoint was reached.
    virtual void OnCheckpoint() {}
    // The ball died.
    virtual void OnBallKilled() {}
    // The ball made a move.
    virtual void OnBallAction(BallAction) {}
};

}  // namespace tilehop

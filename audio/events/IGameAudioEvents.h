#pragma once
// What the game scene needs of its audio director: the game controller instantiates the
// director's template as its own child and, while a run initialises, hands it the selected
// track. The director component implements this interface; the game controller finds it on
// the instantiated object.
#include "core/model/MusicType.h"

namespace tilehop {

class IGameAudioEvents {
  public:
    virtual ~IGameAudioEvents() = default;
    // Called on every initialisation of a run (first start and each restart in place).
    virtual void InitializeGameAudio(MusicType selectedMusic, bool isRestarted) = 0;
};

}  // namespace tilehop

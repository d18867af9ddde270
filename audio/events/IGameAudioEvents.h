#pragma once
// What the game scene needs of its audio director: the game controller instantiates the
// director's template as its own child, hands itself in as the run host once, and, while a
// run initialises, hands it the selected track. The director component implements this
// interface; the game controller finds it on the instantiated object.
#include "audio/events/IAudioRunHost.h"
#include "core/model/MusicType.h"
#include "engine/core/InterfaceHandle.h"

namespace tilehop {

class IGameAudioEvents {
  public:
    virtual ~IGameAudioEvents() = default;
    // The run whose events the director follows (weak: it may be destroyed first).
    virtual void SetRunHost(engine::InterfaceHandle<IAudioRunHost> host) = 0;
    // Called on every initialisation of a run (first start and each restart in place), before
    // the run's initialised event.
    virtual void InitializeGameAudio(MusicType selectedMusic, bool isRestarted) = 0;
};

}  // namespace tilehop

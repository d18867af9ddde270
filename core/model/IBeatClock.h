#pragma once
// The beat clock as lower layers see it: the run's clock (gameplay's beat controller)
// implements it. Audio finds it in the scene and registers its listeners here.
#include "core/model/IBeatListener.h"
#include "engine/scene/Component.h"

namespace tilehop {

class IBeatClock : public engine::Component {
  public:
    // Appends; a listener added twice is called twice.
    virtual void AddBeatListener(IBeatListener* beatListener) = 0;
    // Removes every registration of the listener; a pass being delivered skips it from then on.
    virtual void RemoveBeatListener(IBeatListener* beatListener) = 0;
    virtual bool HasBeatListener(const IBeatListener* beatListener) const = 0;
    // Seconds per beat of the clock's timeline.
    virtual float BeatLength() const = 0;
    // The clock's time in the current frame (seconds since Play, game time).
    virtual float ClockTime() const = 0;
    virtual bool IsRunning() const = 0;
};

}  // namespace tilehop

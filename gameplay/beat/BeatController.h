#pragma once
// The run's tempo source. Once started it turns the engine's game time into beats and tells
// its listeners, in registration order, when the nearest beat changes (at every half-beat)
// and when the exact time of a beat has been passed.
//
// Listeners may register or clear the list from inside a notification (a restart in place
// clears it and registers anew). A notification pass reaches the listeners registered when it
// began: one added during the pass is first called by the next pass, and a clear ends the
// pass, so no listener is called after it was cleared.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/model/IBeatClock.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "gameplay/beat/BeatTimeline.h"
#include "gameplay/beat/IBeatListener.h"

namespace tilehop {

class BeatController : public IBeatClock {
    ENGINE_COMPONENT(BeatController)

  public:
    static BeatController* Instance();

    void Initialize(const BeatTimeline& timeline);
    // Appends; a listener added twice is called twice.
    void AddBeatListener(IBeatListener* beatListener) override;
    // Removes every registration of it; a pass being delivered skips it from then on.
    void RemoveBeatListener(IBeatListener* beatListener) override;
    bool HasBeatListener(const IBeatListener* beatListener) const override;
    float BeatLength() const override { return timeline.GetBeatLength(); }
    float ClockTime() const override { return currentTime; }
    bool IsRunning() const override { return running; }
    // Removes every listener; a pass being delivered stops after the current listener.
    void ClearBeatListener();
    void Play();
    void Stop();

    float CurrentTime() const { return currentTime; }
    const BeatTimeline& Timeline() const { return timeline; }
    bool Running() const { return running; }
    size_t ListenerCount() const { return beatListeners.size(); }

    // One frame step at the given engine game time (what Update does with the frame's time).
    void Step(float gameTime);

    int UpdateOrder() const override { return -300; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Advance();
    // Calls `call(listener)` for each listener registered when the pass began, in order,
    // until the list is cleared.
    template <typename Call>
    void Notify(Call&& call);

    BeatTimeline timeline;
    float currentTime = 0.0f;
    float previousTime = 0.0f;
    bool running = false;
    float playStartTime = 0.0f;
    // Kept in insertion order; reserved so that registering during a run does not allocate
    // in the usual case.
    std::vector<IBeatListener*> beatListeners;
    // Counts the clears, so that a pass notices one made by a listener it has called.
    uint32_t listenerGeneration = 0;

    static engine::Handle<BeatController> instance;
};

}  // namespace tilehop

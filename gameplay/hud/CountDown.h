#pragma once
// A general countdown on real (unscaled) time: FinalCountdown(n) calls OnTick(n), OnTick(n-1)
// ... OnTick(1) one real second apart, then OnCountDownFinished. While paused no tick happens
// and no time is taken from the count.
#include <functional>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace tilehop {

class CountDown : public engine::Component {
    ENGINE_COMPONENT(CountDown)
  public:
    std::function<void()> OnCountDownFinished = [] {};
    std::function<void(int)> OnTick = [](int) {};
    bool paused = false;

    void FinalCountdown(int seconds);
    void StopCountdown();
    void Pause() { paused = true; }
    void Resume() { paused = false; }

  private:
    engine::Routine Count(int seconds);
    engine::RoutineHandle routine{};
    bool counting = false;
};

}  // namespace tilehop

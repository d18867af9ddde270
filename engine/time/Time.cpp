/*
 * Adds one frame's step to both clocks, a negative step counting as 0; at scale 0.5 a 0.02 s step
 * moves game time by 0.01 s.
 */
#include "engine/time/Time.h"

namespace engine {

Time::State Time::state_{};

void Time::Advance(double unscaledDt) {
    if (unscaledDt < 0.0) unscaledDt = 0.0;
    const double scaled = unscaledDt * static_cast<double>(state_.timeScale);
    state_.time += scaled;
    state_.realtime += unscaledDt;
    state_.deltaTime = static_cast<float>(scaled);
    state_.unscaledDeltaTime = static_cast<float>(unscaledDt);
    ++state_.frameCount;
}

void Time::Reset() { state_ = State{}; }

}  // namespace engine

#pragma once
// The daily-challenge screen's switch that the game scene reads.
#include "gameplay/run/RunSwitches.h"

namespace tilehop {

class DailyChallengeControllerPanel {
  public:
    // When set, a daily run replaces its seed by a random one.
    static inline bool& ignoreSeed = RunSwitches::ignoreDailySeed;
};

}  // namespace tilehop

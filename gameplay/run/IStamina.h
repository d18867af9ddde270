#pragma once
// The stamina the game scene reads and spends: its next-level step takes points, and the HUD
// shows it. The meta-game's stamina component (PhysicalStrength) implements it; the game
// scene takes the first one in the loaded scenes (it is kept across scene changes). Without
// one the next-level step does nothing and the HUD's stamina texts stay as they are.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace tilehop {

class IStamina {
  public:
    virtual ~IStamina() = default;
    // The points left.
    virtual int32_t StaminaPoints() const = 0;
    // Takes one point and stores the new value.
    virtual void SpendStaminaPoint() = 0;
    // The screen that shows the stamina now hands over its texts (either may be empty): the
    // time to the next point and the points. The service writes them from now on and
    // refreshes them at once. By default the points are written once and the countdown text
    // is left as it is.
    virtual void ShowStaminaOn(engine::Handle<engine::Text> countdownText, engine::Handle<engine::Text> pointsText);
};

}  // namespace tilehop

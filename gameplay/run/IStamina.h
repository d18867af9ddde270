#pragma once
// The stamina the game scene reads, spends and shows. The meta-game's stamina component
// (PhysicalStrength) implements it; the game controller and the HUD take the first one in the
// loaded scenes (it is kept across scene changes). Without one the next-level step does
// nothing and the HUD's stamina texts stay as they are.
#include <cstdint>
#include <string>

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
    // The time to the next point, "MM:SS", while refilling; empty when full (20 or more).
    // It follows the refill once ShowStamina has been called.
    virtual std::string StaminaCountdownText() const { return {}; }
    // A screen that shows stamina calls this when it appears: stores the value and keeps the
    // countdown running while refilling.
    virtual void ShowStamina() {}
    // The screen that shows the stamina now hands over its texts (either may be empty): the
    // time to the next point and the points. The service writes them from now on and
    // refreshes them at once. By default the points are written once and the countdown text
    // is left as it is.
    virtual void ShowStaminaOn(engine::Handle<engine::Text> countdownText, engine::Handle<engine::Text> pointsText);
};

}  // namespace tilehop

#pragma once
// The stamina the game scene's next-level step reads and spends. The meta-game's stamina
// component (PhysicalStrength) implements it; the game controller takes the first one in the
// loaded scenes (it is kept across scene changes). Without one the step does nothing.
#include <cstdint>

namespace tilehop {

class IStamina {
  public:
    virtual ~IStamina() = default;
    // The points left.
    virtual int32_t StaminaPoints() const = 0;
    // Takes one point and stores the new value.
    virtual void SpendStaminaPoint() = 0;
};

}  // namespace tilehop

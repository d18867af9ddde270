#pragma once
// Stamina: the points an adventure level costs. The game scene reads and lowers the value in
// its next-level step and then stores it with UpCountdownTime.
//
// The value lives in the sign-in section's key-value store under "PhysicalValues" (decimal
// text, created as "20"). The component survives scene changes; Instance() gives the one in
// use and creates it (reading the stored value) when there is none yet.
#include <cstdint>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "gameplay/run/IStamina.h"

namespace tilehop {

class PhysicalStrength : public engine::Component, public IStamina {
    ENGINE_COMPONENT(PhysicalStrength)

  public:
    static constexpr const char* kValuesKey = "PhysicalValues";
    static constexpr int32_t kRefillMaximum = 20;

    int32_t PhysicalValues = kRefillMaximum;
    // The texts of the screen that shows stamina now.
    std::string GameCountTimeText;
    std::string PhysicalValuesText;

    static PhysicalStrength* Instance();
    static PhysicalStrength* CurrentInstance() { return instance.Get(); }

    // Stores PhysicalValues under "PhysicalValues", saves the sign-in section and refreshes
    // the value text; at the refill maximum or above the countdown text is cleared.
    void UpCountdownTime();

    // ---- IStamina
    int32_t StaminaPoints() const override { return PhysicalValues; }
    void SpendStaminaPoint() override {
        PhysicalValues -= 1;
        UpCountdownTime();
    }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void LoadStoredValue();

    static inline engine::Handle<PhysicalStrength> instance;
};

}  // namespace tilehop

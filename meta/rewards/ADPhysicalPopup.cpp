/*
 * Hands the video button to PhysicalStrength, which checks the video limit and closes this popup
 * after a reward.
 */
#include "meta/rewards/ADPhysicalPopup.h"

#include "meta/rewards/PhysicalStrength.h"

namespace tilehop {

void ADPhysicalPopup::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("videoButton", videoButton);
}

void ADPhysicalPopup::ADButton() {
    if (PhysicalStrength* stamina = PhysicalStrength::Instance()) stamina->Physical_AD1();
}

}  // namespace tilehop

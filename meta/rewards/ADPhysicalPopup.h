#pragma once
// "ADPhysicalPopup": offers a stamina video. Its video button runs the stamina video
// (PhysicalStrength::Physical_AD1); its close button closes it and then calls onClose when
// set.
#include "meta/ads/VideoOfferPopup.h"

namespace tilehop {

class ADPhysicalPopup : public VideoOfferPopup<ADPhysicalPopup> {
    ENGINE_COMPONENT(ADPhysicalPopup)
  public:
    static constexpr const char* kPopupId = "ADPhysicalPopup";

    void ADButton() override;

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace tilehop

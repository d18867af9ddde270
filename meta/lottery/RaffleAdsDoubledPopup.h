#pragma once
// "RaffleAdsDoubledPopup": offers to keep the lottery's multiplier prize (3 or 5) for the next
// spin by watching a video. Its video button runs LuckyDraw::ADButton; its close button closes
// it, calls onClose when set and sets the running multiplier back to 1.
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/ads/VideoOfferPopup.h"

namespace tilehop {

class RaffleAdsDoubledPopup : public VideoOfferPopup<RaffleAdsDoubledPopup> {
    ENGINE_COMPONENT(RaffleAdsDoubledPopup)
  public:
    static constexpr const char* kPopupId = "RaffleAdsDoubledPopup";

    engine::Handle<engine::Text> Text_Desc;
    engine::Handle<engine::Button> closeButton;

    void ADButton() override;
    void OnCloseButtonPressed() override;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
};

}  // namespace tilehop
